#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/cli_run.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Runs the pack generator on the repository's sources into out.
// Without terrains the run is quick; the full run takes a few seconds.
enum class Run { Full, WithoutTerrains };
int runDatagen(const std::string& out, Run run, const std::string& source = std::string(MISSED_SOURCE_DIR) + "/data",
               std::string* err = nullptr) {
    ScratchDir logs;
    std::string command = quoted(MISSED_DATAGEN_PATH) + " --source " + quoted(source) + " --tables " +
                          quoted(MISSED_TABLE_DIR) + " --out " + quoted(out) + " --cjpeg " + quoted(MISSED_CJPEG) +
                          (run == Run::WithoutTerrains ? " --without-terrains" : "") + " 2>" + quoted(logs / "err");
    int status = std::system(command.c_str());
    if (err) *err = scratch_ReadFile(logs / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> folderFiles(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = scratch_ReadFile(entry.path().string());
    return files;
}

// The generator's output depends on its inputs only: a second run gives the
// pack the build made, byte for byte.
TEST(Datagen, ASecondRunGivesTheSameBytes) {
    ScratchDir out;
    ASSERT_EQ(runDatagen(out.path(), Run::Full), 0);
    std::map<std::string, std::string> built = folderFiles(MISSED_DATA_DIR);
    std::map<std::string, std::string> again = folderFiles(out.path());
    ASSERT_GT(again.size(), 5u);
    // The editor, started on the pack, may have added files of its own there
    // ("modelbin.txt"); every file of the run must be the built one.
    for (const auto& [name, bytes] : again) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(built.count(name));
        EXPECT_TRUE(built[name] == bytes) << "differs";
    }
}

TEST(Datagen, RefusesAFolderThatIsNotAPackAndLeavesItAlone) {
    ScratchDir out;
    fs::create_directories(out / "notes");
    scratch_WriteFile(out / "notes/mine.txt", "mine");
    std::string err;
    EXPECT_EQ(runDatagen(out.path(), Run::WithoutTerrains, std::string(MISSED_SOURCE_DIR) + "/data", &err), 1);
    EXPECT_NE(err.find("is not a data pack folder"), std::string::npos) << err;
    EXPECT_EQ(scratch_ReadFile(out / "notes/mine.txt"), "mine");
    EXPECT_FALSE(fs::exists(out / "kzqt.pff"));
}

TEST(Datagen, AFreshFolderWithEmptySubfoldersIsTaken) {
    ScratchDir out;
    fs::create_directories(out / "missions");
    fs::create_directories(out / "plain");
    ASSERT_EQ(runDatagen(out.path(), Run::WithoutTerrains), 0);
    EXPECT_TRUE(fs::exists(out / "kzqt.pff"));
}

TEST(Datagen, EmptiesItsOwnFolderBeforeWriting) {
    ScratchDir out;
    ASSERT_EQ(runDatagen(out.path(), Run::WithoutTerrains), 0);
    scratch_WriteFile(out / "stale.def", "left from an earlier run");
    ASSERT_EQ(runDatagen(out.path(), Run::WithoutTerrains), 0);
    EXPECT_FALSE(fs::exists(out / "stale.def"));
    EXPECT_TRUE(fs::exists(out / "kzqt.pff"));
    EXPECT_FALSE(fs::exists(out / "terrains.pff"));
}

TEST(Datagen, AMissingSourceFailsTheRun) {
    ScratchDir out, source;
    std::string err;
    EXPECT_EQ(runDatagen(out.path(), Run::WithoutTerrains, source.path(), &err), 1);
    EXPECT_NE(err.find("missed-datagen: cannot read " + source.path() + "/items.def"), std::string::npos) << err;
}

}  // namespace
