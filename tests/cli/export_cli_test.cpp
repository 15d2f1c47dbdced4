// missed-cli export and bms-dump, run as the user runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/bms_read.h"
#include "support/cli_run.h"
#include "support/scratch.h"
#include "support/text_table_bytes.h"

namespace {

// Ends every line with CR LF, the last one too; an empty list gives an empty string.
std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Four items, one for each binary section: a person (3001), a vehicle (1001), a waypoint marker
// (6005) on list 2, and a decoration (2001). There is also one event with a single eight-word
// trigger.
const std::vector<std::string> kMission = {
    "// written by hand for the command-line tests",
    "begin general_information",
    "  file_version 2",
    "  name \"Cli Mission\"",
    "  terrain hills",
    "  num_items 4",
    "  num_events 1",
    "end general_information",
    "begin item 0",
    "  type_id 3001",
    "  id 1",
    "  position 10 20 0",
    "  team 1",
    "end item",
    "begin item 1",
    "  type_id 1001",
    "  id 2",
    "  position 30 40 0",
    "end item",
    "begin item 2",
    "  type_id 6005",
    "  id 3",
    "  position 1 1 0",
    "  waypoint_id 2",
    "  wpnumber 1",
    "end item",
    "begin item 3",
    "  type_id 2001",
    "  id 4",
    "  position 5 5 0",
    "end item",
    "begin event 0",
    "  name \"Go\"",
    "  reset_value 2",
    "  begin triggers 1",
    "    1 2 3 4 5 6 7 8",
    "  end triggers",
    "end event",
};

// Each test runs in a fresh scratch directory holding the game data under data/ and the mission
// in.mis. Runs without "--data data" therefore find no game data.
class ExportCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir / "data");
        // Only the text entries this export and its error paths format; the Players section
        // supplies team names.
        std::vector<uint8_t> text = test_TextTableBytes(
            {{"Dialog Message",
              {{"WARNING", "Warning"},
               {"ASCII_PARSE", "Parse error"},
               {"BAD_LINE_NUMBER", "Bad line %i: %s"},
               {"TOO_MANY_ITEMS", "%d items, limit %d"},
               {"TOO_MANY_DECOR", "%d decorations, limit %d"},
               {"TOO_MANY_MARKERS", "%d markers, limit %d"},
               {"TOO_MANY_ORGANICS", "%d people, limit %d"}}},
             {"Players", {{"BLUEPLAYERS", "Blue"}, {"REDPLAYERS", "Red"}}}});
        std::vector<uint8_t> strings = test_TextTableBytes({{"WPNames", {{"STRWPNAME000", "Alpha"}}}});
        scratch_WriteFile(dir / "data/text.bin", std::string(text.begin(), text.end()));
        scratch_WriteFile(dir / "data/kzqtwpn.bin", std::string(strings.begin(), strings.end()));
        // Each definition id is the item's type_id plus 100000; the dump pairs 1001 with Jeep by
        // that relation.
        scratch_WriteFile(dir / "data/items.def",
                          crlfLines({"begin Jeep", "id 101001", "type vehicle", "end",
                                     "begin Tree", "id 102001", "type decoration", "end",
                                     "begin Rifleman", "id 103001", "type person", "end",
                                     "begin Waypoint", "id 106005", "type marker", "end"}));
        scratch_WriteFile(dir / "in.mis", crlfLines(kMission));
    }

    // Runs the command-line tool in the scratch directory, so relative paths in args resolve
    // there.
    CliRun run(const std::vector<std::string>& args) { return runCli(dir.path(), args); }

    ScratchDir dir;
};

// Checks that export sorts the items by kind and scales positions and times, read back with the
// binary loader.
TEST_F(ExportCli, ExportsAMetafileWithItsItemsSortedIntoSections) {
    CliRun result = run({"--data", "data", "export", "in.mis", "out.bms"});
    ASSERT_EQ(result.code, 0) << result.err;

    BinaryMission bms;
    std::string error;
    ASSERT_EQ(bms_Load((dir / "out.bms").c_str(), bms, error), 1) << error;
    EXPECT_STREQ(bms.header.name, "Cli Mission");
    EXPECT_STREQ(bms.header.terrain, "hills");
    // Section order is vehicles, decorations, markers, people, as the dump's section names show.
    const int32_t expected_types[kBmsSections] = {1001, 2001, 6005, 3001};
    for (int s = 0; s < kBmsSections; ++s) {
        ASSERT_EQ(bms.sections[s].size(), 1u) << "section " << s;
        EXPECT_EQ(bms.sections[s][0].type_id, expected_types[s]) << "section " << s;
    }
    // Positions are scaled by 256: the person's x of 10 becomes 2560.
    EXPECT_EQ(bms.sections[3][0].position[0], 2560);
    EXPECT_EQ(bms.waypoint_lists[2].member_count, 1);
    // The list's member is entry 0, the only marker in the markers section.
    EXPECT_EQ(bms.waypoint_lists[2].members[0], 0);
    ASSERT_EQ(bms.events.size(), 1u);
    // Reset values are scaled by 50: 2 seconds become 100, which the dump prints as 2.00 s.
    EXPECT_EQ(bms.events[0].reset_value, 100);
    ASSERT_EQ(bms.triggers.size(), 1u);
    // The eighth trigger word comes through unchanged.
    EXPECT_EQ(bms.triggers[0].w[7], 8);
}

TEST_F(ExportCli, DumpShowsEveryPartOfTheFileWithNames) {
    ASSERT_EQ(run({"--data", "data", "export", "in.mis", "out.bms"}).code, 0);

    CliRun dump = run({"--data", "data", "bms-dump", "out.bms", "--names"});

    ASSERT_EQ(dump.code, 0) << dump.err;
    // Each string must appear somewhere in the dump; several of them span more than one line, so
    // lines and their order are checked together.
    for (const char* line : {
             "binary mission out.bms\n",
             "  magic              \"BMS\" 15\n",
             "  name               \"Cli Mission\"\n",
             "  terrain            \"hills\"\n",
             "  items count        1\n",
             "  organics count     1\n",
             "  num_events         1\n",
             "items section (1)\n  [0] type_id 1001 (Jeep) id 2\n",
             "decor section (1)\n  [0] type_id 2001 (Tree) id 4\n",
             "markers section (1)\n  [0] type_id 6005 (Waypoint) id 3\n",
             "organics section (1)\n  [0] type_id 3001 (Rifleman) id 1\n"
             "      position 2560 5120 0 heading 0 pitch 0 team 1 map_symbol 0 name_index 0\n",
             "waypoint lists\n  [2] attrib 0x00000000 members 1: 0\n  (127 of 128 lists empty)\n",
             "events 1, triggers 1, actions 0\n"
             "  [0] attrib 0x00000000 reset 100 (2.00 s) delay 0 (0.00 s) triggers 1 from 0, actions 0 from 0\n"
             "    trigger 0: 1 2 3 4 5 6 7 8\n",
         })
        EXPECT_NE(dump.out.find(line), std::string::npos) << "missing:\n" << line << "\nin:\n" << dump.out;
}

// Without --names the dump prints no definition names in parentheses, so it runs without --data.
TEST_F(ExportCli, DumpWithoutNamesNeedsNoGameData) {
    ASSERT_EQ(run({"--data", "data", "export", "in.mis", "out.bms"}).code, 0);

    CliRun dump = run({"bms-dump", "out.bms"});

    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_NE(dump.out.find("items section (1)\n  [0] type_id 1001 id 2\n"), std::string::npos) << dump.out;
}

// One failing run: its name for the test id, the arguments, the expected exit code, and a text
// that must appear on stderr.
struct FailureCase {
    const char* label;
    std::vector<std::string> args;
    int code;
    std::string message;  // expected within stderr
};

// Shares the ExportCli scratch setup, so every case sees the same data folder and in.mis.
class ExportCliFailure : public ExportCli, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportCliFailure, ExitsWithItsCodeAndSaysWhy) {
    const FailureCase& c = GetParam();
    scratch_WriteFile(dir / "bad.mis", crlfLines({"begin general_information", "  num_items 1", "  bogus 3",
                                                  "end general_information"}));
    scratch_WriteFile(dir / "old.bms", "old contents");
    // Starts with the dump's magic but ends long before a full header.
    scratch_WriteFile(dir / "short.bms", "BMS\x0F and nothing else");
    std::string text;
    // Long enough for a header but plain text, so the dump must reject it as not a binary mission.
    for (int i = 0; i < 30; ++i) text += "begin general_information\r\n";
    scratch_WriteFile(dir / "text.bms", text);

    CliRun result = run(c.args);

    EXPECT_EQ(result.code, c.code) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(scratch_ReadFile(dir / "old.bms"), "old contents");
}

// Usage errors exit with 2 and failed reads or writes with 1; each case is named by its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCliFailure,
    ::testing::Values(
        FailureCase{"export_usage", {"export", "in.mis"}, 2, "export needs IN.mis and OUT.bms"},
        FailureCase{"export_without_game_data", {"export", "in.mis", "old.bms"}, 1, "game data cannot be loaded"},
        FailureCase{"export_rejected_line", {"--data", "data", "export", "bad.mis", "old.bms"}, 1,
                    "bad.mis:3: line rejected"},
        FailureCase{"export_missing_input", {"--data", "data", "export", "absent.mis", "old.bms"}, 1,
                    "absent.mis: cannot be read"},
        FailureCase{"export_unwritable_output", {"--data", "data", "export", "in.mis", "no/such/out.bms"}, 1,
                    "cannot write no/such/out.bms"},
        FailureCase{"dump_usage", {"bms-dump"}, 2, "bms-dump needs IN.bms"},
        FailureCase{"dump_cut_short", {"bms-dump", "short.bms"}, 1, "short.bms: shorter than a binary mission header"},
        FailureCase{"dump_not_a_mission", {"bms-dump", "text.bms"}, 1, "text.bms: not a binary mission"},
        FailureCase{"dump_missing", {"bms-dump", "absent.bms"}, 1, "absent.bms: cannot be read"},
        FailureCase{"dump_names_without_data", {"bms-dump", "old.bms", "--names"}, 1, "game data cannot be loaded"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

}  // namespace
