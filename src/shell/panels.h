#pragma once
#include "platform/window.h"

// The three panels inside the main window: the map, the item information
// and the view-centre information.

// Creates the panels for the main window's client area. The map panel makes
// the map surface as soon as it hears its size, and again whenever the size
// changes; a surface that cannot be made is reported ("CANT_CREATE_DIB") and
// leaves the map without a picture.
void panels_Create(WindowId main_window);
