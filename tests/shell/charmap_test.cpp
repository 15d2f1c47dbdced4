#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/image.h"
#include "gamedata/terrain_def.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

class ShellCharacterMapTest : public ShellTest {
protected:
    // Page `page` on terrain "hills", whose definition names the character
    // map "hillsc.pcx", with a character map in memory marked changed.
    void paintedPage(int page) {
        writeFile("hills.trn", "detail_map hillsc\r\n");
        std::strcpy(doc_Page(page).info.terrain, "hills");
        PageTerrain& terrain = g_page_terrain[static_cast<size_t>(page)];
        terrain.char_map.assign(kTerrainSamples, 0);
        for (size_t i = 0; i < kTerrainSamples; ++i) terrain.char_map[i] = static_cast<uint8_t>((i * 7) >> 10);
        for (size_t i = 0; i < terrain.char_palette.size(); ++i) terrain.char_palette[i] = static_cast<uint8_t>(i);
        terrain.char_map_modified = 1;
    }
    // The character map written to the file, read back.
    std::vector<uint8_t> readBack(const std::string& name) {
        ImageDesc image{};
        std::vector<uint8_t> pixels;
        if (pcx_Read8(image, name.c_str()) == kImageOk && image.width == kTerrainSide &&
            image.height == kTerrainSide)
            pixels.assign(image.pixels, image.pixels + kTerrainSamples);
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
    EXPECT_EQ(shell_CharacterMapFile(0), "");
}

TEST_F(ShellCharacterMapTest, SaveCommandWritesTheCurrentPagesMapAndClearsTheMark) {
    startUp();
    paintedPage(1);
    std::strcpy(g_terrain.detail_map, "valec.pcx");
    shell_Command(kCmdPage2);
    shell_Command(kCmdSaveCharacterMap);
    EXPECT_EQ(readBack("hillsc.pcx"), g_page_terrain[1].char_map);
    EXPECT_FALSE(std::filesystem::exists(path("valec.pcx")));
    EXPECT_EQ(g_page_terrain[1].char_map_modified, 0u);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ShellCharacterMapTest, PageWithoutACharacterMapHasNothingToSave) {
    startUp();
    EXPECT_FALSE(shell_SaveCharacterMap());
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ShellCharacterMapTest, FailedWriteIsReportedAndKeepsTheMark) {
    startUp();
    paintedPage(0);
    std::filesystem::create_directory(path("hillsc.pcx"));  // a folder where the file should go
    EXPECT_FALSE(shell_SaveCharacterMap());
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Could not write hillsc.pcx.");
    EXPECT_EQ(platform.shown[0].caption, "Problem");
    EXPECT_EQ(g_page_terrain[0].char_map_modified, 1u);
}

struct CharmapExitCase {
    const char* name;
    std::vector<MbResult> answers;  // page 1's question, then the character map's
    bool closes;
    bool written;
};
void PrintTo(const CharmapExitCase& c, std::ostream* os) { *os << c.name; }

class ShellCharacterMapExitTest : public ShellCharacterMapTest,
                                  public ::testing::WithParamInterface<CharmapExitCase> {};

TEST_P(ShellCharacterMapExitTest, AskedAfterThePages) {
    const CharmapExitCase& c = GetParam();
    startUp();
    paintedPage(0);
    for (MbResult answer : c.answers) platform.answers.push_back(answer);
    const WindowId main = g_shell.main_window;
    ui_CloseWindow(main);
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[0].text, "Page 1 holds unsaved work. Save it?");
    EXPECT_EQ(platform.shown[1].text, "The character map has changed. Save it?");
    EXPECT_EQ(platform.shown[1].caption, "Leaving the Editor");
    EXPECT_EQ(platform.shown[1].buttons, MbButtons::YesNoCancel);
    EXPECT_EQ(platform.window(main) == nullptr, c.closes);
    EXPECT_EQ(std::filesystem::exists(path("hillsc.pcx")), c.written);
}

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
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Page 2 holds unsaved work. Save it?");
    EXPECT_EQ(platform.window(main), nullptr);
}

}  // namespace
}  // namespace shell_test
