/*
 * Runs the small dialogs from the editor shell on top of the map fixture, checking how each is
 * opened and how its changes reach the drawn map. SmallDialogsShellTest writes a text table from
 * smallDialogShellTexts before the map fixture sets up, places people on chosen layers, and counts
 * pixels of one colour around a point of g_surface to tell whether an item is drawn there. A
 * parameterised table checks that each dialog command opens its template modally over the main
 * window and whether it repaints the map or only marks it. Other tests act inside an open dialog
 * and sample the map straight away, proving it is redrawn while the dialog is still up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "foundation/msglog.h"
#include "mapview/map_fixture.h"
#include "mission/colors.h"
#include "shell/commands.h"
#include "shell/toolpanel.h"

namespace {

// The shell's texts with those of the small dialogs added where the shell's
// own lack them.
std::string smallDialogShellTexts() {
    // Starts from the shell fixture's texts; keys already present there keep their own wording.
    std::string texts = shell_test::kShellTexts;
    const char* const keys[][2] = {
        {"VISIBLE_LAYERS", "Layers"},   {"LAYER_VISIBILITY", "Shown"},    {"DEFAULT_LAYER", "New items on"},
        {"SHOW_ALL", "All"},            {"HIDE_ALL", "None"},             {"LAYERNAME", "Layer #%i"},
        {"LAYER_NAMES", "Layer Names"}, {"NAME", "Name"},                 {"COLOR", "Colour"},
        {"BRIEFING", "Briefing"},       {"ABOUT_DUDAZ", "About"},         {"ABOUT_VERSION", "Release %s"},
        {"ABOUT_HELP_KZ", "Help"},      {"ABOUT_CREDITS", "Credits"},     {"ABOUT_NOTICE", "Notice"},
    };
    std::string added;
    // A key counts as present only at the start of a line, with a newline before it and " =" after
    // it, so "NAME" is not taken as found inside "LAYER_NAMES =".
    for (const auto& [key, text] : keys)
        if (texts.find("\n" + std::string(key) + " =") == std::string::npos)
            added += std::string(key) + " = \"" + text + "\"\n";
    const std::string section = "[Dialog Message]\n";
    // The missing keys go right after the [Dialog Message] header, which the shell texts are
    // relied on to contain.
    texts.insert(texts.find(section) + section.size(), added);
    // A [Colors] section is added only when absent, each colour shown by its own table name.
    if (texts.find("[Colors]") == std::string::npos) {
        texts += "\n[Colors]\n";
        for (const ColorEntry& c : g_color_table) texts += std::string(c.name) + " = \"" + c.name + "\"\n";
    }
    return texts;
}

// People are coloured by type in this exact RGB; pixelsNear counts only exact matches.
constexpr uint32_t kPersonGreen = 0x00FF00;

// The editor with the map fixture's view; people drawn green by type.
class SmallDialogsShellTest : public map_test::MapTest {
protected:
    void SetUp() override {
        // The tables are written first so that they are in place when the map fixture sets up.
        writeTables(smallDialogShellTexts().c_str());
        MapTest::SetUp();
    }

    // Pixels of the colour within 12 pixels of (px, py) in the map picture.
    static int pixelsNear(int px, int py, uint32_t rgb) {
        // Scans the 25 by 25 square centred on the point and skips pixels off the surface, so a
        // point near an edge simply counts fewer pixels.
        int count = 0;
        for (int y = py - 12; y <= py + 12; ++y)
            for (int x = px - 12; x <= px + 12; ++x)
                if (x >= 0 && y >= 0 && x < g_surface.width && y < g_surface.height &&
                    g_surface.pixels[y * g_surface.width + x] == rgb)
                    ++count;
        return count;
    }
    // A person at the pixel on a layer of the current page.
    void personOnLayer(int px, int py, int32_t layer) { doc_CurrentPage().items[put(px, py)].layer = layer; }
};

// One dialog command: its shell id, the template it must open, and how the map is expected to
// refresh after the dialog closes.
struct CommandCase {
    const char* name;
    int command;
    const char* dialog;
    bool repaints;     // the map is drawn again at once
    bool invalidates;  // the map is marked for a later paint
};
// Gives each case its name field in gtest output.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class SmallDialogCommandTest : public SmallDialogsShellTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SmallDialogCommandTest, OpensItsDialogOverTheMainWindowAndUpdatesTheMap) {
    const CommandCase& c = GetParam();
    // The dialog is closed at once with control 1, so only the opening and the refresh after it
    // are checked.
    platform.onDialog(c.dialog, [](HeadlessDialog& user) { user.click(1); });
    clearPanelMarks();
    // The paint count is sampled before the command; a repainting case must add exactly one paint.
    const int paints = mapPaints();
    shell_Command(c.command);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog(c.dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->modal);
    EXPECT_FALSE(shown->forced);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(mapPaints(), paints + (c.repaints ? 1 : 0));
    EXPECT_EQ(mapInvalid(), c.invalidates);
}

// The four list dialogs repaint the map at once, the briefing only marks it for a later paint, and
// About does neither.
INSTANTIATE_TEST_SUITE_P(
    Commands, SmallDialogCommandTest,
    ::testing::Values(CommandCase{"visible_layers", kCmdVisibleLayers, "VISIBLELAYERS", true, false},
                      CommandCase{"layer_names", kCmdLayerNames, "LAYERNAMES", true, false},
                      CommandCase{"wav_lists", kCmdWavLists, "WAVLISTS", true, false},
                      CommandCase{"waypoint_names", kCmdWaypointNames, "WAYPOINTNAMES", true, false},
                      CommandCase{"briefing", kCmdBriefing, "EDITBRIEFING", false, true},
                      CommandCase{"about", kCmdAbout, "ABOUT_DUDAZ", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallDialogsShellTest, TheLayersButtonOpensTheVisibleLayers) {
    platform.onDialog("VISIBLELAYERS", [](HeadlessDialog& user) { user.click(1); });
    platform.clickControl(g_shell.main_window, kToolLayers);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("VISIBLELAYERS");
    ASSERT_NE(shown, nullptr);
    // Box 4800 is layer 0's; unnamed, it shows this table's "Layer #%i" with the 1-based number.
    EXPECT_EQ(shown->controls.at(4800).text, "Layer #1");
}

// Each change in the dialog shows on the map while the dialog is still open.
TEST_F(SmallDialogsShellTest, HidingALayerTakesItsItemsOffTheMapAtOnce) {
    // People on layers 0 and 3 sit at distinct points; look draws the map so both are confirmed
    // drawn before the dialog opens.
    personOnLayer(100, 100, 0);
    personOnLayer(300, 200, 3);
    look(kZoom, 0, 0);
    ASSERT_GT(pixelsNear(100, 100, kPersonGreen), 0);
    ASSERT_GT(pixelsNear(300, 200, kPersonGreen), 0);
    int hidden_three = -1, kept_zero = -1, all_hidden_zero = -1, all_hidden_three = -1, shown_again = -1;
    platform.onDialog("VISIBLELAYERS", [&](HeadlessDialog& user) {
        // 4803 is layer 3's box (4800 plus the layer), so only layer 3's person disappears.
        user.click(4803);
        hidden_three = pixelsNear(300, 200, kPersonGreen);
        kept_zero = pixelsNear(100, 100, kPersonGreen);
        user.choose(4853, 3);  // layer 3 becomes the default, so it is shown
        shown_again = pixelsNear(300, 200, kPersonGreen);
        // 4852 hides every layer but the default, now 3, so layer 0's person goes while layer 3's
        // stays.
        user.click(4852);
        all_hidden_zero = pixelsNear(100, 100, kPersonGreen);
        all_hidden_three = pixelsNear(300, 200, kPersonGreen);
        user.click(1);
    });
    shell_Command(kCmdVisibleLayers);
    EXPECT_EQ(hidden_three, 0);
    EXPECT_GT(kept_zero, 0);
    EXPECT_GT(shown_again, 0);
    EXPECT_EQ(all_hidden_zero, 0);
    EXPECT_GT(all_hidden_three, 0);
    // Only bit 3, the default layer's, is clear in the stored mask.
    EXPECT_EQ(doc_Page(0).info.hidden_layers, ~(1u << 3));
    // What the map shows now is what the page says.
    EXPECT_EQ(pixelsNear(100, 100, kPersonGreen), 0);
    EXPECT_GT(pixelsNear(300, 200, kPersonGreen), 0);
}

TEST_F(SmallDialogsShellTest, HiddenLayersOfTheOtherPageDoNotChangeTheMap) {
    personOnLayer(100, 100, 5);
    // Only page 1 hides layer 5; the map draws page 0, the current page, so the person stays.
    doc_Page(1).info.hidden_layers = 1u << 5;
    look(kZoom, 0, 0);
    EXPECT_GT(pixelsNear(100, 100, kPersonGreen), 0);
}

TEST_F(SmallDialogsShellTest, ALayerColourShowsOnTheMapAtOnceWhenViewedByLayer) {
    personOnLayer(200, 150, 2);
    // Viewing by layer colours items by their layer's colour; magenta is looked up by name so the
    // test does not rely on its index.
    g_view.view_by = kViewByLayer;
    look(kZoom, 0, 0);
    const int32_t magenta = color_IndexOf("MAGENTA");
    const uint32_t magenta_rgb = color_Rgb(magenta);
    // Magenta must be absent first so the count taken inside the dialog proves the change.
    ASSERT_EQ(pixelsNear(200, 150, magenta_rgb), 0);
    int while_open = -1;
    platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        // 4900 is the layer list and 1238 the colour list, as in the LAYERNAMES dialog's own
        // tests.
        user.choose(4900, 2);
        user.choose(1238, magenta);
        while_open = pixelsNear(200, 150, magenta_rgb);
        user.click(1);
    });
    shell_Command(kCmdLayerNames);
    EXPECT_GT(while_open, 0);
    EXPECT_EQ(doc_Page(0).layers[2].color, magenta);
}

TEST_F(SmallDialogsShellTest, BlinkGroupStatsListTheCurrentPageInTheMessageLog) {
    // Two items share blink group 12 and one also has group 40 in its second slot, so the log
    // lists 12 with count 2 and 40 with count 1.
    const int32_t first = put(10, 10);
    doc_Page(0).items[first].blink_group_a = 12;
    doc_Page(0).items[first].blink_group_b = 40;
    const int32_t second = put(20, 20);
    doc_Page(0).items[second].blink_group_a = 12;
    const int main_paints = mainWindow().paints;
    shell_Command(kCmdBlinkGroupStats);
    ASSERT_NE(msglog_Window(), kNoWindow);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("MESSAGELOG");
    ASSERT_NE(shown, nullptr);
    // The message log stays modeless, unlike the small dialogs.
    EXPECT_FALSE(shown->modal);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    // Control 1162 holds the log's text, one line per group with CRLF endings, in ascending group
    // order here.
    EXPECT_EQ(platform.dialog(msglog_Window())->text(1162), "Blink Group 12:  2\r\nBlink Group 40:  1\r\n");
    // The command paints the main window exactly once.
    EXPECT_EQ(mainWindow().paints, main_paints + 1);
}

}  // namespace
