#pragma once
#include <cstdint>

struct PageTerrain;

// Fills the surface with the terrain picture of the camera's map mode by
// fixed-point stepping through the 1024 x 1024 planes, which repeat in both
// directions. `water_level` tints the ground at or below it (0: no tint);
// `overlay` lays the shaded characters over the colour map when zoomed in
// past one texel per pixel. A page without pictures shows black; map modes
// without a picture leave the surface as it is.
void terrain_DrawPicture(const PageTerrain& terrain, uint32_t water_level, bool overlay);
