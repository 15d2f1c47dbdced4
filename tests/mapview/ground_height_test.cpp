#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "gamedata/terrain_pictures.h"
#include "mapview/info_panels.h"
#include "mapview/info_panels_fixture.h"

namespace {

struct HeightCase {
    const char* name;
    int32_t x, y;
    int32_t height;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class GroundHeightTest : public ::testing::TestWithParam<HeightCase> {
protected:
    void SetUp() override { info_test::fillTestPlane(terrain); }
    PageTerrain terrain;
};

TEST_P(GroundHeightTest, InterpolatesBetweenTheFourTexelsAround) {
    EXPECT_EQ(map_GroundHeight(terrain, GetParam().x, GetParam().y), GetParam().height);
}

// Worked by hand from the plane of fillTestPlane. A world point (x, y) lies
// in column x / 256 and row 1024 - y / 256; the fractions fx, fy are x & 255
// and y & 255 over 256.
INSTANTIATE_TEST_SUITE_P(
    Points, GroundHeightTest,
    ::testing::Values(
        // Row 1023, column 0, no fraction: 2 * 1000 / 4.
        HeightCase{"on_a_texel", 0, 256, 500},
        // fx 1/2, fy 1/4: A = 2000 + (4000 - 2000) / 4 = 2500, B = 6000 + (10000 - 6000) / 4 = 7000,
        // (2500 + (7000 - 2500) / 2) / 4 = 4750 / 4.
        HeightCase{"inside_a_texel", 128, 320, 1187},
        // Columns 1 and 2, fx 255/256, fy 1/256: A = 6000 + 1024000 / 65536 = 6015, B = 200 + floor(-51200 /
        // 65536) = 199, (6015 + floor(65280 * -5816 / 65536)) / 4 = (6015 - 5794) / 4.
        HeightCase{"rounds_down_on_a_falling_slope", 256 + 255, 257, 55},
        // Column 1023 beside column 0, row 0 beside row 1023: A = 800 + (2400 - 800) / 4 = 1200,
        // B = 1600 + 2 * (1000 - 800) / 4 = 1700, (1200 + 500 / 2) / 4 = 1450 / 4.
        HeightCase{"wraps_at_the_terrain_edges", 1023 * 256 + 128, 64, 362},
        // Column -1 is 1023 and row 1025 is 1: A = 400 + (800 - 400) / 4 = 500, B = 1200 + 2 * (800 - 600) / 4
        // = 1300, (500 + 800 / 2) / 4 = 900 / 4.
        HeightCase{"negative_coordinates_wrap", -128, -192, 225},
        HeightCase{"one_terrain_further_east", 1024 * 256 + 128, 320, 1187},
        HeightCase{"one_terrain_further_north", 128, 1024 * 256 + 320, 1187}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroundHeight, LargeElevationsAreWorkedOutIn64Bits) {
    PageTerrain terrain;
    terrain.depth_map.assign(kTerrainSamples, 0);
    terrain.depth_map[1023 * kTerrainSide + 0] = 2000000000u;
    // fy 1/2 between 2 * 2e9 and 0: 2e9, a quarter of it.
    EXPECT_EQ(map_GroundHeight(terrain, 0, 384), 500000000);
    terrain.depth_map[1023 * kTerrainSide + 0] = static_cast<uint32_t>(-2000000000);
    terrain.depth_map[1023 * kTerrainSide + 1] = 2000000000u;
    // fx 1/4 from -4e9 towards 4e9: -2e9, a quarter of it.
    EXPECT_EQ(map_GroundHeight(terrain, 64, 256), -500000000);
}

TEST(GroundHeight, EveryWorldPointFindsItsTexels) {
    PageTerrain flat;
    flat.depth_map.assign(kTerrainSamples, 0x10000);
    for (int32_t x : {INT32_MIN, -1, 0, 255, 256 * 1023 + 255, INT32_MAX})
        for (int32_t y : {INT32_MIN, -1, 0, 255, 256 * 1023 + 255, INT32_MAX})
            EXPECT_EQ(map_GroundHeight(flat, x, y), 0x8000) << x << ", " << y;
}

TEST(GroundHeight, APageWithoutAWholeDepthPlaneIsAtZero) {
    PageTerrain terrain;
    EXPECT_EQ(map_GroundHeight(terrain, 128, 320), 0);
    terrain.depth_map.assign(kTerrainSamples - kTerrainSide, 0x10000);
    EXPECT_EQ(map_GroundHeight(terrain, 128, 320), 0);
    EXPECT_EQ(map_GroundHeight(terrain, 1023 * 256, 0), 0);
}

}  // namespace
