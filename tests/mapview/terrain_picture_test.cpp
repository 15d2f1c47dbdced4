/*
 * Checks terrain_DrawPicture, which fills the surface from a page's colour, first-order or depth
 * map around the camera centre, wraps the 1024-texel terrain, tints texels at or below the water
 * level, and blends in characters at more than one pixel per texel. The fixture builds a page
 * whose colour texel equals its own index and whose heights cycle 0 to 6, over a zeroed 16 by 8
 * surface. Each test calls look() to set the view and snapshot the camera before drawing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gamedata/terrain_pictures.h"
#include "mapview/camera.h"
#include "mapview/draw.h"
#include "mapview/surface.h"
#include "mapview/terrain_picture.h"
#include "mapview/viewstate.h"

namespace {

constexpr int kW = 16;
constexpr int kH = 8;
constexpr uint32_t kTexel = 1u << 16;  // one texel per pixel
constexpr float kOneTexelPerPixel = 1.0f / 256.0f;

// The expected water tint: every byte halved, then a fixed tint added.
uint32_t tinted(uint32_t c) { return ((c >> 1) & 0x7F7F7F7F) + 0x40353F4D; }

class TerrainPictureTest : public ::testing::Test {
protected:
    // colour_map[i] = i lets a pixel name its texel, first_order differs from it in one byte so
    // the two maps are told apart, and depth_map holds height i % 7 in bits 8..15.
    void SetUp() override {
        view_Reset();
        terrain_ = std::make_unique<PageTerrain>();
        PageTerrain& t = *terrain_;
        t.colour_map.resize(kTerrainSamples);
        t.depth_map.resize(kTerrainSamples);
        t.first_order.resize(kTerrainSamples);
        for (size_t i = 0; i < kTerrainSamples; ++i) {
            t.colour_map[i] = static_cast<uint32_t>(i);        // the texel's own number
            t.first_order[i] = static_cast<uint32_t>(i) ^ 0xFF0000;
            t.depth_map[i] = static_cast<uint32_t>(i % 7) << 8 | 0x21;  // heights 0..6
        }
        g_surface.pixels.reset(new uint32_t[kW * kH]());
        g_surface.width = kW;
        g_surface.height = kH;
    }
    void TearDown() override {
        surface_Release();
        camera_Reset();
        view_Reset();
    }
    // Sets zoom, centre and map mode on g_view, then snapshots them into g_camera.
    static void look(float zoom, int32_t cx, int32_t cy, uint32_t mode = kMapColour) {
        g_view.zoom = zoom;
        g_view.center[0] = cx;
        g_view.center[1] = cy;
        g_view.map_mode = mode;
        camera_Snapshot();
    }
    static uint32_t at(int x, int y) { return g_surface.pixels[y * kW + x]; }
    // The texel under pixel (x, y) at one texel per pixel around the centre texel (0, 0).
    static uint32_t texelUnder(int x, int y) {
        // The centre pixel (kW / 2, kH / 2) = (8, 4) shows texel 0; each pixel away steps one
        // texel and wraps at 1023, so (0, 0) maps to row 1020, column 1016.
        return static_cast<uint32_t>(((y - kH / 2) & 1023) * 1024 + ((x - kW / 2) & 1023));
    }
    void addCharacters() {
        PageTerrain& t = *terrain_;
        t.char_map.assign(kTerrainSamples, 1);
        t.detail_blend.assign(kTerrainSamples, 0x00112233);  // a shaded, opaque character
        t.detail_flag = 1;
    }
    std::unique_ptr<PageTerrain> terrain_;
};

TEST_F(TerrainPictureTest, OneTexelPerPixelAroundTheCentreWrappingAt1024) {
    look(kOneTexelPerPixel, 0, 0);
    terrain_DrawPicture(*terrain_, 0, false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(at(x, y), texelUnder(x, y)) << x << "," << y;
    EXPECT_EQ(at(0, 0), 1020u * 1024 + 1016) << "north-west of texel (0, 0) wraps to the far edge";
}

TEST_F(TerrainPictureTest, PanningAWholeTerrainShowsTheSamePicture) {
    look(kOneTexelPerPixel, 0, 0);
    terrain_DrawPicture(*terrain_, 0, false);
    const std::vector<uint32_t> first(g_surface.pixels.get(), g_surface.pixels.get() + kW * kH);
    // 1024 * 256 world units is one terrain width at 256 units per texel, so moving the centre by
    // whole terrains leaves every pixel the same.
    look(kOneTexelPerPixel, 1024 * 256, -3 * 1024 * 256);
    terrain_DrawPicture(*terrain_, 0, false);
    EXPECT_EQ(std::vector<uint32_t>(g_surface.pixels.get(), g_surface.pixels.get() + kW * kH), first);
}

TEST_F(TerrainPictureTest, ZoomedOutStepsOverTexels) {
    look(kOneTexelPerPixel / 4, 0, 0);
    terrain_DrawPicture(*terrain_, 0, false);
    // At a quarter of the zoom each pixel spans 4 texels, so one pixel south-east of (8, 4) lands
    // on texel (4, 4), index 4 * 1024 + 4.
    EXPECT_EQ(at(kW / 2 + 1, kH / 2 + 1), 4u * 1024 + 4);
    EXPECT_EQ(at(kW / 2, kH / 2), 0u);
}

TEST_F(TerrainPictureTest, WaterTintsGroundAtOrBelowTheLevelAndLevelZeroDisablesIt) {
    look(kOneTexelPerPixel, 0, 0);
    struct Case {
        uint32_t level;
        uint32_t mode;
    } cases[] = {{0, kMapColour}, {3, kMapColour}, {3, kMapFirstOrder}, {6, kMapColour}};
    for (const auto& c : cases) {
        look(kOneTexelPerPixel, 0, 0, c.mode);
        terrain_DrawPicture(*terrain_, c.level, false);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t texel = texelUnder(x, y);
                const uint32_t plain = c.mode == kMapColour ? terrain_->colour_map[texel] : terrain_->first_order[texel];
                // texel % 7 is the height in depth_map, so level 3 tints heights 0 to 3, level 6
                // every texel and level 0 none.
                const bool wet = c.level != 0 && texel % 7 <= c.level;
                ASSERT_EQ(at(x, y), wet ? tinted(plain) : plain) << "level " << c.level << " at " << x << "," << y;
            }
    }
}

TEST_F(TerrainPictureTest, DepthMapShowsHeightsAndWaterInBlue) {
    look(kOneTexelPerPixel, 0, 0, kMapDepth);
    terrain_DrawPicture(*terrain_, 2, false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t d = terrain_->depth_map[texelUnder(x, y)];
            // Heights above level 2 show the depth value with its low byte cleared; heights 0 to 2
            // show a shifted, masked form of it as water.
            const uint32_t expected = ((d >> 8) & 0xFF) > 2 ? (d & ~0xFFu) : ((d >> 7) & 0x001010FF);
            ASSERT_EQ(at(x, y), expected);
        }
}

TEST_F(TerrainPictureTest, NoPictureModeKeepsTheSurface) {
    std::fill_n(g_surface.pixels.get(), kW * kH, 0x123456u);
    look(kOneTexelPerPixel, 0, 0, kMapNoPicture);
    terrain_DrawPicture(*terrain_, 3, true);
    EXPECT_EQ(at(3, 3), 0x123456u);
}

TEST_F(TerrainPictureTest, APageWithoutPicturesIsBlack) {
    std::fill_n(g_surface.pixels.get(), kW * kH, 0x123456u);
    look(kOneTexelPerPixel, 0, 0);
    terrain_DrawPicture(PageTerrain{}, 0, false);
    EXPECT_EQ(at(3, 3), 0u);
}

TEST_F(TerrainPictureTest, CharactersOnlyWhenZoomedInPastOneTexelPerPixel) {
    addCharacters();
    look(kOneTexelPerPixel, 0, 0);
    terrain_DrawPicture(*terrain_, 0, true);
    EXPECT_EQ(at(5, 5), texelUnder(5, 5)) << "exactly one texel per pixel: no characters";

    look(kOneTexelPerPixel * 2, 0, 0);
    terrain_DrawPicture(*terrain_, 0, true);
    // Doubling the zoom brings in the overlay: the character texel 0x00112233 blended over
    // colour_map[0], which is 0.
    EXPECT_EQ(at(kW / 2, kH / 2), blend(0x00112233, 0u));
    EXPECT_NE(at(kW / 2, kH / 2), 0u);

    terrain_DrawPicture(*terrain_, 0, false);
    EXPECT_EQ(at(kW / 2, kH / 2), 0u) << "overlay switched off";
    terrain_->detail_flag = 0;
    terrain_DrawPicture(*terrain_, 0, true);
    EXPECT_EQ(at(kW / 2, kH / 2), 0u) << "no character map loaded";
}

TEST_F(TerrainPictureTest, CharacterTexelsComeFromTheCharactersTile) {
    addCharacters();
    PageTerrain& t = *terrain_;
    // Character 17 is the second tile of the second tile row; its texel (row 3, column 5).
    t.char_map[0] = 17;
    t.detail_blend[(64 + 3) * 1024 + 64 + 5] = 0x00ABCDEF;
    // 64 pixels per texel: pixel offsets within the texel select the character texel.
    look(kOneTexelPerPixel * 64, 5 * 4, -3 * 4);
    terrain_DrawPicture(t, 0, true);
    EXPECT_EQ(at(kW / 2, kH / 2), blend(0x00ABCDEF, t.colour_map[0]));
}

TEST_F(TerrainPictureTest, CharacterOverlayMatchesThePerPixelRuleAcrossTexelsWithWater) {
    PageTerrain& t = *terrain_;
    addCharacters();
    for (size_t i = 0; i < kTerrainSamples; ++i) {
        t.char_map[i] = static_cast<uint8_t>(i * 37 % 251);
        t.detail_blend[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    const uint32_t level = 3;
    // 2.5 pixels per texel, off the texel grid, and a centre that is not a whole texel.
    look(kOneTexelPerPixel * 2.5f, 1000, -777);
    terrain_DrawPicture(t, level, true);
    // Rebuilds the draw's fixed-point walk: positions are texels in 16.16, step is one pixel in
    // that unit, and the start lies half the surface west and north of the centre; at 2.5 pixels
    // per texel the step is about 65536 / 2.5 = 26214.
    const uint32_t step = static_cast<uint32_t>(static_cast<int32_t>(1.0f / g_camera.zoom * 256.0f));
    const uint32_t row0 = static_cast<uint32_t>(static_cast<int64_t>(-256.0f * g_camera.cy)) - (kH / 2) * step;
    const uint32_t col0 = static_cast<uint32_t>(static_cast<int64_t>(256.0f * g_camera.cx)) - (kW / 2) * step;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t rowfix = row0 + y * step, colfix = col0 + x * step;
            // The integer part, wrapped to 1024, is the texel; bits 10..15 pick one of 64
            // character texels across it.
            const uint32_t texel = ((rowfix >> 16) & 1023) * 1024 + ((colfix >> 16) & 1023);
            const uint32_t ch = t.char_map[texel];
            // Characters sit 16 tiles per row in detail_blend, so character ch starts at tile row
            // ch / 16 and tile column ch % 16, each 64 texels square.
            const uint32_t character = t.detail_blend[((ch / 16) * 64 + ((rowfix >> 10) & 63)) * 1024 +
                                                      (ch % 16) * 64 + ((colfix >> 10) & 63)];
            uint32_t expected = blend(character, t.colour_map[texel]);
            if (((t.depth_map[texel] >> 8) & 0xFF) <= level) expected = tinted(expected);
            ASSERT_EQ(at(x, y), expected) << x << "," << y;
        }
}

}  // namespace
