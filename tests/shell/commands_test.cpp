/*
 * Tests the shell's commands and tool-panel controls by calling shell_Command or clicking controls
 * on the headless platform after startUp. Results are read from g_view, the doc pages, tool check
 * states, menu check marks, window titles and the platform's repaint counters and invalid marks.
 * The tests separate an immediate repaint (mapPaints) from a pending one (mapInvalid), and the
 * tool panel's own effects, such as giving focus back or invalidating item info, from those of the
 * bare command. The parameterised suites give each case a PrintTo and a name generator, so
 * failures and test names show the case name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/menu.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "shell/toolpanel.h"

namespace shell_test {
namespace {

using ShellCommandsTest = ShellTest;

// The labels show that grid_size counts 1/256 m. For example, 262144 / 256 = 1024 m, 128 / 256 m =
// 50.0 cm, and 1 / 256 m ≈ 0.39 cm, shown as "0.4 cm".
struct GridCase {
    const char* name;
    int32_t before;
    int control;  // GRID+ 1014 or GRID- 1013
    int32_t after;
    std::string label;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class ShellGridTest : public ShellTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ShellGridTest, ButtonsDoubleAndHalveWithinTheLimits) {
    const GridCase& c = GetParam();
    startUp();
    g_view.grid_size = c.before;
    // Moves focus to the map panel so the test can check that the button gives it back to the main
    // window.
    platform.focus = g_shell.map_panel;
    platform.clickControl(g_shell.main_window, c.control);
    EXPECT_EQ(g_view.grid_size, c.after);
    EXPECT_EQ(tool(kToolGridSize).text, c.label);
    EXPECT_EQ(platform.focus, g_shell.main_window);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ShellGridTest,
    ::testing::Values(GridCase{"larger", 131072, 1014, 262144, "1024 m"},
                      GridCase{"up_to_the_largest", 524288, 1014, 1048576, "4096 m"},
                      GridCase{"not_past_the_largest", 1048576, 1014, 1048576, "4096 m"},
                      GridCase{"smaller", 256, 1013, 128, "50.0 cm"},
                      GridCase{"down_to_the_smallest", 2, 1013, 1, "0.4 cm"},
                      GridCase{"not_below_the_smallest", 1, 1013, 1, "0.4 cm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellCommandsTest, GridChangeRepaintsTheMapOnlyWhileTheGridIsShown) {
    startUp();
    clearPanelMarks();
    shell_Command(kCmdGridLarger);
    // The grid starts visible, so a size change marks the map for repainting.
    EXPECT_TRUE(mapInvalid());
    g_view.grid_visible = 0;
    clearPanelMarks();
    shell_Command(kCmdGridLarger);
    // A hidden grid means a size change needs no repaint.
    EXPECT_FALSE(mapInvalid());
}

struct FlagCase {
    const char* name;
    int control;
    uint32_t flag;
    bool redraws;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class ShellFlagTest : public ShellTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ShellFlagTest, ToolCheckBoxTogglesItsShowFlag) {
    const FlagCase& c = GetParam();
    startUp();
    const uint32_t before = g_view.show_flags;
    const int paints = mapPaints();
    platform.clickControl(g_shell.main_window, c.control);
    // Each click flips exactly the case's bit (XOR) and leaves the other flags alone.
    EXPECT_EQ(g_view.show_flags, before ^ c.flag);
    EXPECT_EQ(tool(c.control).checked, (g_view.show_flags & c.flag) != 0);
    // Only the absolute-heights flag leaves the map unpainted; the others repaint it once.
    EXPECT_EQ(mapPaints(), paints + (c.redraws ? 1 : 0));
    platform.clickControl(g_shell.main_window, c.control);
    EXPECT_EQ(g_view.show_flags, before);
    // A second click restores the starting flags and the check box state.
    EXPECT_EQ(tool(c.control).checked, (before & c.flag) != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ShellFlagTest,
    ::testing::Values(FlagCase{"vehicles", 1017, 1u << 1, true}, FlagCase{"people", 1018, 1u << 3, true},
                      FlagCase{"buildings", 1019, 1u << 5, true}, FlagCase{"objects", 1020, 1u << 6, true},
                      FlagCase{"decorations", 1021, 1u << 2, true}, FlagCase{"markers", 1022, 1u << 4, true},
                      FlagCase{"blue", 1023, 1u << 17, true}, FlagCase{"red", 1024, 1u << 18, true},
                      FlagCase{"green", 1025, 1u << 16, true}, FlagCase{"yellow", 1046, 1u << 19, true},
                      FlagCase{"violet", 1047, 1u << 20, true}, FlagCase{"cones", 1041, 1u << 7, true},
                      FlagCase{"areas", 1042, 1u << 8, true}, FlagCase{"water", 1044, 1u << 9, true},
                      FlagCase{"absolute_heights", 1028, 1u << 23, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellCommandsTest, AbsoluteHeightsButtonRepaintsTheItemInfo) {
    startUp();
    clearPanelMarks();
    // The button, unlike the command, also invalidates the item-info panel.
    platform.clickControl(g_shell.main_window, kToolAbsoluteHeight);
    EXPECT_TRUE(platform.window(g_shell.item_info)->invalid);
    // The command on its own (as a menu would send it) does not.
    clearPanelMarks();
    shell_Command(kCmdAbsoluteHeights);
    EXPECT_FALSE(platform.window(g_shell.item_info)->invalid);
    // The click set the absolute-heights flag and the bare command cleared it again, so it ends at
    // zero.
    EXPECT_EQ(g_view.show_flags & kShowAbsoluteHeights, 0u);
}

TEST_F(ShellCommandsTest, CharacterOverlayHasNoControlButItsCommandWorks) {
    startUp();
    // The overlay toggles through its command alone, since no tool control sends it.
    shell_Command(kCmdCharacterOverlay);
    EXPECT_NE(g_view.show_flags & kShowCharacterOverlay, 0u);
    shell_Command(kCmdCharacterOverlay);
    EXPECT_EQ(g_view.show_flags & kShowCharacterOverlay, 0u);
}

struct MapModeCase {
    const char* name;
    int command;
    uint32_t mode;
    int radio;  // 0: none of the three shown
};
void PrintTo(const MapModeCase& c, std::ostream* os) { *os << c.name; }

class ShellMapModeTest : public ShellTest, public ::testing::WithParamInterface<MapModeCase> {};

TEST_P(ShellMapModeTest, SetsTheModeAndTheRadioButtons) {
    const MapModeCase& c = GetParam();
    startUp();
    clearPanelMarks();
    const int paints = mapPaints();
    shell_Command(c.command);
    EXPECT_EQ(g_view.map_mode, c.mode);
    // Exactly the matching radio is checked; the no-picture mode, whose case gives 0, leaves all
    // three unchecked.
    for (int radio : {1001, 1002, 1003}) EXPECT_EQ(tool(radio).checked, radio == c.radio) << radio;
    EXPECT_TRUE(mapInvalid());
    EXPECT_EQ(mapPaints(), paints);  // marked for repainting, not drawn at once
}

INSTANTIATE_TEST_SUITE_P(Modes, ShellMapModeTest,
                         ::testing::Values(MapModeCase{"depth", 102, 1, 1002},
                                           MapModeCase{"first_order", 103, 2, 1003},
                                           MapModeCase{"no_picture", 105, 4, 0},
                                           MapModeCase{"colour", 101, 0, 1001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellCommandsTest, MapModeButtonsSendTheirCommands) {
    startUp();
    // The tool button drives the same command path, so mode 2 follows and the radio group updates.
    platform.clickControl(g_shell.main_window, kToolFirstOrderMap);
    EXPECT_EQ(g_view.map_mode, 2u);
    EXPECT_TRUE(tool(kToolFirstOrderMap).checked);
    EXPECT_FALSE(tool(kToolColourMap).checked);
    // The page group is a group of its own.
    EXPECT_TRUE(tool(kToolPage1).checked);
}

TEST_F(ShellCommandsTest, SwitchingPagesSetsRadioTitleAndRepaints) {
    startUp();
    // A path is set on page 2 so that the switch visibly changes the title.
    doc_SetFilePath(doc_Page(1), "/missions/second.mis");
    clearPanelMarks();
    platform.clickControl(g_shell.main_window, kToolPage2);
    EXPECT_EQ(doc_CurrentPageIndex(), 1);
    EXPECT_TRUE(tool(kToolPage2).checked);
    EXPECT_FALSE(tool(kToolPage1).checked);
    // The title is the program name, followed by " - " and the path when the page has one.
    EXPECT_EQ(mainWindow().text, "Field Mission Editor 2001 - /missions/second.mis");
    EXPECT_TRUE(mapInvalid());
    EXPECT_EQ(&doc_CurrentPage(), &doc_Page(1));

    shell_Command(kCmdPage1);
    EXPECT_EQ(doc_CurrentPageIndex(), 0);
    EXPECT_TRUE(tool(kToolPage1).checked);
    // Page 1 has no path, so the title is the bare name.
    EXPECT_EQ(mainWindow().text, "Field Mission Editor 2001");
}

TEST_F(ShellCommandsTest, SwitchingToTheCurrentPageDoesNothing) {
    startUp();
    doc_SetFilePath(doc_Page(0), "/missions/first.mis");  // not shown until the title is set again
    clearPanelMarks();
    // Choosing the page that is already current neither refreshes the title nor marks the map.
    shell_Command(kCmdPage1);
    EXPECT_EQ(mainWindow().text, "Field Mission Editor 2001");
    EXPECT_FALSE(mapInvalid());
}

TEST_F(ShellCommandsTest, ViewByCommandsMarkTheMenusAndRedraw) {
    startUp();
    const struct {
        int command;
        uint32_t view_by;
    } cases[] = {{40010, 2}, {219, 1}, {218, 0}};
    for (const auto& c : cases) {
        const int paints = mapPaints();
        shell_Command(c.command);
        EXPECT_EQ(g_view.view_by, c.view_by);
        EXPECT_EQ(mapPaints(), paints + 1);
        EXPECT_TRUE(ui_MenuChecked(g_shell.map_menu, c.command)) << c.command;
    }
}

TEST_F(ShellCommandsTest, InsertModeTogglesUnlessCharacterMapModeIsOn) {
    startUp();
    shell_Command(kCmdInsertMode);
    EXPECT_EQ(g_view.insert_mode, 1u);
    // The check mark shows through both main_menu and map_menu: on here, off after the second
    // toggle.
    EXPECT_TRUE(ui_MenuChecked(g_shell.main_menu, kCmdInsertMode));
    shell_Command(kCmdInsertMode);
    EXPECT_EQ(g_view.insert_mode, 0u);
    EXPECT_FALSE(ui_MenuChecked(g_shell.map_menu, kCmdInsertMode));

    // The mode is set directly, without the command, to test insert mode's guard on its own.
    g_view.charmap_mode = 1;
    clearPanelMarks();
    shell_Command(kCmdInsertMode);
    EXPECT_EQ(g_view.insert_mode, 0u);
    // A refused toggle also marks nothing for repainting.
    EXPECT_FALSE(mapInvalid());
}

TEST_F(ShellCommandsTest, SnapAndGridVisibleToggle) {
    startUp();
    platform.clickControl(g_shell.main_window, kToolSnap);
    EXPECT_EQ(g_view.snap_to_grid, 1u);
    const int paints = mapPaints();
    // The grid starts visible, so this click hides it and repaints once.
    platform.clickControl(g_shell.main_window, kToolGridVisible);
    EXPECT_EQ(g_view.grid_visible, 0u);
    EXPECT_EQ(mapPaints(), paints + 1);
}

TEST_F(ShellCommandsTest, SelectionCommandsOnTheCurrentPage) {
    startUp();
    shell_Command(kCmdPage2);
    MissionDoc& doc = doc_Page(1);
    // Page 2 gets four items at x = 0, 100, 200 and 300, and items 1 and 2 are selected.
    for (int i = 0; i < 4; ++i) addItem(1, i * 100, 0);
    doc_SelectAdd(doc, 1);
    doc_SelectAdd(doc, 2);

    shell_Command(kCmdHideUnselected);
    // Hide-unselected hides items 0 and 3 and keeps the selected ones visible.
    EXPECT_EQ(doc.items[0].hidden, 1);
    EXPECT_EQ(doc.items[1].hidden, 0);
    shell_Command(kCmdUnhideAll);
    EXPECT_EQ(doc.items[0].hidden, 0);

    clearPanelMarks();
    shell_Command(kCmdHideSelected);
    EXPECT_EQ(doc.items[1].hidden, 1);
    EXPECT_EQ(doc.items[2].hidden, 1);
    // Hiding the selected items also empties the selection and invalidates item info.
    EXPECT_EQ(doc.num_selected, 0);
    EXPECT_TRUE(platform.window(g_shell.item_info)->invalid);

    shell_Command(kCmdUnhideAll);
    doc_SelectAdd(doc, 3);
    shell_Command(kCmdDelete);
    // Deleting item 3 (x = 300) leaves three items, with item 2 still at 200. Page 1 is untouched
    // because the commands act on the current page.
    EXPECT_EQ(doc.num_items, 3);
    EXPECT_EQ(doc.items[2].position[0], 200);
    EXPECT_EQ(doc_Page(0).num_items, 0);
}

TEST_F(ShellCommandsTest, UnselectAllFromTheButton) {
    startUp();
    addItem(0);
    addItem(0);
    doc_SelectAdd(doc_Page(0), 0);
    doc_SelectAdd(doc_Page(0), 1);
    clearPanelMarks();
    const int paints = mapPaints();
    platform.clickControl(g_shell.main_window, kToolUnselectAll);
    EXPECT_EQ(doc_Page(0).num_selected, 0);
    // Both the selection count and each item's selected flag are cleared.
    EXPECT_EQ(doc_Page(0).items[1].flags & kItemFlagSelected, 0);
    EXPECT_EQ(mapPaints(), paints + 1);
    EXPECT_TRUE(platform.window(g_shell.item_info)->invalid);
}

struct IntegrityCase {
    const char* name;
    int control;  // what the user clicks
    std::vector<uint32_t> selected;
    bool redraws;
};
void PrintTo(const IntegrityCase& c, std::ostream* os) { *os << c.name; }

class ShellIntegrityTest : public ShellTest, public ::testing::WithParamInterface<IntegrityCase> {};

// Without item definitions every item is of an unknown type.
TEST_P(ShellIntegrityTest, IntegrityCheckOpensOverTheMainWindowAndRedrawsAfterOk) {
    const IntegrityCase& c = GetParam();
    startUp();
    addItem(0);
    addItem(0);
    doc_SelectAdd(doc_Page(0), 0);
    // The dialog script clicks the case's control as soon as the dialog opens.
    platform.onDialog("INTEGRITYCHECK", [&](HeadlessDialog& user) { user.click(c.control); });
    clearPanelMarks();
    const int paints = mapPaints();
    shell_Command(kCmdIntegrityCheck);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("INTEGRITYCHECK");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    // Both items are counted as untyped because no item definitions are loaded.
    EXPECT_EQ(shown->controls.at(4500).text, "Untyped items: 2");
    const MissionDoc& doc = doc_Page(0);
    // Select-all selects both items; OK and Cancel keep the single selection, and only Cancel
    // skips the redraw and the item-info invalidation.
    EXPECT_EQ(std::vector<uint32_t>(doc.selected, doc.selected + doc.num_selected), c.selected);
    EXPECT_EQ(mapPaints(), paints + (c.redraws ? 1 : 0));
    EXPECT_EQ(platform.window(g_shell.item_info)->invalid, c.redraws);
}

INSTANTIATE_TEST_SUITE_P(Closing, ShellIntegrityTest,
                         ::testing::Values(IntegrityCase{"select_all", 4502, {0, 1}, true},
                                           IntegrityCase{"ok", 1, {0}, true},
                                           IntegrityCase{"cancel", 2, {0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellCommandsTest, FileClearEmptiesTheCurrentPageAndItsTitle) {
    startUp();
    addItem(0);
    doc_SetFilePath(doc_Page(0), "/missions/old.mis");
    // The title is set from the path first, so the test can see the clear reset it.
    shell_SetTitleFromCurrentPage();
    shell_Command(kCmdFileClear);
    EXPECT_EQ(doc_Page(0).num_items, 0);
    EXPECT_EQ(doc_Page(0).full_path, "");
    EXPECT_EQ(mainWindow().text, "Field Mission Editor 2001");
    EXPECT_TRUE(mapInvalid());
}

TEST_F(ShellCommandsTest, IdleWorkSuppressesRedrawsUntilSwitchedOff) {
    startUp();
    shell_Command(kCmdIdleOn);
    EXPECT_EQ(g_view.idle_work, 1u);
    const int paints = mapPaints();
    shell_Command(kCmdGridVisible);
    // While idle work is on, even a grid toggle paints nothing.
    EXPECT_EQ(mapPaints(), paints);
    clearPanelMarks();
    shell_Command(kCmdIdleOff);
    EXPECT_EQ(g_view.idle_work, 0u);
    // Switching idle work off marks the map for repainting, which catches up on the skipped
    // redraw.
    EXPECT_TRUE(mapInvalid());
}

TEST_F(ShellCommandsTest, GridLabelAndGroupBoxOnlyTakeTheFocusBack) {
    startUp();
    for (int control : {kToolGridBox, kToolGridSize}) {
        platform.focus = g_shell.map_panel;
        // A copy of the view state lets the test show that the group box and the grid label change
        // nothing but the focus.
        const ViewState before = g_view;
        ui_SendCommand(g_shell.main_window, control);
        EXPECT_EQ(platform.focus, g_shell.main_window);
        EXPECT_EQ(g_view.grid_size, before.grid_size);
        EXPECT_EQ(g_view.show_flags, before.show_flags);
    }
}

TEST_F(ShellCommandsTest, ExitCommandClosesTheMainWindow) {
    startUp();
    shell_Command(kCmdExit);
    // Exit destroys the main window, clears its id and leaves quit code 0.
    EXPECT_EQ(g_shell.main_window, kNoWindow);
    EXPECT_EQ(platform.quit_code, 0);
}

TEST_F(ShellCommandsTest, PanelsFollowTheMainWindowAndTheSurfaceHasNoRowLimit) {
    startUp();
    platform.resize(g_shell.main_window, {2400, 1600});
    const HeadlessPlatform::Window* map = platform.window(g_shell.map_panel);
    ASSERT_NE(map, nullptr);
    // The map panel starts 27 character widths (kCw) across and 3 line heights (kLh) down. It
    // reaches kCw short of the right edge and kLh / 2 short of the bottom, with inclusive + 1
    // sizes.
    EXPECT_EQ(map->spec.rect, (Rect{27 * kCw, 3 * kLh, 2400 - kCw - 27 * kCw + 1, 1600 - kLh / 2 - 3 * kLh + 1}));
    EXPECT_EQ(platform.window(g_shell.item_info)->spec.rect.height, 1600 - kLh / 2 - 24 * kLh + 1);
    EXPECT_EQ(g_surface.height, map->client.height);
    // The surface takes the panel's full client height, here over 1024 rows, and a width chosen by
    // surface_WidthFor.
    EXPECT_GT(map->client.height, 1024);
    EXPECT_EQ(g_surface.width, surface_WidthFor(map->client.width));
}

}  // namespace
}  // namespace shell_test
