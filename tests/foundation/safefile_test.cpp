/*
 * Tests the safe save helpers. safefile_Open begins a save to a target path, safefile_Write adds
 * bytes, and safefile_Commit reports whether the target now holds them. Parameterised cases inject
 * faults: a missing folder, a target that is a folder, a file size limit, and a SafeFile dropped
 * without a commit. Each case checks that the target ends up with either the full new bytes, the
 * old contents or nothing, and that no temporary is left in the folder. Further tests check the
 * permission bits of replaced and new files and the refusal of empty or folder paths.
 */
#include "foundation/safefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/save_faults.h"
#include "support/scratch.h"

namespace {

enum class Fault { None, MissingFolder, TargetIsFolder, DiskFull, NoCommit };

struct SafeSaveCase {
    const char* label;
    bool old_file;       // a file with "old contents" is at the target first
    size_t payload;      // bytes written
    Fault fault;
    bool committed;      // expected result of the whole save
};

class SafeSave : public ::testing::TestWithParam<SafeSaveCase> {};

std::string payloadOf(size_t size) {
    std::string bytes(size, '\0');
    // 'a' + (i*7 % 26) cycles through all 26 letters every 26 bytes; for example, i=4 gives 28 %
    // 26 = 2, which is 'c'. A lost or shifted chunk therefore changes the content.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
    return bytes;
}

TEST_P(SafeSave, ReplacesTheTargetOnlyWithACompleteWrite) {
    const SafeSaveCase& c = GetParam();
    ScratchDir dir;
    std::string target = dir / (c.fault == Fault::MissingFolder ? "absent/out.txt" : "out.txt");
    if (c.old_file) scratch_WriteFile(target, "old contents");
    if (c.fault == Fault::TargetIsFolder) {
        std::filesystem::create_directory(target);
        scratch_WriteFile(target + "/inside", "x");
    }
    std::string bytes = payloadOf(c.payload);

    bool ok;
    {
        SafeFile file;
        ok = safefile_Open(file, target.c_str());
        if (ok) {
            if (c.fault == Fault::DiskFull) {
                // The 4096 limit is held while writing and committing a 300000-byte payload, so
                // Commit must report failure; Write's own result is not checked.
                FileSizeLimit limit(4096);
                safefile_Write(file, bytes);
                ok = safefile_Commit(file);
            } else {
                // In small pieces, as a text writer would.
                for (size_t at = 0; at < bytes.size(); at += 1000)
                    ok = safefile_Write(file, std::string_view(bytes).substr(at, 1000)) && ok;
                // In the loop above, Write comes before "&& ok" so each chunk is still written
                // after a failure. An empty payload writes nothing and only commits.
                if (c.fault != Fault::NoCommit) ok = safefile_Commit(file) && ok;
                else ok = false;
            }
        }
    }

    EXPECT_EQ(ok, c.committed);
    if (c.committed) {
        EXPECT_EQ(scratch_ReadFile(target), bytes);
    } else if (c.old_file) {
        EXPECT_EQ(scratch_ReadFile(target), "old contents");
    } else if (c.fault == Fault::TargetIsFolder) {
        EXPECT_TRUE(std::filesystem::is_directory(target));
    } else {
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    // No temporary is left behind, whatever happened.
    std::vector<std::string> expected;
    // Only the target name may remain. A missing folder leaves the scratch folder empty, and a
    // failed save with no old file must create nothing.
    if (c.fault != Fault::MissingFolder && (c.committed || c.old_file || c.fault == Fault::TargetIsFolder))
        expected.push_back("out.txt");
    EXPECT_EQ(folderEntries(dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeSave,
    ::testing::Values(SafeSaveCase{"new_file", false, 300, Fault::None, true},
                      SafeSaveCase{"replaces_old_file", true, 300, Fault::None, true},
                      SafeSaveCase{"empty_file", true, 0, Fault::None, true},
                      SafeSaveCase{"larger_than_the_buffer", true, 300000, Fault::None, true},
                      SafeSaveCase{"missing_folder", false, 300, Fault::MissingFolder, false},
                      SafeSaveCase{"target_is_a_folder", false, 300, Fault::TargetIsFolder, false},
                      SafeSaveCase{"disk_full_keeps_old_file", true, 300000, Fault::DiskFull, false},
                      SafeSaveCase{"disk_full_creates_nothing", false, 300000, Fault::DiskFull, false},
                      SafeSaveCase{"abandoned_keeps_old_file", true, 300, Fault::NoCommit, false},
                      SafeSaveCase{"abandoned_creates_nothing", false, 300, Fault::NoCommit, false}),
    [](const ::testing::TestParamInfo<SafeSaveCase>& info) { return std::string(info.param.label); });

TEST(SafeSave, KeepsThePermissionsOfTheFileItReplaces) {
    ScratchDir dir;
    std::string target = dir / "keep.mis";
    scratch_WriteFile(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);

    ASSERT_TRUE(safefile_WriteWhole(target.c_str(), "new"));

    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // Replacing a file that has mode 0640 must keep 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(scratch_ReadFile(target), "new");
}

TEST(SafeSave, ANewFileGetsTheUsualPermissionsNotThoseOfATemporary) {
    ScratchDir dir;
    std::string target = dir / "fresh.mis";
    mode_t mask = umask(022);

    bool ok = safefile_WriteWhole(target.c_str(), "new");
    // The mask is restored before any assertion, so a failure cannot leave the process umask
    // changed.
    umask(mask);

    ASSERT_TRUE(ok);
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // 0666 under umask 022 gives 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(SafeSave, RefusesAnEmptyOrFolderPath) {
    ScratchDir dir;
    for (std::string path : {std::string(), dir.path() + "/"}) {
        SafeFile file;
        // After a refused Open, Write and Commit must also return false, and nothing may appear in
        // the folder.
        EXPECT_FALSE(safefile_Open(file, path.c_str())) << "'" << path << "'";
        EXPECT_FALSE(safefile_Write(file, "x"));
        EXPECT_FALSE(safefile_Commit(file));
    }
    EXPECT_TRUE(folderEntries(dir.path()).empty());
}

}  // namespace
