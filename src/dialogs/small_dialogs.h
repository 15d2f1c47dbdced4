#pragma once
#include "platform/ui_types.h"

// The small dialogs of the main window. Each works on the current page and
// stores what the user changes as it goes; `owner` owns the dialog.

// "VISIBLELAYERS": which layers the map shows and the page's default layer
// (always shown). Redraws the map at each change. Returns 1.
int layers_RunVisibleDialog(WindowId owner);
// "LAYERNAMES": the layers' names and colours; a colour change redraws the
// map at once. Returns 1.
int layers_RunNamesDialog(WindowId owner);
// "WAVLISTS": description and file name of the 32 wav lists. Returns 1.
int wavlists_RunDialog(WindowId owner);
// "WAYPOINTNAMES": the waypoint name ids of both teams, read back whichever
// way the dialog is closed. Returns 1 for OK, 2 for Cancel.
int wpnames_RunDialog(WindowId owner);
// "EDITBRIEFING": the briefing; OK stores it, Cancel keeps the old one.
// Returns 1 either way.
int briefing_RunDialog(WindowId owner);
// "ABOUT_DUDAZ". Returns 1.
int about_RunDialog(WindowId owner);

// Adds a line to the message log for every blink group that items of the
// current page belong to, with its number of memberships, and shows the log
// owned by `owner`.
void blinkstats_Show(WindowId owner);
