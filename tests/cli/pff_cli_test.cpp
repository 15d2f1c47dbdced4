/*
 * Runs the pff actions pack, list and extract on a scratch folder that SetUp fills with text,
 * binary, empty, nested, long-named and non-archive files. The tool starts in that folder, so
 * every relative path resolves there. The round trip runs twice, plain and scrambled, through a
 * bool parameter. A table of ErrorCase values covers failures on files (exit 1) and usage errors
 * (exit 2); each must print nothing on stdout and leave no out.pff behind. Further tests cover the
 * scramble seed, paths with --data, and the help text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/scratch.h"

namespace {

// Holds NUL and high bytes, so extract is shown to pass every byte through unchanged, both to
// stdout and to a file.
const std::string kBinary("\x00\x01\xFF\x7F\x80zz\x00", 8);

class PffCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_WriteFile(dir_ / "a.txt", "hello world");
        scratch_WriteFile(dir_ / "Data.BIN", kBinary);
        scratch_WriteFile(dir_ / "empty.dat", "");
        std::filesystem::create_directory(dir_ / "sub");
        scratch_WriteFile(dir_ / "sub/a.txt", "another a");
        scratch_WriteFile(dir_ / "sub/nested.txt", "nested");
        // Too short to be an archive; the damaged-archive cases use it.
        scratch_WriteFile(dir_ / "not-an-archive.pff", "plain text, far too short");
        // The base name has 20 characters, one more than the 19 that pack accepts.
        scratch_WriteFile(dir_ / "abcdefghijklmno.long", "x");
    }

    CliRun run(const std::vector<std::string>& args) { return runCli(dir_.path(), args); }

    ScratchDir dir_;
};

class PffCliRoundTrip : public PffCliTest, public ::testing::WithParamInterface<bool> {};

// With scrambling the plain text no longer appears in the archive's bytes, and list shows flags
// 0x00000001 on each entry instead of 0x00000000.
TEST_P(PffCliRoundTrip, PackListExtractGiveBackTheFiles) {
    const bool scramble = GetParam();
    std::vector<std::string> pack = {"pff", "pack", "out.pff", "a.txt", "Data.BIN", "empty.dat", "sub/nested.txt"};
    if (scramble) pack.push_back("--scramble");
    const CliRun packed = run(pack);
    ASSERT_EQ(packed.code, 0) << packed.err;
    EXPECT_EQ(packed.err, "");
    const std::string stored = scratch_ReadFile(dir_ / "out.pff");
    EXPECT_EQ(stored.find("hello world") == std::string::npos, scramble) << "stored bytes scrambled or not";

    const CliRun listed = run({"pff", "list", "out.pff"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    const std::string flags = scramble ? "0x00000001" : "0x00000000";
    // Entries keep the order given, and sub/nested.txt is stored under its base name only. Each
    // line holds the name padded to a fixed column, the size in bytes and the flags in hex.
    EXPECT_EQ(listed.out, "a.txt                       11 " + flags + "\n" +
                              "Data.BIN                     8 " + flags + "\n" +
                              "empty.dat                    0 " + flags + "\n" +
                              "nested.txt                   6 " + flags + "\n");

    struct Expected {
        const char* name;
        std::string bytes;
    };
    // The mixed-case names show that extract finds an entry whatever its letter case. When OUT is
    // given, nothing goes to stdout.
    for (const Expected& e : {Expected{"a.txt", "hello world"}, Expected{"DATA.bin", kBinary},
                              Expected{"empty.dat", ""}, Expected{"NESTED.TXT", "nested"}}) {
        const CliRun to_stdout = run({"pff", "extract", "out.pff", e.name});
        EXPECT_EQ(to_stdout.code, 0) << e.name << to_stdout.err;
        EXPECT_EQ(to_stdout.out, e.bytes) << e.name;
        const CliRun to_file = run({"pff", "extract", "out.pff", e.name, "copy.bin"});
        EXPECT_EQ(to_file.code, 0) << e.name << to_file.err;
        EXPECT_EQ(to_file.out, "");
        EXPECT_EQ(scratch_ReadFile(dir_ / "copy.bin"), e.bytes) << e.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, PffCliRoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "scrambled" : "plain"; });

// The seed written as 12345678 when packing matches 0x12345678 when extracting, so both spellings
// must parse to the same value. With the default seed, extract still succeeds and returns 11
// bytes, just not the original text.
TEST_F(PffCliTest, ScrambledEntriesNeedTheSeedTheyWerePackedWith) {
    ASSERT_EQ(run({"--pff-seed", "12345678", "pff", "pack", "s.pff", "--scramble", "a.txt"}).code, 0);
    const CliRun same_seed = run({"pff", "extract", "s.pff", "a.txt", "--pff-seed", "0x12345678"});
    EXPECT_EQ(same_seed.code, 0);
    EXPECT_EQ(same_seed.out, "hello world");
    const CliRun default_seed = run({"pff", "extract", "s.pff", "a.txt"});
    EXPECT_EQ(default_seed.code, 0);
    EXPECT_EQ(default_seed.out.size(), 11u);
    EXPECT_NE(default_seed.out, "hello world");
}

// --data sub changes only the data folder; out.pff and a.txt stay relative to the folder the tool
// started in.
TEST_F(PffCliTest, PathsAreTakenFromWhereTheToolStarted) {
    const CliRun packed = run({"--data", "sub", "pff", "pack", "out.pff", "a.txt"});
    ASSERT_EQ(packed.code, 0) << packed.err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out.pff"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "sub/out.pff"));
    const CliRun extracted = run({"--data", "sub", "pff", "extract", "out.pff", "a.txt"});
    EXPECT_EQ(extracted.out, "hello world") << "from the start directory's a.txt, not sub/a.txt";
}

// what names the test instance; code is the expected exit status, 1 for failures on files and 2
// for wrong usage.
struct ErrorCase {
    const char* what;
    std::vector<std::string> args;
    int code;
    std::string in_stderr;  // a text the message must name
};

class PffCliErrors : public PffCliTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PffCliErrors, FailWithTheRightCodeAndSayWhy) {
    const ErrorCase& c = GetParam();
    // good.pff is packed first so the list and extract cases have a valid archive. No case names
    // out.pff as a success, so its absence shows a failed pack leaves no partial archive.
    ASSERT_EQ(run({"pff", "pack", "good.pff", "a.txt"}).code, 0);
    const CliRun result = run(c.args);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.in_stderr), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.pff")) << "no archive from a failed pack";
}

// sub/a.txt clashes with a.txt by base name, and the message names the second of the two.
// --scramble is accepted only with pack.
INSTANTIATE_TEST_SUITE_P(
    Cli, PffCliErrors,
    ::testing::Values(
        ErrorCase{"name_longer_than_19", {"pff", "pack", "out.pff", "a.txt", "abcdefghijklmno.long"}, 1,
                  "abcdefghijklmno.long"},
        ErrorCase{"missing_file", {"pff", "pack", "out.pff", "missing.txt"}, 1, "missing.txt"},
        ErrorCase{"directory_as_file", {"pff", "pack", "out.pff", "sub"}, 1, "sub"},
        ErrorCase{"same_base_name_twice", {"pff", "pack", "out.pff", "a.txt", "sub/a.txt"}, 1, "sub/a.txt"},
        ErrorCase{"list_damaged_archive", {"pff", "list", "not-an-archive.pff"}, 1, "not-an-archive.pff"},
        ErrorCase{"list_missing_archive", {"pff", "list", "nothing.pff"}, 1, "nothing.pff"},
        ErrorCase{"extract_from_damaged_archive", {"pff", "extract", "not-an-archive.pff", "a.txt"}, 1,
                  "not-an-archive.pff"},
        ErrorCase{"extract_missing_entry", {"pff", "extract", "good.pff", "b.txt"}, 1, "b.txt"},
        ErrorCase{"extract_name_with_directory", {"pff", "extract", "good.pff", "sub/a.txt"}, 1, "sub/a.txt"},
        ErrorCase{"no_action", {"pff"}, 2, "pack, list or extract"},
        ErrorCase{"unknown_action", {"pff", "unpack", "good.pff"}, 2, "unpack"},
        ErrorCase{"pack_without_files", {"pff", "pack", "out.pff"}, 2, "FILE"},
        ErrorCase{"list_without_archive", {"pff", "list"}, 2, "ARCHIVE"},
        ErrorCase{"list_two_archives", {"pff", "list", "good.pff", "good.pff"}, 2, "ARCHIVE"},
        ErrorCase{"extract_without_name", {"pff", "extract", "good.pff"}, 2, "NAME"},
        ErrorCase{"extract_too_many", {"pff", "extract", "good.pff", "a.txt", "x", "y"}, 2, "NAME"},
        ErrorCase{"scramble_outside_pack", {"pff", "list", "good.pff", "--scramble"}, 2, "--scramble"},
        ErrorCase{"unknown_option", {"pff", "pack", "out.pff", "a.txt", "--bogus"}, 2, "--bogus"}),
    [](const auto& info) { return std::string(info.param.what); });

// Both pff --help and the tool's own --help must include the pack synopsis.
TEST_F(PffCliTest, HelpDescribesTheCommand) {
    const CliRun help = run({"pff", "--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* text : {"pff pack OUT.pff [--scramble] FILE...", "pff list ARCHIVE",
                             "pff extract ARCHIVE NAME [OUT]", "Exit status"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    const CliRun tool_help = run({"--help"});
    EXPECT_NE(tool_help.out.find("pff pack OUT.pff"), std::string::npos);
}

}  // namespace
