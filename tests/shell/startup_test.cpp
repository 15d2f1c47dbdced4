/*
 * Covers start-up of the editor shell: the main window with its title, menu, autosave timer and
 * three panels, the reset of view state and switches, and the right-button menus. It also covers
 * what happens when a table file or the data folder is missing, and how the run loop and closing
 * the window end the program. Most tests start through the fixture's startUp. The failure cases
 * call shell_StartUp directly, because startUp asserts that start-up succeeds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/switches.h"
#include "foundation/texttable.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/menu.h"
#include "shell/autosave.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "shell/startup.h"

namespace shell_test {
namespace {

std::vector<std::string> topLevelTexts(MenuId menu) {
    std::vector<std::string> texts;
    // An unknown menu gives an empty list instead of a null dereference.
    if (const MenuNode* node = ui_MenuNode(menu))
        for (const MenuEntry& entry : node->entries) texts.push_back(entry.text);
    return texts;
}

using ShellStartUpTest = ShellTest;

TEST_F(ShellStartUpTest, BringsUpTheMainWindowWithTitleMenuTimerAndPanels) {
    startUp();
    const HeadlessPlatform::Window& main = mainWindow();
    EXPECT_EQ(main.spec.kind, WindowKind::Main);
    EXPECT_EQ(main.spec.icon, 6009);
    // The title fills the DUDAZ_TITLE format, with the CONSUMER text first.
    EXPECT_EQ(main.text, "Field Mission Editor 2001");
    EXPECT_EQ(main.menu, g_shell.main_menu);
    EXPECT_EQ(topLevelTexts(g_shell.main_menu), (std::vector<std::string>{"Mission", "Change", "Pages", "Help"}));
    ASSERT_EQ(main.timers.count(kAutosaveTimer), 1u);
    EXPECT_EQ(main.timers.at(kAutosaveTimer), 600000u);
    EXPECT_TRUE(g_shell.active);
    // A clean start shows no message box.
    EXPECT_TRUE(platform.shown.empty());

    // Panels for the headless main window's client area of 1024 x 768.
    const HeadlessPlatform::Window* map = platform.window(g_shell.map_panel);
    const HeadlessPlatform::Window* item = platform.window(g_shell.item_info);
    const HeadlessPlatform::Window* centre = platform.window(g_shell.center_info);
    ASSERT_TRUE(map && item && centre);
    // With cw 8 and lh 16 the map panel sits at x 216 and y 48. Its width is 1024 - 8 - 216 + 1 =
    // 801 and its height is 768 - 8 - 48 + 1 = 713.
    EXPECT_EQ(map->spec.rect, (Rect{27 * kCw, 3 * kLh, 1024 - kCw - 27 * kCw + 1, 768 - kLh / 2 - 3 * kLh + 1}));
    EXPECT_EQ(map->spec.cursor, Cursor::Cross);
    EXPECT_EQ(map->spec.background, 0x000000u);
    EXPECT_TRUE(map->spec.double_clicks);
    EXPECT_TRUE(map->spec.client_edge);
    // The item panel sits at x 8, y 384, 201 wide and 768 - 8 - 384 + 1 = 377 high. The centre
    // panel sits at x 216, y 8, 265 wide and 2 + 32 - 8 + 1 = 27 high.
    EXPECT_EQ(item->spec.rect, (Rect{kCw, 24 * kLh, 25 * kCw + 1, 768 - kLh / 2 - 24 * kLh + 1}));
    EXPECT_EQ(centre->spec.rect, (Rect{27 * kCw, kLh / 2, 33 * kCw + 1, kLh / 8 + 2 * kLh - kLh / 2 + 1}));
    EXPECT_EQ(item->spec.cursor, Cursor::Arrow);
    EXPECT_EQ(centre->spec.background, 0xC0C0C0u);

    // The surface: as many rows as the map panel, columns rounded as the system does.
    EXPECT_EQ(g_surface.height, map->client.height);
    EXPECT_EQ(g_surface.width, surface_WidthFor(map->client.width));
}

TEST_F(ShellStartUpTest, ResetsTheViewStateBeforeTheToolPanelSetsItsValues) {
    // Stale values are planted first, so that a real reset can be told apart from values that
    // merely started at zero.
    g_view.zoom = 5.0f;
    g_view.center[0] = 777;
    g_view.insert_mode = 1;
    startUp();
    EXPECT_EQ(g_view.zoom, 0.001f);
    EXPECT_EQ(g_view.center[0], 0);
    EXPECT_EQ(g_view.insert_mode, 0u);
    EXPECT_EQ(g_view.grid_size, 131072);
    EXPECT_EQ(g_view.snap_to_grid, 0u);
    EXPECT_EQ(g_view.grid_visible, 1u);
    EXPECT_EQ(g_view.show_flags, 0x1F03FEu);
}

TEST_F(ShellStartUpTest, TakesTheSwitchesFromTheArguments) {
    ShellArgs args;
    args.show_all = true;
    startUp(args);
    // sixteen_bit stays off because only show_all was set in the arguments.
    EXPECT_TRUE(g_switches.show_all);
    EXPECT_FALSE(g_switches.sixteen_bit);
}

TEST_F(ShellStartUpTest, RightButtonMenusHaveTheirTextsAndNoNumericMove) {
    startUp();
    EXPECT_EQ(ui_MenuCommands(g_shell.map_menu), (std::vector<int>{163, 161, 186, 40010, 218, 219}));
    EXPECT_EQ(ui_MenuCommands(g_shell.item_menu),
              (std::vector<int>{170, 160, 107, 161, 184, 40008, 187, 188, 186, 226, 162}));
    EXPECT_EQ(ui_MenuText(g_shell.map_menu, 186), "Show Hidden Items");
    EXPECT_EQ(ui_MenuText(g_shell.item_menu, 40008), "Turn Items...");
    // View by type is the reset value, and the marks are set at start-up.
    EXPECT_TRUE(ui_MenuChecked(g_shell.map_menu, 218));
    EXPECT_FALSE(ui_MenuChecked(g_shell.map_menu, 219));
}

struct MissingTableCase {
    const char* name;
    const char* missing;
    std::string warning;
};
void PrintTo(const MissingTableCase& c, std::ostream* os) { *os << c.name; }

class ShellStartUpMissingTableTest : public ShellTest, public ::testing::WithParamInterface<MissingTableCase> {};

TEST_P(ShellStartUpMissingTableTest, WarnsAndEndsWithoutAWindow) {
    writeTables();
    // Only the named table is removed and the other two remain, so the warning names exactly one
    // file.
    std::remove(path(GetParam().missing).c_str());
    const ShellStart start = shell_StartUp({});
    EXPECT_FALSE(start.running);
    EXPECT_NE(start.exit_code, 0);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, GetParam().warning);
    // The warning has no caption and no main-window owner, since it appears before any window
    // exists.
    EXPECT_EQ(platform.shown[0].caption, "");
    EXPECT_FALSE(platform.shown[0].owner_is_main);
    EXPECT_EQ(g_shell.main_window, kNoWindow);
    // No window with id 1 exists either, which shows that start-up never created one.
    EXPECT_EQ(platform.window(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ShellStartUpMissingTableTest,
    ::testing::Values(MissingTableCase{"text_bin", "text.bin", "Warning: Unable to load file text.bin"},
                      MissingTableCase{"kzqtwpn_bin", "kzqtwpn.bin", "Warning: Unable to load file kzqtwpn.bin"}),
    [](const auto& info) { return std::string(info.param.name); });

// vo3items.bin is treated unlike the other tables: its absence shows no message and start-up still
// succeeds.
TEST_F(ShellStartUpTest, MissingItemTextsAreSilent) {
    writeTables();
    std::remove(path("vo3items.bin").c_str());
    startUp();
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ShellStartUpTest, DataFolderBecomesTheWorkingDirectory) {
    const std::string data = path("game");
    std::filesystem::create_directories(data);
    writeTables();
    for (const char* name : {"text.bin", "kzqtwpn.bin", "vo3items.bin"})
        std::filesystem::rename(path(name), data + "/" + name);
    ShellArgs args;
    args.data_dir = data;
    startUp(args);
    // The process working directory really changes to the data folder, and later relative file
    // names depend on that.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(data));
}

TEST_F(ShellStartUpTest, DataFolderThatCannotBeEnteredEndsStartUp) {
    ShellArgs args;
    args.data_dir = path("no-such-folder");
    const ShellStart start = shell_StartUp(args);
    EXPECT_FALSE(start.running);
    ASSERT_EQ(platform.shown.size(), 1u);
    // The warning appends the folder path exactly as it was given.
    EXPECT_EQ(platform.shown[0].text, "Warning: Unable to use the data folder " + args.data_dir);
}

TEST_F(ShellStartUpTest, RunReturnsTheQuitCodeAndReleasesTheSurfaceAndMenus) {
    startUp();
    ASSERT_NE(g_surface.pixels, nullptr);
    // The id is copied first, so the menu can still be looked up after the shell has cleared its
    // own ids.
    const MenuId map_menu = g_shell.map_menu;
    ASSERT_NE(ui_MenuNode(map_menu), nullptr);
    platform.quit_code = 3;  // the headless loop returns at once with the code given to quit
    EXPECT_EQ(shell_Run(), 3);
    EXPECT_EQ(g_surface.pixels, nullptr);
    EXPECT_EQ(g_shell.main_menu, kNoMenu);
    // The map menu is gone from the menu system itself, not only forgotten by the shell.
    EXPECT_EQ(ui_MenuNode(map_menu), nullptr);
}

TEST_F(ShellStartUpTest, ClosingTheMainWindowEndsTheLoopWithCodeZero) {
    startUp();
    const WindowId main = g_shell.main_window;
    ui_CloseWindow(main);  // empty pages: closes at once
    EXPECT_EQ(platform.quit_code, 0);
    EXPECT_EQ(platform.window(main), nullptr);
    EXPECT_EQ(g_shell.main_window, kNoWindow);
}

}  // namespace
}  // namespace shell_test
