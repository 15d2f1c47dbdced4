/*
 * Tests the scramble-items command, which writes the four-byte marker "SCR" plus byte 1, then the
 * input scrambled with a key, kDefaultItemsKey unless --items-key sets one. Each output is
 * compared byte for byte with scrambledFile(), then read back in-process by text_ReadBuffer with
 * the same key. The reader's recorded calls must match those for the plain text. That in-process
 * read uses file, memory and text state, which SetUp resets and starts and TearDown resets again.
 * A table of ExitCase values covers usage errors (2), file errors (1) and --help (0).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/textread.h"
#include "foundation/textread_helpers.h"
#include "support/cli_run.h"
#include "support/scratch.h"

namespace {

const char kItems[] =
    "// item definitions\r\n"
    "item \"Main Battle Tank\", 1001\r\n"
    "  category 1\r\n"
    "end\r\n";

// Each entry is the line number, a colon, then the keyword and its arguments joined by |; the
// quoted name loses its quotes. The four CRLF lines end with end:5, one past the last line.
const std::vector<std::string> kItemsCalls = {"2:item|Main Battle Tank|1001", "3:category|1", "4:end", "end:5"};

class ScrambleItemsCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        file_Reset();
        mem_Reset();
        mem_StartUp();
        text_Reset();
    }
    void TearDown() override {
        file_Reset();
        mem_Reset();
    }

    std::string write(const std::string& name, std::string_view bytes) {
        std::string at = dir / name;
        scratch_WriteFile(at, bytes);
        return at;
    }

    // What the buffer line reader hands to a handler when it reads path with key.
    std::vector<std::string> readBack(const std::string& path, uint32_t key) {
        RecordingHandler recorder;
        EXPECT_EQ(text_ReadBuffer(path.c_str(), recorder.handler(), key), 0u);
        return recorder.calls;
    }

    ScratchDir dir;
};

TEST_F(ScrambleItemsCli, WritesMarkerAndScrambledBytesThatReadBackWithTheKey) {
    std::string in = write("items.txt", kItems);
    std::string out = dir / "items.def";
    CliRun r = runCli(dir.path(), {"scramble-items", in, out});
    ASSERT_EQ(r.code, 0) << r.err;

    std::string written = scratch_ReadFile(out);
    // sizeof kItems counts the closing NUL, hence minus 1; adding 4 for the marker shows that
    // scrambling keeps the text's length.
    ASSERT_EQ(written.size(), sizeof kItems - 1 + 4);
    EXPECT_EQ(written.substr(0, 4), std::string("SCR\x01", 4));
    EXPECT_EQ(written.find("Main Battle Tank"), std::string::npos);
    EXPECT_EQ(written, scrambledFile(kItems, kDefaultItemsKey));
    EXPECT_EQ(readBack(out, kDefaultItemsKey), kItemsCalls);
}

TEST_F(ScrambleItemsCli, ItemsKeyOptionChangesTheKey) {
    std::string in = write("items.txt", kItems);
    std::string out = dir / "items.def";
    CliRun r = runCli(dir.path(), {"scramble-items", "--items-key", "0x12345678", in, out});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(scratch_ReadFile(out), scrambledFile(kItems, 0x12345678u));
    EXPECT_EQ(readBack(out, 0x12345678u), kItemsCalls);
}

// With --data data the output still goes beside the input in the start folder.
TEST_F(ScrambleItemsCli, RelativePathsAreTakenFromTheStartDirectoryNotTheDataDirectory) {
    write("items.txt", kItems);
    std::string data = dir / "data";
    ASSERT_TRUE(std::filesystem::create_directory(data));
    CliRun r = runCli(dir.path(), {"--data", data, "scramble-items", "items.txt", "items.def"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(scratch_ReadFile(dir / "items.def"), scrambledFile(kItems, kDefaultItemsKey));
    EXPECT_FALSE(std::filesystem::exists(data + "/items.def"));
}

TEST_F(ScrambleItemsCli, EmptyInputGivesTheMarkerOnly) {
    std::string in = write("empty.txt", "");
    std::string out = dir / "empty.def";
    ASSERT_EQ(runCli(dir.path(), {"scramble-items", in, out}).code, 0);
    EXPECT_EQ(scratch_ReadFile(out), std::string("SCR\x01", 4));
    EXPECT_EQ(readBack(out, kDefaultItemsKey), (std::vector<std::string>{"end:1"}));
}

struct ExitCase {
    const char* name;
    std::vector<std::string> arguments;  // relative to the scratch directory, which holds items.txt
    int code;
    const char* message;                 // expected in the output (stdout for --help, else stderr)
};

// Makes gtest print only the case name for a failing parameter.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// "." is the scratch folder itself, so reading it fails as a directory. no/such/dir does not
// exist, so writing there fails.
const ExitCase kExitCases[] = {
    {"NoArguments", {"scramble-items"}, 2, "IN and OUT"},
    {"OneArgument", {"scramble-items", "items.txt"}, 2, "IN and OUT"},
    {"ThreeArguments", {"scramble-items", "items.txt", "out", "more"}, 2, "IN and OUT"},
    {"UnknownOption", {"scramble-items", "--fast", "items.txt", "out"}, 2, "unknown option"},
    {"MissingInput", {"scramble-items", "none.txt", "out"}, 1, "cannot read"},
    {"InputIsADirectory", {"scramble-items", ".", "out"}, 1, "cannot read"},
    {"UnwritableOutput", {"scramble-items", "items.txt", "no/such/dir/out"}, 1, "cannot write"},
    {"Help", {"scramble-items", "--help"}, 0, "scramble-items IN OUT"},
};

class ScrambleItemsExit : public ScrambleItemsCli, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ScrambleItemsExit, ExitsWithTheDocumentedCode) {
    write("items.txt", kItems);
    CliRun r = runCli(dir.path(), GetParam().arguments);
    EXPECT_EQ(r.code, GetParam().code) << r.err;
    // --help prints to stdout; every other case reports on stderr.
    const std::string& output = GetParam().code == 0 ? r.out : r.err;
    EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
    // No case, --help included, may create the output file.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

INSTANTIATE_TEST_SUITE_P(Usage, ScrambleItemsExit, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrambleItemsCli, ToolHelpListsTheCommand) {
    CliRun r = runCli(dir.path(), {"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("scramble-items IN OUT"), std::string::npos) << r.out;
}

}  // namespace
