/*
 * Exercises the shell's Open, Save As and Export file commands against a headless platform whose
 * file dialogs answer from a queue. Missions are written with metafile_Save into the scratch
 * folder and then read back through the commands or through metafile_Load. The tests check the
 * page's items and stored path, the main window title, and each dialog's filter and default
 * extension. They also check the message boxes for names too long for the game and for unwritable
 * paths. The last case has a mission named on the command line opened into page 1 at start-up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "mission/filecmd.h"
#include "mission/metafile.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "support/scratch.h"

namespace shell_test {
namespace {

// Compared by value with each recorded file dialog's filter list.
const std::vector<FileFilter> kMissionFilter = {{"Missions (*.mis)", "*.mis"}};
const std::vector<FileFilter> kExportFilter = {{"Game missions (*.bms)", "*.bms"}};
// Base of the main window title; when a page has a path, the title is this text, " - " and the
// path.
const std::string kUntitled = "Field Mission Editor 2001";

class ShellFileCommandsTest : public ShellTest {
protected:
    // A metafile with two items, written by the editor's own writer.
    std::string writeMission(const std::string& name) {
        // The shared copy buffer serves as a scratch document so that neither page is touched;
        // doc_Clear drops whatever was left in it before.
        MissionDoc& scratch = g_docs.copy_buffer;
        doc_Clear(scratch);
        for (int i = 0; i < 2; ++i) {
            // Item i gets id i + 1 and x = 512 * (i + 1), so the second item sits at x 1024, which
            // the open test checks.
            ItemRecord& item = scratch.items[scratch.num_items++];
            item.type_id = 42;
            item.id = i + 1;
            item.position[0] = 512 * (i + 1);
        }
        const std::string file = path(name);
        // metafile_Save returns 1 on success here; the file's full path is returned for the dialog
        // queue.
        EXPECT_EQ(metafile_Save(scratch, file.c_str()), 1);
        return file;
    }
    std::string title() const { return mainWindow().text; }
};

TEST_F(ShellFileCommandsTest, OpenReadsTheMissionIntoTheCurrentPageAndSetsTheTitle) {
    startUp();
    const std::string file = writeMission("sortie.mis");
    // Switching to page 2 first shows that Open fills the current page and leaves page 1 alone.
    shell_Command(kCmdPage2);
    // Drops earlier redraw marks so the invalid checks below reflect only the open.
    clearPanelMarks();
    platform.file_answers.push_back(file);
    shell_Command(kCmdFileOpen);

    ASSERT_EQ(platform.file_dialogs.size(), 1u);
    EXPECT_FALSE(platform.file_dialogs[0].save);
    EXPECT_EQ(platform.file_dialogs[0].filter, kMissionFilter);
    EXPECT_EQ(platform.file_dialogs[0].default_ext, "mis");
    EXPECT_EQ(doc_Page(1).num_items, 2);
    EXPECT_EQ(doc_Page(1).items[1].position[0], 1024);
    EXPECT_EQ(doc_Page(0).num_items, 0);
    EXPECT_EQ(doc_Page(1).full_path, file);
    EXPECT_EQ(title(), kUntitled + " - " + file);
    EXPECT_TRUE(mapInvalid());
    EXPECT_TRUE(platform.window(g_shell.item_info)->invalid);
}

TEST_F(ShellFileCommandsTest, CancelledOpenLeavesPageAndTitle) {
    startUp();
    addItem(0, 77, 0);
    doc_SetFilePath(doc_Page(0), "/missions/kept.mis");
    // The title is built from the page before the command, so the test starts with a title that
    // matches the path.
    shell_SetTitleFromCurrentPage();
    clearPanelMarks();
    // A nullopt answer makes the open dialog report a cancel.
    platform.file_answers.push_back(std::nullopt);
    shell_Command(kCmdFileOpen);
    EXPECT_EQ(platform.file_dialogs.size(), 1u);
    EXPECT_EQ(doc_Page(0).num_items, 1);
    EXPECT_EQ(doc_Page(0).full_path, "/missions/kept.mis");
    EXPECT_EQ(title(), kUntitled + " - /missions/kept.mis");
    // A cancelled open must not mark the map for redrawing.
    EXPECT_FALSE(mapInvalid());
}

TEST_F(ShellFileCommandsTest, OpeningAMissingFileGivesAnEmptyPageWithThatPath) {
    startUp();
    // The item is added first so that the empty page afterwards shows the page was replaced, not
    // just left alone.
    addItem(0);
    const std::string file = path("new.mis");
    platform.file_answers.push_back(file);
    shell_Command(kCmdFileOpen);
    EXPECT_EQ(doc_Page(0).num_items, 0);
    EXPECT_EQ(doc_Page(0).full_path, file);
    EXPECT_EQ(title(), kUntitled + " - " + file);
}

TEST_F(ShellFileCommandsTest, SaveAsAsksAgainWhileTheNameIsTooLong) {
    startUp();
    addItem(0, 300, 400);
    const std::string too_long = path(std::string(28, 'n'));  // 28 + 4 for the extension is not below 32
    // With the extension written out, the name part is still 28 + 4 = 32 characters, so this is
    // refused as well.
    const std::string still_too_long = path(std::string(28, 'n') + ".mis");
    // 27 + 4 = 31 is below 32, so this is the first name accepted.
    const std::string fine = path(std::string(27, 'n') + ".mis");
    // Each refused name shows a message and opens the dialog again, so three answers give three
    // dialogs and two messages.
    platform.file_answers = {too_long, still_too_long, fine};
    shell_Command(kCmdFileSaveAs);

    ASSERT_EQ(platform.file_dialogs.size(), 3u);
    for (const auto& dialog : platform.file_dialogs) {
        EXPECT_TRUE(dialog.save);
        EXPECT_EQ(dialog.filter, kMissionFilter);
        EXPECT_EQ(dialog.default_ext, "mis");
    }
    ASSERT_EQ(platform.shown.size(), 2u);
    for (const auto& box : platform.shown) {
        EXPECT_EQ(box.text, "That file name is too long for the game.");
        EXPECT_EQ(box.caption, "Problem");
        EXPECT_EQ(box.buttons, MbButtons::Ok);
        EXPECT_TRUE(box.owner_is_main);
    }
    // Refused names leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(too_long));
    EXPECT_FALSE(std::filesystem::exists(still_too_long));
    // Reads the saved file back into the copy buffer to confirm that the item's y of 400 was
    // written.
    ASSERT_EQ(metafile_Load(g_docs.copy_buffer, fine.c_str()), 1);
    EXPECT_EQ(g_docs.copy_buffer.items[0].position[1], 400);
    EXPECT_EQ(doc_Page(0).full_path, fine);
    EXPECT_EQ(title(), kUntitled + " - " + fine);
}

TEST_F(ShellFileCommandsTest, CancelInTheNameLoopEndsTheSave) {
    startUp();
    addItem(0);
    // A 40-character name is refused with one message, then the nullopt cancels the second dialog
    // and the call returns 0 with no path set.
    platform.file_answers = {path(std::string(40, 'x')), std::nullopt};
    EXPECT_EQ(filecmd_SaveAs(doc_Page(0)), 0);
    EXPECT_EQ(platform.file_dialogs.size(), 2u);
    EXPECT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(doc_Page(0).full_path, "");
    EXPECT_FALSE(std::filesystem::exists(path(std::string(40, 'x'))));
}

TEST_F(ShellFileCommandsTest, FailedSaveIsReportedAndKeepsPathAndTitle) {
    startUp();
    addItem(0);
    doc_SetFilePath(doc_Page(0), "/missions/before.mis");
    shell_SetTitleFromCurrentPage();
    // The folder does not exist, so the write fails, the call returns 0, and the page keeps its
    // earlier path.
    const std::string unwritable = path("no-such-folder/after.mis");
    platform.file_answers.push_back(unwritable);
    EXPECT_EQ(filecmd_SaveAs(doc_Page(0)), 0);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Could not write " + unwritable + ".");
    EXPECT_EQ(platform.shown[0].caption, "Problem");
    EXPECT_EQ(platform.shown[0].icon, MbIcon::Exclamation);
    EXPECT_EQ(doc_Page(0).full_path, "/missions/before.mis");
    // The title is rebuilt from the page so that the check shows the kept path.
    shell_SetTitleFromCurrentPage();
    EXPECT_EQ(title(), kUntitled + " - /missions/before.mis");
}

TEST_F(ShellFileCommandsTest, ExportWritesTheBinaryMissionAndKeepsPathAndTitle) {
    startUp();
    addItem(0, 256, 256);
    doc_SetFilePath(doc_Page(0), "/missions/source.mis");
    shell_SetTitleFromCurrentPage();
    const std::string out = path("game.bms");
    platform.file_answers.push_back(out);
    shell_Command(kCmdFileExport);
    ASSERT_EQ(platform.file_dialogs.size(), 1u);
    EXPECT_TRUE(platform.file_dialogs[0].save);
    EXPECT_EQ(platform.file_dialogs[0].filter, kExportFilter);
    // Export filters on .bms while still offering mis as the default extension.
    EXPECT_EQ(platform.file_dialogs[0].default_ext, "mis");
    // Only the first four bytes are checked against the header this test expects of a binary game
    // mission.
    EXPECT_EQ(scratch_ReadFile(out).substr(0, 4), std::string("BMS\x0F", 4));
    // Unlike Save As, Export leaves the page's path and title as they were.
    EXPECT_EQ(doc_Page(0).full_path, "/missions/source.mis");
    EXPECT_EQ(title(), kUntitled + " - /missions/source.mis");
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ShellFileCommandsTest, ExportChecksTheNameAndReportsAFailure) {
    startUp();
    addItem(0);
    const std::string unwritable = path("missing/game.bms");
    // The 29-character name is refused first, then the unwritable path fails; each shows one
    // message and the call returns 0.
    platform.file_answers = {path(std::string(29, 'g')), unwritable};
    EXPECT_EQ(filecmd_Export(doc_Page(0)), 0);
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[0].text, "That file name is too long for the game.");
    EXPECT_EQ(platform.shown[1].text, "Could not write " + unwritable + ".");
    EXPECT_EQ(filecmd_Export(doc_Page(0)), 0);  // the queue is empty: cancelled, nothing shown
    EXPECT_EQ(platform.shown.size(), 2u);
}

TEST_F(ShellFileCommandsTest, LongPathsAreKeptWhole) {
    startUp();
    addItem(0);
    std::string deep = folder();
    while (deep.size() < 300) deep += "/a-rather-long-folder-name";
    std::filesystem::create_directories(deep);
    const std::string file = deep + "/deep.mis";
    platform.file_answers.push_back(file);
    shell_Command(kCmdFileSaveAs);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(doc_Page(0).full_path, file);
    EXPECT_EQ(title(), kUntitled + " - " + file);
    // The fixed-size file_path in the page info keeps only the first 255 characters, while
    // full_path and the title keep the whole path.
    EXPECT_EQ(std::strlen(doc_Page(0).info.file_path), 255u);
    EXPECT_EQ(std::string(doc_Page(0).info.file_path), file.substr(0, 255));

    // Reopened from the long path, the page and the title carry it whole again.
    platform.file_answers.push_back(file);
    // Opening the long path again must still give the whole path, not the 255-character copy.
    shell_Command(kCmdFileOpen);
    EXPECT_EQ(doc_Page(0).num_items, 1);
    EXPECT_EQ(doc_Page(0).full_path, file);
    EXPECT_EQ(title(), kUntitled + " - " + file);
}

TEST_F(ShellFileCommandsTest, MissionOnTheCommandLineIsOpenedOnPage1) {
    // The file is written before startUp, which opens args.mission into page 1 (index 0).
    const std::string file = writeMission("start.mis");
    ShellArgs args;
    args.mission = file;
    startUp(args);
    EXPECT_EQ(doc_Page(0).num_items, 2);
    EXPECT_EQ(doc_Page(0).full_path, file);
    EXPECT_EQ(title(), kUntitled + " - " + file);
}

}  // namespace
}  // namespace shell_test
