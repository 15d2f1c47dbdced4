/*
 * Drives copy, cut, paste, move and select-this-type through shell commands and simulated mouse
 * input on the map fixture, then checks the page, the clipboard, the selection and the interaction
 * state. Copy keeps the last selected item as the reference. Paste enters a pasting mouse mode
 * whose preview follows the pointer until a left click places the items with the reference under
 * the click; a right click cancels. Move works the same way on the page's own selection, anchored
 * on its last selected item. Each fixture builds its page in SetUp, so its tests start from the
 * same items and selection.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mapview/interaction.h"
#include "mapview/map_fixture.h"
#include "shell/commands.h"

namespace map_test {
namespace {

using MapClipboardTest = MapTest;

// Lets a whole position be compared in one expectation; the PrintTo below makes gtest show it as
// (x, y, z) when a check fails.
struct Position {
    int32_t x, y, z;
    bool operator==(const Position&) const = default;
};
void PrintTo(const Position& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

Position positionOf(const ItemRecord& item) { return {item.position[0], item.position[1], item.position[2]}; }

// ---- Copy and paste ------------------------------------------------------------------------------------

// Page: 0 and 1 to copy (1 hidden, 0 selected last: the reference), 2 and 3 not.
class MapPasteTest : public MapTest {
protected:
    // put appends, so the items are 0 at (100, 100, 300), 1 at (120, 90, -40) and hidden, 2 at
    // (300, 300) with id 40, and 3 at (50, 50). The copy is taken with selection {1, 0}, then the
    // page selection is replaced by {3}.
    void SetUp() override {
        MapTest::SetUp();
        MissionDoc& doc = doc_CurrentPage();
        put(100, 100);
        doc.items[0].position[2] = 300;
        doc.items[0].group_id = 7;
        put(120, 90);
        doc.items[1].hidden = 1;
        doc.items[1].position[2] = -40;
        doc.items[put(300, 300)].id = 40;
        put(50, 50);
        // Item 0 is selected last, so it becomes the clipboard's reference.
        select({1, 0});
        shell_Command(kCmdCopy);
        doc_SelectClear(doc);
        select({3});
    }
    // The pointer moves elsewhere before the click, so what the tests see comes from the click
    // point, not the last move.
    void paste(int px, int py) {
        shell_Command(kCmdPaste);
        moveTo(px - 30, py + 20);
        click(px, py);
    }
};

TEST_F(MapPasteTest, ThePasteFollowsTheMouseUntilAClick) {
    clearPanelMarks();
    shell_Command(kCmdPaste);
    EXPECT_EQ(g_interaction.mouse_mode, kMousePasting);
    EXPECT_TRUE(mapInvalid());
    const int paints = mapPaints();
    moveTo(200, 150);
    EXPECT_EQ(g_interaction.offset, (WorldPoint{worldX(200), worldY(150), 0}));
    EXPECT_GT(mapPaints(), paints) << "the preview is shown";
    EXPECT_EQ(doc_CurrentPage().num_items, 4) << "nothing is placed before the click";
    // With another move waiting, the offset still follows the pointer but no repaint is expected.
    platform.mouse_move_pending = true;
    const int before_pending = mapPaints();
    moveTo(210, 150);
    EXPECT_EQ(g_interaction.offset.x, worldX(210));
    EXPECT_EQ(mapPaints(), before_pending) << "a waiting move shows the next preview";
}

TEST_F(MapPasteTest, AClickPlacesTheReferenceItemThereWithNewIdsShownAndSelected) {
    clearPanelMarks();
    paste(200, 150);
    const MissionDoc& doc = doc_CurrentPage();
    ASSERT_EQ(doc.num_items, 6);
    // In the order of the copied selection: item 1, then the reference item 0.
    EXPECT_EQ(positionOf(doc.items[5]), (Position{worldX(200), worldY(150), 300}));
    // Item 1 stood 20 pixels right of and 10 above item 0, so it lands at (220, 140) when the
    // reference goes to (200, 150); its z of -40 is kept.
    EXPECT_EQ(positionOf(doc.items[4]), (Position{worldX(220), worldY(140), -40}));
    // The new ids follow the id 40 given in SetUp, in the copied order.
    EXPECT_EQ(doc.items[4].id, 41);
    EXPECT_EQ(doc.items[5].id, 42);
    // The copied item was hidden on the page, yet the pasted one is expected shown.
    EXPECT_EQ(doc.items[4].hidden, 0);
    EXPECT_EQ(doc.items[5].group_id, 7) << "the whole record is copied";
    EXPECT_EQ(selection(), (std::vector<uint32_t>{4, 5})) << "the page's previous selection is cleared";
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    EXPECT_TRUE(itemInfoInvalid());
    // The page's own items stay as they were.
    EXPECT_EQ(positionOf(doc.items[0]), (Position{worldX(100), worldY(100), 300}));
    EXPECT_EQ(doc.items[1].hidden, 1);
}

TEST_F(MapPasteTest, TheClipboardCanBePastedAgain) {
    paste(200, 150);
    paste(400, 300);
    const MissionDoc& doc = doc_CurrentPage();
    ASSERT_EQ(doc.num_items, 8);
    EXPECT_EQ(positionOf(doc.items[7]), (Position{worldX(400), worldY(300), 300}));
    // A second paste from the same clipboard takes the next ids, 43 and 44, and selects only
    // those.
    EXPECT_EQ(doc.items[6].id, 43);
    EXPECT_EQ(doc.items[7].id, 44);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{6, 7}));
}

TEST_F(MapPasteTest, ThePastedReferenceLandsOnTheGridWhenSnapping) {
    g_view.snap_to_grid = 1;
    g_view.grid_size = 4096;  // 16 pixels
    paste(203, 150);          // 53 pixels left of and 42 above the centre: the nearest lines are 48 away
    // At 256 world units per pixel, 48 pixels gives 48 * 256; the y value is positive for a point
    // above the centre.
    EXPECT_EQ(positionOf(doc_CurrentPage().items[5]), (Position{-48 * 256, 48 * 256, 300}));
}

TEST_F(MapPasteTest, PastingIntoAFullPageStopsAtTheLimit) {
    while (doc_CurrentPage().num_items < kMaxItems - 1) put(500, 380);
    paste(200, 150);
    const MissionDoc& doc = doc_CurrentPage();
    ASSERT_EQ(doc.num_items, kMaxItems);
    // Paste keeps the copied order and stops when the page is full, so the reference copy is
    // dropped.
    EXPECT_EQ(positionOf(doc.items[kMaxItems - 1]), (Position{worldX(220), worldY(140), -40}));
    EXPECT_EQ(selection(), (std::vector<uint32_t>{kMaxItems - 1}));
    // On a page already full nothing is added and the selection ends empty.
    paste(200, 150);
    EXPECT_EQ(doc.num_items, kMaxItems);
    EXPECT_TRUE(selection().empty());
}

TEST_F(MapPasteTest, CopyWithNothingSelectedKeepsTheClipboard) {
    doc_SelectClear(doc_CurrentPage());
    shell_Command(kCmdCopy);
    EXPECT_EQ(g_docs.clipboard.num_items, 2);
    EXPECT_EQ(g_docs.clipboard.num_selected, 2);
}

TEST_F(MapPasteTest, CopyReplacesTheClipboard) {
    select({2});  // after 3: the new reference
    // Selection is now {3, 2}, so item 2 at (300, 300) is the reference.
    shell_Command(kCmdCopy);
    const MissionDoc& clip = g_docs.clipboard;
    ASSERT_EQ(clip.num_items, 2);
    // Entries are stored relative to the reference: item 3's is its offset from item 2, the
    // reference's own is (0, 0, 0).
    EXPECT_EQ(positionOf(clip.items[0]), (Position{worldX(50) - worldX(300), worldY(50) - worldY(300), 0}));
    EXPECT_EQ(positionOf(clip.items[1]), (Position{0, 0, 0}));
    EXPECT_EQ(selection(clip), (std::vector<uint32_t>{0, 1}));
}

TEST_F(MapPasteTest, CutTakesTheSelectionOffThePageIntoTheClipboard) {
    clearPanelMarks();
    // Only item 3 is selected at this point, so cut removes it alone and leaves items 0 to 2, item
    // 2 still id 40.
    shell_Command(kCmdCut);
    const MissionDoc& doc = doc_CurrentPage();
    ASSERT_EQ(doc.num_items, 3);
    EXPECT_EQ(doc.items[2].id, 40);
    EXPECT_TRUE(selection().empty());
    EXPECT_TRUE(mapInvalid());
    EXPECT_TRUE(itemInfoInvalid());
    // The clipboard now holds item 3 alone as its own reference, so it lands at the click.
    paste(300, 100);
    ASSERT_EQ(doc.num_items, 4);
    EXPECT_EQ(positionOf(doc.items[3]), (Position{worldX(300), worldY(100), 0}));
}

TEST_F(MapPasteTest, PasteWaitsWhileTheMouseIsBusyOrTheClipboardEmpty) {
    // Item 3 is selected, so this starts a move that the paste must not replace.
    shell_Command(kCmdMove);
    shell_Command(kCmdPaste);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseMoving);
    // Cancels the move; the shift right press then holds a button down, and paste must not start
    // while it is held.
    rightClick(10, 10);
    press(MouseButton::Right, 101, 50, kShift);
    shell_Command(kCmdPaste);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    release(MouseButton::Right, 101, 50);
    // With the mouse free again, an empty clipboard still keeps paste from starting.
    doc_Clear(g_docs.clipboard);
    shell_Command(kCmdPaste);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
}

TEST_F(MapPasteTest, ARightClickCancelsAPendingPaste) {
    shell_Command(kCmdPaste);
    clearPanelMarks();
    rightClick(200, 150);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    EXPECT_TRUE(mapInvalid());
    EXPECT_TRUE(platform.popups.empty());
    EXPECT_EQ(doc_CurrentPage().num_items, 4);
}

// ---- Move ----------------------------------------------------------------------------------------------

// Page: 0 and 1 selected (0 last: the anchor), 2 not.
class MapMoveTest : public MapTest {
protected:
    // Items 0 at (100, 100, 500), 1 at (150, 120, -20) and 2 at (10, 10); selection {1, 0} makes
    // item 0 the anchor.
    void SetUp() override {
        MapTest::SetUp();
        put(100, 100);
        doc_CurrentPage().items[0].position[2] = 500;
        put(150, 120);
        doc_CurrentPage().items[1].position[2] = -20;
        put(10, 10);
        select({1, 0});
    }
};

TEST_F(MapMoveTest, TheSelectionFollowsTheMouseAndAClickPutsItDown) {
    clearPanelMarks();
    shell_Command(kCmdMove);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseMoving);
    EXPECT_EQ(g_interaction.anchor, (WorldPoint{worldX(100), worldY(100), 0}));
    EXPECT_TRUE(mapInvalid());
    const int paints = mapPaints();
    moveTo(200, 150);
    EXPECT_GT(mapPaints(), paints) << "the preview is shown";
    EXPECT_EQ(positionOf(doc_CurrentPage().items[0]).x, worldX(100)) << "nothing moves before the click";
    clearPanelMarks();
    click(30, 30);  // where the click happens does not matter
    const MissionDoc& doc = doc_CurrentPage();
    // The anchor travels from (100, 100) to the last pointer position (200, 150); item 1 shifts by
    // the same amount to (250, 170) and unselected item 2 stays.
    EXPECT_EQ(positionOf(doc.items[0]), (Position{worldX(200), worldY(150), 500}));
    EXPECT_EQ(positionOf(doc.items[1]), (Position{worldX(250), worldY(170), -20}));
    EXPECT_EQ(positionOf(doc.items[2]), (Position{worldX(10), worldY(10), 0}));
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{1, 0})) << "the click does not pick";
    EXPECT_TRUE(itemInfoInvalid());
}

TEST_F(MapMoveTest, TheAnchorItemLandsOnTheGridWhenSnapping) {
    // Puts the anchor 37 world units off the grid, so the snap must move it and item 1 must keep
    // its exact offset from it.
    doc_CurrentPage().items[0].position[0] += 37;
    g_view.snap_to_grid = 1;
    g_view.grid_size = 4096;
    shell_Command(kCmdMove);
    moveTo(203, 150);
    click(203, 150);
    const MissionDoc& doc = doc_CurrentPage();
    EXPECT_EQ(positionOf(doc.items[0]), (Position{-48 * 256, 48 * 256, 500}));
    // Item 1 was 50 * 256 - 37 east of the nudged anchor and 20 pixels south of it, so it ends at
    // -48 * 256 + 50 * 256 - 37 and 28 * 256.
    EXPECT_EQ(positionOf(doc.items[1]), (Position{-48 * 256 + 50 * 256 - 37, 28 * 256, -20}));
}

struct HeightCase {
    const char* name;
    bool absolute_heights;
    int32_t z0, z1;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class MapMoveHeightTest : public MapMoveTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(MapMoveHeightTest, HeightsMoveOnlyWhileRelative) {
    const HeightCase& c = GetParam();
    if (c.absolute_heights) g_view.show_flags |= kShowAbsoluteHeights;
    shell_Command(kCmdMove);
    moveTo(200, 150);
    // A z offset of 64 is set by hand between the last move and the click, to see whether the
    // click applies it.
    g_interaction.offset.z = 64;
    click(200, 150);
    EXPECT_EQ(doc_CurrentPage().items[0].position[2], c.z0);
    EXPECT_EQ(doc_CurrentPage().items[1].position[2], c.z1);
    EXPECT_EQ(doc_CurrentPage().items[0].position[0], worldX(200));
}

// Relative heights give 500 + 64 = 564 and -20 + 64 = 44; absolute heights leave both z values as
// they were.
INSTANTIATE_TEST_SUITE_P(Cases, MapMoveHeightTest,
                         ::testing::Values(HeightCase{"absolute_heights_leave_z", true, 500, -20},
                                           HeightCase{"relative_heights_move_z", false, 564, 44}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapMoveTest, ARightClickCancelsAPendingMove) {
    shell_Command(kCmdMove);
    moveTo(200, 150);
    clearPanelMarks();
    rightClick(200, 150);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    EXPECT_TRUE(mapInvalid());
    EXPECT_TRUE(platform.popups.empty()) << "the click only cancels";
    // After the cancel, a left click must neither move nor pick anything.
    click(500, 380);
    EXPECT_EQ(positionOf(doc_CurrentPage().items[0]), (Position{worldX(100), worldY(100), 500}));
    EXPECT_EQ(selection(), (std::vector<uint32_t>{1, 0}));
}

TEST_F(MapMoveTest, MoveNeedsASelectionAndAnIdleMouse) {
    doc_SelectClear(doc_CurrentPage());
    shell_Command(kCmdMove);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseIdle);
    select({0});
    // A shift left press starts a band-add, which a move command must leave as it is.
    press(MouseButton::Left, 300, 300, kShift);
    shell_Command(kCmdMove);
    EXPECT_EQ(g_interaction.mouse_mode, kMouseBandAdd);
}

TEST_F(MapMoveTest, APendingMoveAppliesToThePageCurrentAtTheClick) {
    shell_Command(kCmdMove);
    moveTo(110, 100);  // 10 pixels east
    // The move starts on page 0 with a 10-pixel offset; the click after switching pages moves the
    // new page's selected item from 50 to 60 pixels instead.
    shell_Command(kCmdPage2);
    const int32_t other = put(50, 50);
    select({static_cast<uint32_t>(other)});
    click(0, 0);
    EXPECT_EQ(doc_Page(1).items[other].position[0], worldX(60));
    EXPECT_EQ(doc_Page(0).items[0].position[0], worldX(100));
}

// ---- Select this type ----------------------------------------------------------------------------------

TEST_F(MapClipboardTest, SelectThisTypeAddsTheVisibleItemsOfTheLastSelectedType) {
    MissionDoc& doc = doc_CurrentPage();
    put(10, 10, 42);
    put(20, 10, 43);
    doc.items[put(30, 10, 42)].hidden = 1;
    put(40, 10, 42);
    doc.items[put(50, 10, 42)].layer = 5;
    doc.info.hidden_layers = 1u << 5;
    put(60, 10, 42);
    // Item 3 is selected last and sets the type, 42; item 1's type 43 is not used.
    select({1, 3});
    clearPanelMarks();
    const int paints = mapPaints();
    shell_Command(kCmdSelectType);
    // Visible unselected type-42 items, 0 and 5, are appended in index order; hidden 2,
    // layer-hidden 4 and already selected 3 are left out.
    EXPECT_EQ(selection(), (std::vector<uint32_t>{1, 3, 0, 5}));
    EXPECT_GT(mapPaints(), paints);
    EXPECT_TRUE(itemInfoInvalid());
}

TEST_F(MapClipboardTest, SelectThisTypeWithNothingSelectedSelectsNothing) {
    put(10, 10, 42);
    shell_Command(kCmdSelectType);
    EXPECT_TRUE(selection().empty());
}

}  // namespace
}  // namespace map_test
