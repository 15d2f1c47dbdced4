/*
 * Drives the select-blink-group command through a headless dialog in which the user types a group
 * number and presses Fine (button 1) or Never Mind (button 2). The fixture fills the current page
 * with nine items. Their two blink-group bytes, hidden flag, category and layer are set so that
 * group 3 has hidden, filtered and hidden-layer members besides the visible ones. Each test checks
 * which item indices end up selected and that the map and item panel are marked for redraw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "mapview/map_dialogs_fixture.h"
#include "shell/commands.h"

namespace map_test {
namespace {

// Control ID of the dialog's edit box that the user types into.
constexpr int kGroupEdit = 1247;

// Page: 0 group a 3; 1 group b 3; 2 group a 4; 3 group 3 but hidden; 4 a
// vehicle in group 3 with vehicles not shown; 5 group b 3 on a hidden layer;
// 6 group a -56 (200 as an unsigned byte); 7 group b 3 and a 3; 8 group a -3.
class BlinkSelectTest : public MapDialogsTest {
protected:
    void SetUp() override {
        MapDialogsTest::SetUp();
        MissionDoc& doc = doc_CurrentPage();
        // Each pair is {blink_group_a, blink_group_b} for items 0 to 8 in order. The tests take
        // putAt's returned indices to be 0 to 8.
        const int8_t groups[][2] = {{3, 0}, {0, 3}, {4, 0}, {3, 0}, {3, 0}, {0, 3}, {-56, 0}, {3, 3}, {-3, 0}};
        for (const auto& group : groups) {
            const int32_t index = putAt(0, 0);
            doc.items[index].blink_group_a = group[0];
            doc.items[index].blink_group_b = group[1];
        }
        doc.items[3].hidden = 1;
        doc.items[4].category = kCategoryVehicle;
        g_view.show_flags &= ~kShowVehicles;
        doc.items[5].layer = 6;
        // Bit 6 (64) hides layer 6, which item 5 is on.
        doc.info.hidden_layers = 1u << 6;
    }
    // Runs command 40013 with a user who types the text and presses the button.
    void selectGroup(const std::string& text, int button = 1) {
        ASSERT_TRUE(runCommand(kCmdSelectBlinkGroup, "SELECTBLINKGROUP", [=](HeadlessDialog& user) {
            user.type(kGroupEdit, text);
            user.click(button);
        }));
    }
};

TEST_F(BlinkSelectTest, AddsTheVisibleMembersInItemOrderWithoutDuplicates) {
    select({7, 2});
    clearPanelMarks();
    const int paints = mapPaints();
    selectGroup("3");
    // Group 3's visible members in item order are 0, 1 and 7. 7 is already selected, so only 0 and
    // 1 are appended after the existing 7, 2.
    EXPECT_EQ(selection(), (std::vector<uint32_t>{7, 2, 0, 1}));
    EXPECT_GT(mapPaints(), paints);
    EXPECT_TRUE(itemInfoInvalid());
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("SELECTBLINKGROUP");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(shown->controls.at(1).text, "Fine");
    EXPECT_EQ(shown->controls.at(2).text, "Never Mind");
}

struct GroupCase {
    const char* name;
    std::string text;
    std::vector<uint32_t> selected;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class BlinkSelectTypedTest : public BlinkSelectTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(BlinkSelectTypedTest, TheTypedGroupIsReadAsAnUnsignedNumber) {
    selectGroup(GetParam().text);
    EXPECT_EQ(selection(), GetParam().selected);
}

// "4294967299" is 2^32 + 3, so cutting it to 32 bits would give group 3, yet it selects nothing.
// "200" would match item 6 only if that byte were read unsigned. "0" selects nothing even though
// most items have 0 in one of their bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, BlinkSelectTypedTest,
    ::testing::Values(GroupCase{"group_3", "3", {0, 1, 7}}, GroupCase{"blanks_first", "  4", {2}},
                      GroupCase{"trailing_text", "3rd", {0, 1, 7}},
                      GroupCase{"bytes_are_signed_so_200_has_no_members", "200", {}},
                      GroupCase{"no_negative_groups", "-3", {}}, GroupCase{"zero", "0", {}},
                      GroupCase{"not_a_number", "three", {}}, GroupCase{"empty", "", {}},
                      GroupCase{"beyond_32_bits", "4294967299", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlinkSelectTest, CancelSelectsNothingButStillRedraws) {
    select({2});
    clearPanelMarks();
    // Button 2 is Never Mind, yet the item panel is still marked invalid.
    selectGroup("3", 2);
    EXPECT_EQ(selection(), (std::vector<uint32_t>{2}));
    EXPECT_TRUE(itemInfoInvalid());
}

TEST_F(BlinkSelectTest, WorksOnTheCurrentPage) {
    // kCmdPage2 makes page index 1 current, and the item placed there becomes index 0 of that
    // page.
    shell_Command(kCmdPage2);
    const int32_t index = putAt(0, 0);
    doc_CurrentPage().items[index].blink_group_b = 3;
    selectGroup("3");
    EXPECT_EQ(selection(doc_Page(1)), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(selection(doc_Page(0)).empty());
}

}  // namespace
}  // namespace map_test
