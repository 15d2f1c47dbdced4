/*
 * Starts the shell with a three-type item table and with shell texts extended by the formats the
 * item dialog fills in. Each test selects items on page 0, scripts the ITEMATTRIBUTES dialog, and
 * checks the outcome. The checks cover an item's new type and heading, the rebuilt waypoint lists,
 * and the status texts shown while models load. They also cover the map repaint count and the item
 * info panel's redraw mark. Further cases cover the absolute heights tool button following the
 * dialog's box after Cancel, and a click on the item info panel opening the same dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/items.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "shell/toolpanel.h"

// Command 170 through the real main window: the item attributes dialog over
// the current page's selection, and what the main window does after it.

namespace shell_test {
namespace {

// No model files exist: each type with a model name is tried once, and the
// status box shows it.
const char* const kItemsDef =
    "begin tank\r\nid 100020\r\ntype vehicle\r\ngraphic tank\r\nend\r\n"
    "begin jeep\r\nid 100021\r\ntype vehicle\r\ngraphic jeep\r\nend\r\n"
    "begin waypoint\r\nid 106005\r\ntype marker\r\nend\r\n";

// Control ids by which the scripted user drives the dialog.
constexpr int kSubtype = 4000;
constexpr int kWaypointList = 4006;
constexpr int kHeading = 4004;
constexpr int kAbsolute = 1246;

// The shell's texts with the formats the dialog fills in.
std::string attributeShellTexts() {
    // Puts the LAYERNAME format right after the Dialog Message heading and appends an Items
    // section holding the SSN format.
    std::string texts = kShellTexts;
    const std::string section = "[Dialog Message]\n";
    texts.insert(texts.find(section) + section.size(), "LAYERNAME = \"Layer %i\"\n");
    return texts + "\n[Items]\nSSN = \"SSN %i\"\n";
}

class ShellItemAttributesTest : public ShellTest {
protected:
    // Texts and the item table are written before startUp so start-up reads them; the assertion
    // requires all three types to be loaded.
    void SetUp() override {
        ShellTest::SetUp();
        writeTables(attributeShellTexts().c_str());
        writeFile("items.def", kItemsDef);
        startUp();
        ASSERT_EQ(g_items.count, 3);
    }
    // Adds an item of the given type at the origin of page 0, selects it, and returns its index.
    uint32_t addSelected(int32_t type_id) {
        const int32_t index = doc_AddItem(doc_Page(0), type_id, 0, 0, 0);
        EXPECT_GE(index, 0);
        doc_SelectAdd(doc_Page(0), static_cast<uint32_t>(index));
        return static_cast<uint32_t>(index);
    }
    // Gathers every text set on control 3700 of each STATUSDIALOG, in the order the dialogs were
    // shown.
    std::vector<std::string> statusTexts() const {
        std::vector<std::string> texts;
        for (const auto& dialog : platform.dialogs)
            if (dialog.name == "STATUSDIALOG" && dialog.controls.count(3700))
                for (const std::string& text : dialog.controls.at(3700).texts_set) texts.push_back(text);
        return texts;
    }
};

TEST_F(ShellItemAttributesTest, WithoutASelectionTheCommandOpensNothing) {
    // The item exists but nothing is selected, so the command must not open the dialog.
    doc_AddItem(doc_Page(0), 20, 0, 0, 0);
    shell_Command(kCmdItemAttributes);
    EXPECT_EQ(platform.lastDialog("ITEMATTRIBUTES"), nullptr);
}

TEST_F(ShellItemAttributesTest, OkRetypesRedrawsAndLoadsTheModelsOfNewTypes) {
    // Type id 20 is the tank here; choosing subtype 1 must turn it into 21, the jeep.
    const uint32_t tank = addSelected(20);
    platform.onDialog("ITEMATTRIBUTES", [](HeadlessDialog& user) {
        user.choose(kSubtype, 1);  // jeep
        user.type(kHeading, "90");
        user.click(1);
    });
    clearPanelMarks();
    const int paints = mapPaints();
    shell_Command(kCmdItemAttributes);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("ITEMATTRIBUTES");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(shown->result, 1);
    EXPECT_EQ(doc_Page(0).items[tank].type_id, 21);
    EXPECT_EQ(doc_Page(0).items[tank].facing[0], 90);
    // Only the jeep, the type newly used, is tried in the model loading the status box reports.
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{"Loading models...", "Loading jeep..."}));
    EXPECT_EQ(mapPaints(), paints + 1);
    EXPECT_TRUE(platform.window(g_shell.item_info)->invalid);
}

TEST_F(ShellItemAttributesTest, OkRebuildsTheWaypointLists) {
    // A marker item; choosing waypoint list 3 must make it that list's only member after OK.
    const uint32_t marker = addSelected(6005);
    platform.onDialog("ITEMATTRIBUTES", [](HeadlessDialog& user) {
        user.choose(kWaypointList, 3);
        user.click(1);
    });
    shell_Command(kCmdItemAttributes);
    const WaypointListRecord& list = doc_Page(0).waypoint_lists[3];
    ASSERT_EQ(list.member_count, 1);
    EXPECT_EQ(list.members[0], marker);
}

TEST_F(ShellItemAttributesTest, CancelRedrawsNothing) {
    const uint32_t tank = addSelected(20);
    platform.onDialog("ITEMATTRIBUTES", [](HeadlessDialog& user) {
        user.type(kHeading, "90");
        // Button 2 cancels, so the typed heading of 90 must not reach the item.
        user.click(2);
    });
    clearPanelMarks();
    const int paints = mapPaints();
    shell_Command(kCmdItemAttributes);
    ASSERT_NE(platform.lastDialog("ITEMATTRIBUTES"), nullptr);
    EXPECT_EQ(doc_Page(0).items[tank].facing[0], 0);
    EXPECT_EQ(mapPaints(), paints);
    EXPECT_FALSE(platform.window(g_shell.item_info)->invalid);
}

TEST_F(ShellItemAttributesTest, TheAbsoluteHeightsButtonFollowsTheDialogsBoxEvenAfterCancel) {
    addSelected(20);
    ASSERT_FALSE(tool(kToolAbsoluteHeight).checked);
    platform.onDialog("ITEMATTRIBUTES", [](HeadlessDialog& user) {
        // The box is clicked and then the dialog is cancelled; the view flag, the tool button and
        // the panel mark still change.
        user.click(kAbsolute);
        user.click(2);
    });
    clearPanelMarks();
    shell_Command(kCmdItemAttributes);
    EXPECT_NE(g_view.show_flags & kShowAbsoluteHeights, 0u);
    EXPECT_TRUE(tool(kToolAbsoluteHeight).checked);
    EXPECT_TRUE(platform.window(g_shell.item_info)->invalid);
}

TEST_F(ShellItemAttributesTest, AClickOnTheItemInfoPanelOpensTheDialog) {
    addSelected(20);
    platform.onDialog("ITEMATTRIBUTES", [](HeadlessDialog& user) { user.click(2); });
    // A left press at (10, 10) on the item info panel.
    platform.mouse(g_shell.item_info, MouseEvent{MouseAction::Press, MouseButton::Left, 10, 10, {}});
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("ITEMATTRIBUTES");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
}

}  // namespace
}  // namespace shell_test
