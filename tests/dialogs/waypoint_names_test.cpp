/*
 * Drives the waypoint-names dialog headlessly. Each test stages ids in the document's page info
 * and registers a handler with platform.onDialog that reads or types into the sixteen boxes and
 * then closes the dialog. It then runs wpnames_RunDialog and checks the result and the eight blue
 * and eight red ids written back. The handler runs while the dialog is open, so what it records is
 * compared only after wpnames_RunDialog returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/small_dialogs_fixture.h"

namespace {

// Base control ids: box k of a team is kBlue + k or kRed + k for k from 0 to 7, so the blue boxes
// 5020..5027 never overlap the red boxes 5010..5017.
constexpr int kBlue = 5020;
constexpr int kRed = 5010;

class WaypointNamesTest : public SmallDialogsTest {
protected:
    // Returns a reference into the page's info, so tests can stage values before the dialog opens
    // and read them after it closes.
    GeneralInfo& info(int page = 0) { return doc_Page(page).info; }
    // Copies the page's eight blue ids into a vector so a whole team is compared in one EXPECT_EQ.
    std::vector<int32_t> blue(int page = 0) { return {info(page).wp_names_blue, info(page).wp_names_blue + 8}; }
    std::vector<int32_t> red(int page = 0) { return {info(page).wp_names_red, info(page).wp_names_red + 8}; }
};

// Blue ids 100..107 and red ids 0..-7 show that zero and negative values appear in plain decimal,
// and that OK (button 1, result 1) writes them back unchanged.
TEST_F(WaypointNamesTest, OpeningShowsBothTeamsIdsAsNumbers) {
    for (int k = 0; k < 8; ++k) {
        info().wp_names_blue[k] = 100 + k;
        info().wp_names_red[k] = -k;
    }
    std::vector<std::string> blue_boxes, red_boxes;
    platform.onDialog("WAYPOINTNAMES", [&](HeadlessDialog& user) {
        for (int k = 0; k < 8; ++k) {
            blue_boxes.push_back(user.text(kBlue + k));
            red_boxes.push_back(user.text(kRed + k));
        }
        user.click(1);
    });
    EXPECT_EQ(wpnames_RunDialog(owner), 1);
    EXPECT_EQ(blue_boxes, (std::vector<std::string>{"100", "101", "102", "103", "104", "105", "106", "107"}));
    EXPECT_EQ(red_boxes, (std::vector<std::string>{"0", "-1", "-2", "-3", "-4", "-5", "-6", "-7"}));
    EXPECT_EQ(blue(), (std::vector<int32_t>{100, 101, 102, 103, 104, 105, 106, 107}));
    EXPECT_EQ(red(), (std::vector<int32_t>{0, -1, -2, -3, -4, -5, -6, -7}));
    // The dialog is parented to the owner passed to wpnames_RunDialog.
    EXPECT_EQ(platform.lastDialog("WAYPOINTNAMES")->owner, owner);
}

// One way to close the dialog, and the result wpnames_RunDialog must return for it.
struct CloseCase {
    const char* name;
    std::function<void(HeadlessDialog&)> close;
    int result;
};
// Makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class WaypointNamesCloseTest : public WaypointNamesTest, public ::testing::WithParamInterface<CloseCase> {};

// Cancel keeps what was typed, as OK does; the texts convert as whole
// numbers do: leading blanks and a sign, digits up to the first other character.
TEST_P(WaypointNamesCloseTest, EveryWayOfClosingReadsTheBoxesBack) {
    // Traced: " 12" gives 12 past the blank, "+4" gives 4, "15abc" stops at the a and gives 15,
    // "abc" and "" give 0, and 2147483647, the largest int32, is kept whole.
    const std::vector<std::string> typed_blue = {"7", " 12", "-3", "+4", "15abc", "abc", "", "2147483647"};
    platform.onDialog("WAYPOINTNAMES", [&](HeadlessDialog& user) {
        for (int k = 0; k < 8; ++k) {
            user.type(kBlue + k, typed_blue[k]);
            // Red box k gets k * 11, so box 7 holds "77".
            user.type(kRed + k, std::to_string(k * 11));
        }
        GetParam().close(user);
    });
    EXPECT_EQ(wpnames_RunDialog(owner), GetParam().result);
    EXPECT_EQ(blue(), (std::vector<int32_t>{7, 12, -3, 4, 15, 0, 0, 2147483647}));
    EXPECT_EQ(red(), (std::vector<int32_t>{0, 11, 22, 33, 44, 55, 66, 77}));
    EXPECT_FALSE(platform.lastDialog("WAYPOINTNAMES")->forced);
}

// The name generator makes each case name the test suffix, such as .../cancel; only OK returns 1,
// while Cancel, Escape and the close box all return 2.
INSTANTIATE_TEST_SUITE_P(Ways, WaypointNamesCloseTest,
                         ::testing::Values(CloseCase{"ok", [](HeadlessDialog& u) { u.click(1); }, 1},
                                           CloseCase{"cancel", [](HeadlessDialog& u) { u.click(2); }, 2},
                                           CloseCase{"escape", [](HeadlessDialog& u) { u.pressEscape(); }, 2},
                                           CloseCase{"close_box", [](HeadlessDialog& u) { u.close(); }, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaypointNamesTest, ABoxTakesThirtyOneCharacters) {
    platform.onDialog("WAYPOINTNAMES", [&](HeadlessDialog& user) {
        // Thirty zeros and then digits that the box does not take.
        user.type(kBlue, std::string(30, '0') + "9876");
        user.click(1);
    });
    wpnames_RunDialog(owner);
    // The box keeps thirty zeros and the 9 as its thirty-first character, so 876 is dropped and
    // the id reads back as 9.
    EXPECT_EQ(info().wp_names_blue[0], 9);
}

TEST_F(WaypointNamesTest, ChangesLandInTheCurrentPageOnly) {
    // Page 0 and page 1 hold different ids in the same slot, so both the shown text and the
    // write-back reveal which page the dialog uses.
    info(0).wp_names_blue[3] = 55;
    info(1).wp_names_blue[3] = 66;
    doc_SetCurrentPageIndex(1);
    std::string shown;
    platform.onDialog("WAYPOINTNAMES", [&](HeadlessDialog& user) {
        shown = user.text(kBlue + 3);
        user.type(kBlue + 3, "77");
        user.click(1);
    });
    wpnames_RunDialog(owner);
    EXPECT_EQ(shown, "66");
    EXPECT_EQ(info(1).wp_names_blue[3], 77);
    EXPECT_EQ(info(0).wp_names_blue[3], 55);
}

}  // namespace
