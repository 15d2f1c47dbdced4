/*
 * Checks the tool panel of the main window: where each control sits for given font metrics, which
 * kind, style and caption each control gets, which controls start checked, and how the grid size
 * becomes text. The position cases call toolpanel_Controls directly with a metrics value and need
 * no shell, so their fixture derives from plain TestWithParam. The other tests start the editor
 * and read the created controls through tool().
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/texttable.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "shell/toolpanel.h"

namespace shell_test {
namespace {

struct PositionCase {
    const char* name;
    FontMetrics metrics;
    int id;
    Rect rect;
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

// x positions and widths follow cw: the colour button is 4 columns wide, 32 at cw 8 and 28 at cw
// 7, and the unselect button starts at 672, column 84 at cw 8.
class ShellToolPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ShellToolPositionTest, ComputedFromCharacterWidthAndLineHeight) {
    const PositionCase& c = GetParam();
    bool found = false;
    for (const ControlTemplate& control : toolpanel_Controls(c.metrics)) {
        // Every template with the wanted id is checked; found makes sure at least one exists.
        if (control.id != c.id) continue;
        EXPECT_EQ(control.rect, c.rect);
        found = true;
    }
    EXPECT_TRUE(found);
}

// cw 8, lh 16: y0 8, bh 28, yG 40, yV 60, yS 80, yF 104.
// cw 7, lh 13 (divisions that cut): y0 6, bh 22, yG 32, yV 48, yS 64, yF 84.
INSTANTIATE_TEST_SUITE_P(
    Controls, ShellToolPositionTest,
    ::testing::Values(PositionCase{"colour_8_16", {8, 16}, 1001, {8, 8, 32, 28}},
                      PositionCase{"page2_8_16", {8, 16}, 1035, {176, 8, 32, 28}},
                      PositionCase{"unselect_8_16", {8, 16}, 1010, {672, 8, 160, 28}},
                      PositionCase{"grid_box_8_16", {8, 16}, 1011, {8, 40, 200, 64}},
                      PositionCase{"grid_view_8_16", {8, 16}, 1040, {16, 60, 112, 16}},
                      PositionCase{"snap_8_16", {8, 16}, 1015, {16, 80, 112, 16}},
                      PositionCase{"grid_plus_8_16", {8, 16}, 1014, {168, 60, 24, 16}},
                      PositionCase{"grid_label_8_16", {8, 16}, 1012, {136, 80, 64, 16}},
                      PositionCase{"show_box_8_16", {8, 16}, 1016, {8, 104, 200, 280}},
                      PositionCase{"vehicles_8_16", {8, 16}, 1017, {16, 120, 136, 16}},
                      PositionCase{"water_8_16", {8, 16}, 1044, {16, 248, 136, 16}},
                      PositionCase{"violet_8_16", {8, 16}, 1047, {16, 328, 136, 16}},
                      PositionCase{"absolute_8_16", {8, 16}, 1028, {16, 344, 136, 16}},
                      PositionCase{"colour_7_13", {7, 13}, 1001, {7, 6, 28, 22}},
                      PositionCase{"layers_7_13", {7, 13}, 1043, {434, 6, 140, 22}},
                      PositionCase{"grid_box_7_13", {7, 13}, 1011, {7, 32, 175, 52}},
                      PositionCase{"grid_view_7_13", {7, 13}, 1040, {14, 48, 98, 13}},
                      PositionCase{"grid_minus_7_13", {7, 13}, 1013, {119, 48, 21, 13}},
                      PositionCase{"grid_label_7_13", {7, 13}, 1012, {119, 64, 56, 13}},
                      PositionCase{"show_box_7_13", {7, 13}, 1016, {7, 84, 175, 227}},
                      PositionCase{"people_7_13", {7, 13}, 1018, {14, 110, 119, 13}},
                      PositionCase{"absolute_7_13", {7, 13}, 1028, {14, 279, 119, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

using ShellToolPanelTest = ShellTest;

TEST_F(ShellToolPanelTest, ControlsAreMadeOnTheMainWindowWithKindsStylesAndCaptions) {
    startUp();
    // Each row checks one control's kind, style bits and caption; the captions come from the [Med
    // Window Text] section.
    struct Expected {
        int id;
        ControlKind kind;
        uint32_t styles;
        std::string caption;
    };
    const std::vector<Expected> expected = {
        {1001, ControlKind::RadioButton, kStylePushLike | kStyleGroup, "Col"},
        {1002, ControlKind::RadioButton, kStylePushLike, "Dep"},
        {1034, ControlKind::RadioButton, kStylePushLike | kStyleGroup, "Pg1"},
        {1043, ControlKind::PushButton, kStyleGroup, "Layers..."},
        {1010, ControlKind::PushButton, kStyleGroup, "Select None"},
        {1011, ControlKind::GroupBox, kStyleGroup, "Grid"},
        {1040, ControlKind::CheckBox, kStyleNone, "Show Grid"},
        {1013, ControlKind::PushButton, kStyleNone, "<"},
        {1016, ControlKind::GroupBox, kStyleGroup, "Show"},
        {1046, ControlKind::CheckBox, kStyleNone, "Yellow"},
        {1028, ControlKind::CheckBox, kStyleNone, "Absolute Z"},
    };
    for (const Expected& e : expected) {
        const HeadlessControl& control = tool(e.id);
        EXPECT_EQ(control.tmpl.kind, e.kind) << e.id;
        EXPECT_EQ(control.tmpl.styles, e.styles) << e.id;
        EXPECT_EQ(control.tmpl.caption, e.caption) << e.id;
        // Each control is placed exactly at its template rectangle, with no change by the
        // platform.
        EXPECT_EQ(control.rect, control.tmpl.rect) << e.id;
    }
    // Some ids work as commands but have no control.
    for (int id : {1004, 1026, 1027, 1036, 1037})
        EXPECT_EQ(platform.control(g_shell.main_window, id), nullptr) << id;
}

TEST_F(ShellToolPanelTest, InitialStatesMatchTheViewState) {
    startUp();
    // These start checked, and the five in the next line start unchecked, matching the view state
    // right after start-up.
    for (int id : {1001, 1034, 1040, 1017, 1018, 1019, 1020, 1021, 1022, 1041, 1042, 1044, 1023, 1024, 1025, 1046,
                   1047})
        EXPECT_TRUE(tool(id).checked) << id;
    for (int id : {1002, 1003, 1035, 1015, 1028}) EXPECT_FALSE(tool(id).checked) << id;
    // The default grid of 131072 shows as 512 m.
    EXPECT_EQ(tool(1012).text, "512 m");
    EXPECT_EQ(g_view.map_mode, 0u);
    EXPECT_EQ(doc_CurrentPageIndex(), 0);
}

TEST_F(ShellToolPanelTest, MissingCaptionKeyGivesTheFallbackTextAndCreationGoesOn) {
    std::string texts = kShellTexts;
    const std::string line = "GRID = \"Grid\"\n";
    // Removing the GRID key makes the lookup for the grid group box's caption fail.
    texts.erase(texts.find(line), line.size());
    writeTables(texts.c_str());
    startUp();
    // The failed lookup gives kBadTextToolString, and captions read after it, for 1040 and 1028,
    // still come out normally.
    EXPECT_EQ(tool(1011).tmpl.caption, kBadTextToolString);
    EXPECT_EQ(tool(1040).tmpl.caption, "Show Grid");
    EXPECT_EQ(tool(1028).tmpl.caption, "Absolute Z");
}

struct GridTextCase {
    const char* name;
    int32_t grid;
    std::string text;
};
void PrintTo(const GridTextCase& c, std::ostream* os) { *os << c.name; }

class ShellGridTextTest : public ShellTest, public ::testing::WithParamInterface<GridTextCase> {};

// The expected texts treat grid units as 1/256 m. So 1 gives 0.39 cm, shown as 0.4 cm, and 255
// gives 99.6 cm. From 256 on the text switches to whole metres, with 131072 giving 512 m.
TEST_P(ShellGridTextTest, CentimetresBelowOneMetreElseWholeMetres) {
    startUp();
    EXPECT_EQ(toolpanel_GridText(GetParam().grid), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShellGridTextTest,
                         ::testing::Values(GridTextCase{"smallest", 1, "0.4 cm"}, GridTextCase{"half", 128, "50.0 cm"},
                                           GridTextCase{"below_a_metre", 255, "99.6 cm"},
                                           GridTextCase{"one_metre", 256, "1 m"},
                                           GridTextCase{"default", 131072, "512 m"},
                                           GridTextCase{"largest", 1048576, "4096 m"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellToolPanelTest, GridTextIsCutTo79Characters) {
    std::string texts = kShellTexts;
    // The 23 replaced characters are exactly the old KZ_GRID_SIZE_M line. The new format pads the
    // number, left aligned, to 120 columns and adds a bar, 121 characters in all.
    texts.replace(texts.find("KZ_GRID_SIZE_M = \"%d m\""), 23, "KZ_GRID_SIZE_M = \"%-120d|\"");
    writeTables(texts.c_str());
    startUp();
    const std::string text = tool(1012).text;
    // Only the first 79 characters are kept, so the bar and most of the padding are cut, while the
    // number and a space stay at the front.
    EXPECT_EQ(text.size(), 79u);
    EXPECT_EQ(text.substr(0, 4), "512 ");
}

}  // namespace
}  // namespace shell_test
