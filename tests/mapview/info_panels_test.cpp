/*
 * Tests the two info panels on the fixture's main window, using the fixture's own panel texts so
 * that each expected line shows which key produced it. The centre panel prints the view centre in
 * metres. The item panel lists the last selected item of the current page: its fields, its layer
 * and group lines, and its height, either above the ground or above sea level when
 * kShowAbsoluteHeights is set. Left clicks send commands to the main window only when the map is
 * not busy, and destroying either panel sets quit code 0. Each test installs its item definitions
 * with ScopedItemTable for its own lifetime.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/items.h"
#include "mapview/info_panels_fixture.h"
#include "shell/commands.h"
#include "support/scoped_item_table.h"

namespace info_test {
namespace {

using Texts = std::vector<HeadlessPaint::Text>;

constexpr int32_t kTruck = 20;

// Definitions for type ids 10 and kTruck; an item of any other id has no definition.
std::vector<ItemDef> panelItemDefs() {
    return {test_ItemDef("Rifleman", 10, kCategoryPerson), test_ItemDef("Truck", kTruck, kCategoryVehicle)};
}

// Copies at most size - 1 characters and always ends the field with a terminator, so a long text
// is cut short rather than written past the field; size must be at least 1.
void setText(char* field, size_t size, const char* text) {
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

// ---- Centre panel ---------------------------------------------------------------------------------

struct CentreCase {
    const char* name;
    int32_t x, y;
    const char* line;
};
void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class CentrePanelTest : public InfoPanelTest, public ::testing::WithParamInterface<CentreCase> {};

// A metre is 256 units and %g keeps six significant digits. For example, 1 / 256 prints as
// 0.00390625, and INT32_MIN / 256 = -8388608 prints as -8.38861e+06. The z of 99 m never appears,
// since only x and y are printed.
TEST_P(CentrePanelTest, ShowsTheViewCentreInMetres) {
    g_view.center[0] = GetParam().x;
    g_view.center[1] = GetParam().y;
    g_view.center[2] = 99 * 256;
    EXPECT_EQ(paintCenter(), (Texts{{5, 5, GetParam().line}}));
}

INSTANTIATE_TEST_SUITE_P(Centres, CentrePanelTest,
                         ::testing::Values(CentreCase{"half_metres", -128, 384, "centre -0.5 / 1.5"},
                                           CentreCase{"smallest_step", 1, -256, "centre 0.00390625 / -1"},
                                           CentreCase{"world_limits", INT32_MIN, INT32_MAX,
                                                      "centre -8.38861e+06 / 8.38861e+06"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Item panel -----------------------------------------------------------------------------------

TEST_F(InfoPanelTest, AnEmptySelectionSaysSoAndNothingMore) {
    ScopedItemTable table{panelItemDefs()};
    // The truck is selected and then deselected, so the line comes from an empty selection and not
    // from an empty page.
    selectNew(kTruck);
    doc_SelectClear(doc_CurrentPage());
    EXPECT_EQ(paintItem(), (Texts{{5, 5, "nothing selected"}}));
}

// Of three items, item 2 and then item 1 are selected, so the panel shows item 1, the last one
// added, with a count of 2. Its ssn 101 is its id, index + 100.
TEST_F(InfoPanelTest, ShowsTheLastSelectedItemLineByLine) {
    ScopedItemTable table{panelItemDefs()};
    MissionDoc& doc = doc_CurrentPage();
    selectNew(10);
    // Coordinates that round down: -1 >> 8 stays -1, and 100 × 256 + 255 shows as 100.
    const int32_t shown = selectNew(kTruck, -1, 100 * 256 + 255, -1);
    selectNew(10);
    doc_ResolveTypes(doc);
    doc_SelectClear(doc);
    doc_SelectAdd(doc, 2);
    doc_SelectAdd(doc, static_cast<uint32_t>(shown));
    ItemRecord& item = doc.items[shown];
    item.facing[0] = 270;
    // facing[1] is set only to show that the panel prints facing[0] alone.
    item.facing[1] = 15;
    item.waypoint_id = 4;
    item.layer = 2;
    setText(doc.layers[2].description, sizeof doc.layers[2].description, "Bridge crew");
    item.group_id = 5;
    setText(doc.groups[5].description, sizeof doc.groups[5].description, "Mortar team");
    item.blink_group_a = -3;
    item.blink_group_b = 7;

    // cw 7, lh 13: the count, half a line more, the item's number, then its
    // fields indented by one character; the layer and group headings stand
    // out again, each after an extra half line.
    const Texts expected = {
        {5, 5, "2 selected"},
        {5, 24, "item #1"},
        {12, 37, "type Truck"},
        {12, 50, "ssn 101"},
        {12, 63, "category 1"},
        {12, 76, "heading 270"},
        {12, 89, "waypoints 4"},
        {12, 102, "x -1"},
        {12, 115, "y 100"},
        {12, 128, "z -1"},
        {5, 147, "LAYER"},
        {12, 160, "3 - Bridge crew"},
        {5, 179, "GROUP"},
        {12, 192, "5 - Mortar team"},
        {5, 205, "Blink Groups: A:-3  B:7"},
    };
    // Lines are 13 apart, with a half line of 6 added before the item number, LAYER and GROUP: 5 +
    // 13 + 6 = 24, and 128 + 13 + 6 = 147. Fields are indented 12 = 5 + 7. Layer 2 shows as 3,
    // while the blink line has no half line and no extra indent.
    EXPECT_EQ(paintItem(), expected);
}

// Page index 1 has a selection of its own, which is empty, so the panel follows the current page.
TEST_F(InfoPanelTest, ShowsTheSelectionOfTheCurrentPage) {
    ScopedItemTable table{panelItemDefs()};
    selectNew(kTruck);
    doc_SetCurrentPageIndex(1);
    EXPECT_EQ(paintItem(), (Texts{{5, 5, "nothing selected"}}));
    doc_SetCurrentPageIndex(0);
    EXPECT_EQ(paintItem().front().line, "1 selected");
}

TEST_F(InfoPanelTest, AnItemWithoutADefinitionShowsNoTypeName) {
    ScopedItemTable table{std::vector<ItemDef>{}};
    selectNew(kTruck);
    doc_ResolveTypes(doc_CurrentPage());
    // With no definition the type line keeps its label and shows an empty name.
    EXPECT_EQ(lineAfter("item #0"), "type ");
}

TEST_F(InfoPanelTest, ASelectionThatNamesNoLiveItemShowsOnlyTheCount) {
    ScopedItemTable table{panelItemDefs()};
    MissionDoc& doc = doc_CurrentPage();
    selectNew(kTruck);
    // Index 7 has no item, since only one exists, so the panel stops after the count line.
    doc.num_selected = 2;
    doc.selected[1] = 7;
    EXPECT_EQ(paintItem(), (Texts{{5, 5, "2 selected"}}));
}

struct LabelCase {
    const char* name;
    int32_t number;
    const char* description;
    const char* line;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LayerLineTest : public InfoPanelTest, public ::testing::WithParamInterface<LabelCase> {};

// Layers are counted from 1 on the panel; the other layers all carry a name,
// so a line without one shows that only the item's own layer was read.
TEST_P(LayerLineTest, NamesTheLayerCountedFromOne) {
    ScopedItemTable table{panelItemDefs()};
    MissionDoc& doc = doc_CurrentPage();
    for (LayerRecord& layer : doc.layers) setText(layer.description, sizeof layer.description, "elsewhere");
    const int32_t index = selectNew(kTruck);
    doc.items[index].layer = GetParam().number;
    if (GetParam().number >= 0 && GetParam().number < kLayers) {
        LayerRecord& layer = doc.layers[GetParam().number];
        setText(layer.description, sizeof layer.description, GetParam().description);
    }
    EXPECT_EQ(lineAfter("LAYER"), GetParam().line);
}

// Layer numbers are printed plus one: 31 shows as 32 and -1 as 0. An empty description, or a
// number outside the table, gives the "no. %i" line. INT32_MAX prints as 2147483648, so the added
// one does not wrap.
INSTANTIATE_TEST_SUITE_P(Layers, LayerLineTest,
                         ::testing::Values(LabelCase{"first_unnamed", 0, "", "no. 1"},
                                           LabelCase{"first_named", 0, "Ground floor", "1 - Ground floor"},
                                           LabelCase{"last_named", 31, "Roof", "32 - Roof"},
                                           LabelCase{"past_the_table", 32, "", "no. 33"},
                                           LabelCase{"negative", -1, "", "no. 0"},
                                           LabelCase{"largest_number", INT32_MAX, "", "no. 2147483648"}),
                         [](const auto& info) { return std::string(info.param.name); });

class GroupLineTest : public InfoPanelTest, public ::testing::WithParamInterface<LabelCase> {};

// Groups are shown with their own number; a number without a description
// borrows the layer number text.
TEST_P(GroupLineTest, NamesTheGroupByItsOwnNumber) {
    ScopedItemTable table{panelItemDefs()};
    MissionDoc& doc = doc_CurrentPage();
    for (GroupRecord& group : doc.groups) setText(group.description, sizeof group.description, "elsewhere");
    const int32_t index = selectNew(kTruck);
    doc.items[index].group_id = GetParam().number;
    if (GetParam().number >= 0 && GetParam().number < kGroups) {
        GroupRecord& group = doc.groups[GetParam().number];
        setText(group.description, sizeof group.description, GetParam().description);
    }
    EXPECT_EQ(lineAfter("GROUP"), GetParam().line);
}

// Group 0 with no description reads "no group", yet a described group 0 shows its name. Other
// undescribed or out-of-table numbers print unchanged after "no.".
INSTANTIATE_TEST_SUITE_P(Groups, GroupLineTest,
                         ::testing::Values(LabelCase{"described", 5, "Mortar team", "5 - Mortar team"},
                                           LabelCase{"number_only", 7, "", "no. 7"},
                                           LabelCase{"none", 0, "", "no group"},
                                           LabelCase{"group_0_described", 0, "Loose", "0 - Loose"},
                                           LabelCase{"last_described", 63, "Reserve", "63 - Reserve"},
                                           LabelCase{"past_the_table", 64, "", "no. 64"},
                                           LabelCase{"negative", -1, "", "no. -1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Absolute heights -----------------------------------------------------------------------------

struct HeightCase {
    const char* name;
    int32_t x, y, z;
    bool absolute;
    const char* line;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class ItemHeightTest : public InfoPanelTest, public ::testing::WithParamInterface<HeightCase> {};

// Page 2 is current and carries the plane of fillTestPlane; page 1's plane
// lies 128 m higher everywhere, so reading the wrong page shows.
TEST_P(ItemHeightTest, ShowsTheHeightAboveTheGroundOrAboveSeaLevel) {
    ScopedItemTable table{panelItemDefs()};
    g_page_terrain[0].depth_map.assign(kTerrainSamples, 0x10000);
    fillTestPlane(g_page_terrain[1]);
    doc_SetCurrentPageIndex(1);
    if (GetParam().absolute) g_view.show_flags |= kShowAbsoluteHeights;
    selectNew(kTruck, GetParam().x, GetParam().y, GetParam().z);
    // The z line is looked up as the line after the y line, which shows y >> 8.
    EXPECT_EQ(lineAfter("y " + std::to_string(GetParam().y >> 8)), GetParam().line);
}

// The ground heights are those worked out in the ground height test:
// 1187 inside the first texels, 362 across the terrain's edges.
INSTANTIATE_TEST_SUITE_P(
    Heights, ItemHeightTest,
    ::testing::Values(HeightCase{"relative", 128, 320, 2560, false, "z 10"},
                      HeightCase{"relative_rounds_down", 128, 320, -1, false, "z -1"},
                      HeightCase{"absolute", 128, 320, 2560, true, "z 14"},             // 3747 / 256
                      HeightCase{"absolute_below_sea", 128, 320, -1200, true, "z -1"},  // -13 / 256
                      HeightCase{"absolute_across_the_edges", 1023 * 256 + 128, 64, 0, true, "z 1"},  // 362
                      HeightCase{"absolute_beyond_32_bits", 128, 320, INT32_MAX, true, "z 8388612"}),
    [](const auto& info) { return std::string(info.param.name); });

// Page index 0 stays current and has no depth plane, so its ground counts as 0 and z stays 2560 /
// 256 = 10. The full plane on index 1 would add 128 m if it were read instead.
TEST_F(InfoPanelTest, AbsoluteHeightsOnAPageWithoutDepthPlaneAreTheItemsOwn) {
    ScopedItemTable table{panelItemDefs()};
    g_page_terrain[1].depth_map.assign(kTerrainSamples, 0x10000);
    g_view.show_flags |= kShowAbsoluteHeights;
    selectNew(kTruck, 128, 320, 2560);
    EXPECT_EQ(lineAfter("y 1"), "z 10");
}

// ---- Clicks ---------------------------------------------------------------------------------------

enum class Panel { Centre, Item };

struct ClickCase {
    const char* name;
    Panel panel;
    MouseAction action;
    MouseButton button;
    uint32_t drag_state;
    uint32_t mouse_mode;
    std::vector<int> commands;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class PanelClickTest : public InfoPanelTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PanelClickTest, ALeftClickOpensTheEditingDialogUnlessTheMapIsBusy) {
    const ClickCase& c = GetParam();
    g_interaction.drag_state = c.drag_state;
    g_interaction.mouse_mode = c.mouse_mode;
    const WindowId panel = c.panel == Panel::Centre ? g_shell.center_info : g_shell.item_info;
    platform.mouse(panel, {c.action, c.button, 10, 4, {}});
    EXPECT_EQ(main_window.commands, c.commands);
}

// The centre panel sends kCmdViewCentre on a left press even while items are being moved, but not
// during a zoom drag. The item panel sends kCmdItemAttributes only when the drag state is
// kDragNone and the mouse is idle. Releases, moves and other buttons send nothing.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PanelClickTest,
    ::testing::Values(
        ClickCase{"centre", Panel::Centre, MouseAction::Press, MouseButton::Left, kDragNone, kMouseIdle,
                  {kCmdViewCentre}},
        ClickCase{"centre_while_moving", Panel::Centre, MouseAction::Press, MouseButton::Left, kDragNone,
                  kMouseMoving, {kCmdViewCentre}},
        ClickCase{"centre_while_zooming", Panel::Centre, MouseAction::Press, MouseButton::Left, kDragZoom,
                  kMouseIdle, {}},
        ClickCase{"centre_right_button", Panel::Centre, MouseAction::Press, MouseButton::Right, kDragNone,
                  kMouseIdle, {}},
        ClickCase{"item", Panel::Item, MouseAction::Press, MouseButton::Left, kDragNone, kMouseIdle,
                  {kCmdItemAttributes}},
        ClickCase{"item_while_moving", Panel::Item, MouseAction::Press, MouseButton::Left, kDragNone, kMouseMoving,
                  {}},
        ClickCase{"item_while_pasting", Panel::Item, MouseAction::Press, MouseButton::Left, kDragNone,
                  kMousePasting, {}},
        ClickCase{"item_while_banding", Panel::Item, MouseAction::Press, MouseButton::Left, kDragNone,
                  kMouseBandAdd, {}},
        ClickCase{"item_while_painting", Panel::Item, MouseAction::Press, MouseButton::Left, kDragPaint,
                  kMouseIdle, {}},
        ClickCase{"item_release", Panel::Item, MouseAction::Release, MouseButton::Left, kDragNone, kMouseIdle, {}},
        ClickCase{"item_middle_button", Panel::Item, MouseAction::Press, MouseButton::Middle, kDragNone,
                  kMouseIdle, {}},
        ClickCase{"item_move", Panel::Item, MouseAction::Move, MouseButton::None, kDragNone, kMouseIdle, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoPanelTest, EitherPanelGoingEndsTheProgram) {
    for (WindowId panel : {g_shell.center_info, g_shell.item_info}) {
        // The quit code is reset each time, so the check covers each panel on its own and not one
        // left over from the first.
        platform.quit_code.reset();
        ui_DestroyWindow(panel);
        EXPECT_EQ(platform.quit_code, 0);
    }
}

}  // namespace
}  // namespace info_test
