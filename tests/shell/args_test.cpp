/*
 * Checks how shell_ParseArgs turns a command line into the 16 and SHOWALL switches, the --data,
 * --screenshot and --help options, and at most one mission, with relative paths made absolute
 * against the start folder. Table cases cover switch words matched anywhere in an argument and in
 * any letter case, and arguments holding switch words that are taken as paths. The fault table
 * checks the exact error text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/args.h"
#include "support/scratch.h"

namespace {

// Expected result of one command line; name is only the test label printed by PrintTo.
struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    bool sixteen_bit;
    bool show_all;
    std::string mission;  // "" none; relative names are expected under the start folder
};
void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.name; }

class ShellArgsTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ShellArgsTest, FindsSwitchesOutsideFilePaths) {
    const ArgsCase& c = GetParam();
    // notes-16 and maps/SHOWALL are made to exist so those arguments count as paths and not
    // switches.
    ScratchDir start;
    // Existing names that hold switch words are file paths, not switches.
    scratch_WriteFile(start / "notes-16", "x");
    std::filesystem::create_directories(start.path() + "/maps/SHOWALL");
    ShellArgs out;
    std::string error;
    ASSERT_TRUE(shell_ParseArgs(c.args, start.path(), out, error)) << error;
    EXPECT_EQ(out.sixteen_bit, c.sixteen_bit);
    EXPECT_EQ(out.show_all, c.show_all);
    // An empty mission stays empty and an absolute one stays as written. A relative one is
    // expected joined under the start folder, so "m1.mis" becomes the start folder plus /m1.mis.
    const std::string expected = c.mission.empty() || c.mission[0] == '/' ? c.mission : start / c.mission;
    EXPECT_EQ(out.mission, expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ShellArgsTest,
    ::testing::Values(
        ArgsCase{"nothing", {}, false, false, ""},
        ArgsCase{"show_all_lower_case", {"/showall"}, false, true, ""},
        ArgsCase{"show_all_inside_a_longer_word", {"abc/SHOWALLxyz"}, false, true, ""},
        ArgsCase{"both_in_one_argument", {"/ShowAll/16"}, true, true, ""},
        ArgsCase{"both_in_either_order", {"/16", "/SHOWALL"}, true, true, ""},
        ArgsCase{"both_reversed", {"/SHOWALL", "/16"}, true, true, ""},
        ArgsCase{"mission_and_switch", {"m1.mis", "/16"}, true, false, "m1.mis"},
        ArgsCase{"mission_path_with_switch_words", {"/data/16/SHOWALL/m1.MIS"}, false, false,
                 "/data/16/SHOWALL/m1.MIS"},
        ArgsCase{"existing_file_with_switch_word", {"notes-16"}, false, false, "notes-16"},
        ArgsCase{"existing_folder_path_with_switch_words", {"maps/SHOWALL"}, false, false, "maps/SHOWALL"},
        ArgsCase{"data_folder_value_is_a_path", {"--data", "/x/16", "/16"}, true, false, ""},
        ArgsCase{"screenshot_value_is_a_path", {"--screenshot", "shot/SHOWALL.png"}, false, false, ""},
        ArgsCase{"plain_name_is_the_mission", {"newmission"}, false, false, "newmission"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellArgs, OptionValuesAreMadeAbsoluteAgainstTheStartFolder) {
    ShellArgs out;
    std::string error;
    ASSERT_TRUE(shell_ParseArgs({"--data", "game", "--screenshot", "../out/shot.png", "sub/m.mis"}, "/home/u/work",
                                out, error));
    EXPECT_EQ(out.data_dir, "/home/u/work/game");
    // ".." is resolved: ../out/shot.png from /home/u/work becomes /home/u/out/shot.png.
    EXPECT_EQ(out.screenshot, "/home/u/out/shot.png");
    EXPECT_EQ(out.mission, "/home/u/work/sub/m.mis");
    EXPECT_FALSE(out.help);
}

struct BadArgsCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;
};
void PrintTo(const BadArgsCase& c, std::ostream* os) { *os << c.name; }

class ShellBadArgsTest : public ::testing::TestWithParam<BadArgsCase> {};

TEST_P(ShellBadArgsTest, RefusesWithAMessage) {
    ShellArgs out;
    std::string error;
    EXPECT_FALSE(shell_ParseArgs(GetParam().args, "/start", out, error));
    EXPECT_EQ(error, GetParam().error);
}

// In the two-missions case the message gives the first mission already made absolute and the
// second as it was typed.
INSTANTIATE_TEST_SUITE_P(
    Faults, ShellBadArgsTest,
    ::testing::Values(BadArgsCase{"data_without_value", {"--data"}, "--data needs a value"},
                      BadArgsCase{"screenshot_without_value", {"m.mis", "--screenshot"}, "--screenshot needs a value"},
                      BadArgsCase{"unknown_option", {"--fullscreen"}, "unknown option --fullscreen"},
                      BadArgsCase{"two_missions",
                                  {"a.mis", "b.mis"},
                                  "more than one mission given: /start/a.mis and b.mis"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that the help flag is set and that the usage text names the screenshot option.
TEST(ShellArgs, HelpIsAsked) {
    ShellArgs out;
    std::string error;
    ASSERT_TRUE(shell_ParseArgs({"--help"}, "/", out, error));
    EXPECT_TRUE(out.help);
    EXPECT_NE(std::string(shell_Usage()).find("--screenshot OUT.png"), std::string::npos);
}

}  // namespace
