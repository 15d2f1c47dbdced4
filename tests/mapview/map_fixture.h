#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gamedata/items.h"
#include "mapview/camera.h"
#include "mapview/render.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "support/put_item.h"

namespace map_test {

// Item definitions (a type's id is the file's less 100000): two people, a
// jeep with a model name (so that loading its model shows the status box) and
// a tree with two numbered variants.
inline constexpr const char* kMapItemsDef =
    "begin RIFLEMAN\r\nid 100042\r\ntype person\r\nend\r\n"
    "begin JEEP\r\nid 100020\r\ntype vehicle\r\ngraphic jeep\r\nend\r\n"
    "begin MEDIC\r\nid 100043\r\ntype person\r\nend\r\n"
    "begin TREE_OAK\r\nid 100100\r\ntype decoration\r\nrandom_size 2\r\nend\r\n"
    "begin TREE_01\r\nid 100101\r\ntype decoration\r\nend\r\n"
    "begin TREE_02\r\nid 100102\r\ntype decoration\r\nend\r\n";

// The editor started headless with the definitions above, its map panel
// 496 x 384 pixels (a surface of 512 x 384), looked at from the world's
// origin at one pixel per 256 world units, so that pixel (px, py) shows the
// world point ((px - 256) * 256, (192 - py) * 256). Snapping is off.
class MapTest : public shell_test::ShellTest {
protected:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 384;
    static constexpr float kZoom = 1.0f / 256;

    void SetUp() override {
        ShellTest::SetUp();
        writeFile("items.def", kMapItemsDef);
        startUp();
        ASSERT_EQ(g_items.count, 6);
        platform.resize(g_shell.map_panel, {496, kHeight});
        ASSERT_EQ(g_surface.width, kWidth);
        ASSERT_EQ(g_surface.height, kHeight);
        g_view.snap_to_grid = 0;
        look(kZoom, 0, 0);
    }

    // A fresh picture (and camera) of the current page with this view.
    void look(float zoom, int32_t cx, int32_t cy) {
        g_view.zoom = zoom;
        g_view.center[0] = cx;
        g_view.center[1] = cy;
        render(doc_CurrentPage());
    }

    // The world point that pixel (px, py) shows with the fixture's view.
    static int32_t worldX(int px) { return (px - kWidth / 2) * 256; }
    static int32_t worldY(int py) { return (kHeight / 2 - py) * 256; }

    // A visible item (a person of team 0) shown at pixel (px, py) of the
    // current page; its index.
    int32_t put(int px, int py, int32_t type_id = 42) { return putAt(worldX(px), worldY(py), type_id); }
    int32_t putAt(int32_t x, int32_t y, int32_t type_id = 42) {
        MissionDoc& doc = doc_CurrentPage();
        const int32_t index = test_PutItem(doc, type_id, x, y);
        doc.items[index].category = kCategoryPerson;
        return index;
    }

    void select(std::initializer_list<uint32_t> indices) {
        for (uint32_t i : indices) doc_SelectAdd(doc_CurrentPage(), i);
    }
    static std::vector<uint32_t> selection(const MissionDoc& doc = doc_CurrentPage()) {
        return {doc.selected, doc.selected + doc.num_selected};
    }

    void mouse(MouseAction action, MouseButton button, int x, int y, Modifiers mods = {}) {
        platform.mouse(g_shell.map_panel, {action, button, x, y, mods});
    }
    void press(MouseButton button, int x, int y, Modifiers mods = {}) {
        mouse(MouseAction::Press, button, x, y, mods);
    }
    void release(MouseButton button, int x, int y, Modifiers mods = {}) {
        mouse(MouseAction::Release, button, x, y, mods);
    }
    void moveTo(int x, int y) { mouse(MouseAction::Move, MouseButton::None, x, y); }
    void click(int x, int y, Modifiers mods = {}) {
        press(MouseButton::Left, x, y, mods);
        release(MouseButton::Left, x, y, mods);
    }
    void rightClick(int x, int y, Modifiers mods = {}) {
        press(MouseButton::Right, x, y, mods);
        release(MouseButton::Right, x, y, mods);
    }

    const HeadlessPlatform::Window& map() const {
        const HeadlessPlatform::Window* window = platform.window(g_shell.map_panel);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    bool itemInfoInvalid() const { return platform.window(g_shell.item_info)->invalid; }
    bool centerInfoInvalid() const { return platform.window(g_shell.center_info)->invalid; }
};

inline constexpr Modifiers kShift{true, false, false};
inline constexpr Modifiers kCtrl{false, true, false};

}  // namespace map_test
