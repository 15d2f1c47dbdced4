#pragma once
#include "platform/ui_types.h"

// The "ITEMATTRIBUTES" dialog over the selected items of the current page. It
// shows the values of the most recently selected item; OK writes each value
// the user changed to every selected item and leaves the others as each item
// has them. The Absolute Heights box switches the view's absolute-height
// option at once (and redraws the item info panel), whichever way the dialog
// is closed. Returns 1 for OK, 0 for Cancel, and 0 without opening when the
// page has no selected item.
int attrib_RunDialog(WindowId owner);
