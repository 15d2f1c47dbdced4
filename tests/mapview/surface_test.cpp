/*
 * Checks the off-screen surface the map view draws into: its width rule, the size and zeroed
 * pixels surface_Create gives, its remaking at a new size, and its empty and refused states, with
 * surface_Release after each test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mapview/surface.h"

namespace {

struct WidthCase {
    const char* name;
    int panel;
    int surface;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class SurfaceWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(SurfaceWidthTest, PanelWidthPlus16RoundedDownTo16) {
    EXPECT_EQ(surface_WidthFor(GetParam().panel), GetParam().surface);
}

// Worked cases: 1000 + 16 = 1016 rounds down to 1008, 15 + 16 = 31 to 16, and 1008 + 16 = 1024
// stays, so a panel already a multiple of 16 still grows by 16.
INSTANTIATE_TEST_SUITE_P(Widths, SurfaceWidthTest,
                         ::testing::Values(WidthCase{"w1000", 1000, 1008}, WidthCase{"w1008", 1008, 1024},
                                           WidthCase{"w1", 1, 16}, WidthCase{"w15", 15, 16},
                                           WidthCase{"w16", 16, 32}, WidthCase{"w1919", 1919, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

class SurfaceTest : public ::testing::Test {
protected:
    void TearDown() override { surface_Release(); }
};

TEST_F(SurfaceTest, AsManyRowsAsThePanelWithoutARowLimitAndBlack) {
    // The width follows surface_WidthFor while the height keeps all 1500 rows; the first and last
    // pixels start black.
    ASSERT_TRUE(surface_Create(1000, 1500));
    EXPECT_EQ(g_surface.width, 1008);
    EXPECT_EQ(g_surface.height, 1500);
    ASSERT_NE(g_surface.pixels, nullptr);
    EXPECT_EQ(g_surface.pixels[0], 0u);
    EXPECT_EQ(g_surface.pixels[1008 * 1500 - 1], 0u);
    const PixelView view = surface_View();
    EXPECT_EQ(view.pixels, g_surface.pixels.get());
    EXPECT_EQ(view.width, 1008);
    EXPECT_EQ(view.height, 1500);
    EXPECT_EQ(view.stride, 1008);
}

TEST_F(SurfaceTest, RemadeAtTheNewSize) {
    ASSERT_TRUE(surface_Create(100, 50));
    g_surface.pixels[0] = 0x123456;
    ASSERT_TRUE(surface_Create(200, 80));
    EXPECT_EQ(g_surface.width, 208);
    EXPECT_EQ(g_surface.height, 80);
    EXPECT_EQ(g_surface.pixels[0], 0u);
}

TEST_F(SurfaceTest, EmptyPanelGivesAnEmptySurface) {
    ASSERT_TRUE(surface_Create(300, 300));
    // A zero width, like the negative height below, still succeeds but leaves no pixels and a zero
    // size.
    EXPECT_TRUE(surface_Create(0, 300));
    EXPECT_EQ(g_surface.pixels, nullptr);
    EXPECT_EQ(g_surface.width, 0);
    EXPECT_EQ(surface_View().pixels, nullptr);
    EXPECT_TRUE(surface_Create(300, -4));
    EXPECT_EQ(g_surface.height, 0);
}

TEST_F(SurfaceTest, SizeBeyondAnyScreenIsRefused) {
    // The failed create leaves the surface empty.
    EXPECT_FALSE(surface_Create(1 << 20, 1 << 20));
    EXPECT_EQ(g_surface.pixels, nullptr);
    EXPECT_EQ(g_surface.width, 0);
}

}  // namespace
