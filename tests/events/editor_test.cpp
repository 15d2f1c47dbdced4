/*
 * Drives the events editor end to end through the headless platform. Each test arranges page 0 or
 * 1, opens the editor with runEditor, scripts clicks, typing and list choices, and then checks
 * both what the dialog showed and what was written to the page. The cases cover event 0 created on
 * an empty page, the trailing new-event line and its absence on a full page, when typed fields are
 * stored, deletion with a Yes/No question and trigger renumbering, and the event clipboard, which
 * outlives the dialog and crosses pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/catalog.h"
#include "events/editor.h"
#include "events/editor_fixture.h"
#include "events/field_text.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"

namespace {

// EVENT_NUM formatted with an index gives the default name the editor gives event k when it
// creates it.
std::string eventNum(int k) { return fmt_Format(TextTool_Get("Triggers", "EVENT_NUM"), {k}); }

TEST_F(EditorTest, OpeningAnEmptyPageCreatesEventZeroAndShowsIt) {
    std::vector<std::string> lines;
    std::string name;
    const int result = runEditor([&](HeadlessDialog& user) {
        EXPECT_EQ(user.caption(), text("Dialog Message", "EVENTS"));
        EXPECT_EQ(user.text(1190), text("Dialog Message", "NAME"));
        EXPECT_EQ(user.text(4207), text("Dialog Message", "DELETE_EVENT"));
        EXPECT_EQ(user.text(1000), text("Dialog Message", "IF_TRIGGERS"));
        lines = user.entries(kEvents);
        EXPECT_EQ(user.selection(kEvents), 0);
        name = user.text(kName);
        EXPECT_EQ(user.text(kDelay), "0");
        EXPECT_EQ(user.entries(kTriggers), std::vector<std::string>{text("Triggers", "NEW_TRIGGER")});
        EXPECT_EQ(user.entries(kActions), std::vector<std::string>{text("Triggers", "NEW_ACTION")});
        // The event, trigger and action paste buttons all start disabled, since SetUp cleared the
        // editor state.
        for (int paste : {kPasteEvent, 4217, 4219}) EXPECT_FALSE(user.control(paste)->enabled) << paste;
        user.click(1);
    });
    // Clicking control 1 closed the editor with result 1.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{line(0, eventNum(0)), text("Triggers", "NEW_EVENT")}));
    EXPECT_EQ(name, eventNum(0));
    EXPECT_EQ(page().num_events, 1);
    EXPECT_EQ(field_Text(page().events[0].name), eventNum(0));
}

TEST_F(EditorTest, EscapeClosesWithZeroAndKeepsWhatWasDone) {
    const int result = runEditor([](HeadlessDialog& user) {
        user.type(kName, "kept");
        // Escape returns 0, yet the typed name is already in the page, because typing writes the
        // name at once.
        user.pressEscape();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(field_Text(page().events[0].name), "kept");
}

TEST_F(EditorTest, TheNewEventLineAddsAnEventAndSelectsIt) {
    addEvent(page(), "one");
    std::vector<std::string> lines;
    runEditor([&](HeadlessDialog& user) {
        // With one event, index 1 is the new-event line; choosing it appends event 1, named by its
        // index, and selects it.
        user.choose(kEvents, 1);
        lines = user.entries(kEvents);
        EXPECT_EQ(user.selection(kEvents), 1);
        EXPECT_EQ(user.text(kName), eventNum(1));
        user.click(1);
    });
    EXPECT_EQ(page().num_events, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{line(0, "one"), line(1, eventNum(1)), text("Triggers", "NEW_EVENT")}));
}

TEST_F(EditorTest, AFullPageOffersNoNewEventLine) {
    for (int k = 0; k < kMaxEvents; ++k) addEvent(page(), "e");
    size_t lines = 0;
    runEditor([&](HeadlessDialog& user) {
        lines = user.entries(kEvents).size();
        // With kMaxEvents events there is no new-event line; choosing the last real event leaves
        // the count alone.
        user.choose(kEvents, kMaxEvents - 1);
        user.click(1);
    });
    EXPECT_EQ(lines, static_cast<size_t>(kMaxEvents));
    EXPECT_EQ(page().num_events, kMaxEvents);
}

TEST_F(EditorTest, TypingANameChangesTheEventAndItsLineAtOnceWithinTheLimit) {
    addEvent(page(), "a");
    addEvent(page(), "b");
    std::string line_after;
    int selection = -1;
    runEditor([&](HeadlessDialog& user) {
        user.choose(kEvents, 1);
        user.type(kName, "Bridge blown");
        line_after = user.entries(kEvents)[1];
        selection = user.selection(kEvents);
        EXPECT_EQ(field_Text(page().events[1].name), "Bridge blown");
        // An 80-character name is stored as its first 59 characters.
        user.type(kName, std::string(80, 'n'));
        user.click(1);
    });
    EXPECT_EQ(line_after, line(1, "Bridge blown"));
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(field_Text(page().events[1].name), std::string(59, 'n'));
    EXPECT_EQ(field_Text(page().events[0].name), "a");
}

// A name that a file brought in, longer than the box takes, survives being looked at.
TEST_F(EditorTest, ALongerNameFromAFileSurvivesBeingShown) {
    const std::string long_name(63, 'L');
    addEvent(page(), long_name.c_str());
    addEvent(page(), "b");
    runEditor([](HeadlessDialog& user) {
        // Event 0 is shown first; leaving it stores its fields, and its 63-character name, never
        // typed into, stays whole instead of being cut to the 59 a typed name keeps.
        user.choose(kEvents, 1);
        user.click(1);
    });
    EXPECT_EQ(field_Text(page().events[0].name), long_name);
}

TEST_F(EditorTest, TheFieldsAreStoredWhenAnotherEventIsChosenAndOnOk) {
    addEvent(page(), "a");
    addEvent(page(), "b");
    page().events[0].attrib = 1u << 7;  // a bit the editor does not own
    page().events[1].attrib = kEventPreMission;
    page().events[1].delay_value = 12;
    std::string shown_delay;
    bool shown_pre = false;
    runEditor([&](HeadlessDialog& user) {
        // These edits go to event 0, shown on opening, and are stored when event 1 is chosen.
        user.type(kDelay, "30 seconds");
        user.type(kReset, "-45");
        user.click(kResetCheck);
        user.click(kPostMission);
        user.choose(kEvents, 1);
        shown_delay = user.text(kDelay);
        shown_pre = user.checked(kPreMission);
        // "many" has no number, so event 1's delay is stored as 0; clicking pre-mission clears the
        // bit set on the page, leaving attrib 0.
        user.type(kDelay, "many");
        user.click(kPreMission);
        user.click(1);
    });
    EXPECT_EQ(shown_delay, "12");
    EXPECT_TRUE(shown_pre);
    const EventRecord& a = page().events[0];
    // "30 seconds" is stored as 30, its leading number; the bit the editor does not own survives
    // beside the reset and post-mission bits.
    EXPECT_EQ(a.delay_value, 30);
    EXPECT_EQ(a.reset_value, -45);
    EXPECT_EQ(a.attrib, (1u << 7) | kEventReset | kEventPostMission);
    EXPECT_EQ(page().events[1].delay_value, 0);
    EXPECT_EQ(page().events[1].attrib, 0u);
}

TEST_F(EditorTest, DeleteEventAsksAndOnYesRemovesTheSelectedEventAndRenumbersTheWaitingTriggers) {
    for (const char* n : {"e0", "e1", "e2", "e3", "e4"}) addEvent(page(), n);
    page().events[4].triggers[0] = eventTrigger(2);
    page().events[4].trigger_count = 1;
    page().events[3].triggers[0] = eventTrigger(4);
    page().events[3].trigger_count = 1;
    // No to the first question leaves six lines (five events and the new line); Yes to the second
    // deletes e2.
    platform.answers = {MbResult::No, MbResult::Yes};
    std::vector<std::string> after_no, after_yes;
    std::string shown;
    runEditor([&](HeadlessDialog& user) {
        user.choose(kEvents, 2);
        user.click(kDeleteEvent);
        after_no = user.entries(kEvents);
        user.click(kDeleteEvent);
        after_yes = user.entries(kEvents);
        // After the delete the selection stays at index 2, now e3.
        EXPECT_EQ(user.selection(kEvents), 2);
        shown = user.text(kName);
        user.click(1);
    });
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[0].text, text("Dialog Message", "DELETE_EVENT_?"));
    EXPECT_EQ(platform.shown[0].caption, text("Dialog Message", "EVENTS"));
    EXPECT_EQ(platform.shown[0].buttons, MbButtons::YesNo);
    EXPECT_EQ(platform.shown[0].icon, MbIcon::Question);
    EXPECT_EQ(after_no.size(), 6u);
    EXPECT_EQ(after_yes, (std::vector<std::string>{line(0, "e0"), line(1, "e1"), line(2, "e3"), line(3, "e4"),
                                                   text("Triggers", "NEW_EVENT")}));
    EXPECT_EQ(shown, "e3");
    // Old event 4, now 3, waited only for the deleted event 2 and lost that trigger; old event 3,
    // now 2, waited for event 4 and now waits for 3.
    EXPECT_EQ(page().events[3].trigger_count, 0);
    EXPECT_EQ(page().events[2].triggers[0].w[kVar1], 3);
}

TEST_F(EditorTest, DeletingTheOnlyEventLeavesANewEmptyEventZero) {
    addEvent(page(), "only");
    page().events[0].delay_value = 9;
    platform.answers = {MbResult::Yes};
    runEditor([](HeadlessDialog& user) {
        // Deleting the only event leaves a new event 0 with the default name and zero delay, as on
        // an empty page.
        user.click(kDeleteEvent);
        EXPECT_EQ(user.selection(kEvents), 0);
        EXPECT_EQ(user.text(kDelay), "0");
        user.click(1);
    });
    EXPECT_EQ(page().num_events, 1);
    EXPECT_EQ(field_Text(page().events[0].name), eventNum(0));
    EXPECT_EQ(page().events[0].delay_value, 0);
}

// After the last event goes, its predecessor is shown and edited, not the
// "NEW_EVENT" line, where typing would go nowhere.
TEST_F(EditorTest, DeletingTheLastEventShowsTheOneBeforeIt) {
    addEvent(page(), "a");
    addEvent(page(), "b");
    platform.answers = {MbResult::Yes};
    runEditor([](HeadlessDialog& user) {
        user.choose(kEvents, 1);
        user.click(kDeleteEvent);
        EXPECT_EQ(user.selection(kEvents), 0);
        EXPECT_EQ(user.text(kName), "a");
        user.type(kName, "renamed");
        user.click(1);
    });
    EXPECT_EQ(page().num_events, 1);
    EXPECT_EQ(field_Text(page().events[0].name), "renamed");
}

TEST_F(EditorTest, AnEventCopiedOnPageOneIsPastedOnPageTwoBeforeTheSelectedEvent) {
    addEvent(page(), "source");
    page().events[0].triggers[0] = eventTrigger(1);
    page().events[0].trigger_count = 1;
    page().events[0].actions[0] = action(kActionBlueWin, -1);
    page().events[0].action_count = 1;
    runEditor([](HeadlessDialog& user) {
        user.type(kDelay, "25");  // typed, not yet stored: the copy carries it
        user.click(kCopyEvent);
        user.click(1);
    });
    // Page 1 gets p0 and p1, with p0 waiting for event 1 (p1), so the paste has a reference to
    // renumber.
    MissionDoc& second = doc_Page(1);
    addEvent(second, "p0");
    addEvent(second, "p1");
    second.events[0].triggers[0] = eventTrigger(1);
    second.events[0].trigger_count = 1;
    doc_SetCurrentPageIndex(1);
    std::vector<std::string> lines;
    runEditor([&](HeadlessDialog& user) {
        EXPECT_TRUE(user.control(kPasteEvent)->enabled);
        user.choose(kEvents, 1);
        // The paste goes before the selected event 1, moving p1 to index 2.
        user.click(kPasteEvent);
        lines = user.entries(kEvents);
        EXPECT_EQ(user.selection(kEvents), 1);
        EXPECT_EQ(user.text(kName), "source");
        EXPECT_EQ(user.text(kDelay), "25");
        user.click(1);
    });
    EXPECT_EQ(lines, (std::vector<std::string>{line(0, "p0"), line(1, "source"), line(2, "p1"),
                                               text("Triggers", "NEW_EVENT")}));
    ASSERT_EQ(second.num_events, 3);
    // Both references to event 1, p0's and the pasted event's own, now read 2, because p1 moved
    // from 1 to 2.
    EXPECT_EQ(second.events[0].triggers[0].w[kVar1], 2);
    EXPECT_EQ(second.events[1].triggers[0].w[kVar1], 2);
    EXPECT_EQ(second.events[1].actions[0].w[kActType], kActionBlueWin);
    EXPECT_EQ(second.events[1].delay_value, 25);
    EXPECT_EQ(page().num_events, 1);  // page 1 untouched by the paste
    EXPECT_EQ(page().events[0].triggers[0].w[kVar1], 1);
}

// The paste shows the pasted event; what was typed into the event shown
// before is stored first rather than lost.
TEST_F(EditorTest, PasteEventKeepsWhatWasTypedIntoTheEventShownBefore) {
    addEvent(page(), "a");
    addEvent(page(), "b");
    runEditor([](HeadlessDialog& user) {
        // a is copied; then b is shown and given delay 17, and the paste at index 1 stores that
        // delay on b before b moves to index 2.
        user.click(kCopyEvent);
        user.choose(kEvents, 1);
        user.type(kDelay, "17");
        user.click(kPasteEvent);
        user.click(1);
    });
    ASSERT_EQ(page().num_events, 3);
    EXPECT_EQ(field_Text(page().events[1].name), "a");
    EXPECT_EQ(page().events[2].delay_value, 17);
}

TEST_F(EditorTest, PasteEventIsRefusedOnAFullPage) {
    for (int k = 0; k < kMaxEvents; ++k) addEvent(page(), "e");
    runEditor([](HeadlessDialog& user) {
        EXPECT_FALSE(user.control(kPasteEvent)->enabled);
        // On a full page copying still enables the paste button, but the paste is refused and the
        // last event is untouched.
        user.click(kCopyEvent);
        EXPECT_TRUE(user.control(kPasteEvent)->enabled);
        user.click(kPasteEvent);
        user.click(1);
    });
    EXPECT_EQ(page().num_events, kMaxEvents);
    EXPECT_EQ(page().events[kMaxEvents - 1].name[0], 'e');
}

TEST_F(EditorTest, TheClipboardOutlivesTheDialogAndPastesAnyNumberOfTimes) {
    addEvent(page(), "x");
    runEditor([](HeadlessDialog& user) {
        user.click(kCopyEvent);
        user.click(1);
    });
    // Two later dialogs each paste the one copied event, giving three events; event_full in
    // g_events_editor stays set after the dialogs close.
    for (int time = 0; time < 2; ++time)
        runEditor([](HeadlessDialog& user) {
            user.click(kPasteEvent);
            user.click(1);
        });
    EXPECT_EQ(page().num_events, 3);
    EXPECT_TRUE(g_events_editor.event_full);
}

TEST_F(EditorTest, EditsLandOnTheCurrentPageOnly) {
    addEvent(doc_Page(0), "first page");
    doc_SetCurrentPageIndex(1);
    runEditor([](HeadlessDialog& user) {
        user.type(kName, "second page");
        user.choose(kEvents, 1);
        user.click(1);
    });
    EXPECT_EQ(doc_Page(1).num_events, 2);
    EXPECT_EQ(field_Text(doc_Page(1).events[0].name), "second page");
    EXPECT_EQ(doc_Page(0).num_events, 1);
    EXPECT_EQ(field_Text(doc_Page(0).events[0].name), "first page");
}

}  // namespace
