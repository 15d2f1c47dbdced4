#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

// The editor's shell started headless on the sample pack with both strict
// modes on: every text it looks up must be in the pack and take the values it
// is given. The shell fixture runs in a scratch folder; the pack's files are
// linked into it.
class ShellWalk : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const auto& entry : fs::directory_iterator(MISSED_DATA_DIR))
            fs::create_symlink(entry.path(), fs::path(folder()) / entry.path().filename());
        TextTool_ClearMisses();
        TextTool_SetStrict(true);
    }
    void TearDown() override {
        EXPECT_TRUE(TextTool_Misses().empty()) << "first fallback: " << TextTool_Misses().front();
        TextTool_SetStrict(false);
        TextTool_ClearMisses();
        ShellTest::TearDown();
    }

    void startOnPack() {
        ShellArgs args;
        args.mission = path("missions/kestrel.mis");
        ASSERT_TRUE(shell_StartUp(args).running);
    }

    void expectShownClean() {
        for (const HeadlessPlatform::ShownBox& box : platform.shown) {
            EXPECT_EQ(box.text.find(kBadTextToolString), std::string::npos) << box.text;
            EXPECT_EQ(box.caption.find(kBadTextToolString), std::string::npos) << box.caption;
            EXPECT_EQ(box.text.find(kFmtMarker), std::string::npos) << box.text;
        }
    }
};

TEST_F(ShellWalk, StartUpOnThePackOpensKestrelWithEveryTextInPlace) {
    startOnPack();
    EXPECT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    EXPECT_EQ(mainWindow().text, fmt_Format(TextTool_Get("Dialog Message", "DUDAZ_TITLE_PLUS_FNAME"),
                                            {TextTool_Get("Dialog Message", "CONSUMER"), "2001",
                                             path("missions/kestrel.mis").c_str()}));
    for (const auto& [id, control] : mainWindow().controls)
        EXPECT_EQ(control.text.find(kBadTextToolString), std::string::npos) << "tool control " << id;
}

TEST_F(ShellWalk, EveryCommandOfTheMainWindowRuns) {
    startOnPack();
    // Save As into a folder that does not exist: the failure is reported. Export next to it.
    platform.file_answers = {path("no/such/folder/kestrel.mis")};
    shell_Command(kCmdFileSaveAs);
    platform.file_answers = {path("kestrel.bms")};
    shell_Command(kCmdFileExport);
    // A name too long for the game is refused, then the dialog comes back (cancelled here).
    platform.file_answers = {path("a_mission_name_that_is_far_too_long_for_the_game.mis"), std::nullopt};
    shell_Command(kCmdFileSaveAs);
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[1].text, TextTool_Get("Dialog Message", "ERROR_NAMETOOLONG"));
    const std::vector<int> commands = {
        kCmdColourMap,        kCmdDepthMap,          kCmdFirstOrderMap,  kCmdNoPicture,       kCmdColourMap,
        kCmdSnap,             kCmdGridVisible,       kCmdGridLarger,     kCmdGridSmaller,     kCmdShowVehicles,
        kCmdShowPeople,       kCmdShowObjects,       kCmdShowDecorations, kCmdShowBuildings,  kCmdShowMarkers,
        kCmdShowTeamBlue,     kCmdShowTeamRed,       kCmdShowTeamGreen,  kCmdShowTeamYellow,  kCmdShowTeamViolet,
        kCmdShowFovCones,     kCmdShowAreaTriggers,  kCmdShowWater,      kCmdCharacterOverlay, kCmdAbsoluteHeights,
        kCmdViewByType,       kCmdViewBySide,        kCmdViewByLayer,    kCmdInsertMode,      kCmdInsertMode,
        kCmdIdleOn,           kCmdIdleOff,           kCmdUnhideAll,      kCmdSelectType,      kCmdCopy,
        kCmdHideSelected,     kCmdHideUnselected,    kCmdUnhideAll,      kCmdUnselectAll,     kCmdPage2,
        kCmdPage1,            kCmdCharacterMapMode,  kCmdCharacterMapMode, kCmdSaveCharacterMap, kCmdMemoryStack,
        kCmdWrapObjects,      kCmdFilePrint,
    };
    for (int command : commands) shell_Command(command);
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.front().text,
              fmt_Format(TextTool_Get("Dialog Message", "CANT_WRITE_FILE"), {path("no/such/folder/kestrel.mis").c_str()}));
    expectShownClean();
    // Closing with missions on both pages: page 1's question answered No,
    // page 2's Cancel.
    addItem(1);
    platform.shown.clear();
    platform.answers = {MbResult::No, MbResult::Cancel};
    EXPECT_FALSE(shell_ConfirmExit());
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[0].text, TextTool_Get("Dialog Message", "SAVE_PAGE_1?"));
    EXPECT_EQ(platform.shown[1].text, TextTool_Get("Dialog Message", "SAVE_PAGE_2?"));
    for (const HeadlessPlatform::ShownBox& box : platform.shown)
        EXPECT_EQ(box.caption, TextTool_Get("Dialog Message", "EXIT"));
    expectShownClean();
}

}  // namespace
