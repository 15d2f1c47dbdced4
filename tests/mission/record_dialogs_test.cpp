/*
 * Drives records_RunDialog for the waypoint-list, area-trigger and group dialogs with a scripted
 * headless user. Each test queues a script under the dialog's name and runs the dialog on the
 * current page. It then checks the page data, the controls of the dialog as shown, the number of
 * map redraws counted by the callback, and any file or message box. One Table row per dialog holds
 * its control ids, so the parameterised suite runs each behaviour on all three dialogs. TearDown
 * fails any test that formatted with mismatched arguments, looked up a missing text or caused a
 * platform fault.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mission/colors.h"
#include "mission/doc.h"
#include "mission/record_dialogs.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "support/doc_fixture.h"
#include "support/put_item.h"
#include "support/scoped_item_table.h"
#include "support/scoped_text_tool.h"
#include "support/scratch.h"

namespace {

// Texts worded apart from the shipped ones, so a test sees where each comes from.
std::vector<TextTableSection> recordTexts() {
    std::vector<std::pair<std::string, std::string>> colours;
    // Each colour name maps to "tint " plus the name, so a colour list entry shows it was read
    // from the Colors section under the colour table's name.
    for (const ColorEntry& entry : g_color_table) colours.push_back({entry.name, std::string("tint ") + entry.name});
    // The File I/O header formats take the file path, then five date and time numbers.
    return {{"Dialog Message",
             {{"WAYPOINTS", "Paths"},
              {"AREA_TRIGGERS", "Zones"},
              {"GROUPS", "Squads"},
              {"DESCRIPTION", "Label"},
              {"COLOR", "Tint"},
              {"SIZE", "%i inside"},
              {"WAYPOINT_NOLOOP", "Open path"},
              {"WAYPOINT_BLUE", "Blue path"},
              {"WAYPOINT_RED", "Red path"},
              {"SELECT_MARKERS", "Pick markers"},
              {"SELECT_MEMBERS", "Pick members"},
              {"PRINT_LIST", "Write out"},
              {"OK", "Done"},
              {"ERROR", "Trouble"},
              {"CANT_WRITE_TEXT_FILE", "No luck with %s"}}},
            {"Colors", colours},
            {"Med Resources", {{"NONE", "Nobody"}}},
            {"Players", {{"BLUEPLAYERS", "Blues"}, {"REDPLAYERS", "Reds"}}},
            {"File I/O",
             {{"TEXT_FILE_FILTER_DES", "Plain text"},
              {"TEXT_FILE_FILTER_EXT", "*.txt"},
              {"WAYPOINT_LIST_HEADER", "PATHS %s %i/%i/%i %i:%02i\n"},
              {"AREATRIGGER_LIST_HEADER", "ZONES %s %i/%i/%i %i:%02i\n"},
              {"GROUP_LIST_HEADER", "SQUADS %s %i/%i/%i %i:%02i\n"}}}};
}

// The controls of each dialog.
struct Table {
    const char* name;
    // Selects which of the page's record arrays the dialog edits.
    RecordTable table;
    const char* dialog;
    const char* caption;
    int records;  // numbers 1..records-1
    // The ints from here on are control ids: the record list, the description edit, the colour
    // list, the member count line, and the select and print buttons.
    int list;
    int edit;
    int colour;        // 0: none
    int colours;       // entries of the colour list
    int count_line;    // 0: none
    int select;
    int print;
    // Check boxes in the order the tests read them: no loop, blue, red for waypoints; bit 0x1,
    // then bit 0x2 for groups.
    std::vector<int> flags;
    int commander;     // 0: none
};
// Lets gtest print a row by its name in failure messages.
void PrintTo(const Table& t, std::ostream* os) { *os << t.name; }

// Waypoints list 127 records and have 23 colours and three flag boxes. Areas list 99 records with
// 17 colours, no count line and no flags. Groups list 63 records with no colour list, two flag
// boxes and a commander list.
const Table kWaypoints{"waypoints", RecordTable::WaypointLists, "EDITWAYPOINTS", "Paths", 128, 4100, 4101, 4105, 23,
                       4102, 4104, 4109, {4106, 4107, 4108}, 0};
const Table kAreas{"areas", RecordTable::AreaTriggers, "EDITAREATRIGGERS", "Zones", 100, 1174, 1171, 1170, 17, 0,
                   1167, 1166, {}, 0};
const Table kGroupsTable{"groups", RecordTable::Groups, "EDITGROUPS", "Squads", 64, 4600, 4601, 0, 0, 4602, 4603,
                         4608, {4606, 4607}, 4605};

// A headless platform, the texts above with both strict modes, both pages
// cleared with page 1 current, and the definitions of the marker types.
class RecordDialogsTest : public ::testing::Test {
protected:
    // Texts must be loaded before anything runs. fmt_Reset and TextTool_ClearMisses come before
    // the strict switches, so an earlier test leaves no mismatch or miss behind.
    void SetUp() override {
        ASSERT_TRUE(texts_.loaded());
        ui_SetPlatform(&platform);
        fmt_Reset();
        fmt_SetStrict(true);
        TextTool_ClearMisses();
        TextTool_SetStrict(true);
        docs_Reset();
        doc_SetCurrentPageIndex(0);
    }
    void TearDown() override {
        // The streamed front() calls run only when their check fails, so they never read an empty
        // vector. The checks come before the strict modes are turned off and the state is reset.
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        EXPECT_TRUE(TextTool_Misses().empty()) << TextTool_Misses().front();
        EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
        TextTool_SetStrict(false);
        TextTool_ClearMisses();
        fmt_Reset();
        docs_Reset();
        doc_SetCurrentPageIndex(0);
        ui_SetPlatform(nullptr);
    }

    // Opens the dialog of the table with the script as its user; the result.
    int run(const Table& t, std::function<void(HeadlessDialog&)> act) {
        platform.onDialog(t.dialog, std::move(act));
        return records_RunDialog(t.table, owner, [this] { ++redraws; });
    }
    // The last dialog of the row's name that the platform showed, with its owner, caption and
    // control texts.
    const HeadlessPlatform::ShownDialog& shown(const Table& t) const {
        const HeadlessPlatform::ShownDialog* d = platform.lastDialog(t.dialog);
        EXPECT_NE(d, nullptr);
        return *d;
    }

    // Gives the fixed-width description array of record n in the row's table, with its size in
    // size, so one test can reach the same field for all three record kinds.
    static char* descriptionField(const Table& t, MissionDoc& doc, int n, size_t& size) {
        switch (t.table) {
            case RecordTable::WaypointLists:
                size = sizeof doc.waypoint_lists[n].description;
                return doc.waypoint_lists[n].description;
            case RecordTable::AreaTriggers:
                size = sizeof doc.area_triggers[n].description;
                return doc.area_triggers[n].description;
            case RecordTable::Groups:
                size = sizeof doc.groups[n].description;
                return doc.groups[n].description;
        }
        // Reached only for a table value outside the three cases.
        return nullptr;
    }
    static std::string description(const Table& t, MissionDoc& doc, int n) {
        size_t size = 0;
        const char* field = descriptionField(t, doc, n, size);
        // strnlen stops at size, so a field without a terminator is read at its full width.
        return std::string(field, strnlen(field, size));
    }
    static void setDescription(const Table& t, MissionDoc& doc, int n, const std::string& text) {
        size_t size = 0;
        char* field = descriptionField(t, doc, n, size);
        // Zero-filling first ends shorter text with zeros. Text as long as the field or longer
        // fills it with no terminator.
        std::memset(field, 0, size);
        std::memcpy(field, text.data(), std::min(text.size(), size));
    }

    HeadlessPlatform platform;
    // Expected as the owner of every dialog shown.
    const WindowId owner = 7;
    int redraws = 0;
    ScopedItemTable items{test_DocItemDefs()};

private:
    ScopedTextTool texts_{recordTexts()};
};

class EveryRecordDialog : public RecordDialogsTest, public ::testing::WithParamInterface<Table> {};

// OK on an untouched dialog returns 1 and leaves the page byte for byte as it was, with no redraw.
// The dialog opens with record 1 chosen and its values loaded into the controls.
TEST_P(EveryRecordDialog, OpensOnRecordOneAndOkLeavesEveryRecordAsItWas) {
    const Table& t = GetParam();
    MissionDoc& doc = doc_Page(0);
    setDescription(t, doc, 1, "First");
    setDescription(t, doc, t.records - 1, "Last");
    // 0x40 has no box, so the checks read true, false, true for no loop, blue and red.
    doc.waypoint_lists[1].attrib = kWaypointNoLoop | kWaypointRedTeam | 0x40;
    doc.waypoint_lists[1].color = 9;
    doc.area_triggers[1].color = 4;
    doc.area_triggers[1].attrib = 0x7;
    // For groups, bit 0x1 shows off and 0x2 on; bit 0x10 has no box.
    doc.groups[1].attrib = 0x2 | 0x10;
    doc.groups[1].commander = 3;
    // A heap copy of the page's MissionData part, compared with memcmp after the dialog closes.
    const auto before = std::make_unique<MissionData>(doc);

    std::vector<std::string> entries;
    std::string edit;
    int selection = -2, colour = -2, commander = -2;
    std::vector<bool> checks;
    const int result = run(t, [&](HeadlessDialog& user) {
        entries = user.entries(t.list);
        selection = user.selection(t.list);
        edit = user.text(t.edit);
        if (t.colour) colour = user.selection(t.colour);
        if (t.commander) commander = user.selection(t.commander);
        for (int box : t.flags) checks.push_back(user.checked(box));
        user.click(1);
    });

    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::memcmp(before.get(), static_cast<const MissionData*>(&doc), sizeof(MissionData)), 0);
    EXPECT_EQ(redraws, 0);
    // The list skips record 0, so it has records-1 entries. Numbers are right-aligned to two
    // places, as in " 1 - First" and "63 - Last", while 127 takes three.
    ASSERT_EQ(entries.size(), static_cast<size_t>(t.records - 1));
    EXPECT_EQ(entries.front(), " 1 - First");
    // Only among groups does record 2 of a cleared page have a name, "Reds", from the Players
    // section.
    EXPECT_EQ(entries[1], t.table == RecordTable::Groups ? " 2 - Reds" : " 2 - ");
    EXPECT_EQ(entries.back(), std::to_string(t.records - 1) + " - Last");
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(edit, "First");
    if (t.table == RecordTable::WaypointLists) {
        EXPECT_EQ(colour, 9);
        EXPECT_EQ(checks, (std::vector<bool>{true, false, true}));
    }
    if (t.table == RecordTable::AreaTriggers) {
        EXPECT_EQ(colour, 4);
    }
    if (t.table == RecordTable::Groups) {
        EXPECT_EQ(commander, 3);
        EXPECT_EQ(checks, (std::vector<bool>{false, true}));
    }
    const HeadlessPlatform::ShownDialog& d = shown(t);
    EXPECT_EQ(d.owner, owner);
    EXPECT_EQ(d.caption, t.caption);
    EXPECT_EQ(d.controls.at(1).text, "Done");
    EXPECT_EQ(d.controls.at(t.print).text, "Write out");
    EXPECT_EQ(d.controls.at(t.select).text, t.table == RecordTable::Groups ? "Pick members" : "Pick markers");
    // The description edit accepts at most kRecordDescriptionLimit characters.
    EXPECT_EQ(d.controls.at(t.edit).limit, kRecordDescriptionLimit);
}

// Entry 4 is record 5. After each keystroke its list entry shows the text typed so far, and the
// selection stays on it. For groups, the commander list, whose entry 0 is Nobody, shows the same
// text at entry 5.
TEST_P(EveryRecordDialog, TypingADescriptionUpdatesItsListEntryWithEveryKeystroke) {
    const Table& t = GetParam();
    const std::string typed = "Bridge";
    std::vector<std::string> seen_entries;
    std::vector<std::string> seen_commanders;
    std::vector<int> selections;
    run(t, [&](HeadlessDialog& user) {
        user.choose(t.list, 4);
        for (size_t n = 1; n <= typed.size(); ++n) {
            user.type(t.edit, typed.substr(0, n));
            seen_entries.push_back(user.entries(t.list)[4]);
            selections.push_back(user.selection(t.list));
            if (t.commander) seen_commanders.push_back(user.entries(t.commander)[5]);
        }
        user.click(1);
    });
    const std::vector<std::string> expected = {" 5 - B", " 5 - Br", " 5 - Bri", " 5 - Brid", " 5 - Bridg", " 5 - Bridge"};
    EXPECT_EQ(seen_entries, expected);
    EXPECT_EQ(selections, std::vector<int>(typed.size(), 4));
    if (t.commander) {
        EXPECT_EQ(seen_commanders, expected);
    }
    EXPECT_EQ(description(t, doc_Page(0), 5), "Bridge");
    // Record 1 keeps its cleared-page name: "Blues" for groups, empty otherwise.
    EXPECT_EQ(description(t, doc_Page(0), 1), t.table == RecordTable::Groups ? "Blues" : "");
}

// Choosing another record stores the edits of the record being left, here record 1: its text,
// colour index 2 and the first flag box (no loop for waypoints, bit 0x1 for groups). Record 3 is
// then loaded into the edit, and its new text is kept even though Escape ends the dialog.
TEST_P(EveryRecordDialog, ChoosingAnotherRecordKeepsTheEditsOfTheOneBefore) {
    const Table& t = GetParam();
    setDescription(t, doc_Page(0), 3, "Third");
    std::string shown_edit;
    run(t, [&](HeadlessDialog& user) {
        user.type(t.edit, "Changed first");
        if (t.colour) user.choose(t.colour, 2);
        if (!t.flags.empty()) user.click(t.flags.front());
        user.choose(t.list, 2);
        shown_edit = user.text(t.edit);
        user.type(t.edit, "Changed third");
        user.pressEscape();
    });
    MissionDoc& doc = doc_Page(0);
    EXPECT_EQ(shown_edit, "Third");
    EXPECT_EQ(description(t, doc, 1), "Changed first");
    EXPECT_EQ(description(t, doc, 3), "Changed third");  // Escape keeps the edits too
    switch (t.table) {
        case RecordTable::WaypointLists:
            EXPECT_EQ(doc.waypoint_lists[1].color, 2);
            EXPECT_EQ(doc.waypoint_lists[3].color, 0);
            EXPECT_EQ(doc.waypoint_lists[1].attrib, kWaypointNoLoop);
            EXPECT_EQ(doc.waypoint_lists[3].attrib, 0u);
            break;
        case RecordTable::AreaTriggers:
            EXPECT_EQ(doc.area_triggers[1].color, 2);
            EXPECT_EQ(doc.area_triggers[3].color, 0);
            break;
        case RecordTable::Groups:
            EXPECT_EQ(doc.groups[1].attrib, 1u);
            EXPECT_EQ(doc.groups[3].attrib, 0u);
            break;
    }
}

// The close box returns 1 like OK. The dialog is not marked as ended by force, and the typed text
// is kept.
TEST_P(EveryRecordDialog, TheCloseBoxEndsWithOneAndKeepsTheEdits) {
    const Table& t = GetParam();
    const int result = run(t, [&](HeadlessDialog& user) {
        user.type(t.edit, "Kept");
        user.close();
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(shown(t).forced);
    EXPECT_EQ(description(t, doc_Page(0), 1), "Kept");
}

// Descriptions are fixed-width: the edit takes 249 characters, and a longer
// description that a file gave is kept whole until the user changes it.
TEST_P(EveryRecordDialog, DescriptionsAreCutAt249CharactersOnlyWhenTyped) {
    // Records 1 to 3 get 255 characters, and record 6 gets a full-width field with no terminator.
    // Each entry is one below its record: entry 5 is record 6, 1 is record 2, 2 is record 3 and 0
    // is record 1. Record 2 gets 300 typed characters and keeps only the first
    // kRecordDescriptionLimit. Record 1 is chosen but not typed into, so its 255 characters stay.
    const Table& t = GetParam();
    MissionDoc& doc = doc_Page(0);
    const std::string long_text(255, 'w');
    setDescription(t, doc, 1, long_text);
    setDescription(t, doc, 2, long_text);
    setDescription(t, doc, 3, long_text);
    size_t size = 0;
    char* unterminated = descriptionField(t, doc, 6, size);
    std::memset(unterminated, 'u', size);  // a damaged field without its terminator

    std::string shown_first, shown_unterminated;
    run(t, [&](HeadlessDialog& user) {
        shown_first = user.entries(t.list)[0];
        user.choose(t.list, 5);
        shown_unterminated = user.text(t.edit);
        user.choose(t.list, 1);
        user.type(t.edit, std::string(300, 'x'));
        user.choose(t.list, 2);
        user.type(t.edit, "short");
        user.choose(t.list, 0);  // shown again, then stored untouched
        user.click(1);
    });
    EXPECT_EQ(shown_first, " 1 - " + long_text);
    // The unterminated field is shown at its full width and left unchanged.
    EXPECT_EQ(shown_unterminated, std::string(size, 'u'));
    EXPECT_EQ(description(t, doc, 1), long_text);
    EXPECT_EQ(description(t, doc, 2), std::string(kRecordDescriptionLimit, 'x'));
    EXPECT_EQ(description(t, doc, 3), "short");
    EXPECT_EQ(std::string(unterminated, size), std::string(size, 'u'));
}

// With page index 1 current, the edits to record 7 go to page 1, and page 0 stays as it was.
// Clicking each flag box from zero sets all of them, giving 3 for groups. Commander entry 9 stores
// group 9.
TEST_P(EveryRecordDialog, EditsLandInTheCurrentPageOnly) {
    const Table& t = GetParam();
    doc_SetCurrentPageIndex(1);
    const auto other = std::make_unique<MissionData>(doc_Page(0));
    run(t, [&](HeadlessDialog& user) {
        user.choose(t.list, 6);
        user.type(t.edit, "Second page");
        if (t.colour) user.choose(t.colour, 16);
        for (int box : t.flags) user.click(box);
        if (t.commander) user.choose(t.commander, 9);
        user.click(1);
    });
    EXPECT_EQ(std::memcmp(other.get(), static_cast<const MissionData*>(&doc_Page(0)), sizeof(MissionData)), 0);
    MissionDoc& doc = doc_Page(1);
    EXPECT_EQ(description(t, doc, 7), "Second page");
    switch (t.table) {
        case RecordTable::WaypointLists:
            EXPECT_EQ(doc.waypoint_lists[7].color, 16);
            EXPECT_EQ(doc.waypoint_lists[7].attrib, kWaypointNoLoop | kWaypointBlueTeam | kWaypointRedTeam);
            break;
        case RecordTable::AreaTriggers: EXPECT_EQ(doc.area_triggers[7].color, 16); break;
        case RecordTable::Groups:
            EXPECT_EQ(doc.groups[7].attrib, 3u);
            EXPECT_EQ(doc.groups[7].commander, 9);
            break;
    }
}

// Print asks for a save file with the File I/O filter and writes the current page's records,
// including text typed before the click. The listing starts with the table's word and the page's
// file path. Record lines differ per table: waypoints add a number in brackets, and groups indent
// by one space less.
TEST_P(EveryRecordDialog, PrintWritesTheListingOfTheCurrentPageWithTheEditsSoFar) {
    const Table& t = GetParam();
    ScratchDir scratch;
    const std::string path = scratch / "records.txt";
    doc_SetCurrentPageIndex(1);
    doc_SetFilePath(doc_Page(1), "/missions/two.mis");
    setDescription(t, doc_Page(0), 2, "Other page");
    platform.file_answers.push_back(path);
    run(t, [&](HeadlessDialog& user) {
        user.choose(t.list, 1);
        user.type(t.edit, "Ridge");
        user.click(t.print);
        user.click(1);
    });
    ASSERT_EQ(platform.file_dialogs.size(), 1u);
    EXPECT_TRUE(platform.file_dialogs[0].save);
    EXPECT_EQ(platform.file_dialogs[0].filter, (std::vector<FileFilter>{{"Plain text", "*.txt"}}));
    const std::string text = scratch_ReadFile(path);
    const char* header = t.table == RecordTable::WaypointLists ? "PATHS /missions/two.mis "
                         : t.table == RecordTable::AreaTriggers ? "ZONES /missions/two.mis "
                                                                : "SQUADS /missions/two.mis ";
    EXPECT_EQ(text.rfind(header, 0), 0u) << text;
    const char* line = t.table == RecordTable::WaypointLists ? "  2 - Ridge (0)\n"
                       : t.table == RecordTable::AreaTriggers ? "  2 - Ridge\n"
                                                              : " 2 - Ridge\n";
    EXPECT_NE(text.find(line), std::string::npos) << text;
    // Page 0's description must not appear, since only the current page is listed.
    EXPECT_EQ(text.find("Other page"), std::string::npos) << text;
    EXPECT_TRUE(platform.shown.empty());
}

// No file answer is queued, so the file dialog is cancelled. Nothing is written and no message
// shows, and the dialog still takes typed text afterwards.
TEST_P(EveryRecordDialog, CancellingThePrintDialogWritesNothingAndTheDialogGoesOn) {
    const Table& t = GetParam();
    ScratchDir scratch;
    std::string after;
    const int result = run(t, [&](HeadlessDialog& user) {
        user.click(t.print);
        user.type(t.edit, "After printing");
        after = user.entries(t.list)[0];
        user.click(1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(platform.file_dialogs.size(), 1u);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(after, " 1 - After printing");
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

// A path inside a folder that does not exist cannot be written. The CANT_WRITE_TEXT_FILE text,
// filled with the path, is shown under the ERROR caption, and no file appears.
TEST_P(EveryRecordDialog, APrintThatCannotBeWrittenIsReported) {
    const Table& t = GetParam();
    ScratchDir scratch;
    const std::string path = scratch / "missing-folder/records.txt";
    platform.file_answers.push_back(path);
    run(t, [&](HeadlessDialog& user) {
        user.click(t.print);
        user.click(1);
    });
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "No luck with " + path);
    EXPECT_EQ(platform.shown[0].caption, "Trouble");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Each case is named after its row.
INSTANTIATE_TEST_SUITE_P(Dialogs, EveryRecordDialog, ::testing::Values(kWaypoints, kAreas, kGroupsTable),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Colours ------------------------------------------------------------------------------------

TEST_F(RecordDialogsTest, TheWaypointColourListOffersEveryColourAndTheAreaListStopsAtWhite) {
    // The entry index is the colour index, so white is entry 16 in both lists. The area list ends
    // there with 17 entries; the waypoint list goes on to 23.
    std::vector<std::string> waypoint_colours, area_colours;
    run(kWaypoints, [&](HeadlessDialog& user) {
        waypoint_colours = user.entries(kWaypoints.colour);
        user.click(1);
    });
    run(kAreas, [&](HeadlessDialog& user) {
        area_colours = user.entries(kAreas.colour);
        user.click(1);
    });
    ASSERT_EQ(waypoint_colours.size(), 23u);
    EXPECT_EQ(waypoint_colours.front(), "tint ORANGE");
    EXPECT_EQ(waypoint_colours[16], "tint WHITE");
    EXPECT_EQ(waypoint_colours.back(), "tint DARKYELLOW");
    ASSERT_EQ(area_colours.size(), 17u);
    EXPECT_EQ(area_colours.front(), "tint ORANGE");
    EXPECT_EQ(area_colours.back(), "tint WHITE");
    // Control 1000 of the waypoint dialog and control 1194 of the area dialog are labels filled
    // from the texts.
    EXPECT_EQ(shown(kWaypoints).controls.at(1000).text, "Tint");
    EXPECT_EQ(shown(kAreas).controls.at(1194).text, "Label");
}

// The colour list entry to choose for record 11, and the colour value expected in the page
// afterwards.
struct ColourCase {
    const char* name;
    const Table* table;
    int entry;
    int32_t stored;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColourChoice : public RecordDialogsTest, public ::testing::WithParamInterface<ColourCase> {};

// Entry 10 is record 11. Choosing a colour stores the entry index and redraws the map once before
// the dialog ends; OK adds no further redraw.
TEST_P(ColourChoice, StoresTheColourIndexAndRedrawsTheMapAtOnce) {
    const ColourCase& c = GetParam();
    int redraws_after_choice = -1;
    run(*c.table, [&](HeadlessDialog& user) {
        user.choose(c.table->list, 10);
        user.choose(c.table->colour, c.entry);
        redraws_after_choice = redraws;
        user.click(1);
    });
    const MissionDoc& doc = doc_Page(0);
    const int32_t colour = c.table->table == RecordTable::WaypointLists ? doc.waypoint_lists[11].color
                                                                        : doc.area_triggers[11].color;
    EXPECT_EQ(colour, c.stored);
    EXPECT_EQ(redraws_after_choice, 1);
    EXPECT_EQ(redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourChoice,
                         ::testing::Values(ColourCase{"waypoint_white", &kWaypoints, 16, 16},
                                           ColourCase{"waypoint_dark_yellow", &kWaypoints, 22, 22},
                                           ColourCase{"area_white", &kAreas, 16, 16},
                                           ColourCase{"area_black", &kAreas, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour from a file that the list does not offer shows no entry and stays
// as it was, instead of becoming the list's "no selection" value.
TEST_F(RecordDialogsTest, AColourWithoutAnEntryShowsNoneAndIsKept) {
    // Area colour 20 is past the 17 area entries and waypoint colour 40 is past the 23 waypoint
    // entries, so both lists show -1. Editing other fields of the record stores them without
    // touching the colour.
    MissionDoc& doc = doc_Page(0);
    doc.area_triggers[1].color = 20;
    doc.waypoint_lists[1].color = 40;
    int area_selection = 0, waypoint_selection = 0;
    run(kAreas, [&](HeadlessDialog& user) {
        area_selection = user.selection(kAreas.colour);
        user.type(kAreas.edit, "Renamed");
        user.click(1);
    });
    run(kWaypoints, [&](HeadlessDialog& user) {
        waypoint_selection = user.selection(kWaypoints.colour);
        user.click(kWaypoints.flags[1]);
        user.click(1);
    });
    EXPECT_EQ(area_selection, -1);
    EXPECT_EQ(waypoint_selection, -1);
    EXPECT_EQ(doc.area_triggers[1].color, 20);
    EXPECT_STREQ(doc.area_triggers[1].description, "Renamed");
    EXPECT_EQ(doc.waypoint_lists[1].color, 40);
    // The blue box was clicked with no bits set, so only its bit is set now.
    EXPECT_EQ(doc.waypoint_lists[1].attrib, kWaypointBlueTeam);
}

// ---- Flags and the commander ----------------------------------------------------------------------

TEST_F(RecordDialogsTest, WaypointFlagBoxesSetTheirBitsOnlyAndRedrawTheMap) {
    // Each box toggles its own bit in record 2 and keeps the others, including 0x100, which has no
    // box. Every click redraws the map once, giving counts of 1, 2 and 3.
    MissionDoc& doc = doc_Page(0);
    doc.waypoint_lists[2].attrib = kWaypointBlueTeam | 0x100;
    std::vector<int> redraws_seen;
    run(kWaypoints, [&](HeadlessDialog& user) {
        user.choose(kWaypoints.list, 1);
        user.click(4106);  // no loop: on
        redraws_seen.push_back(redraws);
        user.click(4107);  // blue: off
        redraws_seen.push_back(redraws);
        user.click(4108);  // red: on
        redraws_seen.push_back(redraws);
        user.click(1);
    });
    EXPECT_EQ(doc.waypoint_lists[2].attrib, kWaypointNoLoop | kWaypointRedTeam | 0x100);
    EXPECT_EQ(redraws_seen, (std::vector<int>{1, 2, 3}));
    const HeadlessPlatform::ShownDialog& d = shown(kWaypoints);
    EXPECT_EQ(d.controls.at(4106).text, "Open path");
    EXPECT_EQ(d.controls.at(4107).text, "Blue path");
    EXPECT_EQ(d.controls.at(4108).text, "Red path");
    EXPECT_EQ(d.controls.at(1194).text, "Label");
}

// The group boxes toggle bits of record 5, so 0x1|0x8 becomes 0x2|0x8. The commander list has 64
// entries, Nobody and then groups 1 to 63, so entry 2 stores group 2. A commander of 99 matches no
// entry, shows -1 and is kept. Nothing here redraws the map.
TEST_F(RecordDialogsTest, GroupFlagsAndCommanderAreStoredWithoutRedrawing) {
    MissionDoc& doc = doc_Page(0);
    doc.groups[5].attrib = 0x1 | 0x8;
    doc.groups[6].commander = 99;  // from a file: no such group
    std::vector<std::string> commanders;
    int unknown_commander_selection = 0;
    run(kGroupsTable, [&](HeadlessDialog& user) {
        commanders = user.entries(kGroupsTable.commander);
        user.choose(kGroupsTable.list, 4);
        user.click(4606);
        user.click(4607);
        user.choose(kGroupsTable.commander, 2);
        user.choose(kGroupsTable.list, 5);
        unknown_commander_selection = user.selection(kGroupsTable.commander);
        user.click(1);
    });
    ASSERT_EQ(commanders.size(), 64u);
    EXPECT_EQ(commanders[0], "Nobody");
    EXPECT_EQ(commanders[1], " 1 - Blues");
    EXPECT_EQ(commanders[2], " 2 - Reds");
    EXPECT_EQ(commanders[63], "63 - ");
    EXPECT_EQ(doc.groups[5].attrib, 0x2u | 0x8u);
    EXPECT_EQ(doc.groups[5].commander, 2);
    EXPECT_EQ(unknown_commander_selection, -1);
    EXPECT_EQ(doc.groups[6].commander, 99);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(shown(kGroupsTable).controls.at(1193).text, "Label");
}

// ---- Counts and the select buttons ----------------------------------------------------------------

class RecordMembersTest : public RecordDialogsTest {
protected:
    // Page index 0, which SetUp makes current.
    MissionDoc& doc = doc_Page(0);
    // Adds an item of the type, sets its group, waypoint and waypoint number, and returns its
    // index in doc.items.
    int32_t put(int32_t type, int32_t group = 0, int32_t waypoint = 0, int32_t wpnumber = 0) {
        const int32_t index = test_PutItem(doc, type);
        doc.items[index].group_id = group;
        doc.items[index].waypoint_id = waypoint;
        doc.items[index].wpnumber = wpnumber;
        return index;
    }
    // The page's selection as item indices, in the order they were selected.
    std::vector<uint32_t> selection() const { return {doc.selected, doc.selected + doc.num_selected}; }
};

// Items 0, 3 and 5 are in group 4, among them a waypoint marker and a type-10 item, so the count
// reads 3. The select button appends them in item order after item 2, which was already selected,
// and redraws once.
TEST_F(RecordMembersTest, Group4ShowsItsThreeMembersAndSelectsThem) {
    put(kTruckType, 4);
    put(kTruckType, 3);
    const int32_t before = put(kTruckType);
    put(kWaypointMarkerType, 4);
    put(kTruckType, 5);
    put(10, 4);
    doc_SelectAdd(doc, static_cast<uint32_t>(before));
    doc_CountGroupMembers(doc);
    std::string count;
    int redraws_after_select = -1;
    run(kGroupsTable, [&](HeadlessDialog& user) {
        user.choose(kGroupsTable.list, 3);
        count = user.text(kGroupsTable.count_line);
        user.click(kGroupsTable.select);
        redraws_after_select = redraws;
        user.click(1);
    });
    EXPECT_EQ(count, "3 inside");
    EXPECT_EQ(selection(), (std::vector<uint32_t>{2, 0, 3, 5}));
    EXPECT_EQ(redraws_after_select, 1);
}

// Entry 6 is waypoint 7. Only markers on waypoint 7 are counted and selected, in item order 0, 2,
// 4 rather than waypoint-number order. The truck on waypoint 7 and the marker on waypoint 8 are
// left out.
TEST_F(RecordMembersTest, WaypointMarkersAreSelectedInItemOrderAndCounted) {
    const int32_t third = put(kWaypointMarkerType, 0, 7, 3);
    put(kWaypointMarkerType, 0, 8, 1);
    const int32_t first = put(kWaypointMarkerType, 0, 7, 1);
    put(kTruckType, 0, 7, 2);  // not a marker
    const int32_t second = put(kWaypointMarkerType, 0, 7, 2);
    doc_RebuildWaypointLists(doc);
    std::string count;
    run(kWaypoints, [&](HeadlessDialog& user) {
        user.choose(kWaypoints.list, 6);
        count = user.text(kWaypoints.count_line);
        user.click(kWaypoints.select);
        user.click(1);
    });
    EXPECT_EQ(count, "3 inside");
    EXPECT_EQ(selection(), (std::vector<uint32_t>{uint32_t(third), uint32_t(first), uint32_t(second)}));
    EXPECT_EQ(redraws, 1);
}

// Entry 3 is area 4, whose members are the area markers with wpnumber 4; the waypoint marker with
// that number is not a member. The second select adds no duplicate but redraws again, giving 2
// redraws.
TEST_F(RecordMembersTest, AreaMarkersOfTheAreaAreSelectedAndNothingElse) {
    const int32_t a = put(kAreaMarkerType, 0, 0, 4);
    put(kAreaMarkerType, 0, 0, 5);
    put(kWaypointMarkerType, 0, 0, 4);  // a waypoint marker with the same number
    const int32_t b = put(kAreaMarkerType, 0, 0, 4);
    doc_RebuildAreaTriggers(doc);
    run(kAreas, [&](HeadlessDialog& user) {
        user.choose(kAreas.list, 3);
        user.click(kAreas.select);
        user.click(kAreas.select);  // selecting twice lists each item once
        user.click(1);
    });
    EXPECT_EQ(selection(), (std::vector<uint32_t>{uint32_t(a), uint32_t(b)}));
    EXPECT_EQ(redraws, 2);
}

// Entry 62 is group 63, which has no items, so the count reads 0 and select leaves the selection
// empty.
TEST_F(RecordMembersTest, ARecordWithoutMembersSelectsNothing) {
    put(kTruckType, 2);
    doc_CountGroupMembers(doc);
    std::string count;
    run(kGroupsTable, [&](HeadlessDialog& user) {
        user.choose(kGroupsTable.list, 62);
        count = user.text(kGroupsTable.count_line);
        user.click(kGroupsTable.select);
        user.click(1);
    });
    EXPECT_EQ(count, "0 inside");
    EXPECT_TRUE(selection().empty());
}

}  // namespace
