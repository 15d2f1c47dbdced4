#pragma once
#include <cstdint>

#include "platform/window.h"

struct PageTerrain;

// The two information panels beside the map: the view centre and the
// selection's last item. Both are also buttons that open the dialog editing
// what they show.

// Paints the centre text of the view state.
void info_PaintCenter(Painter& painter);
// Paints the selection information of the current page.
void info_PaintItem(Painter& painter);

// Ground height in world units at a world point, interpolated from the
// page's depth plane (0 when the page has none).
int32_t map_GroundHeight(const PageTerrain& terrain, int32_t x, int32_t y);

// The panels' window procedures.
WindowHandler& info_CenterPanelHandler();
WindowHandler& info_ItemPanelHandler();
