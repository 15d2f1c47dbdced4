/*
 * Checks that the General Info command opens the GENERALINFO dialog over the main window for the
 * current page. On OK it must store the typed name and the chosen terrain, read that page's
 * terrain pictures again, and repaint the map once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

using GeneralInfoCommandTest = ShellTest;

// The terrains on disk: definitions without pictures.
constexpr const char* kTerrainText = "terrain_name \"Test ground\"\n";

TEST_F(GeneralInfoCommandTest, EditsTheCurrentPageOverTheMainWindowAndRedrawsTheMap) {
    writeFile("hill.trn", kTerrainText);
    writeFile("dune.trn", kTerrainText);
    startUp();
    shell_Command(kCmdPage2);
    std::strcpy(doc_Page(1).info.terrain, "hill.trn");
    // A non-zero fill lets the later check for 0 show that the pictures were read again.
    g_page_terrain[1].colour_map.assign(kTerrainSamples, 0x123456);
    platform.onDialog("GENERALINFO", [](HeadlessDialog& user) {
        user.type(3800, "Ridge Line");
        const std::vector<std::string> terrains = user.entries(3802);
        // dune.trn comes first in the list, so choosing entry 0 switches the page from hill.trn to
        // dune.trn.
        ASSERT_EQ(terrains, (std::vector<std::string>{"dune.trn", "hill.trn"}));
        user.choose(3802, 0);
        user.click(1);
    });
    clearPanelMarks();
    const int paints = mapPaints();
    shell_Command(kCmdGeneralInfo);

    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("GENERALINFO");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(shown->result, 1);
    EXPECT_STREQ(doc_Page(1).info.name, "Ridge Line");
    EXPECT_STREQ(doc_Page(1).info.terrain, "dune.trn");
    // Page 1's name stays empty because only the current page (page 2) is edited.
    EXPECT_STREQ(doc_Page(0).info.name, "");
    // The pictures were read again (the new terrain has none: black).
    ASSERT_EQ(g_page_terrain[1].colour_map.size(), kTerrainSamples);
    EXPECT_EQ(g_page_terrain[1].colour_map[0], 0u);
    EXPECT_EQ(mapPaints(), paints + 1);
    EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
}

}  // namespace
}  // namespace shell_test
