/*
 * Exercises the map panel's mouse handling end to end: clicks that toggle the nearest item, Shift
 * and Ctrl rubber bands, grid snapping, Shift+right-drag zoom, centring clicks, right-button menus
 * and the commands they forward, insert mode and the wheel. Each test starts from the MapTest
 * fixture, where pixel (px, py) shows world point ((px - 256) * 256, (192 - py) * 256). It drives
 * events through press, release and moveTo on the headless platform. It then checks the page's
 * selection, the view and camera globals, and the marks left on the panel windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/insert_item.h"
#include "mapview/interaction.h"
#include "mapview/map_fixture.h"
#include "platform/menu.h"
#include "shell/commands.h"

namespace map_test {
namespace {

using MapInteractionTest = MapTest;

// ---- Picking -------------------------------------------------------------------------------------------

struct PickItem {
    // Pixel where put() places the item; the items get indices 0, 1, ... in list order.
    int px, py;
    bool hidden = false;
};

// One picking scenario; selected is the page's selection list expected after the single click.
struct PickCase {
    const char* name;
    std::vector<PickItem> items;
    int click_x, click_y;
    std::vector<uint32_t> selected;
};
// Printing only the name keeps gtest failure messages short and readable.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class MapPickTest : public MapTest, public ::testing::WithParamInterface<PickCase> {};

// Marks are cleared after the items are placed, so the item info check at the end sees what the
// click did.
TEST_P(MapPickTest, AClickTogglesTheNearestVisibleItemWithin256Pixels) {
    const PickCase& c = GetParam();
    for (const PickItem& item : c.items) doc_CurrentPage().items[put(item.px, item.py)].hidden = item.hidden;
    clearPanelMarks();
    click(c.click_x, c.click_y);
    EXPECT_EQ(selection(), c.selected);
    EXPECT_TRUE(itemInfoInvalid());
}

// Distances are compared squared against 256 * 256 = 65536. A click 255 pixels away picks the item
// and one 256 away does not. The diagonal case gives 180 * 180 + 180 * 180 = 64800, which is in
// range. In the tie case both items are 10 pixels away and index 0 wins. In the off-surface case
// the item at x -5 is skipped, so the one 200 pixels away is picked. Pixel (511, 383) is the last
// one on the 512 x 384 surface.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapPickTest,
    ::testing::Values(
        PickCase{"on_the_item", {{100, 100}}, 100, 100, {0}},
        PickCase{"just_within_256_pixels", {{100, 100}}, 355, 100, {0}},
        PickCase{"256_pixels_is_too_far", {{100, 100}}, 356, 100, {}},
        PickCase{"300_pixels_away_selects_nothing", {{100, 100}}, 400, 100, {}},
        PickCase{"diagonal_within_range", {{100, 100}}, 280, 280, {0}},  // 180 and 180: 64800
        PickCase{"the_nearer_of_two", {{100, 100}, {120, 100}}, 115, 100, {1}},
        PickCase{"equal_distances_take_the_lower_index", {{120, 100}, {100, 100}}, 110, 100, {0}},
        PickCase{"a_hidden_item_is_passed_over", {{110, 100, true}, {130, 100}}, 110, 100, {1}},
        PickCase{"an_item_off_the_surface_is_passed_over", {{-5, 100}, {200, 100}}, 0, 100, {1}},
        PickCase{"the_last_row_and_column_are_on_the_surface", {{511, 383}}, 500, 380, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clicking one pixel off item 0 removes only that index and keeps the others in order. Clicking it
// again appends it at the end rather than restoring its old place.
TEST_F(MapInteractionTest, ClickingASelectedItemDeselectsOnlyIt) {
    put(100, 100);
    put(200, 100);
    put(300, 100);
    select({2, 0, 1});
    click(101, 99);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{2, 1}));
    click(100, 100);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{2, 1, 0}));
}

// Press and release select the item; the double-click event toggles it again, so the selection
// ends empty.
TEST_F(MapInteractionTest, ADoubleClickIsASecondClick) {
    put(100, 100);
    press(MouseButton::Left, 100, 100);
    release(MouseButton::Left, 100, 100);
    mouse(MouseAction::DoubleClick, MouseButton::Left, 100, 100);
    EXPECT_TRUE(selection().empty());
}

// ---- Rubber bands --------------------------------------------------------------------------------------

// Items: 0 inside the band on its corner, 1 inside but hidden, 2 inside on a
// hidden layer, 3 outside, 4 inside.
class MapBandTest : public MapTest {
protected:
    // Items get indices 0 to 4 in the order they are put here, which the band tests' expectations
    // rely on.
    void SetUp() override {
        MapTest::SetUp();
        put(50, 60);
        // Item 1 lies inside the band but is hidden itself.
        doc_CurrentPage().items[put(70, 80)].hidden = 1;
        doc_CurrentPage().items[put(75, 80)].layer = 3;
        // Bit n of hidden_layers hides layer n, so item 2's layer 3 is hidden while its own flag
        // stays clear.
        doc_CurrentPage().info.hidden_layers = 1u << 3;
        put(151, 80);
        put(100, 100);
    }
    // A band dragged from (150, 120) to (50, 60): the corners given the other way round.
    void band(Modifiers mods) {
        // The press corner is the band's bottom right; the rectangle must still come out with its
        // top left first.
        press(MouseButton::Left, 150, 120, mods);
        moveTo(90, 90);
        // Width and height count both edges: x 90..150 gives 61 and y 90..120 gives 31.
        EXPECT_EQ(map().xor_rects, (std::vector<Rect>{{90, 90, 61, 31}}));
        // The panel holds the mouse capture for the whole drag.
        EXPECT_EQ(platform.capture, g_shell.map_panel);
        moveTo(50, 60);
        // Only the latest outline is listed, now x 50..150 (101 wide) and y 60..120 (61 high).
        // Item 3 at x 151 lies just past the right edge.
        EXPECT_EQ(map().xor_rects, (std::vector<Rect>{{50, 60, 101, 61}}));
        // The modifiers at release decide whether the band adds or removes.
        release(MouseButton::Left, 50, 60, mods);
    }
};

// Item 3 is selected first, and the band appends 0 and 4 after it in index order. It skips hidden
// item 1 and item 2 on the hidden layer. The release clears the outline and the capture, returns
// the mouse to idle and invalidates the item info window.
TEST_F(MapBandTest, ShiftBandAddsTheVisibleItemsInsideIt) {
    select({3});
    clearPanelMarks();
    band(kShift);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{3, 0, 4}));
    EXPECT_TRUE(map().xor_rects.empty());
    EXPECT_EQ(platform.capture, kNoWindow);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    EXPECT_TRUE(itemInfoInvalid());
}

// Only visible items inside the band are removed, so 1 and 2 stay selected along with 3, which
// lies outside the band.
TEST_F(MapBandTest, CtrlBandRemovesTheVisibleItemsInsideIt) {
    select({0, 1, 2, 3, 4});
    band(kCtrl);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_TRUE(map().xor_rects.empty());
    EXPECT_EQ(platform.capture, kNoWindow);
}

// Item 4 is already selected, so the band appends only 0.
TEST_F(MapBandTest, AddingTwiceListsAnItemOnce) {
    select({4});
    band(kShift);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{4, 0}));
}

// A right press during the band ends it at once. The later left release then selects nothing and
// no menu pops up.
TEST_F(MapBandTest, ARightClickCancelsTheBandAndTakesItsOutlineAway) {
    press(MouseButton::Left, 150, 120, kShift);
    moveTo(50, 60);
    rightClick(50, 60);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    EXPECT_TRUE(map().xor_rects.empty());
    EXPECT_EQ(platform.capture, kNoWindow);
    release(MouseButton::Left, 50, 60);
    EXPECT_TRUE(selection().empty());
    EXPECT_TRUE(platform.popups.empty()) << "the click only cancels";
}

// ---- Snapping ------------------------------------------------------------------------------------------

struct SnapCase {
    // grid is the snap spacing in world units; x and y are the input and snapped_x, snapped_y the
    // expected output.
    const char* name;
    int32_t grid;
    int32_t x, y;
    int32_t snapped_x, snapped_y;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class MapSnapTest : public MapTest, public ::testing::WithParamInterface<SnapCase> {};

// The z coordinate 77 passes through unchanged. With snapping switched off, the point comes back
// exactly as given.
TEST_P(MapSnapTest, PointsGoToTheNearestGridLineWithHalvesAwayFromZero) {
    const SnapCase& c = GetParam();
    g_view.snap_to_grid = 1;
    g_view.grid_size = c.grid;
    EXPECT_EQ(interaction_Snap({c.x, c.y, 77}), (WorldPoint{c.snapped_x, c.snapped_y, 77}));
    g_view.snap_to_grid = 0;
    EXPECT_EQ(interaction_Snap({c.x, c.y, 77}), (WorldPoint{c.x, c.y, 77}));
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, MapSnapTest,
    ::testing::Values(SnapCase{"up", 256, 130, 130, 256, 256}, SnapCase{"down", 256, 127, 127, 0, 0},
                      SnapCase{"negative_away_from_zero", 256, -130, -130, -256, -256},
                      SnapCase{"negative_toward_zero", 256, -127, -127, 0, 0},
                      SnapCase{"halves_away_from_zero", 256, 128, -128, 256, -256},
                      SnapCase{"zero_and_one", 256, 0, 1, 0, 0}, SnapCase{"grid_of_one", 1, 12345, -7, 12345, -7},
                      SnapCase{"large_grid", 131072, 200000, -65537, 262144, -131072},
                      SnapCase{"stays_inside_32_bits", 1048576, kMax, kMin, 2146435072, kMin}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Zoom drag -----------------------------------------------------------------------------------------

struct ZoomDragCase {
    // Zoom before the drag, x of the Shift+right press, x the cursor moves to, and the zoom
    // expected after that move.
    const char* name;
    float start_zoom;
    int start_x;
    int to_x;
    float expected;
};
void PrintTo(const ZoomDragCase& c, std::ostream* os) { *os << c.name; }

class MapZoomDragTest : public MapTest, public ::testing::WithParamInterface<ZoomDragCase> {};

// The move sets the zoom to start_zoom * to_x / (start_x | 1). The release ends the drag, frees
// the capture and repaints, after which the camera holds the new zoom. No popup menu appears.
TEST_P(MapZoomDragTest, ZoomFollowsTheCursorOverTheStartX) {
    const ZoomDragCase& c = GetParam();
    g_view.zoom = c.start_zoom;
    press(MouseButton::Right, c.start_x, 50, kShift);
    EXPECT_EQ(g_interaction.drag_state, kDragZoom);
    EXPECT_EQ(platform.capture, g_shell.map_panel);
    moveTo(c.to_x, 70);
    EXPECT_FLOAT_EQ(g_view.zoom, c.expected);
    const int paints = map().paints;
    release(MouseButton::Right, c.to_x, 70);
    EXPECT_EQ(g_interaction.drag_state, kDragNone);
    EXPECT_EQ(platform.capture, kNoWindow);
    EXPECT_GT(map().paints, paints);
    EXPECT_FLOAT_EQ(g_camera.zoom, c.expected) << "the release renders";
    EXPECT_TRUE(platform.popups.empty());
}

// 0.0001 * 2 / 101 would fall below 0.0001, so that case keeps 0.0001. A to_x of 1, above 1024 or
// negative leaves the zoom unchanged. Nothing caps the top, so 900 doubles to 1800, past the
// wheel's limit of 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapZoomDragTest,
    // The start x gets bit 0 set: a drag from 100 measures from 101.
    ::testing::Values(ZoomDragCase{"from_101_to_202_doubles", 0.001f, 101, 202, 0.002f},
                      ZoomDragCase{"from_100_to_200_nearly_doubles", 0.001f, 100, 200, 200.0f / 101.0f * 0.001f},
                      ZoomDragCase{"left_of_the_start_zooms_out", 0.5f, 400, 100, 100.0f / 401.0f * 0.5f},
                      ZoomDragCase{"x_of_2_counts", 0.01f, 100, 2, 2.0f / 101.0f * 0.01f},
                      ZoomDragCase{"x_of_1_leaves_the_zoom", 0.001f, 100, 1, 0.001f},
                      ZoomDragCase{"x_of_1024_counts", 0.001f, 100, 1024, 1024.0f / 101.0f * 0.001f},
                      ZoomDragCase{"beyond_1024_leaves_the_zoom", 0.001f, 100, 1025, 0.001f},
                      ZoomDragCase{"left_of_the_panel_leaves_the_zoom", 0.001f, 100, -40, 0.001f},
                      ZoomDragCase{"never_below_the_smallest_zoom", 0.0001f, 101, 2, 0.0001f},
                      ZoomDragCase{"no_upper_limit", 900.0f, 101, 202, 1800.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// While another move is pending, the zoom changes without a render. The next move, with none
// pending, renders once at 303 / 101 = 3 times the fixture zoom.
TEST_F(MapInteractionTest, ZoomDragRendersOnlyWhenNoFurtherMoveIsWaiting) {
    press(MouseButton::Right, 101, 50, kShift);
    const int paints = map().paints;
    platform.mouse_move_pending = true;
    moveTo(202, 50);
    EXPECT_EQ(map().paints, paints);
    platform.mouse_move_pending = false;
    moveTo(303, 50);
    EXPECT_EQ(map().paints, paints + 1);
    EXPECT_FLOAT_EQ(g_camera.zoom, 3 * kZoom);
}

// ---- Centring ------------------------------------------------------------------------------------------

struct CentreCase {
    // centres tells whether this button and modifier pair should move the view centre to the
    // clicked point.
    const char* name;
    MouseButton button;
    Modifiers mods;
    bool centres;
};
void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class MapCentreTest : public MapTest, public ::testing::WithParamInterface<CentreCase> {};

// With snapping on and a grid of 2^20, a snapped centre would round 11264 and 23552 down to 0. The
// expected values show that centring skips the snap. The z of the centre, 640, must survive.
TEST_P(MapCentreTest, TheViewCentreMovesToTheClickedPoint) {
    const CentreCase& c = GetParam();
    g_view.snap_to_grid = 1;  // centring does not snap
    g_view.grid_size = 1 << 20;
    g_view.center[2] = 640;
    look(kZoom, 0, 0);
    clearPanelMarks();
    press(c.button, 300, 100, c.mods);
    release(c.button, 300, 100, c.mods);
    // worldX(300) = 44 * 256 = 11264 and worldY(100) = 92 * 256 = 23552; a non-centring case keeps
    // the centre at (0, 0).
    const int32_t expected[3] = {c.centres ? worldX(300) : 0, c.centres ? worldY(100) : 0, 640};
    EXPECT_EQ(std::vector<int32_t>(g_view.center, g_view.center + 3), std::vector<int32_t>(expected, expected + 3));
    EXPECT_EQ(centerInfoInvalid(), c.centres);
    if (c.centres) {
        // The camera already shows the new centre after the release, without any further event.
        EXPECT_FLOAT_EQ(g_camera.cx, static_cast<float>(worldX(300))) << "rendered at once";
    }
    EXPECT_TRUE(platform.popups.empty());
}

// Ctrl+right and an unmodified middle click centre the view; a middle click with Shift or with
// Ctrl changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapCentreTest,
    ::testing::Values(CentreCase{"ctrl_right", MouseButton::Right, kCtrl, true},
                      CentreCase{"middle", MouseButton::Middle, {}, true},
                      CentreCase{"middle_with_shift_does_nothing", MouseButton::Middle, kShift, false},
                      CentreCase{"middle_with_ctrl_does_nothing", MouseButton::Middle, kCtrl, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Right-button menus --------------------------------------------------------------------------------

TEST_F(MapInteractionTest, RightClickShowsTheMapMenuWithNothingSelectedAndTheItemMenuOtherwise) {
    // With nothing selected, the popup is owned by the map panel, opens at the click position and
    // lists the map menu's commands.
    put(100, 100);
    rightClick(40, 50);
    ASSERT_EQ(platform.popups.size(), 1u);
    EXPECT_EQ(platform.popups[0].owner, g_shell.map_panel);
    EXPECT_EQ(platform.popups[0].x, 40);
    EXPECT_EQ(platform.popups[0].y, 50);
    EXPECT_EQ(platform.popups[0].commands, ui_MenuCommands(g_shell.map_menu));
    select({0});
    rightClick(40, 50);
    ASSERT_EQ(platform.popups.size(), 2u);
    EXPECT_EQ(platform.popups[1].commands, ui_MenuCommands(g_shell.item_menu));
    // The two menus must differ, or the item menu check above would not tell them apart.
    EXPECT_NE(ui_MenuCommands(g_shell.map_menu), ui_MenuCommands(g_shell.item_menu));
}

// Each popup_answers entry is the command the popup returns. Carrying it out unhides the item and
// then switches the view to by-side.
TEST_F(MapInteractionTest, TheChosenMenuCommandIsCarriedOutByTheMainWindow) {
    doc_CurrentPage().items[put(100, 100)].hidden = 1;
    platform.popup_answers.push_back(kCmdUnhideAll);
    rightClick(40, 50);
    EXPECT_EQ(doc_CurrentPage().items[0].hidden, 0);
    platform.popup_answers.push_back(kCmdViewBySide);
    rightClick(40, 50);
    EXPECT_EQ(g_view.view_by, static_cast<uint32_t>(kViewBySide));
}

// A command sent straight to the panel, a check of whether it took effect, and whether it is
// expected to.
struct ForwardCase {
    const char* name;
    int command;
    bool (*done)();  // whether the main window carried the command out
    bool forwarded;
};
void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

class MapForwardTest : public MapTest, public ::testing::WithParamInterface<ForwardCase> {};

// Only the commands of the two menus reach the main window from the panel.
TEST_P(MapForwardTest, PanelCommandsReachTheMainWindowOnlyFromTheMenus) {
    const ForwardCase& c = GetParam();
    put(100, 100);
    select({0});
    g_view.view_by = kViewByLayer;
    ui_SendCommand(g_shell.map_panel, c.command);
    EXPECT_EQ(c.done(), c.forwarded);
}

// Depth map and grid visible are not in either menu, so the panel drops them. The grid check is
// true only if the grid went off, so false means it stayed on.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapForwardTest,
    ::testing::Values(
        ForwardCase{"view_by_type", kCmdViewByType, [] { return g_view.view_by == kViewByType; }, true},
        ForwardCase{"delete", kCmdDelete, [] { return doc_CurrentPage().num_items == 0; }, true},
        ForwardCase{"depth_map_is_no_menu_command", kCmdDepthMap, [] { return g_view.map_mode == kMapDepth; },
                    false},
        ForwardCase{"grid_is_no_menu_command", kCmdGridVisible, [] { return g_view.grid_visible == 0; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Insert --------------------------------------------------------------------------------------------

constexpr int kInsertPeople = 2801;
// Control ids in the insert dialog: category buttons, the item list and the random facing check
// box.
constexpr int kInsertDecorations = 2800;
constexpr int kInsertVehicles = 2803;
constexpr int kInsertList = 2830;
constexpr int kInsertRandomFacing = 2832;

class MapInsertTest : public MapTest {
protected:
    // At 256 world units per pixel, a grid of 4096 is a line every 16 pixels.
    void SetUp() override {
        MapTest::SetUp();
        g_view.insert_mode = 1;
        g_view.snap_to_grid = 1;
        g_view.grid_size = 4096;  // 16 pixels
    }
    // The user picks a line of a category in the insert dialog and closes it with OK.
    void chooseOnInsert(int category, int line, bool random_facing = false) {
        platform.onDialog("INSERTITEM", [=](HeadlessDialog& user) {
            user.click(category);
            user.choose(kInsertList, line);
            if (user.checked(kInsertRandomFacing) != random_facing) user.click(kInsertRandomFacing);
            user.click(1);
        });
    }
    // Counts every status dialog opened so far, which shows whether a model was loaded.
    int statusBoxes() const {
        int boxes = 0;
        for (const auto& dialog : platform.dialogs) boxes += dialog.name == "STATUSDIALOG";
        return boxes;
    }
};

// types lists every id the chosen line may place; loads_a_model expects exactly one status box.
struct InsertCase {
    const char* name;
    int category;
    int line;
    std::vector<int32_t> types;  // what the insertion may place
    bool loads_a_model;
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class MapInsertTypeTest : public MapInsertTest, public ::testing::WithParamInterface<InsertCase> {};

// The click lands 53 pixels left of and 42 above the centre. In 16-pixel steps, 53 / 16 rounds to
// 3 and 42 / 16 rounds to 3, giving world (-48 * 256, 48 * 256). The z comes from the view centre,
// 900. Without random facing the heading is 0. The first item gets id 1. The dialog is owned by
// the main window.
TEST_P(MapInsertTypeTest, AClickInsertsTheChosenTypeAtTheSnappedPoint) {
    const InsertCase& c = GetParam();
    chooseOnInsert(c.category, c.line);
    g_view.center[2] = 900;
    look(kZoom, 0, 0);
    const int paints = mapPaints();
    click(203, 150);  // 53 pixels left of and 42 above the centre: the nearest lines are 48 away
    const MissionDoc& doc = doc_CurrentPage();
    ASSERT_EQ(doc.num_items, 1);
    const ItemRecord& item = doc.items[0];
    EXPECT_NE(std::find(c.types.begin(), c.types.end(), item.type_id), c.types.end()) << item.type_id;
    EXPECT_EQ(item.position[0], -48 * 256);
    EXPECT_EQ(item.position[1], 48 * 256);
    EXPECT_EQ(item.position[2], 900);
    EXPECT_EQ(item.facing[0], 0);
    EXPECT_EQ(item.id, 1);
    EXPECT_EQ(platform.lastDialog("INSERTITEM")->owner, g_shell.main_window);
    EXPECT_EQ(statusBoxes(), c.loads_a_model ? 1 : 0);
    EXPECT_GT(mapPaints(), paints);
    EXPECT_TRUE(selection().empty()) << "inserting does not select";
}

// Only the jeep has a graphic, so only it opens a status box. The first decoration line, with
// random_size 2, may place either numbered variant, 101 or 102.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapInsertTypeTest,
    ::testing::Values(InsertCase{"a_vehicle_with_a_model", kInsertVehicles, 0, {20}, true},
                      InsertCase{"a_person", kInsertPeople, 0, {42}, false},
                      InsertCase{"the_second_person", kInsertPeople, 1, {43}, false},
                      InsertCase{"a_numbered_variant", kInsertDecorations, 0, {101, 102}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The random state is saved, one number is drawn, and the state is restored. The insertion then
// draws the same number, and the heading must be that number mod 360.
TEST_F(MapInsertTest, RandomFacingTurnsTheNewItemByTheModulesNextNumber) {
    chooseOnInsert(kInsertPeople, 1, true);
    const uint32_t seed = g_insert.random_state;
    const int32_t next = insert_Rand();
    g_insert.random_state = seed;
    click(300, 100);
    ASSERT_EQ(doc_CurrentPage().num_items, 1);
    EXPECT_EQ(doc_CurrentPage().items[0].facing[0], next % 360);
}

// Control 2 closes the dialog without inserting; no repaint and no model load follow.
TEST_F(MapInsertTest, ClosingTheDialogInsertsNothing) {
    platform.onDialog("INSERTITEM", [](HeadlessDialog& user) { user.click(2); });
    const int paints = mapPaints();
    click(300, 100);
    EXPECT_EQ(doc_CurrentPage().num_items, 0);
    EXPECT_EQ(mapPaints(), paints);
    EXPECT_EQ(statusBoxes(), 0);
}

// The page is filled with fillers at pixel (500, 380). The last slot still holds a filler
// afterwards, and no model loads.
TEST_F(MapInsertTest, AFullPageTakesNoMoreItems) {
    while (doc_CurrentPage().num_items < kMaxItems) put(500, 380);
    chooseOnInsert(kInsertPeople, 0);
    click(300, 100);
    EXPECT_EQ(doc_CurrentPage().num_items, kMaxItems);
    EXPECT_EQ(doc_CurrentPage().items[kMaxItems - 1].position[0], worldX(500));
    EXPECT_EQ(statusBoxes(), 0);
}

// In insert mode a Shift click goes to the rubber band, so no insert dialog opens.
TEST_F(MapInsertTest, WithShiftTheClickStartsABandInstead) {
    click(300, 100, kShift);
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_EQ(doc_CurrentPage().num_items, 0);
}

// ---- Wheel ---------------------------------------------------------------------------------------------

struct WheelCase {
    // Starting zoom and centre, signed wheel notches, the cursor pixel and the zoom expected
    // afterwards.
    const char* name;
    float zoom;
    int32_t cx, cy;
    int steps;
    int x, y;
    float expected_zoom;
};
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class MapWheelTest : public MapTest, public ::testing::WithParamInterface<WheelCase> {};

// Each notch in multiplies the zoom by 1.1 and each notch out by 0.9. The world point under the
// cursor before the wheel must still lie under it after the re-render, and the centre info window
// is invalidated.
TEST_P(MapWheelTest, ZoomsByNotchesAndKeepsThePointUnderTheCursor) {
    const WheelCase& c = GetParam();
    look(c.zoom, c.cx, c.cy);
    WorldPoint before;
    ASSERT_TRUE(screen_to_world(c.x, c.y, before));
    clearPanelMarks();
    platform.wheel(g_shell.map_panel, c.steps, c.x, c.y);
    EXPECT_FLOAT_EQ(g_view.zoom, c.expected_zoom);
    EXPECT_FLOAT_EQ(g_camera.zoom, c.expected_zoom) << "rendered with the new zoom";
    EXPECT_TRUE(centerInfoInvalid());
    WorldPoint after;
    ASSERT_TRUE(screen_to_world(c.x, c.y, after));
    // The same point within a pixel's worth of world units.
    const double pixel = 1.0 / c.expected_zoom + 1;
    EXPECT_LE(std::abs(int64_t{after.x} - before.x), pixel);
    EXPECT_LE(std::abs(int64_t{after.y} - before.y), pixel);
    // On screen within a pixel, plus what a whole-unit centre costs when
    // one world unit spans several pixels.
    const ScreenPoint shown = world_to_screen(before.x, before.y);
    // Above one pixel per unit, a whole-unit centre can shift the picture by up to zoom pixels.
    const double pixels = 1 + c.expected_zoom;
    EXPECT_LE(std::abs(shown.x - c.x), pixels);
    EXPECT_LE(std::abs(shown.y - c.y), pixels);
}

// 990 * 1.1 = 1089 is held at 1000. 0.000105 * 0.81 is about 0.000085 and is held at 0.0001.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapWheelTest,
    ::testing::Values(WheelCase{"in_one_notch", 0.01f, 0, 0, 1, 400, 80, 0.01f * 1.1f},
                      WheelCase{"in_two_notches", 0.01f, 30000, -50000, 2, 40, 300, 0.01f * 1.1f * 1.1f},
                      WheelCase{"out_three_notches", 0.05f, -7000, 9000, -3, 500, 10,
                                0.05f * 0.9f * 0.9f * 0.9f},
                      WheelCase{"at_the_centre", 0.001f, 123456, 654321, 1, 256, 192, 0.001f * 1.1f},
                      WheelCase{"in_up_to_the_largest", 990.0f, 1000, 1000, 1, 100, 100, 1000.0f},
                      WheelCase{"out_down_to_the_smallest", 0.000105f, 0, 0, -2, 10, 10, 0.0001f}),
    [](const auto& info) { return std::string(info.param.name); });

// At zoom 1000 going in, or 0.0001 going out, the zoom, the centre and the paint count all stay as
// they were.
TEST_F(MapInteractionTest, WheelAtALimitChangesNothing) {
    for (const auto& [zoom, steps] : {std::pair{1000.0f, 1}, std::pair{0.0001f, -1}}) {
        look(zoom, 500, 600);
        clearPanelMarks();
        const int paints = map().paints;
        platform.wheel(g_shell.map_panel, steps, 20, 30);
        EXPECT_EQ(g_view.zoom, zoom);
        EXPECT_EQ(g_view.center[0], 500);
        EXPECT_EQ(g_view.center[1], 600);
        EXPECT_EQ(map().paints, paints);
    }
}

// The Shift+right press starts a zoom drag, and a wheel notch during it leaves the zoom at the
// fixture's value.
TEST_F(MapInteractionTest, WheelWaitsForAZoomDragToEnd) {
    press(MouseButton::Right, 101, 50, kShift);
    platform.wheel(g_shell.map_panel, 1, 20, 30);
    EXPECT_EQ(g_view.zoom, kZoom);
}

}  // namespace
}  // namespace map_test
