#include <cstddef>
#include <cstdint>

#include "gamedata/terrain_pictures.h"
#include "mapview/info_panels.h"

namespace {

constexpr int32_t kTexelMask = kTerrainSide - 1;

// Fixed-point product with 16 fraction bits; the 64-bit product cannot
// overflow for any 32-bit elevation.
int64_t mul16(int64_t a, int64_t b) { return (a * b) >> 16; }

}  // namespace

int32_t map_GroundHeight(const PageTerrain& terrain, int32_t x, int32_t y) {
    const std::vector<uint32_t>& plane = terrain.depth_map;
    if (plane.size() < kTerrainSamples) return 0;
    // Rows run from north to south: world y grows northwards.
    const int32_t c = (x >> 8) & kTexelMask;
    const int32_t r = (kTerrainSide - (y >> 8)) & kTexelMask;
    const int32_t c1 = (c + 1) & kTexelMask;
    const int32_t r1 = (r - 1) & kTexelMask;
    const int64_t fx = static_cast<int64_t>(x & 255) * 256;
    const int64_t fy = static_cast<int64_t>(y & 255) * 256;
    auto elevation = [&plane](int32_t row, int32_t column) -> int64_t {
        return static_cast<int32_t>(plane[static_cast<size_t>(row) * kTerrainSide + static_cast<size_t>(column)]);
    };
    const int64_t a = 2 * elevation(r, c) + mul16(fy, 2 * elevation(r1, c) - 2 * elevation(r, c));
    const int64_t b = 2 * elevation(r, c1) + mul16(fy, 2 * (elevation(r1, c1) - elevation(r, c1)));
    // a and b lie between doubled elevations and the blend stays between
    // them, so a quarter of it fits in 32 bits.
    return static_cast<int32_t>((a + mul16(fx, b - a)) >> 2);
}
