#pragma once
#include <cstdint>

#include "mapview/camera.h"

// Drawing primitives on the map surface (g_surface), in 0x00RRGGBB.

// A line between two surface pixels, clipped to the surface; every pixel on
// it is overwritten. A segment clipped down to one point is not drawn.
void draw_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
// A line between two world points, through the camera of the current render.
void draw_world_line(WorldPoint a, WorldPoint b, uint32_t colour);

// A pre-shaded source pixel (see preshade) over a destination pixel: about
// source + destination x (1 - alpha), per byte lane, alpha included. Each
// lane's sum stays below 65535 (two halves of at most 32767), so only the
// final 8-bit limit can bite. Inline: the character overlay calls it for
// every pixel.
inline uint32_t blend(uint32_t source, uint32_t destination) {
    const uint32_t alpha = (source >> 24) * 257;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (source >> shift) & 0xFF;
        const uint32_t d = (destination >> shift) & 0xFF;
        const uint32_t lane = (((s * 257) >> 1) + ((alpha * ((d * 257) >> 1)) >> 16)) >> 6;
        out |= (lane > 255 ? 255 : lane) << shift;
    }
    return out;
}
