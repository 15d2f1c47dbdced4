#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "mapview/camera.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "support/put_item.h"

namespace draw_fixture {

// What the surface holds before anything is drawn: not black, so that an
// item drawn in black shows.
inline constexpr uint32_t kBackground = 0x202020;

// Drawing on a small surface through the camera of a render: page 1 cleared,
// every category and team shown, a 256 x 256 surface looking at (0, 0) at
// zoom 0.1 (ten world units per pixel, so the world origin is pixel 128, 128).
class DrawTest : public ::testing::Test {
protected:
    MissionDoc& doc = doc_Page(0);

    void SetUp() override {
        view_Reset();
        g_view.show_flags = kShowFlagsInitial;
        doc_Clear(doc);
        look(0.1f);
    }
    void TearDown() override {
        surface_Release();
        camera_Reset();
        view_Reset();
        doc_Clear(doc);
    }

    // A surface of that size filled with the background, and the camera of a
    // render at that zoom and centre.
    void look(float zoom, int width = 256, int height = 256, int32_t cx = 0, int32_t cy = 0) {
        ASSERT_TRUE(surface_CreateSized(width, height));
        std::fill_n(g_surface.pixels.get(), width * height, kBackground);
        g_view.zoom = zoom;
        g_view.center[0] = cx;
        g_view.center[1] = cy;
        camera_Snapshot();
    }

    // An item of that category at (x, y) facing `heading`, of a type the item
    // table does not have (so without a model), team 0, layer 0.
    int32_t addItem(int32_t category, int32_t x, int32_t y, int32_t heading = 0) {
        const int32_t index = test_PutItem(doc, 1, x, y);
        ItemRecord& item = doc.items[index];
        item.type_handle = -1;
        item.category = category;
        item.facing[0] = heading;
        return index;
    }

    static uint32_t at(int x, int y) { return g_surface.pixels[y * g_surface.width + x]; }

    // Whether any pixel of the box (corners included, cut to the surface)
    // holds something other than the background / exactly that colour.
    static bool anyLit(int x0, int y0, int x1, int y1) { return anyPixel(x0, y0, x1, y1, [](uint32_t p) { return p != kBackground; }); }
    static bool anyOf(uint32_t colour, int x0, int y0, int x1, int y1) {
        return anyPixel(x0, y0, x1, y1, [colour](uint32_t p) { return p == colour; });
    }
    static bool anyLit() { return anyLit(0, 0, g_surface.width - 1, g_surface.height - 1); }
    // Lit within `reach` pixels of the surface pixel of a world point.
    static bool litNear(int32_t wx, int32_t wy, int reach = 1) {
        const ScreenPoint s = world_to_screen(wx, wy);
        return anyLit(s.x - reach, s.y - reach, s.x + reach, s.y + reach);
    }
    static bool colourNear(uint32_t colour, int32_t wx, int32_t wy, int reach = 1) {
        const ScreenPoint s = world_to_screen(wx, wy);
        return anyOf(colour, s.x - reach, s.y - reach, s.x + reach, s.y + reach);
    }

private:
    template <typename Test>
    static bool anyPixel(int x0, int y0, int x1, int y1, Test test) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, g_surface.width - 1), y1 = std::min(y1, g_surface.height - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (test(at(x, y))) return true;
        return false;
    }
};

}  // namespace draw_fixture
