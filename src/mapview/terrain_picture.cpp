/*
 * Fills the map surface from one of the page's 1024 x 1024 planes, chosen by map mode. A 16.16
 * stepping derived from the camera gives each pixel a texel, masked with kWrap so the planes
 * repeat. One of four loops then runs: depth shading, colour with character tiles, a plane with
 * water tint, or a plain plane. Missing or short planes give black.
 */
#include "mapview/terrain_picture.h"

#include <algorithm>

#include "gamedata/terrain_pictures.h"
#include "mapview/camera.h"
#include "mapview/draw.h"
#include "mapview/fixed.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"

namespace {

constexpr uint32_t kWrap = kTerrainSide - 1;

// Halves each byte channel, with the mask dropping bits shifted in from the channel above, then
// adds a fixed offset per channel.
inline uint32_t tint(uint32_t c) { return ((c >> 1) & 0x7F7F7F7Fu) + 0x40353F4Du; }
// The ground height is byte 1 of a depth value.
inline uint32_t groundHeight(uint32_t depth) { return (depth >> 8) & 0xFF; }

// Where the stepping starts and how far it goes per pixel, in 16.16 texels.
struct Stepping {
    uint32_t step;
    uint32_t row0;
    uint32_t col0;
};

Stepping steppingOf(const Camera& c) {
    // Zoom is pixels per world unit and a texel is 256 world units, so the step is 256 / zoom in
    // 16.16: zoom 0.001 gives 256000, about 3.9 texels per pixel.
    const uint32_t step = static_cast<uint32_t>(trunc_i32(1.0f / c.zoom * 256.0f));
    // Going through int64 lets negative positions wrap into uint32 instead of being an
    // out-of-range float conversion.
    const auto fixedOf = [](float v) { return static_cast<uint32_t>(static_cast<int64_t>(v)); };
    // Backs off half the surface from the camera's texel so the camera point lands mid-surface;
    // the row position runs opposite to cy.
    return {step, fixedOf(-256.0f * c.cy) - static_cast<uint32_t>(c.half_height) * step,
            fixedOf(256.0f * c.cx) - static_cast<uint32_t>(c.half_width) * step};
}

// The picture, pixel by pixel: `texel` gives the pixel of a plane offset.
template <typename Texel>
void drawRows(const Stepping& s, Texel texel) {
    const int width = g_surface.width;
    uint32_t* out = g_surface.pixels.get();
    uint32_t rowfix = s.row0;
    for (int j = 0; j < g_surface.height; ++j, rowfix += s.step, out += width) {
        const uint32_t row_base = ((rowfix >> 16) & kWrap) * kTerrainSide;
        uint32_t colfix = s.col0;
        for (int i = 0; i < width; ++i, colfix += s.step)
            out[i] = texel(row_base + ((colfix >> 16) & kWrap));
    }
}

template <bool Water>
void drawPlane(const Stepping& s, const uint32_t* plane, const uint32_t* depth, uint32_t level) {
    drawRows(s, [=](uint32_t at) {
        const uint32_t pixel = plane[at];
        if constexpr (Water) return groundHeight(depth[at]) <= level ? tint(pixel) : pixel;
        return pixel;
    });
}

// Zoomed in, several pixels share a texel: its colour, character tile and
// wetness are looked up once per texel and only the character texel changes
// from pixel to pixel.
void drawColourWithCharacters(const Stepping& s, const PageTerrain& t, uint32_t level) {
    const uint32_t* colour = t.colour_map.data();
    const uint32_t* depth = t.depth_map.data();
    const uint8_t* chars = t.char_map.data();
    const uint32_t* shaded = t.detail_blend.data();
    const int width = g_surface.width;
    uint32_t* out = g_surface.pixels.get();
    uint32_t rowfix = s.row0;
    for (int j = 0; j < g_surface.height; ++j, rowfix += s.step, out += width) {
        const uint32_t row_base = ((rowfix >> 16) & kWrap) * kTerrainSide;
        // The six fraction bits just below the texel bit pick one of 64 tile rows, so each texel
        // spans a 64 x 64 tile.
        const uint32_t* tile_rows = shaded + ((rowfix >> 10) & 63) * kTerrainSide;
        uint32_t colfix = s.col0;
        // texel starts at ~0u so the first pixel of each row always loads its texel.
        uint32_t texel = ~0u, destination = 0;
        const uint32_t* tile = tile_rows;
        bool wet = false;
        for (int i = 0; i < width; ++i, colfix += s.step) {
            const uint32_t at = row_base + ((colfix >> 16) & kWrap);
            if (at != texel) {
                texel = at;
                destination = colour[at];
                const uint32_t ch = chars[at];
                tile = tile_rows + terrain_CharacterOrigin(ch);
                wet = level != 0 && groundHeight(depth[at]) <= level;
            }
            const uint32_t pixel = blend(tile[(colfix >> 10) & 63], destination);
            out[i] = wet ? tint(pixel) : pixel;
        }
    }
}

void drawDepth(const Stepping& s, const uint32_t* depth, uint32_t level) {
    drawRows(s, [=](uint32_t at) {
        const uint32_t d = depth[at];
        if (level == 0 || groundHeight(d) > level) return d & ~0xFFu;
        return (d >> 7) & 0x001010FFu;
    });
}

bool complete(const std::vector<uint32_t>& plane) { return plane.size() == kTerrainSamples; }

}  // namespace

void terrain_DrawPicture(const PageTerrain& t, uint32_t level, bool overlay) {
    const Camera& c = g_camera;
    if (!g_surface.pixels) return;
    if (c.map_mode != kMapColour && c.map_mode != kMapDepth && c.map_mode != kMapFirstOrder) return;
    const std::vector<uint32_t>& plane =
        c.map_mode == kMapDepth ? t.depth_map : c.map_mode == kMapFirstOrder ? t.first_order : t.colour_map;
    // When a water level is set, the depth plane must be complete too.
    if (!complete(plane) || (level != 0 && !complete(t.depth_map))) {
        std::fill_n(g_surface.pixels.get(), static_cast<size_t>(g_surface.width) * g_surface.height, 0u);
        return;
    }
    const Stepping s = steppingOf(c);
    if (c.map_mode == kMapDepth) {
        drawDepth(s, plane.data(), level);
        return;
    }
    // Character tiles need colour mode, the overlay, a step below 0x10000 (under one texel per
    // pixel), detail_flag 1, and complete character and blend planes.
    const bool characters = c.map_mode == kMapColour && overlay && s.step < 0x10000 && t.detail_flag == 1 &&
                            t.char_map.size() == kTerrainSamples && complete(t.detail_blend);
    if (characters)
        drawColourWithCharacters(s, t, level);
    else if (level != 0)
        drawPlane<true>(s, plane.data(), t.depth_map.data(), level);
    else
        drawPlane<false>(s, plane.data(), nullptr, 0);
}
