/*
 * Exercises the line drawer and the colour blend on small surfaces set up in g_surface. The line
 * tests allocate a zeroed surface, draw one line, and compare the exact set of nonzero pixels
 * against expected ones. That covers clipping, major-axis stepping, and ends far outside the int32
 * range of sensible coordinates. The blend tests run preshade then blend and check each RGB lane
 * within a tolerance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

#include "gamedata/pixels.h"
#include "mapview/draw.h"
#include "mapview/surface.h"

namespace {

using Pixel = std::pair<int, int>;

class DrawLineTest : public ::testing::Test {
protected:
    void TearDown() override { surface_Release(); }
    static void surface(int w, int h) {
        // The trailing () zero-fills the pixels, which lit() relies on to find only what was
        // drawn.
        g_surface.pixels.reset(new uint32_t[static_cast<size_t>(w) * h]());
        g_surface.width = w;
        g_surface.height = h;
    }
    static std::set<Pixel> lit() {
        std::set<Pixel> out;
        for (int y = 0; y < g_surface.height; ++y)
            for (int x = 0; x < g_surface.width; ++x)
                if (g_surface.pixels[y * g_surface.width + x]) out.insert({x, y});
        return out;
    }
};

TEST_F(DrawLineTest, HorizontalLineIsClippedToTheSurface) {
    surface(8, 8);
    draw_line(-10, 5, 10, 5, 0xABCDEF);
    std::set<Pixel> expected;
    for (int x = 0; x < 8; ++x) expected.insert({x, 5});
    EXPECT_EQ(lit(), expected);
    EXPECT_EQ(g_surface.pixels[5 * 8 + 3], 0xABCDEFu);
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::set<Pixel> expected;
};

// Half-pixel rounding: from (0, 0) to (4, 1) the row at x = 2 is 0.5, which rounds to 1. The
// reversed shallow case must give the same pixels as one drawn from the left end.
TEST_F(DrawLineTest, StepsAlongTheMajorAxisWithHalfPixelRounding) {
    const LineCase cases[] = {
        {"vertical upward", 2, 6, 2, 3, {{2, 3}, {2, 4}, {2, 5}, {2, 6}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"shallow, drawn from the left end", 4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {"steep", 0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"clipped at the bottom", 1, 5, 1, 100, {{1, 5}, {1, 6}, {1, 7}}},
        {"cutting a corner", -2, 3, 3, -2, {{0, 1}, {1, 0}}},
        {"wholly left", -5, 0, -1, 7, {}},
        {"one point", 3, 3, 3, 3, {}},
        {"clipped down to one point", -3, 0, 0, 0, {}},
        {"missing the surface past a corner", -4, 3, 3, -4, {}},
    };
    for (const auto& c : cases) {
        surface(8, 8);
        draw_line(c.x0, c.y0, c.x1, c.y1, 1);
        EXPECT_EQ(lit(), c.expected) << c.name;
    }
}

// Endpoints near the int32 limits must be clipped to exactly the 16 surface pixels along the row
// and the diagonal.
TEST_F(DrawLineTest, FarEndsAreClippedWithoutOverflow) {
    surface(16, 16);
    draw_line(-2000000000, 8, 2000000000, 8, 1);
    EXPECT_EQ(lit().size(), 16u);
    surface(16, 16);
    draw_line(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
              std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 1);
    EXPECT_EQ(lit().size(), 16u);
}

TEST(Blend, PreshadedSourceOverDestination) {
    struct Case {
        uint32_t rgba;  // source before shading, alpha in the top byte
        uint32_t dest;
        uint32_t expected_rgb;
    } cases[] = {
        {0xFF102030, 0x00A0B0C0, 0x102030},  // opaque: the source
        {0x00102030, 0x00A0B0C0, 0xA0B0C0},  // transparent: the destination
        {0x80FF0000, 0x000000FF, 0x7F007F},  // half and half
    };
    for (const auto& c : cases) {
        // 0x80 alpha over 0x0000FF gives about 0x7F in each lane: 255 * 128 / 255 is 128, and
        // rounding is allowed two steps.
        const uint32_t out = blend(preshade(c.rgba), c.dest);
        // Shifts 0, 8 and 16 check only the RGB lanes; the alpha byte is not compared.
        for (int shift = 0; shift < 24; shift += 8) {
            const int got = static_cast<int>((out >> shift) & 0xFF);
            const int want = static_cast<int>((c.expected_rgb >> shift) & 0xFF);
            EXPECT_NEAR(got, want, 2) << std::hex << c.rgba << " lane " << shift;
        }
    }
}

TEST(Blend, LanesSaturateAt255) {
    // Full lanes added together must stay at 0xFF rather than wrap around.
    EXPECT_EQ(blend(0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(blend(0, 0), 0u);
}

}  // namespace
