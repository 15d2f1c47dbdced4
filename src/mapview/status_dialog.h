#pragma once
#include "gamedata/models.h"
#include "platform/window.h"

// The small modeless status box shown while item models load. It is made
// from the dialog template whose name is the text of "Dialog Message" /
// "STATUSDIALOG", owned by the given window; its text 3700 follows the
// loading, and it goes away when the loading ends or the user closes it.
ModelProgress status_ModelProgress(WindowId owner);

// The box is open (tests); kNoWindow when not.
WindowId status_Box();

// Forgets the box and its text (tests start clean).
void status_Reset();
