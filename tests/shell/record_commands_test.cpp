/*
 * Runs the waypoint, area-trigger and group commands against pages that each hold two members of
 * record 3, and checks what each dialog sees and does. A scripted user inside the dialog reads the
 * rebuilt member data, picks entry 2 in the list and reads the count line. It then presses the
 * select button and finally button 1. Afterwards page 0's members must be selected and page 1 left
 * alone. The map must repaint once for the select and once more when the dialog closes. A separate
 * test covers the waypoint colour choice.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "support/doc_fixture.h"
#include "support/scoped_item_table.h"

namespace shell_test {
namespace {

// The shell's texts and the count line's format.
std::string textsWithCountLine() {
    // Inserts the SIZE format right after the section header, so that the count line reads "2
    // members" for two members. kShellTexts itself has no SIZE key.
    std::string texts = kShellTexts;
    const std::string section = "[Dialog Message]\n";
    texts.insert(texts.find(section) + section.size(), "SIZE = \"%i members\"\n");
    return texts;
}

// The derived member data of record 3 that the command rebuilds before opening.
struct RecordCommandCase {
    const char* name;
    // command is the shell command that is run and dialog names the dialog it opens; list, select
    // and count_line are control ids inside that dialog.
    int command;
    const char* dialog;
    int list;
    int select;
    int count_line;  // 0: none
    void (*makeMember)(ItemRecord& item);  // makes an item belong to record 3
    int32_t (*derived)(const MissionDoc& doc);
    int32_t expected;  // two members of record 3
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const RecordCommandCase& c, std::ostream* os) { *os << c.name; }

class ShellRecordCommandTest : public ShellTest, public ::testing::WithParamInterface<RecordCommandCase> {};

TEST_P(ShellRecordCommandTest, RebuildsTheMembersOpensOverTheMainWindowAndRedraws) {
    const RecordCommandCase& c = GetParam();
    writeTables(textsWithCountLine().c_str());
    startUp();
    ScopedItemTable definitions{test_DocItemDefs()};
    // Item 0 on page 0 stays outside the record, so the members there sit at indices 1 and 2,
    // which is the selection expected at the end.
    addItem(0);
    for (int page : {0, 1})
        for (int k = 0; k < 2; ++k) c.makeMember(doc_Page(page).items[addItem(page)]);
    // The sentinels -1 and the empty string remain if the dialog never opens or skips a step.
    int32_t derived_when_open = -1;
    std::string count;
    int map_paints_in_dialog = -1;
    clearPanelMarks();
    const int paints = mapPaints();
    platform.onDialog(c.dialog, [&](HeadlessDialog& user) {
        // This is read before any user action, so it shows what the command rebuilt before opening
        // the dialog.
        derived_when_open = c.derived(doc_Page(0));
        user.choose(c.list, 2);
        if (c.count_line) count = user.text(c.count_line);
        user.click(c.select);
        map_paints_in_dialog = mapPaints();
        user.click(1);
    });

    shell_Command(c.command);

    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog(c.dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(shown->result, 1);
    EXPECT_EQ(derived_when_open, c.expected);
    // Cases with count_line 0 never read a count, so the string stays empty.
    EXPECT_EQ(count, c.count_line ? "2 members" : "");
    const MissionDoc& doc = doc_Page(0);
    EXPECT_EQ(std::vector<uint32_t>(doc.selected, doc.selected + doc.num_selected), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(doc_Page(1).num_selected, 0);
    // One repaint happens during the dialog, from the select click; a second follows when the
    // dialog closes.
    EXPECT_EQ(map_paints_in_dialog, paints + 1);
    EXPECT_EQ(mapPaints(), paints + 2);
    // The item info panel is marked for redraw because the selection changed.
    EXPECT_TRUE(platform.window(g_shell.item_info)->invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ShellRecordCommandTest,
    ::testing::Values(
        RecordCommandCase{"waypoints", kCmdWaypoints, "EDITWAYPOINTS", 4100, 4104, 4102,
                          [](ItemRecord& item) {
                              item.type_id = kWaypointMarkerType;
                              item.waypoint_id = 3;
                          },
                          [](const MissionDoc& doc) { return doc.waypoint_lists[3].member_count; }, 2},
        RecordCommandCase{"area_triggers", kCmdAreaTriggers, "EDITAREATRIGGERS", 1174, 1167, 0,
                          [](ItemRecord& item) {
                              item.type_id = kAreaMarkerType;
                              item.wpnumber = 3;
                          },
                          [](const MissionDoc& doc) { return doc.area_triggers[3].in_use; }, 3},
        RecordCommandCase{"groups", kCmdGroups, "EDITGROUPS", 4600, 4603, 4602, [](ItemRecord& item) { item.group_id = 3; },
                          [](const MissionDoc& doc) { return doc.groups[3].member_count; }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// With no list chosen, the colour choice lands on waypoint list 1. Escape then closes the dialog,
// yet the colour stays. The map repaints once for the colour and once on close.
TEST_F(ShellRecordCommandTest, AWaypointColourRepaintsTheMapWhileTheDialogIsOpen) {
    writeTables(textsWithCountLine().c_str());
    startUp();
    clearPanelMarks();
    const int paints = mapPaints();
    int paints_after_colour = -1;
    platform.onDialog("EDITWAYPOINTS", [&](HeadlessDialog& user) {
        user.choose(4105, 3);
        paints_after_colour = mapPaints();
        user.pressEscape();
    });
    shell_Command(kCmdWaypoints);
    EXPECT_EQ(paints_after_colour, paints + 1);
    EXPECT_EQ(doc_Page(0).waypoint_lists[1].color, 3);
    EXPECT_EQ(mapPaints(), paints + 2);
}

}  // namespace
}  // namespace shell_test
