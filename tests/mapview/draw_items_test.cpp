/*
 * Draws single items and the selection onto the fixture's 256 x 256 surface and reads pixels back
 * to check item colours, visibility and culling. Colours are read at one pixel on the
 * north-pointing facing pointer of an item at the origin. Visibility and selection tests ask
 * whether any pixel, or any highlight-coloured pixel, is lit. Culling tests use a marker whose
 * circle reaches far past its box, so a lit pixel means the box test let it through. Each draw
 * uses the camera taken by the fixture's last look call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "gamedata/items.h"
#include "mapview/camera.h"
#include "mapview/draw_items.h"
#include "mapview/viewstate.h"
#include "mapview/draw_fixture.h"
#include "mission/doc.h"

namespace {

using draw_fixture::DrawTest;
using draw_fixture::kBackground;

// ---- Colours ----

struct ColourCase {
    // One case: view mode, the item's category, team, layer and flags, the colour index put into
    // its layer record, whether it is highlighted, and the expected pixel.
    const char* name;
    uint32_t view_by;
    int32_t category;
    int32_t team;
    int32_t layer;
    int32_t layer_colour;  // colour index of the item's layer record (when it has one)
    int32_t flags;
    bool highlight;
    uint32_t expected;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ItemColourTest : public DrawTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ItemColourTest, FacingPointerInTheItemsColour) {
    const ColourCase& c = GetParam();
    g_view.view_by = c.view_by;
    const int32_t index = addItem(c.category, 0, 0);
    ItemRecord& item = doc.items[index];
    item.team = c.team;
    item.layer = c.layer;
    item.flags = c.flags;
    // The guard skips layers outside the table, so the -1 and 40 cases draw with no layer record
    // for the item.
    if (c.layer >= 0 && c.layer < kLayers) doc.layers[c.layer].color = c.layer_colour;

    draw_item(doc, index, c.highlight);
    // The pointer runs north from the item; this pixel lies on it and on
    // nothing else.
    EXPECT_EQ(at(128, 113), c.expected);
}

constexpr int32_t kSel = kItemFlagSelected;
// Per the table: each view mode has its own colours, unknown categories and sides give black, a
// layer colour index out of range or a missing layer record gives white, the selected flag
// replaces the type or layer colour, and the highlight overrides both.
INSTANTIATE_TEST_SUITE_P(
    Colours, ItemColourTest,
    ::testing::Values(
        ColourCase{"type_vehicle", kViewByType, 1, 0, 0, 0, 0, false, 0xFF0000},
        ColourCase{"type_decoration", kViewByType, 2, 0, 0, 0, 0, false, 0x8F8F8F},
        ColourCase{"type_person", kViewByType, 3, 0, 0, 0, 0, false, 0x00FF00},
        ColourCase{"type_marker", kViewByType, 4, 0, 0, 0, 0, false, 0x00FFFF},
        ColourCase{"type_building", kViewByType, 5, 0, 0, 0, 0, false, 0x8F8F8F},
        ColourCase{"type_object", kViewByType, 6, 0, 0, 0, 0, false, 0x00FFFF},
        ColourCase{"type_7", kViewByType, 7, 0, 0, 0, 0, false, 0x009186},
        ColourCase{"type_effect", kViewByType, 8, 0, 0, 0, 0, false, 0x8F8F8F},
        ColourCase{"type_none", kViewByType, 0, 0, 0, 0, 0, false, 0x8F8F8F},
        ColourCase{"type_unknown_black", kViewByType, 9, 0, 0, 0, 0, false, 0x000000},
        ColourCase{"side_0", kViewBySide, 1, 0, 0, 0, 0, false, 0x00FF00},
        ColourCase{"side_1", kViewBySide, 1, 1, 0, 0, 0, false, 0x0000FF},
        ColourCase{"side_2", kViewBySide, 1, 2, 0, 0, 0, false, 0xFF0000},
        ColourCase{"side_3", kViewBySide, 1, 3, 0, 0, 0, false, 0xA07B00},
        ColourCase{"side_4", kViewBySide, 1, 4, 0, 0, 0, false, 0x8F8FFF},
        ColourCase{"side_5_black", kViewBySide, 1, 5, 0, 0, 0, false, 0x000000},
        ColourCase{"side_negative_black", kViewBySide, 1, -1, 0, 0, 0, false, 0x000000},
        ColourCase{"layer_brown", kViewByLayer, 1, 0, 3, 10, 0, false, 0xBB7106},
        ColourCase{"layer_last_record", kViewByLayer, 1, 0, 31, 22, 0, false, 0xA07B00},
        ColourCase{"layer_colour_23_white", kViewByLayer, 1, 0, 3, 23, 0, false, 0xFFFFFF},
        ColourCase{"layer_colour_minus_1_white", kViewByLayer, 1, 0, 3, -1, 0, false, 0xFFFFFF},
        ColourCase{"layer_without_record_white", kViewByLayer, 1, 0, 40, 0, 0, false, 0xFFFFFF},
        ColourCase{"negative_layer_white", kViewByLayer, 1, 0, -1, 0, 0, false, 0xFFFFFF},
        ColourCase{"selected_by_type", kViewByType, 1, 0, 0, 0, kSel, false, 0x8F8FFF},
        ColourCase{"selected_by_layer", kViewByLayer, 1, 0, 3, 10, kSel, false, 0x8F8FFF},
        ColourCase{"highlight", kViewByType, 1, 0, 0, 0, 0, true, 0xFFFF00},
        ColourCase{"highlight_beats_selected", kViewBySide, 1, 2, 0, 0, kSel, true, 0xFFFF00}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Visibility ----

struct HideCase {
    const char* name;
    std::function<void(MissionDoc&, ItemRecord&)> change;
    bool visible;
};
void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }

class VisibilityTest : public DrawTest, public ::testing::WithParamInterface<HideCase> {};

// A selected person of team 2 on layer 5, after the case's change: shown and
// highlighted only while it is visible.
TEST_P(VisibilityTest, HiddenItemsAreNeitherDrawnNorHighlighted) {
    const HideCase& c = GetParam();
    const int32_t index = addItem(kCategoryPerson, 0, 0);
    ItemRecord& item = doc.items[index];
    item.team = 2;
    item.layer = 5;
    // Selected first so that draw_selection has something to draw, and so that hide_command acts
    // on this item.
    ASSERT_EQ(doc_SelectAdd(doc, static_cast<uint32_t>(index)), 1);
    c.change(doc, item);

    // The rule and the drawing must agree: a hidden item gets no pixel at all, not even the
    // highlight.
    EXPECT_EQ(item_IsVisible(doc, item), c.visible);
    draw_selection(doc, 0, 0, 0);
    EXPECT_EQ(anyOf(0xFFFF00, 0, 0, 255, 255), c.visible);
    EXPECT_EQ(anyLit(), c.visible);
}

// Only the flag of the item's own category, team or layer hides it: other_layer_hidden sets every
// bit but 5 and the item still shows, while team 14, which has no show flag, is hidden.
INSTANTIATE_TEST_SUITE_P(
    Reasons, VisibilityTest,
    ::testing::Values(
        HideCase{"shown", [](MissionDoc&, ItemRecord&) {}, true},
        HideCase{"hide_command", [](MissionDoc& d, ItemRecord&) { doc_HideSelected(d); }, false},
        HideCase{"hidden_mark", [](MissionDoc&, ItemRecord& i) { i.hidden = 1; }, false},
        HideCase{"category_off", [](MissionDoc&, ItemRecord&) { g_view.show_flags &= ~kShowPeople; }, false},
        HideCase{"other_category_off", [](MissionDoc&, ItemRecord&) { g_view.show_flags &= ~kShowVehicles; }, true},
        HideCase{"team_off", [](MissionDoc&, ItemRecord&) { g_view.show_flags &= ~kShowTeam2; }, false},
        HideCase{"other_team_off", [](MissionDoc&, ItemRecord&) { g_view.show_flags &= ~kShowTeam1; }, true},
        HideCase{"layer_hidden", [](MissionDoc& d, ItemRecord&) { d.info.hidden_layers = 1u << 5; }, false},
        HideCase{"other_layer_hidden", [](MissionDoc& d, ItemRecord&) { d.info.hidden_layers = ~(1u << 5); }, true},
        // Layers, categories and teams count modulo 32 in the flag words.
        HideCase{"layer_37_is_bit_5", [](MissionDoc& d, ItemRecord& i) { i.layer = 37, d.info.hidden_layers = 1u << 5; },
                 false},
        HideCase{"team_without_flag", [](MissionDoc&, ItemRecord& i) { i.team = 14; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Selection ----

TEST_F(DrawTest, SelectionDrawnHighlightedAtTheOffset) {
    const int32_t moved = addItem(kCategoryVehicle, 0, 0);
    const int32_t hidden = addItem(kCategoryVehicle, 0, -800);
    addItem(kCategoryVehicle, -600, 0);  // not selected
    ASSERT_EQ(doc_SelectAdd(doc, static_cast<uint32_t>(moved)), 1);
    ASSERT_EQ(doc_SelectAdd(doc, static_cast<uint32_t>(hidden)), 1);
    // Hidden after selecting, so it stays in the selection list but must not be drawn.
    doc.items[hidden].hidden = 1;

    // The offset is in world units: 500 at ten units per pixel moves the drawing 50 pixels east,
    // so the pointer seen at (128, 113) shows at (178, 113).
    draw_selection(doc, 500, 0, 0);
    // The moved item's pointer, 50 pixels east of where the item stands.
    EXPECT_EQ(at(178, 113), 0xFFFF00u);
    EXPECT_EQ(at(128, 113), kBackground);
    // Nothing west of the moved diamond: neither the unselected item nor the
    // hidden one (which stands south of the origin).
    EXPECT_FALSE(anyLit(0, 0, 150, 255));
    // The hidden item at y = -800 would draw 80 pixels south of the origin, past row 170.
    EXPECT_FALSE(anyLit(0, 170, 255, 255));
}

TEST_F(DrawTest, SelectionPutsTheCameraBackAsItWas) {
    addItem(kCategoryVehicle, 0, 0);
    ASSERT_EQ(doc_SelectAdd(doc, 0), 1);
    // Fractional centres included: after a draw with a large offset, every camera field must
    // compare equal to its value before.
    for (const float centre : {0.0f, 2.5f, -3.75f}) {
        g_camera.cx = centre;
        g_camera.cy = -centre;
        g_camera.cz = centre * 2;
        const Camera before = g_camera;
        draw_selection(doc, 1234, -99, 7);
        EXPECT_EQ(g_camera.cx, before.cx) << centre;
        EXPECT_EQ(g_camera.cy, before.cy) << centre;
        EXPECT_EQ(g_camera.cz, before.cz) << centre;
        EXPECT_EQ(g_camera.zoom, before.zoom);
        EXPECT_EQ(g_camera.half_width, before.half_width);
        EXPECT_EQ(g_camera.half_height, before.half_height);
        EXPECT_EQ(g_camera.width, before.width);
        EXPECT_EQ(g_camera.height, before.height);
        EXPECT_EQ(g_camera.map_mode, before.map_mode);
    }
}

TEST_F(DrawTest, SelectionListEntriesThatAreNoLiveItemsAreSkipped) {
    addItem(kCategoryVehicle, 0, 0);
    // The list is written directly to get entries no select call would add: 1 is past the one live
    // item, 0xFFFFFFFF far outside the table, and item 0 is not selected.
    doc.num_selected = 2;
    doc.selected[0] = 1;  // past the live items
    doc.selected[1] = 0xFFFFFFFFu;
    draw_selection(doc, 0, 0, 0);
    EXPECT_FALSE(anyLit());
}

TEST_F(DrawTest, IndicesOutsideTheItemTableDrawNothing) {
    addItem(kCategoryVehicle, 0, 0);
    // -1 and kMaxItems lie outside the table; 1 is inside it but past the one live item.
    for (const int32_t index : {-1, 1, kMaxItems}) draw_item(doc, index, false);
    EXPECT_FALSE(anyLit());
}

// ---- Culling ----

struct CullCase {
    const char* name;
    int32_t x, y;  // world position of the circle marker
    bool drawn;
};
void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class CullingTest : public DrawTest, public ::testing::WithParamInterface<CullCase> {};

// A circle marker's box is 51.2 pixels either way (512 world units at zoom
// 0.1) while its circle, 8 m across its radius, reaches 204.8 pixels: the
// circle shows on the surface whenever the box test lets the item through.
TEST_P(CullingTest, ItemsWhoseBoxMissesTheSurfaceAreSkipped) {
    const CullCase& c = GetParam();
    const int32_t index = addItem(kCategoryMarker, c.x, c.y);
    doc.items[index].type_id = 6006;
    doc.items[index].wpdistance = 8;
    draw_item(doc, index, false);
    EXPECT_EQ(anyLit(), c.drawn);
}

// Pixel 128 is the origin, the surface 256 wide and high.
INSTANTIATE_TEST_SUITE_P(Edges, CullingTest,
                         ::testing::Values(CullCase{"right_in", 1790, 0, true},     // box from 255.8
                                           CullCase{"right_out", 1800, 0, false},   // box from 256.8
                                           CullCase{"left_in", -1790, 0, true},     // box to 0.2
                                           CullCase{"left_out", -1800, 0, false},   // box to -0.8
                                           CullCase{"top_in", 0, 1790, true},
                                           CullCase{"top_out", 0, 1800, false},
                                           CullCase{"bottom_in", 0, -1790, true},
                                           CullCase{"bottom_out", 0, -1800, false},
                                           CullCase{"corner_in", 1790, -1790, true},
                                           CullCase{"far_away", 2000000000, -2000000000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box is tested against the surface the camera was taken from, however
// wide, not against a fixed 1200 x 1024 picture.
TEST_F(DrawTest, CullingFollowsTheSurfaceSize) {
    look(0.1f, 1600, 64);  // the origin is pixel 800, 32
    struct Case {
        int32_t x;
        bool drawn;
    };
    // x = 5000 is pixel 1300, past a 1200-wide picture yet drawn; 8510 is pixel 1651 with its box
    // from 1599.8; 8520 starts at 1600.8, off the surface.
    for (const Case c : {Case{5000, true}, Case{8510, true}, Case{8520, false}}) {
        // Each case refills the surface and clears the page so nothing from the previous case
        // remains.
        std::fill_n(g_surface.pixels.get(), 1600 * 64, kBackground);
        doc_Clear(doc);
        const int32_t index = addItem(kCategoryMarker, c.x, 0);
        doc.items[index].type_id = 6006;
        doc.items[index].wpdistance = 8;
        draw_item(doc, index, false);
        EXPECT_EQ(anyLit(), c.drawn) << c.x;
    }
}

}  // namespace
