/*
 * Tests the menu layer on the menus loaded from the built-in resources: loading fresh copies,
 * changing texts and check marks, deleting entries by command or by position, and showing pop-ups.
 * A CountingPlatform records which menus the binding is told have changed, so the tests can check
 * that only real changes are reported. The fixture resets the menu store on both sides of each
 * test, and installs the binding only for the test's span.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace {

// A headless binding that also counts the menu changes it is told about.
class CountingPlatform : public HeadlessPlatform {
public:
    std::vector<MenuId> changed;
    // Records the id passed on each change; the tests clear the list before the call they check.
    void menuChanged(MenuId menu) override { changed.push_back(menu); }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset runs before the binding is installed and again after it is removed, so no menu
        // from an earlier test is visible.
        ui_ResetMenus();
        ui_SetPlatform(&platform);
    }
    void TearDown() override {
        ui_SetPlatform(nullptr);
        ui_ResetMenus();
    }
    // Texts of the top-level entries only, in order; the menu id must be valid since the node is
    // used unchecked.
    std::vector<std::string> topTexts(MenuId menu) {
        std::vector<std::string> out;
        for (const auto& e : ui_MenuNode(menu)->entries) out.push_back(e.text);
        return out;
    }
    CountingPlatform platform;
};

TEST_F(MenuTest, EachLoadIsAFreshCopy) {
    const MenuId a = ui_LoadMenu("MouseMenu");
    const MenuId b = ui_LoadMenu("MouseMenu");
    ASSERT_NE(a, kNoMenu);
    ASSERT_NE(b, kNoMenu);
    // Two loads of one name give different ids, and a change to one copy leaves the other with the
    // resource's text.
    EXPECT_NE(a, b);
    EXPECT_TRUE(ui_SetMenuText(a, 163, "Changed"));
    EXPECT_EQ(ui_MenuText(a, 163), "Changed");
    EXPECT_EQ(ui_MenuText(b, 163), "&Insert Mode");
    // An unknown name gives kNoMenu rather than an empty menu.
    EXPECT_EQ(ui_LoadMenu("NoSuchMenu"), kNoMenu);
}

// The start-up's pruning of the main menu, step by step, as a check of the
// operations by command and by position on the real resource.
TEST_F(MenuTest, PruningByCommandAndPositionLeavesFileEditPageAbout) {
    const MenuId bar = ui_LoadMenu("MenuMainWindow");
    // Deleting by command reaches into pop-ups; what remains in the pop-up at position 3 is
    // checked next.
    ASSERT_TRUE(ui_DeleteMenuCommand(bar, 40005));
    EXPECT_EQ(ui_MenuCommands(ui_SubMenu(bar, 3)), (std::vector<int>{131, 123, 40011}));
    // Positions shift after a deletion, so deleting 3 before 2 removes the two intended entries.
    ASSERT_TRUE(ui_DeleteMenuAt(bar, 3));
    ASSERT_TRUE(ui_DeleteMenuAt(bar, 2));
    // Deleting by command takes the first occurrence, depth-first: the one in
    // File's Tools pop-up, not the one in Edit.
    ASSERT_TRUE(ui_DeleteMenuCommand(bar, 232));
    EXPECT_EQ(ui_MenuCommands(ui_SubMenu(ui_SubMenu(bar, 0), 0)), (std::vector<int>{234, 40003, 131, 123}));
    EXPECT_EQ(ui_MenuText(bar, 232), "Player Wa&ypoint Names");
    // The position is computed as the last index, so the last top-level entry is the one removed.
    ASSERT_TRUE(ui_DeleteMenuAt(bar, static_cast<int>(ui_MenuNode(bar)->entries.size()) - 1));
    EXPECT_EQ(topTexts(bar), (std::vector<std::string>{"&File", "&Edit", "&Page", "&About"}));
    EXPECT_EQ(ui_MenuCommands(bar),
              (std::vector<int>{234, 40003, 131, 123, 134, 135, 136, 207, 137, 160, 107, 161, 162, 163, 40007, 185, 225,
                                40004, 223, 232, 224, 231, 40011, 40013, 165, 166, 40006}));
}

// A named call that must fail on the MouseMenu's first pop-up.
struct Refused {
    const char* name;
    bool (*call)(MenuId);
};

class MenuRefuses : public MenuTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(MenuRefuses, ChangingNothing) {
    const MenuId menu = ui_SubMenu(ui_LoadMenu("MouseMenu"), 0);
    const std::vector<int> before = ui_MenuCommands(menu);
    platform.changed.clear();
    // A refused call returns false, leaves the command list as it was and tells the binding
    // nothing.
    EXPECT_FALSE(GetParam().call(menu));
    EXPECT_EQ(ui_MenuCommands(menu), before);
    EXPECT_TRUE(platform.changed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuRefuses,
    ::testing::Values(
        Refused{"text_of_absent_command", [](MenuId m) { return ui_SetMenuText(m, 137, "x"); }},
        Refused{"check_of_absent_command", [](MenuId m) { return ui_CheckMenu(m, 145, true); }},
        Refused{"delete_absent_command", [](MenuId m) { return ui_DeleteMenuCommand(m, 125); }},
        Refused{"delete_position_past_end", [](MenuId m) { return ui_DeleteMenuAt(m, 7); }},
        Refused{"delete_negative_position", [](MenuId m) { return ui_DeleteMenuAt(m, -1); }},
        Refused{"text_at_position_past_end", [](MenuId m) { return ui_SetMenuTextAt(m, 7, "x"); }},
        Refused{"text_of_a_separator", [](MenuId m) { return ui_SetMenuTextAt(m, 3, "x"); }},
        Refused{"unknown_menu", [](MenuId) { return ui_SetMenuText(9999, 163, "x"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TextsByCommandReachIntoPopUpsAndByPositionOnlyTheTopLevel) {
    const MenuId bar = ui_LoadMenu("MenuMainWindow");
    // The text by command is found inside File's pop-up, while the text at position 4 changes a
    // top-level entry.
    EXPECT_TRUE(ui_SetMenuText(bar, 134, "Clear it"));
    EXPECT_TRUE(ui_SetMenuTextAt(bar, 4, "Seite"));
    EXPECT_EQ(ui_MenuText(bar, 134), "Clear it");
    EXPECT_EQ(ui_MenuText(ui_SubMenu(bar, 0), 134), "Clear it");
    EXPECT_EQ(topTexts(bar)[4], "Seite");
    EXPECT_EQ(ui_MenuText(bar, 165), "Page &1");
}

TEST_F(MenuTest, CheckMarksFollowTheFirstEntryAndTellTheBindingOnlyOnChange) {
    const MenuId bar = ui_LoadMenu("MenuMainWindow");
    platform.changed.clear();
    EXPECT_TRUE(ui_CheckMenu(bar, 163, true));
    EXPECT_TRUE(ui_MenuChecked(bar, 163));
    // Checking an entry that is already checked still returns true but is not reported a second
    // time.
    EXPECT_TRUE(ui_CheckMenu(bar, 163, true));
    EXPECT_EQ(platform.changed, (std::vector<MenuId>{bar}));
    // Entry 40013 is in Edit and in View: the first one is marked.
    EXPECT_TRUE(ui_CheckMenu(bar, 40013, true));
    EXPECT_TRUE(ui_SubMenu(bar, 1) != kNoMenu && ui_MenuChecked(ui_SubMenu(bar, 1), 40013));
    EXPECT_FALSE(ui_MenuChecked(ui_SubMenu(bar, 2), 40013));
    EXPECT_TRUE(ui_CheckMenu(bar, 163, false));
    EXPECT_FALSE(ui_MenuChecked(bar, 163));
    // An absent command reads as unchecked.
    EXPECT_FALSE(ui_MenuChecked(bar, 99999));
}

TEST_F(MenuTest, ChangesThroughASubMenuAreReportedForTheMenuHoldingIt) {
    const MenuId mouse = ui_LoadMenu("MouseMenuItem");
    const MenuId popup = ui_SubMenu(mouse, 0);
    ASSERT_NE(popup, kNoMenu);
    // Asking again for the same pop-up gives the id it was given the first time.
    EXPECT_EQ(ui_SubMenu(mouse, 0), popup) << "the same pop-up keeps its id";
    platform.changed.clear();
    EXPECT_TRUE(ui_DeleteMenuCommand(popup, 125));
    // The change was made through the pop-up, but it is reported for the menu loaded by name that
    // holds it.
    EXPECT_EQ(platform.changed, (std::vector<MenuId>{mouse}));
    EXPECT_EQ(ui_MenuCommands(popup), (std::vector<int>{170, 160, 107, 161, 184, 40008, 187, 188, 186, 226, 162}));
}

TEST_F(MenuTest, ASubMenuEndsWithItsEntryAndWithItsMenu) {
    const MenuId bar = ui_LoadMenu("MenuMainWindow");
    const MenuId tools = ui_SubMenu(bar, 3);
    const MenuId page = ui_SubMenu(bar, 4);
    ASSERT_TRUE(ui_DeleteMenuAt(bar, 3));
    // Deleting the entry also ends the pop-up's id: it no longer resolves and changes through it
    // are refused, while the other pop-ups stay.
    EXPECT_EQ(ui_MenuNode(tools), nullptr);
    EXPECT_FALSE(ui_SetMenuText(tools, 131, "x"));
    EXPECT_NE(ui_MenuNode(page), nullptr);
    // Destroying the bar ends the ids of all its pop-ups too.
    ui_DestroyMenu(bar);
    EXPECT_EQ(ui_MenuNode(bar), nullptr);
    EXPECT_EQ(ui_MenuNode(page), nullptr);
    EXPECT_EQ(ui_SubMenu(bar, 0), kNoMenu);
}

TEST_F(MenuTest, APopupsChoiceGoesToTheOwnersCommandHandler) {
    struct Panel : WindowHandler {
        std::vector<int> commands;
        void onCommand(int id) override { commands.push_back(id); }
    } panel;
    WindowSpec spec;
    spec.kind = WindowKind::Main;
    const WindowId owner = ui_CreateWindow(spec, panel);
    const MenuId map_menu = ui_SubMenu(ui_LoadMenu("MouseMenu"), 0);
    // Answers for the next three pop-ups, in order: 0 stands for no choice.
    platform.popup_answers = {218, 0, 125};

    EXPECT_EQ(ui_PopupMenu(map_menu, owner, 40, 50), 218);
    EXPECT_EQ(ui_PopupMenu(map_menu, owner, 1, 2), 0);
    // An answer not on the shown menu is returned as 0, sent to no handler and recorded as a fault
    // naming it.
    EXPECT_EQ(ui_PopupMenu(map_menu, owner, 1, 2), 0) << "125 is not on the map menu";
    EXPECT_EQ(panel.commands, (std::vector<int>{218}));
    ASSERT_EQ(platform.popups.size(), 3u);
    // Each shown pop-up is recorded with its commands in order, its position and its owner window.
    EXPECT_EQ(platform.popups[0].commands, (std::vector<int>{163, 161, 186, 40010, 218, 219}));
    EXPECT_EQ(platform.popups[0].x, 40);
    EXPECT_EQ(platform.popups[0].owner, owner);
    ASSERT_EQ(platform.faults.size(), 1u);
    EXPECT_NE(platform.faults[0].find("125"), std::string::npos);
}

}  // namespace
