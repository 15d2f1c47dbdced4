/*
 * Checks how terrain pictures become per-page planes. terrain_SmoothDepth turns a grey picture
 * into a weighted depth map that wraps at the edges, terrain_FirstOrder marks samples whose height
 * differs from a neighbour, and preshade packs a colour into its blend form. The TerrainLoad
 * fixture writes a .trn description for the terrain "hill" and TGA, JPEG or PCX pictures into the
 * fixture's files. It then calls terrain_LoadPage(0) and inspects g_page_terrain[0]. terrain_Reset
 * runs before and after each load test, so each test starts from a reset state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/gamedata_fixture.h"
#include "gamedata/image.h"
#include "gamedata/pixels.h"
#include "gamedata/terrain_def.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"

namespace {

using gamedata_test::GameDataTest;
using gamedata_test::Lines;

// The tests index up to 1023 and expect wrapping between 1023 and 0, so they rely on a side of
// 1024 samples.
constexpr size_t kSide = kTerrainSide;
// Row-major index: with a side of 1024, at(5, 1) is 1029.
size_t at(size_t x, size_t y) { return y * kSide + x; }

// A flat picture gives the same depth everywhere, corners included, so the smoothing weights sum
// to 7424. Grey 100 gives 7424 * 100 * 2259 >> 16 = 25590, and grey 255 gives 65255.
TEST(TerrainDepth, FlatGreySmoothsToAboutGreyTimes256) {
    struct Case {
        uint8_t grey;
        uint32_t depth;
    };
    // (7424 * g * 2259) >> 16 for a flat picture of grey g.
    for (const Case& c : {Case{0, 0}, Case{100, 25590}, Case{255, 65255}}) {
        std::vector<uint8_t> grey(kTerrainSamples, c.grey);
        std::vector<uint32_t> depth;
        terrain_SmoothDepth(grey.data(), depth);
        EXPECT_EQ(depth[at(0, 0)], c.depth);
        EXPECT_EQ(depth[at(512, 700)], c.depth);
        EXPECT_EQ(depth[at(1023, 1023)], c.depth);
    }
}

TEST(TerrainDepth, SmoothingWrapsAroundTheEdges) {
    std::vector<uint8_t> grey(kTerrainSamples, 0);
    grey[at(0, 0)] = 255;
    std::vector<uint32_t> depth;
    terrain_SmoothDepth(grey.data(), depth);
    // The corner's neighbours across both edges see it: edge weight 768, diagonal 512.
    const uint32_t edge = static_cast<uint32_t>((768ull * 255 * 2259) >> 16);
    const uint32_t diagonal = static_cast<uint32_t>((512ull * 255 * 2259) >> 16);
    // 768 * 255 * 2259 >> 16 is 6750 and the diagonal gives 4500. (2, 2) lies outside the corner's
    // neighbourhood, so it stays 0.
    EXPECT_EQ(depth[at(1023, 0)], edge);
    EXPECT_EQ(depth[at(0, 1023)], edge);
    EXPECT_EQ(depth[at(1023, 1023)], diagonal);
    EXPECT_EQ(depth[at(2, 2)], 0u);
}

TEST(TerrainFirstOrder, MarksWhereTheHeightChanges) {
    std::vector<uint32_t> depth(kTerrainSamples, 7), first;
    terrain_FirstOrder(depth, first);
    EXPECT_EQ(std::count(first.begin(), first.end(), kFirstOrderEdge), 0) << "flat everywhere";

    depth[at(100, 200)] = 9;
    terrain_FirstOrder(depth, first);
    // The raised sample marks itself and its four direct neighbours, which makes five. Diagonal
    // neighbours are not marked.
    EXPECT_EQ(std::count(first.begin(), first.end(), kFirstOrderEdge), 5) << "a raised sample gives a plus";
    for (auto [x, y] : {std::pair{100, 200}, {99, 200}, {101, 200}, {100, 199}, {100, 201}})
        EXPECT_EQ(first[at(static_cast<size_t>(x), static_cast<size_t>(y))], kFirstOrderEdge) << x << "," << y;

    // Top and bottom rows compare with each other across the edge.
    std::fill(depth.begin(), depth.end(), 0);
    // Only row 0 is raised. It differs from row 1 below it and, through the wrap, from row 1023
    // above it, so all three rows are marked and row 2 is not.
    std::fill_n(depth.begin(), kSide, 3u);
    terrain_FirstOrder(depth, first);
    EXPECT_EQ(first[at(10, 0)], kFirstOrderEdge);
    EXPECT_EQ(first[at(10, 1)], kFirstOrderEdge);
    EXPECT_EQ(first[at(10, 1023)], kFirstOrderEdge);
    EXPECT_EQ(first[at(10, 2)], 0u);
}

TEST(Preshade, HalvesOpaqueColourAndSetsTheBlendByte) {
    struct Case {
        uint32_t in, out;
    };
    const std::vector<Case> cases = {
        {0xFF1E140A, 0x000F0A05},  // alpha 255: half the colour, blend 0
        {0x001E140A, 0x7F000000},  // alpha 0: black, blend 127
        {0x80FFFFFF, 0x40404040},  // alpha 128: blend 64, colour about 255 / 4
    };
    for (const Case& c : cases) EXPECT_EQ(preshade(c.in), c.out) << std::hex << c.in;
}

// Pictures written in code for a terrain named "hill".
class TerrainLoad : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        terrain_Reset();
        // The load looks the terrain up by this name, and WriteTrn writes hill.trn to match.
        std::snprintf(doc_Page(0).info.terrain, sizeof doc_Page(0).info.terrain, "hill");
    }
    void TearDown() override {
        terrain_Reset();
        GameDataTest::TearDown();
    }

    void WriteTrn(const std::vector<std::string>& lines) { WriteFile("hill.trn", Lines(lines)); }

    // A 24-bit TGA stored bottom row first; pixel(x, y) gives the picture's colour.
    template <typename F>
    void WriteTga(const std::string& name, int w, int h, F pixel, int depth = 24) const {
        // TGA header of 18 bytes. Byte 2 is set to 2 for an uncompressed true-colour picture,
        // bytes 12 to 15 hold width and height little-endian, and byte 16 holds bits per pixel. No
        // image ID or colour map follows.
        std::string f(18, '\0');
        f[2] = 2;
        f[12] = static_cast<char>(w & 255), f[13] = static_cast<char>(w >> 8);
        f[14] = static_cast<char>(h & 255), f[15] = static_cast<char>(h >> 8);
        f[16] = static_cast<char>(depth);
        // Rows go out bottom row first. Each pixel writes depth / 8 bytes, low byte first, which
        // TGA reads as blue, green, red and alpha, so 0x0000FF is pure blue.
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = pixel(x, y);
                for (int b = 0; b < depth / 8; ++b) f.push_back(static_cast<char>(p >> (8 * b)));
            }
        WriteFile(name, f);
    }

    void WriteJpeg(const std::string& name, int side, uint8_t r, uint8_t g, uint8_t b) const {
        // Builds a one-colour binary PPM and converts it with the cjpeg command-line tool at
        // quality 100. A nonzero exit fails the test at once.
        std::string ppm = "P6\n" + std::to_string(side) + " " + std::to_string(side) + "\n255\n";
        for (int i = 0; i < side * side; ++i) ppm += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
        WriteFile("in.ppm", ppm);
        ASSERT_EQ(std::system(("cjpeg -quality 100 -outfile " + name + " in.ppm").c_str()), 0);
    }

    // pcx_Encode8 writes an 8-bit paletted PCX in which every pixel holds the palette index value.
    void WritePcx(const std::string& name, int w, int h, uint8_t value, const std::array<uint8_t, 768>& palette) const {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), value);
        const auto bytes = pcx_Encode8(pixels, palette, w, h);
        WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }

    const PageTerrain& page() const { return g_page_terrain[0]; }
};

TEST_F(TerrainLoad, NoTerrainNameLeavesEverythingBlack) {
    doc_Page(0).info.terrain[0] = 0;
    // With an empty name the load still succeeds, fills the colour plane with kTerrainSamples
    // black samples and sets the detail flag to 1.
    ASSERT_EQ(terrain_LoadPage(0), 1);
    EXPECT_EQ(page().colour_map.size(), kTerrainSamples);
    EXPECT_EQ(std::count(page().colour_map.begin(), page().colour_map.end(), 0u), static_cast<long>(kTerrainSamples));
    EXPECT_EQ(page().detail_flag, 1u);
}

TEST_F(TerrainLoad, ColourMapNamedInCapitalsIsReadAsTgaAndTurnedOver) {
    WriteTrn({"color_map HILL.TGA", "water_height 2"});
    WriteTga("HILL.TGA", 1024, 1024, [](int x, int y) { return y == 0 ? 0x0000FFu : static_cast<uint32_t>(x & 255); });
    ASSERT_EQ(terrain_LoadPage(0), 1);
    // The plane's row 0 holds the picture's top row (y == 0), which the TGA stored last, so the
    // loader turns the rows over. Other rows hold x & 255 in the low byte.
    EXPECT_EQ(page().colour_map[at(5, 0)], 0x0000FFu);
    EXPECT_EQ(page().colour_map[at(5, 1)], 5u);
    // water_height in the .trn becomes the page's terrain_water_level.
    EXPECT_EQ(doc_Page(0).info.terrain_water_level, 2);
}

TEST_F(TerrainLoad, JpegOfTheColourMapsNameWinsWhenItIs1024Square) {
    WriteTrn({"color_map HILL.TGA"});
    WriteTga("HILL.TGA", 1024, 1024, [](int, int) { return 0x102030u; });
    // A JPEG with the colour map's base name and a .jpg extension replaces the TGA. JPEG is lossy,
    // so the channels are checked within 2.
    WriteJpeg("HILL.jpg", 1024, 200, 40, 40);
    ASSERT_EQ(terrain_LoadPage(0), 1);
    const uint32_t p = page().colour_map[at(300, 300)];
    EXPECT_NEAR(static_cast<int>(p >> 16), 200, 2);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 255), 40, 2);

    WriteJpeg("HILL.jpg", 512, 200, 40, 40);
    ASSERT_EQ(terrain_LoadPage(0), 1);
    EXPECT_EQ(page().colour_map[at(300, 300)], 0x102030u) << "a 512 x 512 JPEG falls back to the TGA";
}

TEST_F(TerrainLoad, SmallerPicturesArePlacedTopLeftAndTheRestStaysBlack) {
    WriteTrn({"color_map small.tga"});
    WriteTga("small.tga", 10, 4, [](int, int) { return 0xABCDEFu; });
    ASSERT_EQ(terrain_LoadPage(0), 1);
    // The 10 x 4 picture fills columns 0 to 9 of rows 0 to 3, and (10, 3) and (9, 4) lie just
    // outside it.
    EXPECT_EQ(page().colour_map[at(9, 3)], 0xABCDEFu);
    EXPECT_EQ(page().colour_map[at(10, 3)], 0u);
    EXPECT_EQ(page().colour_map[at(9, 4)], 0u);
}

TEST_F(TerrainLoad, PcxElevationIsSmoothedAndCharacterMapKeepsItsPalette) {
    std::array<uint8_t, 768> palette{};
    // Entry i holds i * 7 mod 256, so the colour for index 100 (entry 300, value 52) differs from
    // 100.
    for (size_t i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7);
    WriteTrn({"elev_map hill.pcx", "detail_map chars.pcx", "detail_color chars.tga"});
    WritePcx("hill.pcx", 1024, 1024, 100, palette);
    WritePcx("chars.pcx", 1024, 1024, 42, palette);
    WriteTga("chars.tga", 64, 64, [](int, int) { return 0xFF1E140Au; }, 32);
    // Set beforehand, so the test shows that loading clears the flag.
    g_page_terrain[0].char_map_modified = 1;

    ASSERT_EQ(terrain_LoadPage(0), 1);
    // 25590 is the flat grey-100 depth, so the elevation uses the PCX index itself rather than its
    // palette colour. A flat map gives no first-order edges.
    EXPECT_EQ(page().depth_map[at(600, 600)], 25590u);
    EXPECT_EQ(std::count(page().first_order.begin(), page().first_order.end(), kFirstOrderEdge), 0);
    EXPECT_EQ(page().char_map[at(77, 900)], 42);
    EXPECT_EQ(page().char_palette, palette);
    EXPECT_EQ(page().char_map_modified, 0u);
    EXPECT_EQ(page().detail_flag, 1u);
    EXPECT_EQ(page().detail[at(3, 3)], 0xFF1E140Au) << "the detail texture as read";
    EXPECT_EQ(page().detail_blend[at(3, 3)], 0x000F0A05u) << "and shaded for blending";
    EXPECT_EQ(page().strip_header.width, kStripWidth);
    EXPECT_EQ(page().strip_header.height, -kStripHeight);
}

TEST_F(TerrainLoad, DetailFlagNeedsATgaDetailColourAndAPcxCharacterMap) {
    struct Case {
        std::vector<std::string> lines;
        uint32_t flag;
    };
    // Only a .pcx detail_map together with a .tga detail_color gives flag 1. None of these files
    // is written, so the flag here depends on the names alone.
    const std::vector<Case> cases = {
        {{"detail_map a.pcx", "detail_color b.tga"}, 1},
        {{"detail_map a.pcx", "detail_color b.bmp"}, 0},
        {{"detail_map a.bmp", "detail_color b.tga"}, 0},
    };
    for (const Case& c : cases) {
        WriteTrn(c.lines);
        ASSERT_EQ(terrain_LoadPage(0), 1);
        EXPECT_EQ(page().detail_flag, c.flag) << c.lines[0] << " / " << c.lines[1];
    }
}

TEST_F(TerrainLoad, DamagedPicturesLeaveTheirPlaneBlack) {
    // bad.tga is shorter than the 18-byte TGA header and bad.r16 holds only four bytes. Each
    // failed picture leaves its plane all zero, and the load as a whole still returns 1.
    WriteTrn({"color_map bad.tga", "elev_map bad.r16"});
    WriteFile("bad.tga", "short");
    WriteFile("bad.r16", "R16a");
    ASSERT_EQ(terrain_LoadPage(0), 1);
    EXPECT_EQ(std::count(page().colour_map.begin(), page().colour_map.end(), 0u), static_cast<long>(kTerrainSamples));
    EXPECT_EQ(std::count(page().depth_map.begin(), page().depth_map.end(), 0u), static_cast<long>(kTerrainSamples));
}

}  // namespace
