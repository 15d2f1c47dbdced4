/*
 * Tests how the shell stores and prompts for a page's painted character map, and how character-map
 * mode opens and closes its strip window. A page's map is saved to a file named by that page's own
 * terrain definition, not by the terrain loaded last. A save clears the page's changed mark, and a
 * failed write reports a message and keeps it. Closing the editor, opening another mission or
 * choosing another terrain asks about a changed map first, and Cancel stops the action. Each test
 * calls startUp before the fixture helpers, which then put a painted map in memory and decode the
 * written file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/image.h"
#include "gamedata/terrain_def.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/charmap.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

// Adds two helpers to the shell fixture: one that sets up a page with a changed character map, and
// one that decodes the saved file so it can be compared with the map in memory.
class ShellCharacterMapTest : public ShellTest {
protected:
    // Page `page` on terrain "hills", whose definition names the character
    // map "hillsc.pcx", with a character map in memory marked changed.
    void paintedPage(int page) {
        // The detail_map line gives "hillsc" with no extension, yet the tests expect the file
        // "hillsc.pcx", so the extension is added when the name is built.
        writeFile("hills.trn", "detail_map hillsc\r\n");
        std::strcpy(doc_Page(page).info.terrain, "hills");
        PageTerrain& terrain = g_page_terrain[static_cast<size_t>(page)];
        // Sizes the vector to kTerrainSamples before the loop writes each index.
        terrain.char_map.assign(kTerrainSamples, 0);
        // Fills the map with a slowly rising pattern, so a row or column mix-up shows in the
        // comparison. For example, i = 146 gives 1022 >> 10 = 0 and i = 147 gives 1029 >> 10 = 1.
        // Values above 255 wrap in the uint8_t cast.
        for (size_t i = 0; i < kTerrainSamples; ++i) terrain.char_map[i] = static_cast<uint8_t>((i * 7) >> 10);
        // Gives an identity palette: entry i holds the value i.
        for (size_t i = 0; i < terrain.char_palette.size(); ++i) terrain.char_palette[i] = static_cast<uint8_t>(i);
        // The changed mark is what makes saving do work and what makes exit and replace ask a
        // question.
        terrain.char_map_modified = 1;
    }
    // The character map written to the file, read back.
    std::vector<uint8_t> readBack(const std::string& name) {
        ImageDesc image{};
        std::vector<uint8_t> pixels;
        // Returns an empty vector on a failed read or on a size other than kTerrainSide by
        // kTerrainSide, and an empty vector never equals a painted map.
        if (pcx_Read8(image, name.c_str()) == kImageOk && image.width == kTerrainSide &&
            image.height == kTerrainSide)
            pixels.assign(image.pixels, image.pixels + kTerrainSamples);
        // Releases the image on both paths; it was zero-initialised, so a failed read still
        // releases a known state.
        image_Release(image);
        return pixels;
    }
};

TEST_F(ShellCharacterMapTest, NameComesFromThePagesOwnTerrain) {
    startUp();
    paintedPage(1);
    // The terrain loaded last belongs to another page.
    std::strcpy(g_terrain.detail_map, "valec.pcx");
    EXPECT_EQ(shell_CharacterMapFile(1), "hillsc.pcx");
    // Page 0 was given no terrain, so it has no character-map file name.
    EXPECT_EQ(shell_CharacterMapFile(0), "");
}

TEST_F(ShellCharacterMapTest, SaveCommandWritesTheCurrentPagesMapAndClearsTheMark) {
    startUp();
    paintedPage(1);
    std::strcpy(g_terrain.detail_map, "valec.pcx");
    // Saving acts on the current page, so page 2 (index 1) is made current first.
    shell_Command(kCmdPage2);
    shell_Command(kCmdSaveCharacterMap);
    EXPECT_EQ(readBack("hillsc.pcx"), g_page_terrain[1].char_map);
    // The globally loaded terrain's name must not be used for the file.
    EXPECT_FALSE(std::filesystem::exists(path("valec.pcx")));
    EXPECT_EQ(g_page_terrain[1].char_map_modified, 0u);
    // A successful save shows no message box.
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ShellCharacterMapTest, PageWithoutACharacterMapHasNothingToSave) {
    startUp();
    // After startUp alone, no page holds a character map, so the save returns false without a
    // message.
    EXPECT_FALSE(shell_SaveCharacterMap());
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ShellCharacterMapTest, FailedWriteIsReportedAndKeepsTheMark) {
    startUp();
    paintedPage(0);
    // A directory in the file's place makes the write fail.
    std::filesystem::create_directory(path("hillsc.pcx"));  // a folder where the file should go
    EXPECT_FALSE(shell_SaveCharacterMap());
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Could not write hillsc.pcx.");
    EXPECT_EQ(platform.shown[0].caption, "Problem");
    // The mark stays set, so the changed map is still asked about later.
    EXPECT_EQ(g_page_terrain[0].char_map_modified, 1u);
}

struct CharmapExitCase {
    const char* name;
    std::vector<MbResult> answers;  // page 1's question, then the character map's
    bool closes;
    bool written;
};
// Lets gtest print the case name instead of raw bytes when a case fails.
void PrintTo(const CharmapExitCase& c, std::ostream* os) { *os << c.name; }

class ShellCharacterMapExitTest : public ShellCharacterMapTest,
                                  public ::testing::WithParamInterface<CharmapExitCase> {};

TEST_P(ShellCharacterMapExitTest, AskedAfterThePages) {
    const CharmapExitCase& c = GetParam();
    startUp();
    paintedPage(0);
    // The headless platform answers message boxes in queue order: first No to page 1's
    // unsaved-work question, then the case's answer to the character-map question.
    for (MbResult answer : c.answers) platform.answers.push_back(answer);
    const WindowId main = g_shell.main_window;
    ui_CloseWindow(main);
    // The map question comes only after the page question, and both appear in every case, even the
    // one that cancels.
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[0].text, "Page 1 holds unsaved work. Save it?");
    EXPECT_EQ(platform.shown[1].text, "The character map has changed. Save it?");
    EXPECT_EQ(platform.shown[1].caption, "Leaving the Editor");
    EXPECT_EQ(platform.shown[1].buttons, MbButtons::YesNoCancel);
    // The main window is gone only when the answers let the editor close.
    EXPECT_EQ(platform.window(main) == nullptr, c.closes);
    EXPECT_EQ(std::filesystem::exists(path("hillsc.pcx")), c.written);
}

// The lambda names each instance after its case, for example
// Answers/ShellCharacterMapExitTest.AskedAfterThePages/cancel_stays.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShellCharacterMapExitTest,
    ::testing::Values(CharmapExitCase{"no_closes_without_saving", {MbResult::No, MbResult::No}, true, false},
                      CharmapExitCase{"yes_saves_then_closes", {MbResult::No, MbResult::Yes}, true, true},
                      CharmapExitCase{"cancel_stays", {MbResult::No, MbResult::Cancel}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellCharacterMapTest, OnlyTheCurrentPagesMapIsAskedAbout) {
    startUp();
    paintedPage(1);
    platform.answers.push_back(MbResult::No);  // page 2 holds a terrain
    const WindowId main = g_shell.main_window;
    ui_CloseWindow(main);
    // Page 2's map is marked changed, but page 1 is current, so only the page question is asked
    // and the window closes.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Page 2 holds unsaved work. Save it?");
    EXPECT_EQ(platform.window(main), nullptr);
}

// ---- Character-map mode (command 234) ----------------------------------------------------------------

TEST_F(ShellCharacterMapTest, ModeOnOpensTheStripWindowEndsInsertModeAndShowsTheCharacters) {
    startUp();
    // Insert mode is turned on first, so the test can show that entering character-map mode turns
    // it off.
    shell_Command(kCmdInsertMode);
    clearPanelMarks();
    const int paints = mapPaints();
    shell_Command(kCmdCharacterMapMode);
    // The strip windows are kept one per page; page 1 (current after startUp) uses slot 0.
    const CharmapWindow& strip = g_shell.charmap_windows[0];
    ASSERT_NE(strip.id, kNoWindow);
    EXPECT_NE(strip.handler, nullptr);
    EXPECT_NE(platform.window(strip.id), nullptr);
    EXPECT_EQ(g_shell.charmap_windows[1].id, kNoWindow);
    EXPECT_EQ(g_view.charmap_mode, 1u);
    EXPECT_EQ(g_view.insert_mode, 0u);
    EXPECT_FALSE(ui_MenuChecked(g_shell.main_menu, kCmdInsertMode));
    EXPECT_NE(g_view.show_flags & kShowCharacterMapMode, 0u);
    EXPECT_NE(g_view.show_flags & kShowCharacterOverlay, 0u);
    // Entering the mode repaints the map exactly once.
    EXPECT_EQ(mapPaints(), paints + 1);
}

TEST_F(ShellCharacterMapTest, InsertModeCannotBeSwitchedOnWhilePainting) {
    startUp();
    shell_Command(kCmdCharacterMapMode);
    shell_Command(kCmdInsertMode);
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Insert));
    // While character-map mode is on, both the command and the Insert key leave insert mode off.
    EXPECT_EQ(g_view.insert_mode, 0u);
    shell_Command(kCmdCharacterMapMode);
    shell_Command(kCmdInsertMode);
    EXPECT_EQ(g_view.insert_mode, 1u) << "after character-map mode it works again";
}

TEST_F(ShellCharacterMapTest, ModeOffClosesTheStripWindowAndKeepsTheCharactersShown) {
    startUp();
    shell_Command(kCmdCharacterMapMode);
    const WindowId strip = g_shell.charmap_windows[0].id;
    clearPanelMarks();
    const int paints = mapPaints();
    // A second toggle on the same page turns the mode off.
    shell_Command(kCmdCharacterMapMode);
    EXPECT_EQ(platform.window(strip), nullptr);
    EXPECT_EQ(g_shell.charmap_windows[0].id, kNoWindow);
    EXPECT_EQ(g_shell.charmap_windows[0].handler, nullptr);
    EXPECT_EQ(g_view.charmap_mode, 0u);
    EXPECT_EQ(g_view.show_flags & kShowCharacterMapMode, 0u);
    // The character overlay set when the mode was entered stays on after it ends.
    EXPECT_NE(g_view.show_flags & kShowCharacterOverlay, 0u);
    EXPECT_EQ(mapPaints(), paints + 1);
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Tab)) << "Tab has no window to go to";
}

TEST_F(ShellCharacterMapTest, ClosingTheStripWindowLeavesTheModeOn) {
    startUp();
    shell_Command(kCmdCharacterMapMode);
    const WindowId strip = g_shell.charmap_windows[0].id;
    // Closing the strip through the window system empties its slot, but g_view.charmap_mode stays
    // on.
    ui_CloseWindow(strip);
    EXPECT_EQ(platform.window(strip), nullptr);
    EXPECT_EQ(g_shell.charmap_windows[0].id, kNoWindow);
    EXPECT_EQ(g_view.charmap_mode, 1u);
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Tab));
    EXPECT_FALSE(g_charmap.pages[0].alpha_view);
    // With no window left, the toggle still turns the mode off.
    shell_Command(kCmdCharacterMapMode);
    EXPECT_EQ(g_view.charmap_mode, 0u);
}

TEST_F(ShellCharacterMapTest, TheWindowBelongsToThePageItWasOpenedOn) {
    startUp();
    shell_Command(kCmdCharacterMapMode);
    const WindowId first = g_shell.charmap_windows[0].id;
    shell_Command(kCmdPage2);
    shell_Command(kCmdCharacterMapMode);  // page 2 has no window to close
    EXPECT_EQ(g_view.charmap_mode, 0u);
    // Page 1's window outlives the page switch and the toggle made on page 2.
    EXPECT_NE(platform.window(first), nullptr);
    // Back on page 1 its window is still the one: a second is not made beside it.
    shell_Command(kCmdPage1);
    shell_Command(kCmdCharacterMapMode);
    EXPECT_EQ(g_view.charmap_mode, 1u);
    // Slot 0 still holds the first window, so no duplicate is created.
    EXPECT_EQ(g_shell.charmap_windows[0].id, first);
    EXPECT_EQ(platform.window(first)->scroll_max, 52);
    // Page 2 gets a window of its own.
    shell_Command(kCmdCharacterMapMode);
    shell_Command(kCmdPage2);
    shell_Command(kCmdCharacterMapMode);
    const WindowId second = g_shell.charmap_windows[1].id;
    EXPECT_NE(second, kNoWindow);
    EXPECT_NE(second, first);
    EXPECT_EQ(platform.window(first), nullptr);
}

TEST_F(ShellCharacterMapTest, ClosingTheMainWindowTakesTheStripWindowAlong) {
    startUp();
    shell_Command(kCmdCharacterMapMode);
    const WindowId strip = g_shell.charmap_windows[0].id;
    // Closing the main window also closes the strip window and clears its slot.
    ui_CloseWindow(g_shell.main_window);
    EXPECT_EQ(platform.window(strip), nullptr);
    EXPECT_EQ(g_shell.charmap_windows[0].id, kNoWindow);
}

// Opening another mission or choosing another terrain would replace a
// painted character map: the user is asked first, and Cancel keeps it.
TEST_F(ShellCharacterMapTest, ReplacingAPaintedMapAsksFirst) {
    // Each answer is tried against both actions that would replace the map.
    struct Case {
        const char* name;
        MbResult answer;
        bool replaced;  // the open went ahead / the terrain changed
        bool saved;
    } cases[] = {
        {"cancel keeps the map", MbResult::Cancel, false, false},
        {"no lets it go", MbResult::No, true, false},
        {"yes saves it first", MbResult::Yes, true, true},
    };
    // A second terrain definition, so the dialog's terrain list has something else to choose.
    writeFile("dune.trn", "terrain_name \"Dune\"\r\n");
    startUp();
    for (const Case& c : cases) {
        // File, Open: the file dialog comes only after the question.
        paintedPage(0);
        // Removes the file so the existence check reflects only this pass.
        std::filesystem::remove(path("hillsc.pcx"));
        platform.answers.push_back(c.answer);
        const size_t file_dialogs = platform.file_dialogs.size();
        shell_Command(kCmdFileOpen);  // the file dialog is cancelled: nothing is opened
        // The file dialog opens only when the answer lets the open go ahead.
        EXPECT_EQ(platform.file_dialogs.size(), file_dialogs + (c.replaced ? 1u : 0u)) << c.name;
        EXPECT_EQ(std::filesystem::exists(path("hillsc.pcx")), c.saved) << c.name;

        // General information: another terrain chosen.
        paintedPage(0);
        std::filesystem::remove(path("hillsc.pcx"));
        platform.answers.push_back(c.answer);
        // The dialog script finds "dune.trn" in list 3802, selects it and clicks control 1.
        platform.onDialog("GENERALINFO", [](HeadlessDialog& user) {
            const std::vector<std::string> terrains = user.entries(3802);
            for (size_t i = 0; i < terrains.size(); ++i)
                if (terrains[i] == "dune.trn") user.choose(3802, static_cast<int>(i));
            user.click(1);
        });
        shell_Command(kCmdGeneralInfo);
        // A terrain chosen in the dialog is stored with its ".trn" extension, unlike the "hills"
        // set directly by paintedPage.
        EXPECT_STREQ(doc_Page(0).info.terrain, c.replaced ? "dune.trn" : "hills") << c.name;
        // Any answer that lets the change through clears the mark, even No, which does not save.
        EXPECT_EQ(g_page_terrain[0].char_map_modified, c.replaced ? 0u : 1u) << c.name;
        EXPECT_EQ(std::filesystem::exists(path("hillsc.pcx")), c.saved) << c.name;
    }
    // Nothing painted: no question at all.
    g_page_terrain[0].char_map_modified = 0;
    const size_t shown = platform.shown.size();
    shell_Command(kCmdFileOpen);
    EXPECT_EQ(platform.shown.size(), shown);
}

}  // namespace
}  // namespace shell_test
