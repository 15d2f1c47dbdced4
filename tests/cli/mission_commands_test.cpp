/*
 * Drives the missed-cli convert and check commands end to end against a data folder of the
 * fixture's own. Each test writes a mission into the scratch folder through mission() and runs the
 * tool through run(), which always puts --data with that folder in front of the command. It then
 * inspects the exit code, stdout, stderr or the written file. convert is checked on the raw text
 * it writes and again by loading the result with metafile_Load. check is checked on its exact
 * report lines and problem count. Exit code 0 means success, 1 a problem with the input and 2
 * wrong usage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "mission/metafile.h"
#include "mission/metafile_test_support.h"
#include "support/cli_run.h"

namespace {

// missed-cli with a data folder of its own: the two required text tables and
// an items.def with a person and the two markers.
class MissionCommands : public ::testing::Test, protected MetafileTestBase {
protected:
    // The check tests rely on these three being the only definitions, so any other type id, such
    // as 4242 or 77, is reported as unknown.
    MissionCommands() {
        std::string table = metafileTest_MessageTable();
        scratch_WriteFile(data_ / "text.bin", table);
        scratch_WriteFile(data_ / "kzqtwpn.bin", table);
        writeItemDefs(
            "begin Rifleman\nid 100100\ntype person\nend\n"
            "begin Waypoint\nid 106005\ntype marker\nend\n"
            "begin Area\nid 106013\ntype marker\nend\n");
    }

    void writeItemDefs(std::string_view lines) { metafileTest_WriteFile(data_ / "items.def", lines, true); }

    // The tool starts in the scratch folder, so relative paths such as "new.mis" land there, while
    // --data points at data_; the data option goes before the command name.
    CliRun run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", data_.path()});
        return runCli(scratch(""), args);
    }
    // Writes a mission into the scratch folder and returns its path.
    std::string mission(const std::string& name, const std::string& text) {
        metafileTest_WriteFile(scratch(name), text, false);
        return scratch(name);
    }

    ScratchDir data_;
};

// Builds a mission whose num_items always matches the block count, numbering blocks from 0 as the
// check report does. Each block must end in a newline because "end item" follows it directly. Two
// blocks give num_items 2, then item 0 and item 1.
std::string items(const std::vector<std::string>& blocks) {
    std::string text = "begin general_information\n num_items " + std::to_string(blocks.size()) + "\nend\n";
    for (size_t i = 0; i < blocks.size(); ++i)
        text += "begin item " + std::to_string(i) + "\n" + blocks[i] + "end item\n";
    return text;
}

// Uses the older spellings that convert rewrites: waccuracy as a fraction, alignment instead of
// team, and movetimer, which the reader drops. check also counts it as a sound file.
const std::string kOldForms = "// an older file\n"
                              "begin general_information\n"
                              " name \"Old raid\"\n"
                              " num_items 2\n"
                              "end\n"
                              "begin item 0\n type_id 100\n waccuracy 0.5\n alignment 2\nend\n"
                              "begin item 1\n type_id 6005\n waypoint_id 3\n wpnumber 1\n movetimer 7\nend\n";

}  // namespace

// The editor's form means CRLF line endings, two-space indentation and file_version 2. Here 0.5 in
// waccuracy becomes 50 in waccuracy2, alignment 2 becomes team 2, and the person item gets its
// name "Rifleman" from items.def.
TEST_F(MissionCommands, ConvertWritesTheMissionAsTheEditorSavesIt) {
    CliRun result = run({"convert", mission("old.mis", kOldForms), "new.mis"});
    ASSERT_EQ(result.code, 0) << result.err;

    std::string written = scratch_ReadFile(scratch("new.mis"));
    EXPECT_NE(written.find("  file_version 2\r\n"), std::string::npos);
    EXPECT_NE(written.find("  team 2\r\n"), std::string::npos);
    EXPECT_NE(written.find("  waccuracy2 50\r\n"), std::string::npos);
    EXPECT_NE(written.find("  name \"Rifleman\"\r\n"), std::string::npos);
    EXPECT_EQ(written.find("waccuracy "), std::string::npos);
    EXPECT_EQ(written.find("alignment"), std::string::npos);

    // Reading the file back shows the items get ids 1 and 2 in order, though the old file gave
    // them none.
    ASSERT_EQ(metafile_Load(*doc, scratch("new.mis").c_str()), 1);
    EXPECT_STREQ(doc->info.name, "Old raid");
    ASSERT_EQ(doc->num_items, 2);
    EXPECT_EQ(doc->items[0].team, 2);
    EXPECT_EQ(doc->items[0].waccuracy, 50);
    EXPECT_EQ(doc->items[0].id, 1);
    // Dropped on reading the old file, so not written either.
    EXPECT_EQ(doc->items[1].movetimer, 0);
    EXPECT_EQ(doc->items[1].id, 2);
}

TEST_F(MissionCommands, ConvertTellsWhyTheInputCannotBeReadAndLeavesTheOutputAlone) {
    struct Case {
        std::string name;
        std::string text;  // empty: the input does not exist
        std::string message;
    };
    const std::vector<Case> cases = {
        {"rejected.mis", "// header\n\nbegin item 0\n colour 3\nend\n", "rejected.mis:4: line rejected:  colour 3"},
        {"open.mis", "begin item 0\n type_id 100\n", "open.mis: the file ends inside a block"},
        {"absent.mis", "", "absent.mis: cannot be read"},
    };
    // Each case rewrites kept.mis first, so the last check shows that a failed convert leaves the
    // output untouched. For rejected.mis the reported line is 4: the header, a blank line, begin,
    // then the colour line. The message keeps that line's own leading space, hence the two spaces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text means nothing is written, so scratch(name) names a file that does not
        // exist.
        std::string in = c.text.empty() ? scratch(c.name) : mission(c.name, c.text);
        scratch_WriteFile(scratch("kept.mis"), "keep me\n");
        CliRun result = run({"convert", in, "kept.mis"});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(scratch_ReadFile(scratch("kept.mis")), "keep me\n");
    }
}

// Exit 2 is for wrong argument counts: convert needs an input and an output, and check needs
// exactly one mission.
TEST_F(MissionCommands, WrongUsageExitsWithTwo) {
    EXPECT_EQ(run({"convert", "only-one.mis"}).code, 2);
    EXPECT_EQ(run({"check"}).code, 2);
    EXPECT_EQ(run({"check", "a.mis", "b.mis"}).code, 2);
}

TEST_F(MissionCommands, CheckFindsNothingInASoundFile) {
    CliRun result = run({"check", mission("good.mis", kOldForms)});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, scratch("good.mis") + ": no problems found\n");
}

// Only items 1, 2, 4 and 6 are faulty. 31 is the highest waypoint number and 99 the highest area
// number that pass, so items 3 and 5 are clean. Report lines use the 0-based item index, and the
// summary counts those lines.
TEST_F(MissionCommands, CheckListsUnknownTypesAndMarkerNumbersPastTheirLimits) {
    std::string text = items({
        " type_id 100\n",
        " type_id 4242\n",
        " type_id 6005\n waypoint_id 1\n wpnumber 32\n",
        " type_id 6005\n waypoint_id 1\n wpnumber 31\n",
        " type_id 6013\n wpnumber 100\n",
        " type_id 6013\n wpnumber 99\n",
        " type_id 77\n",
    });
    CliRun result = run({"check", mission("faults.mis", text)});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out,
              "item 1: type id 4242 is not in the item definitions\n"
              "item 2: waypoint marker numbered 32 (limit 31)\n"
              "item 4: area marker numbered 100 (limit 99)\n"
              "item 6: type id 77 is not in the item definitions\n" +
                  scratch("faults.mis") + ": 4 problems found\n");
}

// 257 copies of the person item are one over the 256 the organics section takes. After pop_back
// the remaining 256 pass with exit 0.
TEST_F(MissionCommands, CheckReportsASectionOverItsLimit) {
    std::vector<std::string> blocks(257, " type_id 100\n");
    CliRun result = run({"check", mission("crowd.mis", items(blocks))});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.out.find("section organics: 257 items, the binary mission takes 256\n"), std::string::npos)
        << result.out;

    blocks.pop_back();
    EXPECT_EQ(run({"check", mission("full.mis", items(blocks))}).code, 0);
}

TEST_F(MissionCommands, CheckReportsARejectedLineWithFileAndLine) {
    // num_items 9999 is refused while the file is read, so the message goes to stderr with file
    // and line instead of into the stdout report.
    CliRun result = run({"check", mission("bad.mis", "begin general_information\n num_items 9999\nend\n")});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("bad.mis:2: line rejected:  num_items 9999"), std::string::npos) << result.err;
}

TEST_F(MissionCommands, CheckNeedsTheItemDefinitions) {
    // An empty items.def makes check fail with exit 1 even on a file it otherwise accepts.
    writeItemDefs("");
    CliRun result = run({"check", mission("good.mis", kOldForms)});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("no item definitions"), std::string::npos) << result.err;
}
