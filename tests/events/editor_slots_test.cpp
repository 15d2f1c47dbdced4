/*
 * Runs each slot test twice, once on the trigger list and once on the action list, through a Side
 * record that holds each list's controls, its slot dialog and the count field it uses. Each test
 * fills event 0 with slots whose Var1 marks are 10, 11, 12 and so on, scripts the editor and the
 * slot dialog through the headless platform, then reads the marks back to see which slots were
 * added, rewritten, deleted or pasted. A last plain test checks which trigger lines show their
 * connector.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "events/catalog.h"
#include "events/describe.h"
#include "events/editor.h"
#include "events/editor_fixture.h"

namespace {

// The trigger side and the action side of the editor, with a way to read and
// write a slot's mark (Var1) and the first variable list of its dialog.
struct Side {
    // Printed by PrintTo and used as the instance name, so failures read "triggers" or "actions".
    const char* name;
    // Control ids of the slot list and of its delete, copy and paste buttons.
    int list, del, copy, paste;
    // The slot dialog's name, used with onDialog to script it.
    const char* dialog;
    int type_list;
    int first_var;
    const char* new_key;
    const char* question;
    int32_t type;  // with the box value below, a layout whose Var1 is a group
    int box_list;
    int32_t box;
    // Points at trigger_count or action_count, so one test body reads and sets either side's
    // count.
    int32_t EventRecord::*count;
};
void PrintTo(const Side& s, std::ostream* os) { *os << s.name; }

const Side kTriggerSide{"triggers", kTriggers, 4210, 4216, 4217, "EVENTTRIGGERS", 4300, 4308, "NEW_TRIGGER",
                        "DELETE_TRIGGER_?", kTriggerGroup, 4301, kCondAllDestroyed, &EventRecord::trigger_count};
const Side kActionSide{"actions", kActions, 4211, 4218, 4219, "EVENTACTIONS", 4400, 4405, "NEW_ACTION",
                       "DELETE_ACTION_?", kActionKillGroup, 4409, 0, &EventRecord::action_count};

class EditorSlotsTest : public EditorTest, public ::testing::WithParamInterface<Side> {
protected:
    const Side& side() const { return GetParam(); }
    bool triggers() const { return side().list == kTriggers; }
    int32_t* words(EventRecord& e, int i) { return triggers() ? e.triggers[i].w : e.actions[i].w; }
    int32_t count(const EventRecord& e) const { return e.*(side().count); }
    // Fills slots 0..n-1 of event 0 with marks 10 + slot.
    EventRecord& eventWith(int n) {
        // On the empty page left by SetUp the new event is event 0, the one the editor shows on
        // opening.
        EventRecord& e = page().events[addEvent(page(), "e")];
        for (int i = 0; i < n; ++i) {
            if (triggers())
                e.triggers[i] = groupTrigger(kCondAllDestroyed, 10 + i);
            else
                e.actions[i] = action(kActionKillGroup, 10 + i);
        }
        e.*(side().count) = n;
        return e;
    }
    std::vector<int32_t> marks(EventRecord& e) {
        std::vector<int32_t> out;
        for (int i = 0; i < count(e); ++i) out.push_back(words(e, i)[kVar1]);
        return out;
    }
    std::string description(EventRecord& e, int i) {
        // A trigger is described knowing whether it is the last, since only the last omits its
        // connector; actions take no such flag.
        return triggers() ? describe_Trigger(e.triggers[i], i == count(e) - 1) : describe_Action(e.actions[i]);
    }
};

TEST_P(EditorSlotsTest, TheListShowsEachSlotDescribedThenTheNewLine) {
    EventRecord& e = eventWith(2);
    std::vector<std::string> lines;
    runEditor([&](HeadlessDialog& user) {
        lines = user.entries(side().list);
        user.click(1);
    });
    // Both sides look up their new line in the Triggers section; slot lines carry their index, the
    // new line none.
    EXPECT_EQ(lines, (std::vector<std::string>{line(0, description(e, 0)), line(1, description(e, 1)),
                                               text("Triggers", side().new_key)}));
}

TEST_P(EditorSlotsTest, TheNewLineAddsASlotOnOkAndNothingOnCancel) {
    EventRecord& e = eventWith(1);
    bool ok = false;
    // The slot dialog picks the side's type and box entries by value, only where the list is
    // enabled, then entry 9 of the first variable list, and closes with 1 (OK) or 2 (cancel)
    // according to ok.
    platform.onDialog(side().dialog, [&](HeadlessDialog& user) {
        for (auto [list, value] : {std::pair{side().type_list, side().type}, std::pair{side().box_list, side().box}}) {
            const HeadlessControl* c = user.control(list);
            for (size_t i = 0; i < c->entries.size(); ++i)
                if (c->entries[i].value == value && user.control(list)->enabled) user.choose(list, static_cast<int>(i));
        }
        user.choose(side().first_var, 9);
        user.click(ok ? 1 : 2);
    });
    std::vector<std::string> lines;
    runEditor([&](HeadlessDialog& user) {
        user.doubleClick(side().list, 1);
        EXPECT_EQ(user.entries(side().list).size(), 2u);
        ok = true;
        user.doubleClick(side().list, 1);
        lines = user.entries(side().list);
        user.click(1);
    });
    ASSERT_EQ(count(e), 2);
    // Words 1 and 2 hold what the type and box lists chose, and entry 9 of the first variable list
    // became Var1 9.
    EXPECT_EQ(words(e, 1)[1], side().type);
    EXPECT_EQ(words(e, 1)[2], side().box);
    EXPECT_EQ(words(e, 1)[kVar1], 9);
    EXPECT_EQ(words(e, 0)[kVar1], 10);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], line(1, description(e, 1)));
}

TEST_P(EditorSlotsTest, ADoubleClickedSlotIsRewrittenInPlace) {
    EventRecord& e = eventWith(3);
    platform.onDialog(side().dialog, [&](HeadlessDialog& user) {
        // Slot 1 carries mark 11, so the dialog opens on entry 11: entry index and group number
        // coincide.
        EXPECT_EQ(user.selection(side().first_var), 11);  // NULL, then groups 1..63
        user.choose(side().first_var, 5);
        user.click(1);
    });
    runEditor([](HeadlessDialog& user) {
        user.doubleClick(GetParam().list, 1);
        user.click(1);
    });
    EXPECT_EQ(marks(e), (std::vector<int32_t>{10, 5, 12}));
}

TEST_P(EditorSlotsTest, DeleteAsksAndOnYesRemovesTheSelectedSlot) {
    EventRecord& e = eventWith(3);
    // First question answered No, second Yes; selecting the new line asks nothing, so exactly two
    // questions are shown.
    platform.answers = {MbResult::No, MbResult::Yes};
    runEditor([](HeadlessDialog& user) {
        const Side& s = GetParam();
        user.choose(s.list, 3);  // the new line: nothing to delete, nothing asked
        user.click(s.del);
        user.choose(s.list, 0);
        user.click(s.del);
        user.choose(s.list, 0);
        user.click(s.del);
        user.click(1);
    });
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[0].text, text("Dialog Message", side().question));
    EXPECT_EQ(platform.shown[0].caption, text("Dialog Message", "EVENTS"));
    EXPECT_EQ(platform.shown[0].buttons, MbButtons::YesNo);
    EXPECT_EQ(marks(e), (std::vector<int32_t>{11, 12}));
    // Deleting slot 0 of three shifts marks 11 and 12 down and clears the vacated slot 2.
    EXPECT_EQ(words(e, 2)[kVar1], 0);
}

TEST_P(EditorSlotsTest, CopyThenPasteInsertsBeforeTheSelectedLineOrAppendsOnTheNewLine) {
    EventRecord& e = eventWith(3);
    runEditor([](HeadlessDialog& user) {
        const Side& s = GetParam();
        EXPECT_FALSE(user.control(s.paste)->enabled);
        user.choose(s.list, 3);
        user.click(s.copy);  // the new line copies nothing
        EXPECT_FALSE(user.control(s.paste)->enabled);
        user.choose(s.list, 2);
        user.click(s.copy);
        EXPECT_TRUE(user.control(s.paste)->enabled);
        // Pasting mark 12 before slot 0 gives 12, 10, 11, 12; the list then has four slots, so
        // index 4 is the new line and the second paste appends.
        user.choose(s.list, 0);
        user.click(s.paste);
        user.choose(s.list, 4);
        user.click(s.paste);
        user.click(1);
    });
    EXPECT_EQ(marks(e), (std::vector<int32_t>{12, 10, 11, 12, 12}));
}

TEST_P(EditorSlotsTest, TenSlotsLeaveNoNewLineAndPasteDoesNothing) {
    // kEventSlots slots fill the event: the list has exactly that many lines, and the paste after
    // copying slot 4 is refused.
    EventRecord& e = eventWith(kEventSlots);
    size_t lines = 0;
    runEditor([&](HeadlessDialog& user) {
        const Side& s = GetParam();
        lines = user.entries(s.list).size();
        user.choose(s.list, 4);
        user.click(s.copy);
        user.click(s.paste);
        user.click(1);
    });
    EXPECT_EQ(lines, static_cast<size_t>(kEventSlots));
    EXPECT_EQ(count(e), kEventSlots);
    EXPECT_EQ(marks(e), (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_P(EditorSlotsTest, ACopiedSlotIsPastedIntoAnotherEventAndAnotherPage) {
    eventWith(1);
    runEditor([](HeadlessDialog& user) {
        user.choose(GetParam().list, 0);
        user.click(GetParam().copy);
        user.click(1);
    });
    doc_SetCurrentPageIndex(1);
    runEditor([](HeadlessDialog& user) {
        EXPECT_TRUE(user.control(GetParam().paste)->enabled);
        user.choose(GetParam().list, 0);
        user.click(GetParam().paste);
        user.click(1);
    });
    EventRecord& pasted = doc_Page(1).events[0];
    ASSERT_EQ(count(pasted), 1);
    EXPECT_EQ(words(pasted, 0)[kVar1], 10);
}

// The last argument names each instance after Side::name.
INSTANTIATE_TEST_SUITE_P(Sides, EditorSlotsTest, ::testing::Values(kTriggerSide, kActionSide),
                         [](const auto& info) { return std::string(info.param.name); });

// The last trigger has no connector, the others end with theirs.
TEST_F(EditorTest, OnlyTheLastTriggerIsDescribedWithoutItsConnector) {
    EventRecord& e = page().events[addEvent(page(), "e")];
    e.triggers[0] = groupTrigger(kCondAllDestroyed, 1);
    e.triggers[0].w[kTrigLogic] = kLogicOr;
    e.triggers[1] = groupTrigger(kCondAllDestroyed, 2);
    e.triggers[1].w[kTrigLogic] = kLogicOr;
    e.trigger_count = 2;
    std::vector<std::string> lines;
    runEditor([&](HeadlessDialog& user) {
        lines = user.entries(kTriggers);
        user.click(1);
    });
    ASSERT_EQ(lines.size(), 3u);
    const std::string connector = text("Trigger Logic", "OR");
    EXPECT_EQ(lines[0].substr(lines[0].size() - connector.size()), connector);
    EXPECT_NE(lines[1].substr(lines[1].size() - connector.size()), connector);
}

}  // namespace
