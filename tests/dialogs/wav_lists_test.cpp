/*
 * Tests the WAV lists dialog, which shows the current page's 32 wav_lists records in a list and
 * edits the selected record's description and file name in two boxes. Each test seeds records,
 * scripts the user inside the open dialog, runs wavlists_RunDialog and reads the records back
 * through field_Text. The tests expect the boxes to be stored into the shown record when another
 * line is chosen and on every way of closing, each opening to start on list 1, typed text to be
 * cut to 79 and 15 characters, and longer texts already in a record to be left whole when only
 * looked at.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/small_dialogs_fixture.h"
#include "events/field_text.h"

namespace {

// Ids of the list and the two edit boxes of the WAVLISTS dialog.
constexpr int kList = 4700;
constexpr int kDescriptionBox = 4703;
constexpr int kFileBox = 4705;

class WavListsTest : public SmallDialogsTest {
protected:
    WavListRecord& list(int n, int page = 0) { return doc_Page(page).wav_lists[n]; }
    std::string description(int n, int page = 0) { return field_Text(list(n, page).description); }
    std::string file(int n, int page = 0) { return field_Text(list(n, page).file_name); }
    // strcpy needs the record's fields to hold the given text; the longest seeded here are 200 and
    // 21 characters.
    void set(int n, const char* description, const char* file, int page = 0) {
        std::strcpy(list(n, page).description, description);
        std::strcpy(list(n, page).file_name, file);
    }

    // A snapshot of the list lines, selected line and both boxes, taken inside the script while
    // the dialog is open.
    struct Seen {
        std::vector<std::string> lines;
        // -2 marks a snapshot that was never taken.
        int line = -2;
        std::string description;
        std::string file;
    };
    static Seen see(HeadlessDialog& user) {
        return {user.entries(kList), user.selection(kList), user.text(kDescriptionBox), user.text(kFileBox)};
    }
};

TEST_F(WavListsTest, OpeningListsTheWavListsAndShowsTheFirst) {
    set(0, "Radio chatter", "radio1.wav");
    set(4, "Alarm", "alarm.wav");
    Seen seen;
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        seen = see(user);
        user.click(1);
    });
    EXPECT_EQ(wavlists_RunDialog(owner), 1);
    ASSERT_EQ(seen.lines.size(), 32u);
    EXPECT_EQ(seen.lines[0], " 1 - Radio chatter");
    EXPECT_EQ(seen.lines[1], " 2 - ");
    EXPECT_EQ(seen.lines[4], " 5 - Alarm");
    EXPECT_EQ(seen.lines[31], "32 - ");
    EXPECT_EQ(seen.line, 0);
    EXPECT_EQ(seen.description, "Radio chatter");
    EXPECT_EQ(seen.file, "radio1.wav");
    EXPECT_EQ(platform.lastDialog("WAVLISTS")->owner, owner);
    EXPECT_EQ(description(0), "Radio chatter");
    EXPECT_EQ(file(4), "alarm.wav");
}

TEST_F(WavListsTest, ChoosingAnotherListStoresTheBoxesAndShowsItsTexts) {
    set(6, "Gunfire", "guns.wav");
    Seen after_choosing;
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        // Text typed for list 1 is stored when list 6 is chosen, then list 6's texts are loaded,
        // and the later file typing goes to list 6.
        user.type(kDescriptionBox, "Wind");
        user.type(kFileBox, "wind.wav");
        user.choose(kList, 6);
        after_choosing = see(user);
        user.type(kFileBox, "shots.wav");
        user.click(1);
    });
    wavlists_RunDialog(owner);
    EXPECT_EQ(after_choosing.description, "Gunfire");
    EXPECT_EQ(after_choosing.file, "guns.wav");
    // The list line for list 1 already shows the stored description.
    EXPECT_EQ(after_choosing.lines[0], " 1 - Wind");
    EXPECT_EQ(description(0), "Wind");
    EXPECT_EQ(file(0), "wind.wav");
    EXPECT_EQ(description(6), "Gunfire");
    EXPECT_EQ(file(6), "shots.wav");
}

TEST_F(WavListsTest, OpeningAgainAfterEditingListFiveStartsOnListOne) {
    set(0, "First", "first.wav");
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        user.choose(kList, 4);
        user.type(kDescriptionBox, "Fifth");
        user.type(kFileBox, "fifth.wav");
        user.click(1);
    });
    wavlists_RunDialog(owner);
    Seen second;
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        second = see(user);
        user.click(1);
    });
    wavlists_RunDialog(owner);
    EXPECT_EQ(second.line, 0);
    EXPECT_EQ(second.description, "First");
    EXPECT_EQ(second.file, "first.wav");
    EXPECT_EQ(second.lines[4], " 5 - Fifth");
    EXPECT_EQ(description(4), "Fifth");
    EXPECT_EQ(file(4), "fifth.wav");
    EXPECT_EQ(description(0), "First");
}

TEST_F(WavListsTest, TheBoxesKeepSeventyNineAndFifteenCharacters) {
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        user.type(kDescriptionBox, std::string(100, 'd'));
        user.type(kFileBox, "a_very_long_file_name.wav");
        user.click(1);
    });
    wavlists_RunDialog(owner);
    // 100 characters keep 79, and the 25-character file name keeps its first 15.
    EXPECT_EQ(description(0), std::string(79, 'd'));
    EXPECT_EQ(file(0), "a_very_long_fil");
}

// A file may bring longer texts than the boxes take; looking at them keeps them.
TEST_F(WavListsTest, LongerTextsFromAFileSurviveBeingLookedAt) {
    const std::string long_description(200, 'x');
    set(0, long_description.c_str(), "twenty_chars_long.wav");
    Seen seen;
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        seen = see(user);
        // Moving away and back reloads the boxes without cutting the record's texts.
        user.choose(kList, 1);
        user.choose(kList, 0);
        user.click(1);
    });
    wavlists_RunDialog(owner);
    EXPECT_EQ(seen.description, long_description);
    EXPECT_EQ(seen.file, "twenty_chars_long.wav");
    EXPECT_EQ(description(0), long_description);
    EXPECT_EQ(file(0), "twenty_chars_long.wav");
}

// One way of closing the dialog, named for gtest output.
struct CloseCase {
    const char* name;
    std::function<void(HeadlessDialog&)> close;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class WavListsCloseTest : public WavListsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WavListsCloseTest, ClosingStoresTheShownList) {
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        user.choose(kList, 2);
        user.type(kDescriptionBox, "Engines");
        user.type(kFileBox, "engine.wav");
        // No other line is chosen first, so the shown list must be stored by the closing itself.
        GetParam().close(user);
    });
    EXPECT_EQ(wavlists_RunDialog(owner), 1);
    EXPECT_EQ(description(2), "Engines");
    EXPECT_EQ(file(2), "engine.wav");
    EXPECT_FALSE(platform.lastDialog("WAVLISTS")->forced);
}

// OK, Return, Escape and the close box each store the shown list and return 1.
INSTANTIATE_TEST_SUITE_P(Ways, WavListsCloseTest,
                         ::testing::Values(CloseCase{"ok", [](HeadlessDialog& u) { u.click(1); }},
                                           CloseCase{"return", [](HeadlessDialog& u) { u.pressReturn(); }},
                                           CloseCase{"escape", [](HeadlessDialog& u) { u.pressEscape(); }},
                                           CloseCase{"close_box", [](HeadlessDialog& u) { u.close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavListsTest, ChangesLandInTheCurrentPageOnly) {
    set(0, "Page one", "one.wav", 0);
    set(0, "Page two", "two.wav", 1);
    // With page 1 current only its record 0 changes, and only the retyped description; the file
    // name stays two.wav and page 0 is untouched.
    doc_SetCurrentPageIndex(1);
    Seen seen;
    platform.onDialog("WAVLISTS", [&](HeadlessDialog& user) {
        seen = see(user);
        user.type(kDescriptionBox, "Changed");
        user.click(1);
    });
    wavlists_RunDialog(owner);
    EXPECT_EQ(seen.description, "Page two");
    EXPECT_EQ(description(0, 1), "Changed");
    EXPECT_EQ(file(0, 1), "two.wav");
    EXPECT_EQ(description(0, 0), "Page one");
}

}  // namespace
