/*
 * Tests painting the character map with the mouse in character-map mode. A left press on the map
 * panel turns the pixel, through the camera, into a texel of the current page's char_map. It
 * writes that page's chosen character from g_charmap, sets char_map_modified and invalidates the
 * map. Moves then paint each reported point until a release or a right click ends the drag. Other
 * tests cover presses that band-select or apply a pending move instead, pages without a map or a
 * picture, and saving the painted map as a PCX when the main window closes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/image.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/charmap.h"
#include "mapview/interaction.h"
#include "mapview/map_fixture.h"
#include "shell/commands.h"

namespace map_test {
namespace {

// Both pages with a character map of zeros and character-map mode on, as
// command 234 leaves it; the fixture's view (one pixel per texel, the origin
// at pixel (256, 192)).
class MapPaintTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        for (PageTerrain& t : g_page_terrain) {
            t.char_map.assign(kTerrainSamples, 0);
            t.char_map_modified = 0;
        }
        g_view.charmap_mode = 1;
        clearPanelMarks();
    }

    // Row-major lookup in a page's char_map.
    static uint8_t texel(int page, int row, int column) {
        return g_page_terrain[static_cast<size_t>(page)].char_map[static_cast<size_t>(row) * kTerrainSide +
                                                                  static_cast<size_t>(column)];
    }
    // The texels of a page that are not 0, as (row, column, value).
    struct Texel {
        int row, column, value;
        bool operator==(const Texel&) const = default;
    };
    static std::vector<Texel> painted(int page) {
        std::vector<Texel> out;
        const std::vector<uint8_t>& plane = g_page_terrain[static_cast<size_t>(page)].char_map;
        for (size_t i = 0; i < plane.size(); ++i) {
            if (plane[i] != 0)
                out.push_back({static_cast<int>(i / kTerrainSide), static_cast<int>(i % kTerrainSide), plane[i]});
        }
        return out;
    }
};

// ---- One press -------------------------------------------------------------------------------------------

struct PaintCase {
    const char* name;
    int page;
    int character;
    int pixels_per_texel;
    int32_t cx, cy;
    int px, py;
    int row, column;  // the texel under the pixel
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class MapPaintPointTest : public MapPaintTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(MapPaintPointTest, APressWritesTheChosenCharacterIntoTheTexelUnderItOnTheCurrentPageOnly) {
    const PaintCase& c = GetParam();
    if (c.page == 1) shell_Command(kCmdPage2);
    g_charmap.pages[c.page].character = c.character;
    // The other page gets character 200, so a paint with the wrong page's choice would show.
    g_charmap.pages[1 - c.page].character = 200;
    // Zoom is in pixels per world unit and a texel spans 256 units, so pixels_per_texel / 256
    // shows each texel that many pixels wide.
    look(static_cast<float>(c.pixels_per_texel) / 256, c.cx, c.cy);
    clearPanelMarks();

    press(MouseButton::Left, c.px, c.py);

    EXPECT_EQ(painted(c.page), (std::vector<Texel>{{c.row, c.column, c.character}}));
    EXPECT_TRUE(painted(1 - c.page).empty());
    EXPECT_EQ(g_page_terrain[static_cast<size_t>(c.page)].char_map_modified, 1u);
    EXPECT_EQ(g_page_terrain[static_cast<size_t>(1 - c.page)].char_map_modified, 0u);
    EXPECT_TRUE(map().invalid);
    EXPECT_FALSE(map().erase);
    EXPECT_EQ(g_interaction.drag_state, kDragPaint);
    EXPECT_TRUE(selection().empty());
}

// (300, 100) is 44 pixels right of and 92 above (256, 192), giving column 44 and row 1024 - 92 =
// 932. (6, 383) is 250 left and 191 down, giving column 774 and row 191. At four pixels per texel,
// 3 pixels down is 0.75 texel, which still lands in row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapPaintPointTest,
    ::testing::Values(
        PaintCase{"the_origin", 0, 7, 1, 0, 0, 256, 192, 0, 0},
        // x = 44 texels east, y = 92 texels north: rows count from north to south and wrap.
        PaintCase{"north_east_of_the_origin", 0, 9, 1, 0, 0, 300, 100, 932, 44},
        PaintCase{"south_west_of_the_origin", 0, 255, 1, 0, 0, 6, 383, 191, 774},
        PaintCase{"on_page_2", 1, 33, 1, 0, 0, 300, 100, 932, 44},
        // Four pixels per texel: one pixel north of the origin is already the last row.
        PaintCase{"zoomed_in_just_north", 0, 5, 4, 0, 0, 261, 191, 1023, 1},
        PaintCase{"zoomed_in_just_south", 0, 5, 4, 0, 0, 261, 195, 0, 1},
        // The planes repeat: the world three terrains east shows column 0 again.
        PaintCase{"beyond_the_terrain", 0, 12, 1, 3 * 1024 * 256, -2 * 1024 * 256, 256, 192, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPaintTest, TheSameCharacterAgainChangesNothingButStillMarksTheMapModified) {
    g_charmap.pages[0].character = 4;
    click(300, 100);
    // Clears the flag left by the first click, so the second click alone must set it again.
    g_page_terrain[0].char_map_modified = 0;
    clearPanelMarks();
    click(300, 100);
    EXPECT_EQ(painted(0), (std::vector<Texel>{{932, 44, 4}}));
    EXPECT_EQ(g_page_terrain[0].char_map_modified, 1u);
    EXPECT_FALSE(map().invalid) << "an unchanged texel does not repaint the map";
}

TEST_F(MapPaintTest, CharacterZeroPaintsOverAnotherCharacter) {
    // Texel (932, 44) lies under pixel (300, 100).
    g_page_terrain[0].char_map[932 * kTerrainSide + 44] = 90;
    click(300, 100);
    EXPECT_TRUE(painted(0).empty());
    EXPECT_TRUE(map().invalid);
}

TEST_F(MapPaintTest, APageWithoutACharacterMapIsNotPaintedNorMarked) {
    // An empty char_map means the page has no character map.
    g_page_terrain[0].char_map.clear();
    click(300, 100);
    EXPECT_EQ(g_page_terrain[0].char_map_modified, 0u);
    EXPECT_FALSE(map().invalid);
    EXPECT_TRUE(painted(1).empty());
}

TEST_F(MapPaintTest, WithoutAPictureOnShowThereIsNoPointToPaint) {
    // With no snapshot, the pixel cannot be turned into a world point.
    camera_Reset();
    click(300, 100);
    EXPECT_TRUE(painted(0).empty());
    EXPECT_FALSE(map().invalid);
}

// ---- Dragging --------------------------------------------------------------------------------------------

TEST_F(MapPaintTest, DraggingPaintsEveryPointUntilTheRelease) {
    g_charmap.pages[0].character = 3;
    press(MouseButton::Left, 256, 192);
    EXPECT_EQ(platform.capture, g_shell.map_panel);
    moveTo(257, 192);
    moveTo(260, 190);
    g_charmap.pages[0].character = 8;  // a new choice in the strip while dragging
    moveTo(261, 190);
    release(MouseButton::Left, 261, 190);
    EXPECT_EQ(g_interaction.drag_state, kDragNone);
    EXPECT_EQ(platform.capture, kNoWindow);
    moveTo(300, 100);
    // Only reported points are painted: the move from (257, 192) to (260, 190) skips columns 2 and
    // 3. (260, 190) is 4 right and 2 up, which is row 1022. Each point uses the character chosen
    // when it arrives, and the move after the release paints nothing.
    EXPECT_EQ(painted(0), (std::vector<Texel>{{0, 0, 3}, {0, 1, 3}, {1022, 4, 3}, {1022, 5, 8}}));
}

TEST_F(MapPaintTest, PointsOffThePanelArePassedOverWhileTheDragGoesOn) {
    g_charmap.pages[0].character = 6;
    // (10, 10) is 246 left of and 182 above the origin, which gives column 778 and row 842.
    press(MouseButton::Left, 10, 10);
    moveTo(-1, 10);
    moveTo(496, 10);  // the panel is 496 pixels wide (the surface 512)
    moveTo(10, 384);
    EXPECT_EQ(g_interaction.drag_state, kDragPaint);
    // (495, 383) is the panel's last pixel, 239 right of and 191 below the origin. The release at
    // (600, 600) is off the panel and paints nothing.
    moveTo(495, 383);
    release(MouseButton::Left, 600, 600);
    EXPECT_EQ(painted(0), (std::vector<Texel>{{191, 239, 6}, {842, 778, 6}}));
}

TEST_F(MapPaintTest, ARightClickEndsTheDrag) {
    g_charmap.pages[0].character = 6;
    press(MouseButton::Left, 256, 192);
    rightClick(256, 192);
    EXPECT_EQ(g_interaction.drag_state, kDragNone);
    EXPECT_EQ(platform.capture, kNoWindow);
    EXPECT_TRUE(platform.popups.empty()) << "the right click only cancels";
    moveTo(257, 192);
    EXPECT_EQ(painted(0), (std::vector<Texel>{{0, 0, 6}}));
}

TEST_F(MapPaintTest, AReleaseWithoutADragChangesNothing) {
    release(MouseButton::Left, 256, 192);
    moveTo(257, 192);
    EXPECT_EQ(g_interaction.drag_state, kDragNone);
    EXPECT_EQ(g_page_terrain[0].char_map_modified, 0u);
}

// ---- What a press does in character-map mode -------------------------------------------------------------

struct PressCase {
    const char* name;
    Modifiers mods;
    bool charmap_mode;
    bool paints;
    uint32_t mouse_mode;
    std::vector<uint32_t> selected;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class MapPaintPressTest : public MapPaintTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MapPaintPressTest, ShiftAndCtrlStartBandsBeforePainting) {
    const PressCase& c = GetParam();
    g_view.charmap_mode = c.charmap_mode ? 1 : 0;
    // Item 0 sits under the press, and a plain press selects it only when the mode is off.
    put(300, 100);
    g_charmap.pages[0].character = 2;
    press(MouseButton::Left, 300, 100, c.mods);
    EXPECT_EQ(!painted(0).empty(), c.paints);
    EXPECT_EQ(g_interaction.drag_state, c.paints ? kDragPaint : kDragNone);
    EXPECT_EQ(g_interaction.mouse_mode, c.mouse_mode);
    EXPECT_EQ(selection(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapPaintPressTest,
    ::testing::Values(PressCase{"plain_paints_and_picks_nothing", {}, true, true, kMouseIdle, {}},
                      PressCase{"shift_starts_an_adding_band", kShift, true, false, kMouseBandAdd, {}},
                      PressCase{"ctrl_starts_a_removing_band", kCtrl, true, false, kMouseBandRemove, {}},
                      PressCase{"mode_off_picks", {}, false, false, kMouseIdle, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPaintTest, APendingMoveIsAppliedRatherThanPainted) {
    const int32_t item = put(300, 100);
    select({static_cast<uint32_t>(item)});
    shell_Command(kCmdMove);
    moveTo(310, 100);
    // With a move pending, the click places the item at the world x of pixel 310 and paints
    // nothing.
    click(310, 100);
    EXPECT_EQ(doc_CurrentPage().items[item].position[0], worldX(310));
    EXPECT_TRUE(painted(0).empty());
}

// ---- Saving what was painted -----------------------------------------------------------------------------

TEST_F(MapPaintTest, PaintedMapIsOfferedOnExitAndSavedWithThePaint) {
    // The .trn names the detail map without an extension and ends in CRLF, and the saved file is
    // found as hillsc.pcx.
    writeFile("hills.trn", "detail_map hillsc\r\n");
    std::strcpy(doc_Page(0).info.terrain, "hills");
    g_charmap.pages[0].character = 77;
    click(300, 100);
    platform.answers = {MbResult::No, MbResult::Yes};  // page 1, then the character map
    const WindowId main = g_shell.main_window;
    // Closing the main window asks twice, and the window closes after both answers.
    ui_CloseWindow(main);
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[1].text, "The character map has changed. Save it?");
    EXPECT_EQ(platform.window(main), nullptr);
    ImageDesc image{};
    // The saved PCX reads back as 1024 square with 77 at the painted texel and 0 beside it, and
    // saving clears char_map_modified.
    ASSERT_EQ(pcx_Read8(image, path("hillsc.pcx").c_str()), kImageOk);
    ASSERT_EQ(image.width, kTerrainSide);
    ASSERT_EQ(image.height, kTerrainSide);
    EXPECT_EQ(image.pixels[932 * kTerrainSide + 44], 77);
    EXPECT_EQ(image.pixels[932 * kTerrainSide + 45], 0);
    image_Release(image);
    EXPECT_EQ(g_page_terrain[0].char_map_modified, 0u);
}

}  // namespace
}  // namespace map_test
