/*
 * Checks the camera's conversion between world and screen coordinates. camera_Snapshot copies
 * g_view's zoom, centre and map mode, together with half the surface size, into g_camera.
 * world_to_screen and screen_to_world then work from that snapshot, with screen x growing eastward
 * and screen y growing as world y falls. The look helper builds a surface and a view and takes the
 * snapshot, and each test resets the view and camera before and after.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "mapview/camera.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"

// Printers let gtest show points in failure messages.
inline void PrintTo(const ScreenPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const WorldPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_Reset();
        camera_Reset();
    }
    void TearDown() override {
        surface_Release();
        camera_Reset();
        view_Reset();
    }
    // A camera over a surface of exactly w x h pixels.
    static void look(int w, int h, float zoom, int32_t cx, int32_t cy, int32_t cz = 0) {
        // The pixels are value-initialised to zero, and only their size matters to the snapshot.
        g_surface.pixels.reset(new uint32_t[static_cast<size_t>(w) * h]());
        g_surface.width = w;
        g_surface.height = h;
        g_view.zoom = zoom;
        g_view.center[0] = cx;
        g_view.center[1] = cy;
        g_view.center[2] = cz;
        camera_Snapshot();
    }
};

TEST_F(CameraTest, SnapshotHalvesTheSurfaceAndCopiesTheView) {
    g_view.map_mode = kMapDepth;
    look(101, 51, 0.5f, 10, -20, 30);
    // Odd sizes round down: 101 / 2 = 50 and 51 / 2 = 25.
    EXPECT_EQ(g_camera.half_width, 50);
    EXPECT_EQ(g_camera.half_height, 25);
    EXPECT_EQ(g_camera.map_mode, kMapDepth);
    EXPECT_FLOAT_EQ(g_camera.cx, 10.0f);
    EXPECT_FLOAT_EQ(g_camera.cy, -20.0f);
    EXPECT_FLOAT_EQ(g_camera.cz, 30.0f);
}

struct ToScreenCase {
    const char* name;
    float zoom;
    int32_t cx, cy;
    int32_t x, y;
    ScreenPoint expected;
};

TEST_F(CameraTest, WorldToScreenTruncatesTowardZero) {
    // Screen x is 50 + (x - cx) * zoom cut toward zero, and y is 50 - (y - cy) * zoom. At zoom
    // 0.25, 7 gives 1.75, which is cut to 1, hence (51, 49). Scaling 2e9 by 1000 passes 32 bits
    // and clamps: the west offset clamps to INT32_MIN before the half width of 50 is added.
    const ToScreenCase cases[] = {
        {"centre", 0.001f, 0, 0, 0, 0, {50, 50}},
        {"east is right, north is up", 1.0f, 0, 0, 10, 20, {60, 30}},
        {"fractions cut toward zero east", 0.25f, 0, 0, 7, 7, {51, 49}},
        {"fractions cut toward zero west", 0.25f, 0, 0, -7, -7, {49, 51}},
        {"centre moved", 0.5f, 100, -100, 100, -100, {50, 50}},
        {"far east clamps", 1000.0f, 0, 0, 2000000000, 0, {std::numeric_limits<int32_t>::max(), 50}},
        {"far west clamps", 1000.0f, 0, 0, -2000000000, 0, {std::numeric_limits<int32_t>::min() + 50, 50}},
    };
    for (const auto& c : cases) {
        look(100, 100, c.zoom, c.cx, c.cy);
        EXPECT_EQ(world_to_screen(c.x, c.y), c.expected) << c.name;
    }
}

TEST_F(CameraTest, ScreenToWorldIsTheInverseWithTheCentresHeight) {
    look(100, 100, 0.5f, 1000, 2000, 77);
    WorldPoint p;
    // (60 - 50) / 0.5 = 20 east and (50 - 30) / 0.5 = 40 north of (1000, 2000), with z taken from
    // the centre's 77. (49, 51) gives -2 on both axes.
    ASSERT_TRUE(screen_to_world(60, 30, p));
    EXPECT_EQ(p, (WorldPoint{1020, 2040, 77}));
    ASSERT_TRUE(screen_to_world(49, 51, p));
    EXPECT_EQ(p, (WorldPoint{998, 1998, 77}));
}

TEST_F(CameraTest, ScreenToWorldFailsWithoutACameraOrOutsideTheWorld) {
    WorldPoint p{1, 2, 3};
    // Before any snapshot the call fails and leaves p as it was.
    EXPECT_FALSE(screen_to_world(10, 10, p)) << "no render yet";
    EXPECT_EQ(p, (WorldPoint{1, 2, 3}));
    look(100, 100, 0.0001f, 2147000000, 0);
    // 49 pixels at zoom 0.0001 is 490000 units, and 2147000000 + 490000 passes INT32_MAX
    // (2147483647).
    EXPECT_FALSE(screen_to_world(99, 50, p)) << "beyond the 32-bit world";
    EXPECT_TRUE(screen_to_world(50, 50, p));
}

}  // namespace
