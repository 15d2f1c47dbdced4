/*
 * Checks the briefing dialog. The box shows the current page's briefing with CRLF line breaks. OK
 * stores the box text with every line-break form turned into one newline, cut to 255 characters.
 * Cancel, Escape and the close box all leave the briefing unchanged and still return 1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "dialogs/small_dialogs_fixture.h"
#include "events/field_text.h"

namespace {

constexpr int kBox = 1001;

class BriefingTest : public SmallDialogsTest {
protected:
    // Reads the page's briefing field as a string.
    std::string briefing(int page = 0) { return field_Text(doc_Page(page).briefing); }
    void setBriefing(const std::string& text, int page = 0) {
        // Leaves room for the terminator in the fixed-size field.
        ASSERT_LT(text.size(), sizeof(doc_Page(page).briefing));
        std::strcpy(doc_Page(page).briefing, text.c_str());
    }
    // Runs the dialog; the box as it opened.
    std::string run(std::function<void(HeadlessDialog&)> act, int expected_result = 1) {
        std::string shown;
        platform.onDialog("EDITBRIEFING", [&](HeadlessDialog& user) {
            // Captured before the script acts, so this is the box's text as the dialog opened.
            shown = user.text(kBox);
            act(user);
        });
        EXPECT_EQ(briefing_RunDialog(owner), expected_result);
        return shown;
    }
};

TEST_F(BriefingTest, TheBoxShowsLineBreaksAsTheSystemsAndOkStoresThemAsNewlines) {
    setBriefing("Take the bridge.\nHold it.");
    const std::string shown = run([](HeadlessDialog& user) {
        user.type(kBox, "Take the bridge.\r\nHold it until dawn.\r\n\r\nGood luck.");
        user.click(1);
    });
    EXPECT_EQ(shown, "Take the bridge.\r\nHold it.");
    EXPECT_EQ(briefing(), "Take the bridge.\nHold it until dawn.\n\nGood luck.");
    const HeadlessPlatform::ShownDialog* dialog = platform.lastDialog("EDITBRIEFING");
    EXPECT_EQ(dialog->owner, owner);
    EXPECT_EQ(dialog->caption, "Orders");
    EXPECT_EQ(dialog->controls.at(1229).text, "Orders");
    EXPECT_EQ(dialog->controls.at(1).text, "Accept");
    EXPECT_EQ(dialog->controls.at(2).text, "Dismiss");
}

struct CancelCase {
    const char* name;
    std::function<void(HeadlessDialog&)> close;
};
// Lets gtest print a case by its name.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class BriefingCancelTest : public BriefingTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(BriefingCancelTest, CancelKeepsTheBriefingAndStillAnswersOne) {
    setBriefing("Keep\nthis");
    run([](HeadlessDialog& user) {
        user.type(kBox, "Something else");
        GetParam().close(user);
    });
    EXPECT_EQ(briefing(), "Keep\nthis");
    EXPECT_FALSE(platform.lastDialog("EDITBRIEFING")->forced);
}

INSTANTIATE_TEST_SUITE_P(Ways, BriefingCancelTest,
                         ::testing::Values(CancelCase{"cancel", [](HeadlessDialog& u) { u.click(2); }},
                                           CancelCase{"escape", [](HeadlessDialog& u) { u.pressEscape(); }},
                                           CancelCase{"close_box", [](HeadlessDialog& u) { u.close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BriefingTest, TheBoxTakesTwoHundredAndFiftyFiveCharacters) {
    run([](HeadlessDialog& user) {
        user.type(kBox, std::string(300, 'b'));
        user.click(1);
    });
    // 300 characters typed, 255 stored.
    EXPECT_EQ(briefing(), std::string(255, 'b'));
}

// A full briefing with line breaks is longer in the box than in the page;
// OK without a change gives it back whole.
TEST_F(BriefingTest, AFullBriefingWithLineBreaksComesBackWhole) {
    std::string full;
    while (full.size() < 255) full += full.size() % 10 == 9 ? '\n' : 'w';
    setBriefing(full);
    const std::string shown = run([](HeadlessDialog& user) { user.click(1); });
    EXPECT_EQ(shown.size(), 255u + 25u);
    EXPECT_EQ(briefing(), full);
}

TEST_F(BriefingTest, EveryKindOfLineBreakIsStoredAsANewline) {
    run([](HeadlessDialog& user) {
        user.type(kBox, "a\rb\nc\r\nd\r\re\n\r");
        user.click(1);
    });
    // Traced: CR, LF and CRLF each become one newline. CR CR becomes two newlines, and so does LF
    // CR.
    EXPECT_EQ(briefing(), "a\nb\nc\nd\n\ne\n\n");
}

TEST_F(BriefingTest, AnEmptyBoxEmptiesTheBriefing) {
    setBriefing("Old orders");
    run([](HeadlessDialog& user) {
        user.type(kBox, "");
        user.click(1);
    });
    EXPECT_EQ(briefing(), "");
    // Emptying the box leaves the whole field zero, not just its first byte.
    for (char c : doc_Page(0).briefing) EXPECT_EQ(c, '\0');
}

TEST_F(BriefingTest, ChangesLandInTheCurrentPageOnly) {
    setBriefing("Page one", 0);
    setBriefing("Page two", 1);
    // With page 1 current, the dialog opens on page 1's briefing and writes only to page 1.
    doc_SetCurrentPageIndex(1);
    const std::string shown = run([](HeadlessDialog& user) {
        user.type(kBox, "New orders");
        user.click(1);
    });
    EXPECT_EQ(shown, "Page two");
    EXPECT_EQ(briefing(1), "New orders");
    EXPECT_EQ(briefing(0), "Page one");
}

}  // namespace
