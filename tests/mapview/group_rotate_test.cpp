/*
 * Tests the group-turn dialog that command kCmdGroupRotate opens on the headless platform. Each
 * test places items with item(), selects some of them, then calls rotate() with a script of user
 * actions that runs while the dialog is open. Try turns the selection at once and redraws the map.
 * OK (result 1) keeps the last turn applied, while Cancel, Escape and the close box (result 2) put
 * every item back. The checks cover the angle text shown, the items' positions and headings
 * afterwards, the blocks held in the main arena, and any message box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/mem.h"
#include "mapview/map_dialogs_fixture.h"
#include "shell/commands.h"

namespace map_test {
namespace {

// Control ids of the dialog: the angle edit box, Try, and the steps of 1 and 30 degrees to the
// left and right.
constexpr int kAngle = 1001;
constexpr int kApply = 3;
constexpr int kLeft = 1013;
constexpr int kRight = 1028;
constexpr int kLeft30 = 1235;
constexpr int kRight30 = 1031;

// The user types an angle and presses Apply.
void apply(HeadlessDialog& user, const std::string& angle) {
    user.type(kAngle, angle);
    user.click(kApply);
}
void pressTimes(HeadlessDialog& user, int button, int times) {
    for (int i = 0; i < times; ++i) user.click(button);
}

// Items go on the current page; the helpers below give each one a heading and run the dialog with
// a scripted user.
class GroupRotateTest : public MapDialogsTest {
protected:
    // An item of the current page at (x, y) heading `heading`; its index.
    int32_t item(int32_t x, int32_t y, int32_t heading) {
        // facing[0] is the heading that the turn changes and that placed() reports.
        const int32_t index = putAt(x, y);
        doc_CurrentPage().items[index].facing[0] = heading;
        return index;
    }
    // Runs command 40008 with the user's actions; the dialog's result.
    int rotate(std::function<void(HeadlessDialog&)> act) {
        // A missing dialog gives -99, which no test expects, so each result check fails as well.
        EXPECT_TRUE(runCommand(kCmdGroupRotate, "GROUPROTATE", std::move(act)));
        const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("GROUPROTATE");
        return shown ? shown->result : -99;
    }
};

// Before any step the edit box reads "0", OK closes with result 1 and no message box is shown.
TEST_F(GroupRotateTest, OpensAtZeroWithItsTextsOwnedByTheMainWindow) {
    item(0, 0, 0);
    select({0});
    std::string angle;
    EXPECT_EQ(rotate([&](HeadlessDialog& user) {
                  angle = user.text(kAngle);
                  user.click(1);
              }),
              1);
    EXPECT_EQ(angle, "0");
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("GROUPROTATE");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(shown->caption, "Turn Items...");
    EXPECT_EQ(shown->controls.at(1236).text, "Turn by");
    EXPECT_EQ(shown->controls.at(1).text, "Fine");
    EXPECT_EQ(shown->controls.at(2).text, "Never Mind");
    EXPECT_EQ(shown->controls.at(kApply).text, "Try");
    EXPECT_TRUE(platform.shown.empty());
}

// One item at the centre of its own selection: every turn changes only its
// heading, which follows the angle shown.
struct AngleCase {
    const char* name;
    std::function<void(HeadlessDialog&)> act;
    std::string shown;
    // The heading expected after the turn, for an item that starts at heading 100.
    int32_t heading;  // from 100
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class GroupRotateAngleTest : public GroupRotateTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(GroupRotateAngleTest, TheButtonsAndApplyStepTheAngleWithinAWholeTurn) {
    const AngleCase& c = GetParam();
    // As the only selected item it is its own centre, so its position must stay put whatever the
    // angle.
    item(-70000, 123456, 100);
    select({0});
    std::string shown;
    rotate([&](HeadlessDialog& user) {
        c.act(user);
        shown = user.text(kAngle);
        user.click(1);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(placed(doc_CurrentPage().items[0]), (Placed{-70000, 123456, 0, c.heading}));
}

// Expected headings are 100 plus the angle, kept as a remainder of 360 that keeps its sign. For
// example, 9 × 30 = 270 gives 370, which becomes 10, but 5 × -30 = -150 gives -50, which stays
// negative. The shown angle wraps the same way: 12 × 30 reads "0" and 13 × -30 reads "-30".
INSTANTIATE_TEST_SUITE_P(
    Steps, GroupRotateAngleTest,
    ::testing::Values(
        AngleCase{"twelve_times_30_is_a_whole_turn", [](HeadlessDialog& u) { pressTimes(u, kRight30, 12); }, "0", 100},
        AngleCase{"one_left_from_zero", [](HeadlessDialog& u) { pressTimes(u, kLeft, 1); }, "-1", 99},
        AngleCase{"one_right", [](HeadlessDialog& u) { pressTimes(u, kRight, 1); }, "1", 101},
        AngleCase{"left_30_keeps_its_sign", [](HeadlessDialog& u) { pressTimes(u, kLeft30, 5); }, "-150", -50},
        AngleCase{"past_a_whole_turn_left", [](HeadlessDialog& u) { pressTimes(u, kLeft30, 13); }, "-30", 70},
        AngleCase{"right_past_the_heading_turn", [](HeadlessDialog& u) { pressTimes(u, kRight30, 9); }, "270", 10},
        AngleCase{"apply_takes_the_remainder",
                  [](HeadlessDialog& u) {
                      // 725 is held as 5, so one step right shows 6, not 726.
                      apply(u, "725");
                      pressTimes(u, kRight, 1);
                  },
                  "6", 106},
        AngleCase{"apply_negative",
                  [](HeadlessDialog& u) {
                      // -370 is held as -10 and one step left gives -11, which turns 100 to 89.
                      apply(u, "-370");
                      pressTimes(u, kLeft, 1);
                  },
                  "-11", 89},
        AngleCase{"apply_shows_what_was_typed", [](HeadlessDialog& u) { apply(u, "400"); }, "400", 140},
        AngleCase{"apply_not_a_number_is_zero",
                  [](HeadlessDialog& u) {
                      // Text that is not a number resets the held 60 to 0, so one step right shows
                      // "1".
                      pressTimes(u, kRight30, 2);
                      apply(u, "lots");
                      pressTimes(u, kRight, 1);
                  },
                  "1", 101},
        AngleCase{"apply_reads_the_leading_number",
                  [](HeadlessDialog& u) {
                      // Only the leading 45 is read, and 45 + 30 shows "75".
                      apply(u, " 45 deg");
                      pressTimes(u, kRight30, 1);
                  },
                  "75", 175},
        // Held at -2147483648, whose remainder is -128.
        AngleCase{"apply_far_beyond_the_range", [](HeadlessDialog& u) { apply(u, "-99999999999"); }, "-99999999999",
                  -28}),
    [](const auto& info) { return std::string(info.param.name); });

// The centre is the average: x sums to 204800 and y to -102400 over four items, so it is (51200,
// -25600). Headings add 90 and wrap, so 350 becomes 80 and -90 becomes 0. The unselected fifth
// item keeps its place and its heading.
TEST_F(GroupRotateTest, AQuarterTurnIsClockwiseAboutTheCentreWithTruncatedPositions) {
    // Centre (51200, -25600). The turn's constant is a little short of a
    // right angle, so 100 m east lands 1/256 m short of 100 m south.
    item(51200 + 25600, -25600, 0);
    item(51200 - 25600, -25600, 350);
    item(51200 + 1000, -25600 - 700, 45);
    item(51200 - 1000, -25600 + 700, -90);
    const int32_t other = item(3, 4, 7);
    select({0, 1, 2, 3});
    // Clears the info panel's mark so that itemInfoInvalid() at the end shows that the turn marked
    // it again.
    clearPanelMarks();
    // Paint count before the dialog opens, so that paints made while it is open can be told apart.
    const int paints = mapPaints();
    int painted_while_open = 0;
    EXPECT_EQ(rotate([&](HeadlessDialog& user) {
                  apply(user, "90");
                  painted_while_open = mapPaints() - paints;
                  user.click(1);
              }),
              1);
    EXPECT_GT(painted_while_open, 0) << "each turn is drawn at once";
    EXPECT_EQ(placedItems(), (std::vector<Placed>{{51200, -25600 - 25599, 0, 90},
                                                  {51200, -25600 + 25599, 0, 80},
                                                  {51200 - 699, -25600 - 1000, 0, 135},
                                                  {51200 + 699, -25600 + 1000, 0, 0},
                                                  {3, 4, 0, 7}}));
    EXPECT_EQ(doc_CurrentPage().items[other].facing[0], 7);
    EXPECT_TRUE(itemInfoInvalid());
}

// Six steps of -30 make a half turn, heading -180.
TEST_F(GroupRotateTest, TheCentreIsTheAverageTowardZero) {
    // Average x -51200 / 3 = -17066.67: the centre is -17066, not -17067.
    item(-25600, 0, 0);
    item(-25600, 0, 0);
    item(0, 0, 0);
    select({0, 1, 2});
    rotate([](HeadlessDialog& user) {
        pressTimes(user, kLeft30, 6);
        user.click(1);
    });
    // Half a turn of offsets -8534 and 17066, each cut toward zero.
    EXPECT_EQ(placedItems(), (std::vector<Placed>{{-8533, 0, 0, -180}, {-8533, 0, 0, -180}, {-34131, 0, 0, -180}}));
}

// A way of dismissing the dialog that must act as Cancel.
struct CloseCase {
    const char* name;
    std::function<void(HeadlessDialog&)> close;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class GroupRotateCancelTest : public GroupRotateTest, public ::testing::WithParamInterface<CloseCase> {};

// Coordinates at the int32 limits, a heading of 400, distinct z values and a shuffled selection
// order all have to come back exactly as they were.
TEST_P(GroupRotateCancelTest, PutsEveryItemBackExactlyAsItWas) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    item(25600, 7, 10);
    item(-3, -25600, 400);  // headings outside a turn come back unchanged too
    item(kMax, kMin, -10);
    item(kMin, kMax, 359);
    for (int32_t i = 0; i < 4; ++i) doc_CurrentPage().items[i].position[2] = 100 * i;
    select({3, 1, 0, 2});
    const std::vector<Placed> before = placedItems();
    std::vector<Placed> turned;
    EXPECT_EQ(rotate([&](HeadlessDialog& user) {
                  apply(user, "90");
                  pressTimes(user, kLeft, 3);
                  turned = placedItems();
                  GetParam().close(user);
              }),
              2);
    // Shows that the turn really was applied while the dialog was open, so the restore is actually
    // checked.
    EXPECT_NE(turned, before);
    EXPECT_EQ(placedItems(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, GroupRotateCancelTest,
    ::testing::Values(CloseCase{"cancel", [](HeadlessDialog& user) { user.click(2); }},
                      CloseCase{"escape", [](HeadlessDialog& user) { user.pressEscape(); }},
                      CloseCase{"close_box", [](HeadlessDialog& user) { user.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The 45 is typed but Try is never pressed, so OK keeps the 90 turn.
TEST_F(GroupRotateTest, OkKeepsTheTurnLastAppliedNotTheTextTyped) {
    item(25600, 0, 0);
    item(-25600, 0, 0);
    select({0, 1});
    rotate([](HeadlessDialog& user) {
        apply(user, "90");
        user.type(kAngle, "45");
        user.click(1);
    });
    EXPECT_EQ(placedItems(), (std::vector<Placed>{{0, -25599, 0, 90}, {0, 25599, 0, 90}}));
}

// The dialog holds exactly one more block of the main arena while it is open and frees it on both
// OK and Cancel.
TEST_F(GroupRotateTest, TheTableIsGivenBackWhenTheDialogCloses) {
    for (int32_t i = 0; i < 10; ++i) item(i * 1000, 0, 0);
    select({0, 3, 5, 9});
    const uint32_t blocks = mem_LiveBlocks(MemArena::Main);
    uint32_t while_open = 0;
    for (int close : {1, 2}) {
        rotate([&](HeadlessDialog& user) {
            while_open = mem_LiveBlocks(MemArena::Main);
            pressTimes(user, kRight, 1);
            user.click(close);
        });
        EXPECT_EQ(while_open, blocks + 1);
        EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks);
    }
}

// With the arena full the dialog still opens but shows "Out of room." and an empty angle. Try and
// every step button then leave the items alone.
TEST_F(GroupRotateTest, WithoutMemoryForTheTableItSaysSoAndTheButtonsDoNothing) {
    item(25600, 0, 10);
    item(-25600, 0, 20);
    select({0, 1});
    // Fill the main arena until not even a small block fits.
    std::vector<void*> filler;
    // Allocates from large sizes down to small ones until no block of any size fits, so even a
    // small table fails.
    for (uint32_t size : {1u << 20, 1u << 16, 1u << 12, 256u, 16u})
        while (void* block = mem_GetMemEx(size, 16, 0, "filler")) filler.push_back(block);
    const std::vector<Placed> before = placedItems();
    std::string angle;
    EXPECT_EQ(rotate([&](HeadlessDialog& user) {
                  angle = user.text(kAngle);
                  apply(user, "90");
                  for (int button : {kLeft, kRight, kLeft30, kRight30}) user.click(button);
                  user.click(2);
              }),
              2);
    // The filler is freed before the ASSERT below, which would return early on failure and leave
    // the arena full.
    for (void* block : filler) mem_FreeMem(block);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Out of room.");
    EXPECT_EQ(platform.shown[0].caption, "Problem");
    EXPECT_TRUE(platform.shown[0].owner_is_main);
    EXPECT_EQ(angle, "");
    EXPECT_EQ(placedItems(), before);
}

// With nothing selected no item moves, and no message box is shown either.
TEST_F(GroupRotateTest, AnEmptySelectionTurnsNothing) {
    item(25600, 0, 10);
    const std::vector<Placed> before = placedItems();
    rotate([](HeadlessDialog& user) {
        apply(user, "90");
        pressTimes(user, kRight30, 2);
        user.click(1);
    });
    EXPECT_EQ(placedItems(), before);
    EXPECT_TRUE(platform.shown.empty());
}

}  // namespace
}  // namespace map_test
