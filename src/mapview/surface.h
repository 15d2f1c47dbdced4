#pragma once
#include <cstdint>
#include <memory>

#include "platform/window.h"

// The map picture: 32-bit 0x00RRGGBB pixels, rows top-down, composed in
// memory and shown on the map panel. It follows the panel's size: as many
// rows as the panel, and the panel's width plus 16 rounded down to a multiple
// of 16 columns (the panel shows the left part).
struct MapSurface {
    std::unique_ptr<uint32_t[]> pixels;
    int width = 0;
    int height = 0;
};

extern MapSurface g_surface;

// Columns of the surface for a panel this wide: 1000 gives 1008, 1008 gives 1024.
int surface_WidthFor(int panel_width);

// Makes the surface for a panel of this client size, black. An empty panel
// gives an empty surface. False when the pixels cannot be had; the surface is
// empty then.
bool surface_Create(int panel_width, int panel_height);
// A surface of exactly width x height pixels, black, for pictures that no
// panel shows (the command-line picture, benchmarks, tests).
bool surface_CreateSized(int width, int height);
void surface_Release();

// The surface as a picture for a painter; no pixels when it is empty.
PixelView surface_View();
