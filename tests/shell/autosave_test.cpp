/*
 * Tests the shell's autosave. On its timer, each page that has items is written to a backup file
 * in a state folder, taken from XDG_STATE_HOME when that is absolute and from HOME/.local/state
 * otherwise, with missed added. The backup must load back with the same positions and replace the
 * old one without leftovers. A failure shows one "Problem" box until a later write succeeds.
 * ShellTest supplies startUp, addItem, path and a platform that records the boxes shown; ScopedEnv
 * changes the environment for one test only.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "mission/metafile.h"
#include "shell/autosave.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "support/scratch.h"

namespace shell_test {
namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is saved before anything changes; a null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back the saved value, or unsets the variable if it had none before.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Copies are deleted so the restore runs exactly once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, not copied, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

using ShellAutosaveTest = ShellTest;

struct BackupCase {
    const char* name;
    int items1;
    int items2;
};
void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.name; }

class ShellAutosavePagesTest : public ShellTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(ShellAutosavePagesTest, TimerWritesOnlyPagesWithItems) {
    const BackupCase& c = GetParam();
    startUp();
    for (int i = 0; i < c.items1; ++i) addItem(0, 256 * i, 512);
    for (int i = 0; i < c.items2; ++i) addItem(1, -256 * i, 0);
    // Page 1 gets a terrain; in the cases with no items on page 1 it must still get no file.
    std::strcpy(doc_Page(1).info.terrain, "hills");  // a terrain alone is no reason for a backup

    // The backup goes through the timer path rather than a direct autosave_Run call.
    platform.fireTimer(g_shell.main_window, kAutosaveTimer);

    const std::string folder = path("state/missed");
    const int counts[2] = {c.items1, c.items2};
    for (int page = 0; page < 2; ++page) {
        const std::string file = autosave_Path(folder, page);
        EXPECT_EQ(std::filesystem::exists(file), counts[page] > 0) << file;
        if (counts[page] == 0) continue;
        // The backup reads back as the page it was written from.
        MissionDoc& copy = g_docs.copy_buffer;
        // The backup is loaded into the copy buffer so it can be compared with the page.
        ASSERT_EQ(metafile_Load(copy, file.c_str()), 1) << file;
        ASSERT_EQ(copy.num_items, counts[page]);
        const MissionDoc& original = doc_Page(page);
        for (int i = 0; i < counts[page]; ++i) {
            EXPECT_EQ(copy.items[i].position[0], original.items[i].position[0]);
            EXPECT_EQ(copy.items[i].position[1], original.items[i].position[1]);
        }
    }
    // A successful run shows no message box.
    EXPECT_TRUE(platform.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, ShellAutosavePagesTest,
                         ::testing::Values(BackupCase{"neither", 0, 0}, BackupCase{"page1", 2, 0},
                                           BackupCase{"page2", 0, 3}, BackupCase{"both", 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellAutosaveTest, BackupReplacesTheOneBeforeAndLeavesNoTemporaryFile) {
    startUp();
    const std::string folder = path("state/missed");
    std::filesystem::create_directories(folder);
    // Page 0's backup is named MEDP1BCK.MIS.
    scratch_WriteFile(folder + "/MEDP1BCK.MIS", "an old backup");
    addItem(0, 1024, 2048);
    EXPECT_TRUE(autosave_Run());
    EXPECT_NE(scratch_ReadFile(folder + "/MEDP1BCK.MIS"), "an old backup");
    ASSERT_EQ(metafile_Load(g_docs.copy_buffer, (folder + "/MEDP1BCK.MIS").c_str()), 1);
    EXPECT_EQ(g_docs.copy_buffer.items[0].position[1], 2048);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Only the backup is left in the folder, so no temporary file remains.
    EXPECT_EQ(names, (std::vector<std::string>{"MEDP1BCK.MIS"}));
}

// A case for the state folder; a leading '/' in xdg_state_home means a folder under the scratch
// folder.
struct FolderCase {
    const char* name;
    const char* xdg_state_home;  // null: unset; relative values are ignored
    const char* home;            // under the scratch folder; null: unset
    const char* expected;        // under the scratch folder; "" none
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class ShellAutosaveFolderTest : public ShellTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ShellAutosaveFolderTest, StateFolderFromTheEnvironment) {
    const FolderCase& c = GetParam();
    // "/xdg" maps to path("xdg"); a relative value is passed through unchanged, which the code
    // should ignore.
    const std::string xdg = c.xdg_state_home && c.xdg_state_home[0] == '/' ? path(c.xdg_state_home + 1)
                                                                            : (c.xdg_state_home ? c.xdg_state_home : "");
    ScopedEnv state("XDG_STATE_HOME", c.xdg_state_home ? xdg.c_str() : nullptr);
    const std::string home = c.home ? path(c.home) : "";
    ScopedEnv home_env("HOME", c.home ? home.c_str() : nullptr);
    EXPECT_EQ(autosave_Folder(), c.expected[0] ? path(c.expected) : "");
}

INSTANTIATE_TEST_SUITE_P(
    Environment, ShellAutosaveFolderTest,
    ::testing::Values(FolderCase{"xdg_state_home", "/xdg", "home", "xdg/missed"},
                      FolderCase{"home_when_unset", nullptr, "home", "home/.local/state/missed"},
                      FolderCase{"relative_xdg_is_ignored", "relative/state", "home", "home/.local/state/missed"},
                      FolderCase{"none", nullptr, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellAutosaveTest, FailureIsReportedOnceUntilABackupSucceedsAgain) {
    startUp();
    addItem(0);
    // A file where the state folder should be: the folder cannot be made.
    scratch_WriteFile(path("state"), "in the way");
    const std::string expected = "Could not write " + path("state/missed/MEDP1BCK.MIS") + ".";

    EXPECT_FALSE(autosave_Run());
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, expected);
    EXPECT_EQ(platform.shown[0].caption, "Problem");
    // A second failure in a row adds no box.
    EXPECT_FALSE(autosave_Run());
    EXPECT_EQ(platform.shown.size(), 1u);

    std::filesystem::remove(path("state"));
    // Success resets the report, so the failure after it shows a second box.
    EXPECT_TRUE(autosave_Run());
    EXPECT_EQ(platform.shown.size(), 1u);

    std::filesystem::remove_all(path("state"));
    scratch_WriteFile(path("state"), "in the way again");
    EXPECT_FALSE(autosave_Run());
    EXPECT_EQ(platform.shown.size(), 2u);
}

TEST_F(ShellAutosaveTest, NoStateFolderAtAllIsAFailure) {
    startUp();
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    addItem(1);
    EXPECT_FALSE(autosave_Run());
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Could not write MEDP2BCK.MIS.");
}

}  // namespace
}  // namespace shell_test
