/*
 * Checks blinkstats_Show. It counts how many times each blink group number appears in the two
 * blink bytes of the current page's live items and opens the message log with one line per group,
 * in ascending number order. Helpers put an item with chosen bytes on a page and read the log
 * window's text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/small_dialogs_fixture.h"
#include "support/put_item.h"

namespace {

class BlinkStatsTest : public SmallDialogsTest {
protected:
    // Adds an item to the given page and sets both of its blink bytes.
    void put(int page, int8_t a, int8_t b) {
        MissionDoc& doc = doc_Page(page);
        const int32_t index = test_PutItem(doc, 42);
        doc.items[index].blink_group_a = a;
        doc.items[index].blink_group_b = b;
    }
    std::string shownLog() {
        // Gives "(not open)" when there is no log window, so a missing window fails the comparison
        // instead of crashing.
        HeadlessDialog* log = platform.dialog(msglog_Window());
        return log ? log->text(1162) : "(not open)";
    }
};

// Both bytes count, the same number twice counts twice; 0 and negative
// bytes (values above 127 read as signed) are no group; 127 is reported.
TEST_F(BlinkStatsTest, CountsEveryMembershipOfEveryGroupInNumberOrder) {
    put(0, 3, 3);
    put(0, 5, 0);
    put(0, 0, 3);
    put(0, -4, static_cast<int8_t>(200));
    put(0, 127, 1);
    put(0, 126, -128);
    blinkstats_Show(owner);
    // Traced: group 3 gets two from the first item and one from the third. Groups 1, 5, 126 and
    // 127 get one each. The bytes 0, -4, 200 read as -56, and -128 are not counted.
    const std::string expected =
        "Blink Group 1:  1\r\n"
        "Blink Group 3:  3\r\n"
        "Blink Group 5:  1\r\n"
        "Blink Group 126:  1\r\n"
        "Blink Group 127:  1\r\n";
    EXPECT_EQ(msglog_Text(), expected);
    EXPECT_EQ(shownLog(), expected);
    EXPECT_EQ(platform.lastDialog("MESSAGELOG")->owner, owner);
}

TEST_F(BlinkStatsTest, ItemsPastTheLiveCountAreNotCounted) {
    put(0, 9, 0);
    put(0, 9, 9);
    // Only the first item is live, so the second item's two memberships are ignored.
    doc_Page(0).num_items = 1;
    blinkstats_Show(owner);
    EXPECT_EQ(msglog_Text(), "Blink Group 9:  1\r\n");
}

TEST_F(BlinkStatsTest, APageWithoutBlinkGroupsOpensAnEmptyLog) {
    put(0, 0, 0);
    blinkstats_Show(owner);
    // The log opens even when no group is found, and its text is empty.
    ASSERT_NE(msglog_Window(), kNoWindow);
    EXPECT_EQ(shownLog(), "");
}

TEST_F(BlinkStatsTest, CountsTheCurrentPageOnly) {
    put(0, 2, 0);
    put(1, 7, 7);
    // Page 1 is current, so only its item is counted, and its group 7 counts twice.
    doc_SetCurrentPageIndex(1);
    blinkstats_Show(owner);
    EXPECT_EQ(msglog_Text(), "Blink Group 7:  2\r\n");
}

TEST_F(BlinkStatsTest, ADamagedItemCountCountsTheWholeTableAtMost) {
    put(0, 4, 0);
    // A count larger than the table is limited to the table; the only item with a group is still
    // counted exactly once.
    doc_Page(0).num_items = kMaxItems + 100;
    blinkstats_Show(owner);
    EXPECT_EQ(msglog_Text(), "Blink Group 4:  1\r\n");
}

}  // namespace
