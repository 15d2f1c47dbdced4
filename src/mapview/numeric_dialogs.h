#pragma once
#include <cstdint>

#include "platform/ui_types.h"

struct MissionDoc;

// Dialogs that act on the view or the selection of the current page by
// numbers the user types: the view centre, an exact move or copy of the
// selection, turning the selection about its centre, and selecting the
// members of a blink group. Each *_Command runs one command of the main
// window, dialog and follow-up (redraws) together, with `owner` owning the dialog.

// ---- View centre ("GETCENTER") ----------------------------------------------------------------------

// Shows the view centre in whole metres (rounded down); OK sets its x and y
// from what was typed (z is kept). The dialog's result: 1 OK, 2 Cancel.
int centre_RunDialog(WindowId owner);
// The dialog, then the centre info panel and the map panel are repainted.
void centre_Command(WindowId owner);

// ---- Numeric move or copy ("NUMERICMC") ---------------------------------------------------------------

// The last values of the dialog, shown again when it next opens.
struct NumericMove {
    uint32_t move = 0;             // 1 move, 0 copy
    int32_t offset[3] = {0, 0, 0}; // dx, dy, dz in world units
    uint32_t cancelled = 0;        // the last opening ended without OK
};

struct NumericState {
    NumericMove record;
};
extern NumericState g_numeric;

// Forgets the last values (tests start clean).
void numeric_Reset();

// Opens the dialog with the record's values; OK stores the typed values,
// anything else marks the record cancelled. The dialog's result.
int numeric_RunDialog(WindowId owner);

// Moves the selection by the record's offset (z only while heights are not
// shown absolute, as a move with the mouse does), or copies it by the offset
// through the copy buffer: the page's selection becomes the copies, as far
// as the item table has room.
void numeric_Apply(MissionDoc& doc);

// With a selection on the current page and the mouse at rest on the map: the
// dialog, then unless cancelled the move or copy and a redraw.
void numeric_Command(WindowId owner);

// ---- Group rotate ("GROUPROTATE") ---------------------------------------------------------------------

// Turns the current page's selection about the average of its positions, in
// whole degrees clockwise on the map, adding the angle to each heading; each
// step is drawn at once. OK keeps the rotation last applied, Cancel puts every
// item back as it was. The dialog's result.
int rotate_RunDialog(WindowId owner);
// The dialog, then the item info panel shows the turned selection.
void rotate_Command(WindowId owner);

// ---- Blink group selection ("SELECTBLINKGROUP") -----------------------------------------------------

// Adds every visible item whose blink_group_a or blink_group_b is `group` to
// the selection, in item-table order. Group 0 selects nothing.
void blink_SelectGroup(MissionDoc& doc, uint32_t group);
// OK selects the group typed in on the current page. The dialog's result.
int blink_RunDialog(WindowId owner);
// The dialog, then a redraw and the item info panel.
void blink_Command(WindowId owner);
