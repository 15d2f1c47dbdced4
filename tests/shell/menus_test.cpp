/*
 * Checks the main and right-button menus built at start-up. The tests cover the text of each entry
 * looked up by command id, the top-level titles, and which commands remain in each main submenu
 * after pruning. They also cover the check marks menus_RefreshMarks sets from insert_mode and
 * view_by.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapview/viewstate.h"
#include "platform/menu.h"
#include "shell/menus.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

// Top-level texts of a menu with separators skipped; a menu with no node gives an empty list.
std::vector<std::string> entryTexts(MenuId menu) {
    std::vector<std::string> texts;
    if (const MenuNode* node = ui_MenuNode(menu))
        for (const MenuEntry& entry : node->entries)
            if (entry.kind != MenuEntry::Kind::Separator) texts.push_back(entry.text);
    return texts;
}

using ShellMenusTest = ShellTest;

// A command id and the entry text expected for it.
struct TextCase {
    int command;
    std::string text;
};

TEST_F(ShellMenusTest, MainMenuTextsByCommand) {
    startUp();
    const std::vector<TextCase> cases = {
        {134, "Empty Page"},         {135, "Open Mission..."},
        {136, "Save Mission As..."}, {207, "Export for the Game..."},
        {137, "Quit"},               {160, "Cut Items"},
        {107, "Copy Items"},         {161, "Paste Items"},
        {162, "Delete Items"},       {163, "Insert Items"},
        {40007, "Briefing Text..."}, {185, "Mission Information..."},
        {225, "Item Groups..."},     {40004, "Trigger Areas..."},
        {223, "Waypoint Lists..."},  {224, "Mission Events..."},
        {231, "Names of Layers..."}, {165, "First Page"},
        {166, "Second Page"},        {40006, "About This Editor..."},
        // Not in the text table's list: the resource texts stay.
        {234, "Edit"},               {40003, "&Save"},
        {131, "Memory Stack.."},     {123, "Integrity Check..."},
        {232, "Player Wa&ypoint Names"}, {40011, "Blink Group Stats"},
        {40013, "Select Blink Group"},
    };
    // Streaming the command id names the entry when a text differs.
    for (const TextCase& c : cases) EXPECT_EQ(ui_MenuText(g_shell.main_menu, c.command), c.text) << c.command;
}

TEST_F(ShellMenusTest, RightButtonMenuTextsByCommand) {
    startUp();
    const std::vector<TextCase> map_cases = {
        {163, "Insert Items"},    {161, "Paste Items"},    {186, "Show Hidden Items"},
        {40010, "Colour by Layer"}, {218, "Colour by Type"}, {219, "Colour by Side"},
    };
    // The map menu holds insert, paste, show hidden and the three colouring choices.
    for (const TextCase& c : map_cases) EXPECT_EQ(ui_MenuText(g_shell.map_menu, c.command), c.text) << c.command;
    const std::vector<TextCase> item_cases = {
        {170, "Item Settings..."}, {160, "Cut Items"},      {107, "Copy Items"},
        {161, "Paste Items"},      {184, "Move Items"},     {40008, "Turn Items..."},
        {187, "Hide These"},       {188, "Hide the Others"}, {186, "Show Hidden Items"},
        {226, "Select Same Type"}, {162, "Delete Items"},
    };
    // The item menu is checked separately; several commands appear in both right-button menus with
    // the same texts.
    for (const TextCase& c : item_cases) EXPECT_EQ(ui_MenuText(g_shell.item_menu, c.command), c.text) << c.command;
}

TEST_F(ShellMenusTest, TextsAreSetByPositionBeforePruning) {
    // Set on the whole resource, pruned afterwards: the positions are those of
    // the whole menu, so Page and About carry their own texts.
    startUp();
    EXPECT_EQ(entryTexts(g_shell.main_menu), (std::vector<std::string>{"Mission", "Change", "Pages", "Help"}));
}

TEST_F(ShellMenusTest, PruningLeavesFileEditPageAbout) {
    startUp();
    const MenuId main = g_shell.main_menu;
    // Submenu 0 is the first top-level entry, titled Mission in the test above.
    const MenuId file = ui_SubMenu(main, 0);
    // File keeps its Tools pop-up (Character Map, Memory Stack, Integrity
    // Check) without Player Waypoint Names; Edit keeps its own copy of it.
    EXPECT_EQ(ui_MenuCommands(file), (std::vector<int>{234, 40003, 131, 123, 134, 135, 136, 207, 137}));
    EXPECT_EQ(ui_MenuCommands(ui_SubMenu(main, 1)),
              (std::vector<int>{160, 107, 161, 162, 163, 40007, 185, 225, 40004, 223, 232, 224, 231, 40011, 40013}));
    // The third and fourth submenus keep only the two page commands and About.
    EXPECT_EQ(ui_MenuCommands(ui_SubMenu(main, 2)), (std::vector<int>{165, 166}));
    EXPECT_EQ(ui_MenuCommands(ui_SubMenu(main, 3)), (std::vector<int>{40006}));
    // Wrap Objects and the View menu's entries are gone.
    for (int gone : {40005, 40010, 218, 219})
        EXPECT_EQ(ui_MenuText(main, gone), "") << gone;
}

TEST_F(ShellMenusTest, MarksFollowInsertModeAndViewBy) {
    startUp();
    g_view.insert_mode = 1;
    g_view.view_by = kViewByLayer;
    menus_RefreshMarks();
    // Insert mode marks command 163 in both the main menu and the map menu.
    EXPECT_TRUE(ui_MenuChecked(g_shell.main_menu, 163));
    EXPECT_TRUE(ui_MenuChecked(g_shell.map_menu, 163));
    // Of the three colouring entries, only the one for the current view_by carries the mark.
    EXPECT_TRUE(ui_MenuChecked(g_shell.map_menu, 40010));
    EXPECT_FALSE(ui_MenuChecked(g_shell.map_menu, 218));
    EXPECT_FALSE(ui_MenuChecked(g_shell.map_menu, 219));

    g_view.insert_mode = 0;
    g_view.view_by = kViewBySide;
    menus_RefreshMarks();
    // Clearing insert_mode removes the mark from both menus on the next refresh.
    EXPECT_FALSE(ui_MenuChecked(g_shell.main_menu, 163));
    EXPECT_FALSE(ui_MenuChecked(g_shell.map_menu, 163));
    EXPECT_TRUE(ui_MenuChecked(g_shell.map_menu, 219));
    EXPECT_FALSE(ui_MenuChecked(g_shell.map_menu, 40010));
}

}  // namespace
}  // namespace shell_test
