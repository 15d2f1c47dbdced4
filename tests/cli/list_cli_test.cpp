/*
 * Runs "list" against a small mission and checks the four listings, written either to standard
 * output or to a named file. The text table comes from the repository's events.txt compiled with a
 * Players section appended. Only the start of each header is compared, because it ends with the
 * time of writing; the body after the first blank line is compared in full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/texttable_source.h"
#include "support/cli_run.h"
#include "support/scratch.h"

namespace {

// A mission with two events, a waypoint list with two markers, an area and a group.
const char* const kMission =
    "// mission metafile\r\n\r\n"
    "begin general_information\r\n  file_version 2\r\n  name \"Listing\"\r\n  num_items 2\r\n  num_events 2\r\n"
    "end general_information\r\n\r\n"
    "begin areatrig 7\r\n  description \"Gate\"\r\nend areatrig\r\n\r\n"
    "begin waypoint 3\r\n  description \"Road\"\r\nend waypoint\r\n\r\n"
    "begin group 1\r\n  description \"Alpha\"\r\nend group\r\n\r\n"
    "begin event 0\r\n  name \"Start\"\r\n  attrib 1\r\n  reset_value 20\r\n"
    "  begin triggers 2\r\n    2 1 12 3 5 -1 -1 0\r\n    0 4 0 -1 -1 -1 -1 0\r\n  end triggers\r\n"
    "  begin actions 2\r\n    0 16 4 1 -1 -1 0 0\r\n    0 3 2 41 -1 -1 1 0\r\n  end actions\r\n"
    "end event\r\n\r\n"
    "begin event 1\r\n  name \"Second\"\r\nend event\r\n\r\n"
    "begin item 0\r\n  type_id 6005\r\n  id 1\r\n  position 0 0 0\r\n  waypoint_id 3\r\n  wpnumber 1\r\nend item\r\n\r\n"
    "begin item 1\r\n  type_id 6005\r\n  id 2\r\n  position 256 0 0\r\n  waypoint_id 3\r\n  wpnumber 2\r\nend item\r\n\r\n";

class ListCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        // MISSED_SOURCE_DIR locates the repository, so the event texts are the ones the editor
        // itself uses.
        std::string source = scratch_ReadFile(std::string(MISSED_SOURCE_DIR) + "/data/text/events.txt");
        // These names are the team text in the events listing and group 2's name in the groups
        // listing.
        source += "\n[Players]\nBLUEPLAYERS = \"Blue team\"\nREDPLAYERS = \"Red team\"\n";
        std::string table;
        TableSourceError error;
        ASSERT_TRUE(tablesrc_Compile(source, "events.txt", table, error)) << tablesrc_ErrorText(error);
        scratch_WriteFile(dir_ / "text.bin", table);
        // An empty WinConditions section is enough for the kzqtwpn table to load.
        ASSERT_TRUE(tablesrc_Compile("[WinConditions]\n", "kzqtwpn.txt", table, error)) << tablesrc_ErrorText(error);
        scratch_WriteFile(dir_ / "kzqtwpn.bin", table);
        scratch_WriteFile(dir_ / "m.mis", kMission);
        // The waypoint marker's definition: the lists are rebuilt from it.
        scratch_WriteFile(dir_ / "items.def", "begin WAYPOINT\r\nid 106005\r\ntype marker\r\nend\r\n");
    }

    // The listing's header names the mission and the time of writing; the body follows the empty line.
    void expectListing(const std::string& text, const std::string& title, const std::string& body) {
        const std::string start = title + " of " + (dir_ / "m.mis") + ", written ";
        EXPECT_EQ(text.substr(0, start.size()), start);
        // The first blank line ends the header; if there is none, the test stops here.
        const size_t body_at = text.find("\n\n");
        ASSERT_NE(body_at, std::string::npos) << text;
        EXPECT_EQ(text.substr(body_at + 2), body);
    }

    ScratchDir dir_;
};

TEST_F(ListCli, ListsToStandardOutput) {
    struct Case {
        const char* what;
        const char* title;
        std::string body;
    };
    // The group list shows group 1 from its block and group 2, which has no block, under the
    // appended "Red team" text. The waypoint list counts its two markers.
    const Case cases[] = {
        {"events", "Events",
         "Event 0: Start\n  Resets after 20 seconds\n  IF\n    Group 3 has more than 5 units OR\n"
         "    Second time through\n  THEN\n    Group 4 joins team Blue\n    Change group 2: weapon to None\n\n"
         "Event 1: Second\n\n"},
        {"waypoints", "Waypoint lists", "  3 - Road (2)\n"},
        {"areas", "Area triggers", "  7 - Gate\n"},
        {"groups", "Groups", " 1 - Alpha\n 2 - Red team\n"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli(dir_.path(), {"list", c.what, "m.mis"});
        EXPECT_EQ(run.code, 0) << c.what << ": " << run.err;
        expectListing(run.out, c.title, c.body);
    }
}

TEST_F(ListCli, WritesTheFileNamed) {
    CliRun run = runCli(dir_.path(), {"list", "groups", "m.mis", "groups.txt"});
    EXPECT_EQ(run.code, 0) << run.err;
    // With an output file named, nothing goes to standard output.
    EXPECT_EQ(run.out, "");
    expectListing(scratch_ReadFile(dir_ / "groups.txt"), "Groups", " 1 - Alpha\n 2 - Red team\n");
}

TEST_F(ListCli, FailuresAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // "--data /" points at a folder without text.bin. Wrong counts of arguments and unknown list
    // names exit with 2, failed reads and writes with 1.
    const Case cases[] = {
        {{"list", "events", "m.mis", "no/such/folder/out.txt"}, 1, "cannot write"},
        {{"list", "events", "missing.mis"}, 1, "missing.mis: cannot be read"},
        {{"--data", "/", "list", "events", "m.mis"}, 1, "Unable to load file text.bin"},
        {{"list", "items", "m.mis"}, 2, "unknown list 'items'"},
        {{"list", "events"}, 2, "list needs"},
        {{"list", "events", "m.mis", "out.txt", "more"}, 2, "list needs"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli(dir_.path(), c.args);
        EXPECT_EQ(run.code, c.code) << c.args[1];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The five-argument case named out.txt is refused as a usage error before anything is written.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt"));
}

}  // namespace
