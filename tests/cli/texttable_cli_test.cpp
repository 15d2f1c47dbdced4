/*
 * Tests the texttable command's build, dump and get actions on a copy of the repository's
 * sample.txt and on a small other.txt written by SetUp. build turns a source into a .bin table,
 * dump prints a table back as source, and get prints one text by section and key, so get and dump
 * need a table built first. Failures on files exit with 1 and name the file on stderr. Wrong usage
 * exits with 2 and a "missed-cli: " prefix. Help text is checked for both the command and the
 * tool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

class TexttableCli : public ::testing::Test {
protected:
    ScratchDir scratch;
    std::string sample;

    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        sample = scratch_ReadFile(std::string(MISSED_SOURCE_DIR) + "/data/text/sample.txt");
        ASSERT_FALSE(sample.empty());
        scratch_WriteFile(scratch / "sample.txt", sample);
        // other.txt covers an empty string and a text continued on a second quoted line after an
        // escaped newline.
        scratch_WriteFile(scratch / "other.txt", "[Names]\nEMPTY = \"\"\nTWO_LINES = \"one\\n\"\n            \"two\"\n");
    }
};

// dump must give back sample.txt byte for byte, layout included.
TEST_F(TexttableCli, BuildThenDumpGivesTheSourceBack) {
    CliRun build = runCli(scratch.path(), {"texttable", "build", "sample.txt", "sample.bin"});
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(build.out, "");
    CliRun dump = runCli(scratch.path(), {"texttable", "dump", "sample.bin"});
    EXPECT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(dump.out, sample);
}

TEST_F(TexttableCli, GetPrintsTheTextAsTheEditorFindsIt) {
    ASSERT_EQ(runCli(scratch.path(), {"texttable", "build", "sample.txt", "sample.bin"}).code, 0);
    ASSERT_EQ(runCli(scratch.path(), {"texttable", "build", "other.txt", "other.bin"}).code, 0);
    struct GetCase {
        std::string table, section, key;
        int code;
        std::string out;
    };
    // Section and key match regardless of case. The printed text has its escapes turned into real
    // characters plus one added newline, so EMPTY prints only a newline and TWO_LINES joins
    // "one\n" and "two" into two lines. A key that exists only in another section counts as not
    // found.
    const std::vector<GetCase> cases = {
        {"sample.bin", "Dialog Message", "ASCII_PARSE", 0, "Parse Error\n"},
        {"sample.bin", "dialog message", "ascii_parse", 0, "Parse Error\n"},
        {"sample.bin", "Dialog Message", "BAD_LINE_NUMBER", 0, "Error in line %i:\n%s\n"},
        {"other.bin", "names", "TWO_LINES", 0, "one\ntwo\n"},
        {"other.bin", "Names", "EMPTY", 0, "\n"},
        {"sample.bin", "Dialog Message", "MISSING", 1, ""},
        {"sample.bin", "Names", "ASCII_PARSE", 1, ""},
        {"other.bin", "Dialog Message", "ASCII_PARSE", 1, ""},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.table + " " + c.section + " / " + c.key);
        CliRun get = runCli(scratch.path(), {"texttable", "get", c.table, c.section, c.key});
        EXPECT_EQ(get.code, c.code) << get.err;
        EXPECT_EQ(get.out, c.out);
        if (c.code != 0) {
            EXPECT_NE(get.err.find("not found"), std::string::npos) << get.err;
        }
    }
}

TEST_F(TexttableCli, BadInputFailsWithExitOneAndNamesTheFile) {
    scratch_WriteFile(scratch / "bad.txt", "[S]\nK = \"fine\"\nBROKEN\n");
    // Sixteen bytes that both dump and get must refuse as a table.
    scratch_WriteFile(scratch / "damaged.bin", std::string("\0\0\0\0\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0", 16));
    struct BadCase {
        std::vector<std::string> args;
        std::string err_part;
    };
    const std::vector<BadCase> cases = {
        {{"texttable", "build", "bad.txt", "bad.bin"}, "missed-cli: bad.txt:3: expected KEY = \"text\""},
        {{"texttable", "build", "absent.txt", "x.bin"}, "cannot read absent.txt"},
        {{"texttable", "build", "sample.txt", "no/such/dir/x.bin"}, "cannot write no/such/dir/x.bin"},
        {{"texttable", "dump", "damaged.bin"}, "damaged.bin: not a valid text table"},
        {{"texttable", "dump", "absent.bin"}, "cannot read absent.bin"},
        {{"texttable", "get", "damaged.bin", "S", "K"}, "damaged.bin: not a valid text table"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        CliRun run = runCli(scratch.path(), c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err_part), std::string::npos) << run.err;
    }
    // A failed build must not leave bad.bin behind.
    EXPECT_FALSE(fs::exists(scratch / "bad.bin"));
}

TEST_F(TexttableCli, WrongUsageFailsWithExitTwo) {
    // Missing or extra operands, an unknown action and an option the action does not take all
    // count as usage errors.
    const std::vector<std::vector<std::string>> cases = {
        {"texttable"},
        {"texttable", "build", "sample.txt"},
        {"texttable", "build", "sample.txt", "a.bin", "extra"},
        {"texttable", "dump"},
        {"texttable", "get", "sample.bin", "Dialog Message"},
        {"texttable", "frob", "x"},
        {"texttable", "dump", "x.bin", "--scramble"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        CliRun run = runCli(scratch.path(), args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("missed-cli: "), std::string::npos) << run.err;
    }
}

TEST_F(TexttableCli, HelpDescribesTheCommandAndTheToolListsIt) {
    CliRun help = runCli(scratch.path(), {"texttable", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("missed-cli texttable build SOURCE OUT.bin"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Escapes"), std::string::npos) << help.out;
    CliRun tool = runCli(scratch.path(), {"--help"});
    EXPECT_EQ(tool.code, 0);
    EXPECT_NE(tool.out.find("texttable build SOURCE OUT.bin | dump TABLE.bin | get TABLE.bin SECTION KEY"),
              std::string::npos)
        << tool.out;
}

// --data moves only the data folder; the build output stays in the start folder.
TEST_F(TexttableCli, UserPathsStayRelativeToTheStartDirectoryWithData) {
    fs::create_directory(scratch / "data");
    CliRun build = runCli(scratch.path(), {"--data", "data", "texttable", "build", "sample.txt", "from-start.bin"});
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_TRUE(fs::exists(scratch / "from-start.bin"));
    EXPECT_FALSE(fs::exists(scratch / "data/from-start.bin"));
}

}  // namespace
