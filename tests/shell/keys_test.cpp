/*
 * Feeds key presses to the main window through the headless platform and checks what the shell
 * does with them. Parameterised tables cover three kinds of key. Zoom keys multiply by 1.1 or 0.9
 * and are limited to 0.0001 through 1000. Arrow keys move every selected item on the current page
 * by 1, or by 256 with Ctrl. Keypad keys move the view centre by a tenth of the grid size. Single
 * tests cover wrap-around at the int32 edges, the function keys choosing the map picture, and
 * Insert, Delete, U and Space. They also cover Tab going to the current page's character map
 * window, and keys the shell leaves unhandled.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

struct ZoomCase {
    const char* name;
    float before;
    Key key;
    float after;
    bool redraws;
};
// Makes gtest print only the case name when it reports a parameter.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class ShellZoomKeyTest : public ShellTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ShellZoomKeyTest, ZoomsWithinTheLimits) {
    const ZoomCase& c = GetParam();
    startUp();
    g_view.zoom = c.before;
    const int paints = mapPaints();
    EXPECT_TRUE(platform.key(g_shell.main_window, c.key));
    // Compared exactly, so each expected value is written as the same float product the shell must
    // compute.
    EXPECT_EQ(g_view.zoom, c.after);
    EXPECT_EQ(mapPaints(), paints + (c.redraws ? 1 : 0));
}

// Limit cases: 990 * 1.1 = 1089 is above 1000 and ends at 1000, and 0.000105 * 0.9 = 0.0000945 is
// below 0.0001 and ends at 0.0001; the table expects no repaint in any limit case.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShellZoomKeyTest,
    ::testing::Values(ZoomCase{"page_up", 1.0f, Key::PageUp, 1.0f * 1.1f, true},
                      ZoomCase{"pad_9", 2.0f, Key::Pad9, 2.0f * 1.1f, true},
                      ZoomCase{"pad_plus", 0.001f, Key::PadAdd, 0.001f * 1.1f, true},
                      ZoomCase{"page_up_past_the_top", 990.0f, Key::PageUp, 1000.0f, false},
                      ZoomCase{"page_up_at_the_top", 1000.0f, Key::PageUp, 1000.0f, false},
                      ZoomCase{"page_down", 1.0f, Key::PageDown, 1.0f * 0.9f, true},
                      ZoomCase{"pad_3", 0.5f, Key::Pad3, 0.5f * 0.9f, true},
                      ZoomCase{"pad_minus", 0.001f, Key::PadSubtract, 0.001f * 0.9f, true},
                      ZoomCase{"page_down_past_the_bottom", 0.000105f, Key::PageDown, 0.0001f, false},
                      ZoomCase{"page_down_at_the_bottom", 0.0001f, Key::PageDown, 0.0001f, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
    const char* name;
    Key key;
    bool ctrl;
    int32_t dx;
    int32_t dy;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ShellMoveKeyTest : public ShellTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ShellMoveKeyTest, MovesEverySelectedItemOfTheCurrentPage) {
    const MoveCase& c = GetParam();
    startUp();
    shell_Command(166);  // page 2
    MissionDoc& doc = doc_Page(1);
    addItem(1, 1000, 2000);
    addItem(1, -500, 300);
    addItem(1, 7, 8);
    doc_SelectAdd(doc, 0);
    doc_SelectAdd(doc, 2);
    // An item selected on page 0 must stay put: moves apply only to the current page.
    addItem(0, 50, 60);
    doc_SelectAdd(doc_Page(0), 0);
    platform.modifiers.ctrl = c.ctrl;
    const int paints = mapPaints();
    EXPECT_TRUE(platform.key(g_shell.main_window, c.key));
    EXPECT_EQ(doc.items[0].position[0], 1000 + c.dx);
    EXPECT_EQ(doc.items[0].position[1], 2000 + c.dy);
    EXPECT_EQ(doc.items[2].position[0], 7 + c.dx);
    EXPECT_EQ(doc.items[2].position[1], 8 + c.dy);
    // The unselected item on the current page keeps its position.
    EXPECT_EQ(doc.items[1].position[0], -500);
    EXPECT_EQ(doc.items[1].position[1], 300);
    EXPECT_EQ(doc_Page(0).items[0].position[0], 50);  // not the current page
    EXPECT_EQ(mapPaints(), paints + 1);
}

// Up raises y (north) and Down lowers it; Ctrl turns the step of 1 into 256.
INSTANTIATE_TEST_SUITE_P(Keys, ShellMoveKeyTest,
                         ::testing::Values(MoveCase{"left", Key::Left, false, -1, 0},
                                           MoveCase{"right", Key::Right, false, 1, 0},
                                           MoveCase{"up_is_north", Key::Up, false, 0, 1},
                                           MoveCase{"down", Key::Down, false, 0, -1},
                                           MoveCase{"ctrl_left", Key::Left, true, -256, 0},
                                           MoveCase{"ctrl_right", Key::Right, true, 256, 0},
                                           MoveCase{"ctrl_up", Key::Up, true, 0, 256},
                                           MoveCase{"ctrl_down", Key::Down, true, 0, -256}),
                         [](const auto& info) { return std::string(info.param.name); });

using ShellKeysTest = ShellTest;

// x = INT32_MAX + 1 wraps to INT32_MIN and y = INT32_MIN - 1 wraps to INT32_MAX.
TEST_F(ShellKeysTest, MovingAtTheEdgeOfTheNumberRangeWrapsInsteadOfOverflowing) {
    startUp();
    addItem(0, INT32_MAX, INT32_MIN);
    doc_SelectAdd(doc_Page(0), 0);
    platform.key(g_shell.main_window, Key::Right);
    platform.key(g_shell.main_window, Key::Down);
    EXPECT_EQ(doc_Page(0).items[0].position[0], INT32_MIN);
    EXPECT_EQ(doc_Page(0).items[0].position[1], INT32_MAX);
}

struct CentreCase {
    const char* name;
    int32_t grid;
    Key key;
    int32_t dx;
    int32_t dy;
};
void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class ShellCentreKeyTest : public ShellTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(ShellCentreKeyTest, MovesTheViewCentreByATenthOfTheGrid) {
    const CentreCase& c = GetParam();
    startUp();
    g_view.grid_size = c.grid;
    g_view.center[0] = 100;
    g_view.center[1] = -100;
    clearPanelMarks();
    const int paints = mapPaints();
    EXPECT_TRUE(platform.key(g_shell.main_window, c.key));
    EXPECT_EQ(g_view.center[0], 100 + c.dx);
    EXPECT_EQ(g_view.center[1], -100 + c.dy);
    EXPECT_TRUE(platform.window(g_shell.center_info)->invalid);
    EXPECT_EQ(mapPaints(), paints + 1);
}

// The step is the grid size divided by 10 with the fraction dropped: 131072 gives 13107 and 256
// gives 25. 8 gives 0, so the centre stays, yet the test still expects a panel mark and one
// repaint.
INSTANTIATE_TEST_SUITE_P(Keys, ShellCentreKeyTest,
                         ::testing::Values(CentreCase{"pad_6_east", 131072, Key::Pad6, 13107, 0},
                                           CentreCase{"pad_4_west", 131072, Key::Pad4, -13107, 0},
                                           CentreCase{"pad_8_north", 256, Key::Pad8, 0, 25},
                                           CentreCase{"pad_2_south", 256, Key::Pad2, 0, -25},
                                           CentreCase{"small_grid_moves_nothing", 8, Key::Pad6, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellKeysTest, FunctionKeysChooseTheMapPicture) {
    startUp();
    platform.key(g_shell.main_window, Key::F2);
    EXPECT_EQ(g_view.map_mode, 1u);
    platform.key(g_shell.main_window, Key::F3);
    EXPECT_EQ(g_view.map_mode, 2u);
    // The tool with id 1003 is checked once F3 has chosen map mode 2.
    EXPECT_TRUE(tool(1003).checked);
    // F4 is reported as handled but leaves the map mode at 2.
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::F4));
    EXPECT_EQ(g_view.map_mode, 2u);
    platform.key(g_shell.main_window, Key::F1);
    EXPECT_EQ(g_view.map_mode, 0u);
}

TEST_F(ShellKeysTest, InsertAndDeleteKeysRunTheirCommands) {
    startUp();
    platform.key(g_shell.main_window, Key::Insert);
    EXPECT_EQ(g_view.insert_mode, 1u);
    g_view.insert_mode = 0;
    // With charmap_mode set, Insert leaves insert_mode at 0 instead of setting it.
    g_view.charmap_mode = 1;
    platform.key(g_shell.main_window, Key::Insert);
    EXPECT_EQ(g_view.insert_mode, 0u);

    addItem(0);
    addItem(0);
    doc_SelectAdd(doc_Page(0), 0);
    platform.key(g_shell.main_window, Key::Delete);
    EXPECT_EQ(doc_Page(0).num_items, 1);
}

TEST_F(ShellKeysTest, UUnselectsAllAndTakesTheFocus) {
    startUp();
    addItem(0);
    doc_SelectAdd(doc_Page(0), 0);
    // Focus starts on the map panel so that the move to the main window is visible.
    platform.focus = g_shell.map_panel;
    platform.key(g_shell.main_window, Key::U);
    EXPECT_EQ(doc_Page(0).num_selected, 0);
    EXPECT_EQ(platform.focus, g_shell.main_window);
}

TEST_F(ShellKeysTest, SpaceRedraws) {
    startUp();
    const int paints = mapPaints();
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Space));
    EXPECT_EQ(mapPaints(), paints + 1);
}

// Stands in for a character map window: records each key it receives and reports it as handled.
class KeyRecorder : public WindowHandler {
public:
    bool onKey(Key key, Modifiers) override {
        keys.push_back(key);
        return true;
    }
    std::vector<Key> keys;
};

TEST_F(ShellKeysTest, TabGoesToTheCharacterMapWindowOfTheCurrentPage) {
    startUp();
    KeyRecorder first;
    KeyRecorder second;
    // The recorders go straight into the shell's two character map slots with window ids 101 and
    // 102.
    g_shell.charmap_windows[0] = {101, &first};
    g_shell.charmap_windows[1] = {102, &second};
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Tab));
    shell_Command(166);
    // After switching to page 2, both Tab presses must reach the second recorder only.
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Tab));
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Tab));
    EXPECT_EQ(first.keys, (std::vector<Key>{Key::Tab}));
    EXPECT_EQ(second.keys, (std::vector<Key>{Key::Tab, Key::Tab}));
    // Emptied so the shell keeps no pointers to these stack objects after the test.
    g_shell.charmap_windows[0] = {};
    g_shell.charmap_windows[1] = {};
}

TEST_F(ShellKeysTest, TabWithoutACharacterMapWindowIsHandledAndDoesNothing) {
    startUp();
    const int paints = mapPaints();
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Tab));
    EXPECT_EQ(mapPaints(), paints);
}

TEST_F(ShellKeysTest, UnlistedKeysAreLeftToTheSystem) {
    startUp();
    // Each of these keys must be reported as not handled; the key's number names a failing key.
    for (Key key : {Key::A, Key::F5, Key::Home, Key::Pad5, Key::Escape, Key::Return})
        EXPECT_FALSE(platform.key(g_shell.main_window, key)) << static_cast<int>(key);
}

}  // namespace
}  // namespace shell_test
