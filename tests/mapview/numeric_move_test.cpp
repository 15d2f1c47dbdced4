/*
 * Exercises the numeric move or copy dialog that kCmdNumericMove opens for the current selection.
 * The user types metres and fractions per axis, where one metre is 256 world units, and picks move
 * or copy. g_numeric.record keeps the last offset and choice, and the dialog reopens showing them.
 * The tests check moving, copying into a full table, cancelling three ways, the guards on opening,
 * and that only the current page is touched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "mapview/interaction.h"
#include "mapview/map_dialogs_fixture.h"
#include "shell/commands.h"

namespace map_test {
namespace {

// Control ids: the copy and move radio buttons, then the metre edits and the fraction edits for x,
// y and z.
constexpr int kCopy = 3003;
constexpr int kMove = 3004;
constexpr int kMetres[3] = {3000, 3001, 3002};
constexpr int kFractions[3] = {3010, 3011, 3012};

// What the dialog showed when it opened.
struct Shown {
    // Captured inside the dialog callback before the user acts, so it reflects the dialog's
    // initial state.
    bool copy = false;
    bool move = false;
    std::vector<std::string> metres;
    std::vector<std::string> fractions;
};

class NumericMoveTest : public MapDialogsTest {
protected:
    // Runs command 125 with a user who fills the edits (x, y, z) and the
    // radio button, then presses OK; what the dialog showed on opening.
    Shown moveOrCopy(int radio, std::vector<std::string> metres, std::vector<std::string> fractions) {
        // Control 1 accepts the dialog after the radio button and all six edits are filled.
        return run([=](HeadlessDialog& user) {
            user.click(radio);
            for (int axis = 0; axis < 3; ++axis) {
                user.type(kMetres[axis], metres[axis]);
                user.type(kFractions[axis], fractions[axis]);
            }
            user.click(1);
        });
    }
    // shown is filled from inside the callback while shell_Command runs; opened_ records whether
    // any dialog appeared.
    Shown run(std::function<void(HeadlessDialog&)> act) {
        Shown shown;
        opened_ = runCommand(kCmdNumericMove, "NUMERICMC", [&](HeadlessDialog& user) {
            shown.copy = user.checked(kCopy);
            shown.move = user.checked(kMove);
            for (int axis = 0; axis < 3; ++axis) {
                shown.metres.push_back(user.text(kMetres[axis]));
                shown.fractions.push_back(user.text(kFractions[axis]));
            }
            act(user);
        });
        return shown;
    }
    bool opened_ = false;
};

// -1 metre plus 128 gives -256 + 128 = -128 units on x and z, so x goes 1000 to 872 and z goes 300
// to 172. A fresh record opens with copy checked and zeros shown. On reopening, -128 is shown
// split as metres -1 and fraction 128.
TEST_F(NumericMoveTest, MinusOneMetreAnd128IsMinus128UnitsAndIsShownAgain) {
    putAt(1000, 2000);
    doc_CurrentPage().items[0].position[2] = 300;
    select({0});
    const Shown first = moveOrCopy(kMove, {"-1", "0", "-1"}, {"128", "0", "128"});
    ASSERT_TRUE(opened_);
    EXPECT_TRUE(first.copy) << "a fresh record copies";
    EXPECT_FALSE(first.move);
    EXPECT_EQ(first.metres, (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(placed(doc_CurrentPage().items[0]), (Placed{872, 2000, 172, 0}));
    EXPECT_EQ(g_numeric.record.offset[0], -128);
    EXPECT_EQ(g_numeric.record.move, 1u);

    const Shown again = run([](HeadlessDialog& user) { user.click(2); });
    EXPECT_TRUE(again.move);
    EXPECT_FALSE(again.copy);
    EXPECT_EQ(again.metres, (std::vector<std::string>{"-1", "0", "-1"}));
    EXPECT_EQ(again.fractions, (std::vector<std::string>{"128", "0", "128"}));
}

// Text typed into the x edits, the offset it must yield, and the texts the dialog shows for it
// when reopened.
struct OffsetCase {
    const char* name;
    std::string metres, fraction;
    int32_t offset;
    std::string shown_metres, shown_fraction;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class NumericOffsetTest : public NumericMoveTest, public ::testing::WithParamInterface<OffsetCase> {};

// The item starts at x 0, so its new x equals the offset. Reopening shows the offset as floor
// metres plus a fraction from 0 to 255.
TEST_P(NumericOffsetTest, TypedTextBecomesTheOffsetAndReopensAsMetresAndFractions) {
    const OffsetCase& c = GetParam();
    putAt(0, 0);
    select({0});
    moveOrCopy(kMove, {c.metres, "0", "0"}, {c.fraction, "0", "0"});
    EXPECT_EQ(g_numeric.record.offset[0], c.offset);
    EXPECT_EQ(doc_CurrentPage().items[0].position[0], c.offset);
    const Shown again = run([](HeadlessDialog& user) { user.click(2); });
    EXPECT_EQ(again.metres[0], c.shown_metres);
    EXPECT_EQ(again.fractions[0], c.shown_fraction);
}

// 1 metre and 300 gives 556 = 2 * 256 + 44. A fraction of -1 gives -1 = -1 * 256 + 255. Text that
// is not a number reads as 0, and 2.75 stops at 2, giving 512. An oversized value is held at
// INT32_MAX = 8388607 * 256 + 255.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumericOffsetTest,
    ::testing::Values(OffsetCase{"metres", "3", "0", 768, "3", "0"},
                      OffsetCase{"fraction_only", "", "77", 77, "0", "77"},
                      OffsetCase{"fraction_past_a_metre", "1", "300", 556, "2", "44"},
                      OffsetCase{"negative_fraction", "0", "-1", -1, "-1", "255"},
                      OffsetCase{"not_numbers", "left", "a bit", 0, "0", "0"},
                      OffsetCase{"decimal_point_cuts", "2.75", "0", 512, "2", "0"},
                      OffsetCase{"beyond_the_range_is_held", "99999999999", "0",
                                 std::numeric_limits<int32_t>::max(), "8388607", "255"}),
    [](const auto& info) { return std::string(info.param.name); });

// absolute switches on absolute heights; z is the height expected for both selected items.
struct HeightCase {
    const char* name;
    bool absolute;
    int32_t z;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class NumericMoveHeightTest : public NumericMoveTest, public ::testing::WithParamInterface<HeightCase> {};

// The offset is (512, -256, 266), so item 0 goes to (612, -56) and item 2 to (517, -251).
// Unselected item 1 stays put. With relative heights z becomes 50 + 266 = 316; with absolute
// heights z stays 50.
TEST_P(NumericMoveHeightTest, MovesTheSelectionOnlyAndZOnlyWithRelativeHeights) {
    const HeightCase& c = GetParam();
    if (c.absolute) g_view.show_flags |= kShowAbsoluteHeights;
    putAt(100, 200, 42);
    putAt(-300, 400, 42);
    putAt(5, 5, 42);
    for (int32_t i = 0; i < 3; ++i) doc_CurrentPage().items[i].position[2] = 50;
    select({2, 0});
    clearPanelMarks();
    const int paints = mapPaints();
    moveOrCopy(kMove, {"2", "-1", "1"}, {"0", "0", "10"});
    EXPECT_EQ(placedItems(), (std::vector<Placed>{{612, -56, c.z, 0}, {-300, 400, 50, 0}, {517, -251, c.z, 0}}));
    EXPECT_EQ(doc_CurrentPage().num_items, 3);
    EXPECT_GT(mapPaints(), paints);
    EXPECT_TRUE(itemInfoInvalid());
}

INSTANTIATE_TEST_SUITE_P(Heights, NumericMoveHeightTest,
                         ::testing::Values(HeightCase{"relative", false, 316}, HeightCase{"absolute", true, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offset is (256, -512, 8). Copies are appended in selection order, so item 2's copy comes
// first at index 3. The copies take the next ids, 4 and 5, and become the new selection. The
// originals stay as they were.
TEST_F(NumericMoveTest, CopyAppendsTheSelectionByTheOffsetAndSelectsTheCopies) {
    MissionDoc& doc = doc_CurrentPage();
    putAt(1000, 1000);
    doc.items[0].group_id = 5;
    doc.items[0].facing[0] = 90;
    putAt(2000, 2000);
    doc.items[putAt(-500, 700)].hidden = 1;
    doc.items[2].position[2] = 20;
    select({2, 0});
    const std::vector<Placed> before = placedItems();
    moveOrCopy(kCopy, {"1", "-2", "0"}, {"0", "0", "8"});
    ASSERT_EQ(doc.num_items, 5);
    const std::vector<Placed> after = placedItems();
    EXPECT_EQ(std::vector<Placed>(after.begin(), after.begin() + 3), before);
    // In selection order, the last selected first.
    EXPECT_EQ(placed(doc.items[3]), (Placed{-244, 188, 28, 0}));
    EXPECT_EQ(placed(doc.items[4]), (Placed{1256, 488, 8, 90}));
    EXPECT_EQ(doc.items[4].group_id, 5);
    EXPECT_EQ(doc.items[3].hidden, 0) << "copies are shown";
    EXPECT_EQ(doc.items[3].id, 4);
    EXPECT_EQ(doc.items[4].id, 5);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(g_numeric.record.move, 0u);
    // The copy buffer holds the selection as it was.
    const MissionDoc& buffer = g_docs.copy_buffer;
    ASSERT_EQ(buffer.num_items, 2);
    EXPECT_EQ(placed(buffer.items[0]), (Placed{-500, 700, 20, 0}));
    EXPECT_EQ(placed(buffer.items[1]), (Placed{1000, 1000, 0, 90}));
}

// Only one slot is free, so only the copy of item 10 is added, at (10 * 256, 5 * 256), and it
// becomes the whole selection.
TEST_F(NumericMoveTest, ACopyIntoAFullTableAddsOnlyWhatFits) {
    MissionDoc& doc = doc_CurrentPage();
    for (int32_t i = 0; i < kMaxItems - 1; ++i) putAt(i * 256, 0);
    select({10, 20});
    moveOrCopy(kCopy, {"0", "5", "0"}, {"0", "0", "0"});
    ASSERT_EQ(doc.num_items, kMaxItems);
    EXPECT_EQ(placed(doc.items[kMaxItems - 1]), (Placed{10 * 256, 5 * 256, 0, 0}));
    EXPECT_EQ(selection(), (std::vector<uint32_t>{kMaxItems - 1}));

    // A full table takes no more copies; the selection is then empty.
    moveOrCopy(kCopy, {"0", "5", "0"}, {"0", "0", "0"});
    EXPECT_EQ(doc.num_items, kMaxItems);
    EXPECT_TRUE(selection().empty());
}

// One way of closing the dialog without accepting it.
struct CancelCase {
    const char* name;
    std::function<void(HeadlessDialog&)> close;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class NumericCancelTest : public NumericMoveTest, public ::testing::WithParamInterface<CancelCase> {};

// The first run stores move with a 256-unit offset. The second run switches to copy and types 50s,
// then closes without accepting. The items stay put and the record is flagged cancelled, but its
// move flag and offset are not overwritten.
TEST_P(NumericCancelTest, ChangesNothingAndKeepsTheLastValues) {
    putAt(1000, 1000);
    select({0});
    moveOrCopy(kMove, {"1", "1", "1"}, {"0", "0", "0"});
    const std::vector<Placed> before = placedItems();
    run([](HeadlessDialog& user) {
        user.click(kCopy);
        for (int id : kMetres) user.type(id, "50");
        GetParam().close(user);
    });
    EXPECT_EQ(placedItems(), before);
    EXPECT_EQ(g_numeric.record.cancelled, 1u);
    EXPECT_EQ(g_numeric.record.move, 1u);
    EXPECT_EQ(g_numeric.record.offset[0], 256);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, NumericCancelTest,
    ::testing::Values(CancelCase{"cancel", [](HeadlessDialog& user) { user.click(2); }},
                      CancelCase{"escape", [](HeadlessDialog& user) { user.pressEscape(); }},
                      CancelCase{"close_box", [](HeadlessDialog& user) { user.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Selection and mouse state before the command, and whether the dialog should open.
struct GuardCase {
    const char* name;
    bool selected;
    uint32_t mouse_mode;
    uint32_t drag_state;
    bool opens;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class NumericGuardTest : public NumericMoveTest, public ::testing::WithParamInterface<GuardCase> {};

// When the dialog opens, the item moves one metre, from 1000 to 1256; otherwise it stays at 1000.
TEST_P(NumericGuardTest, OpensOnlyWithASelectionAndTheMouseAtRest) {
    const GuardCase& c = GetParam();
    putAt(1000, 1000);
    if (c.selected) select({0});
    g_interaction.mouse_mode = c.mouse_mode;
    g_interaction.drag_state = c.drag_state;
    moveOrCopy(kMove, {"1", "0", "0"}, {"0", "0", "0"});
    EXPECT_EQ(opened_, c.opens);
    EXPECT_EQ(doc_CurrentPage().items[0].position[0], c.opens ? 1256 : 1000);
}

INSTANTIATE_TEST_SUITE_P(
    States, NumericGuardTest,
    ::testing::Values(GuardCase{"at_rest", true, kMouseIdle, kDragNone, true},
                      GuardCase{"nothing_selected", false, kMouseIdle, kDragNone, false},
                      GuardCase{"moving", true, kMouseMoving, kDragNone, false},
                      GuardCase{"pasting", true, kMousePasting, kDragNone, false},
                      GuardCase{"zooming", true, kMouseIdle, kDragZoom, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Page 0 has its own selected item, but after switching to the second page only that page's item
// moves, from 200 to 456.
TEST_F(NumericMoveTest, WorksOnTheCurrentPage) {
    test_PutItem(doc_Page(0), 42, 100, 100);
    doc_SelectAdd(doc_Page(0), 0);
    shell_Command(kCmdPage2);
    putAt(200, 200);
    select({0});
    moveOrCopy(kMove, {"1", "0", "0"}, {"0", "0", "0"});
    EXPECT_EQ(doc_Page(0).items[0].position[0], 100);
    EXPECT_EQ(doc_Page(1).items[0].position[0], 456);
}

}  // namespace
}  // namespace map_test
