/*
 * Tests the event and slot operations directly on a page, without the dialog, reusing the editor
 * fixture for its text table and page reset. events_New, events_Delete and events_Insert keep the
 * event indexes held by EVENT triggers in step with moved events; the slot operations shift
 * triggers or actions within one event; and the count helpers clamp damaged counts so no operation
 * reaches outside the tables. Results are read back through names, triggerMarks and raw words.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/catalog.h"
#include "events/editor_fixture.h"
#include "events/event_ops.h"
#include "events/field_text.h"
#include "foundation/safeformat.h"

namespace {

using EventOpsTest = EditorTest;

std::vector<std::string> names(const MissionDoc& page) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < page.num_events; ++k) out.push_back(field_Text(page.events[k].name));
    return out;
}

// Compares every byte with a value-initialised record, so a cleared event is all zero, name
// included.
bool isCleared(const EventRecord& event) {
    const EventRecord zero{};
    return std::memcmp(&event, &zero, sizeof event) == 0;
}

TEST_F(EventOpsTest, ANewEventIsClearedAndNamedWithItsIndexUntilThePageIsFull) {
    MissionDoc& p = page();
    addEvent(p, "first");
    // Slot 1 lies beyond the count yet is not zero; the 0 delay checked below shows events_New
    // clears it.
    p.events[1].delay_value = 77;  // left over in the slot beyond the count
    EXPECT_EQ(events_New(p), 1);
    EXPECT_EQ(p.num_events, 2);
    EXPECT_EQ(field_Text(p.events[1].name), fmt_Format(text("Triggers", "EVENT_NUM"), {1}));
    EXPECT_EQ(p.events[1].delay_value, 0);

    // Setting the count to kMaxEvents - 1 leaves one free slot: the first call fills it and
    // returns its index, the second returns -1 and the count stays kMaxEvents.
    p.num_events = kMaxEvents - 1;
    EXPECT_EQ(events_New(p), kMaxEvents - 1);
    EXPECT_EQ(events_New(p), -1);
    EXPECT_EQ(p.num_events, kMaxEvents);
}

// Events 0..4: event 4 waits for event 2, event 3 for event 4, event 1 has a
// GROUP trigger on group 2 (not an event reference) and two EVENT triggers on
// event 2 in a row.
TEST_F(EventOpsTest, DeletingAnEventDropsTheTriggersThatWaitForItAndRenumbersTheLaterOnes) {
    MissionDoc& p = page();
    for (const char* n : {"e0", "e1", "e2", "e3", "e4"}) addEvent(p, n);
    p.events[4].triggers[0] = eventTrigger(2);
    p.events[4].trigger_count = 1;
    p.events[3].triggers[0] = eventTrigger(4);
    p.events[3].trigger_count = 1;
    p.events[1].triggers[0] = groupTrigger(kCondAllDestroyed, 2);
    p.events[1].triggers[1] = eventTrigger(2);
    p.events[1].triggers[2] = eventTrigger(2);
    p.events[1].triggers[3] = eventTrigger(0);
    p.events[1].trigger_count = 4;

    // Deleting event 2 drops triggers waiting for it, lowers references to later events by one,
    // and leaves GROUP triggers and references to earlier events alone.
    ASSERT_TRUE(events_Delete(p, 2));

    EXPECT_EQ(names(p), (std::vector<std::string>{"e0", "e1", "e3", "e4"}));
    EXPECT_EQ(p.events[3].trigger_count, 0);  // old event 4
    EXPECT_EQ(p.events[3].triggers[0].w[kTrigType], 0);
    ASSERT_EQ(p.events[2].trigger_count, 1);  // old event 3 now waits for event 3
    EXPECT_EQ(p.events[2].triggers[0].w[kVar1], 3);
    // Event 1 keeps its GROUP trigger on 2 and its trigger on event 0; both triggers on event 2
    // went, so its count falls from 4 to 2.
    ASSERT_EQ(p.events[1].trigger_count, 2);
    EXPECT_EQ(p.events[1].triggers[0].w[kTrigType], kTriggerGroup);
    EXPECT_EQ(p.events[1].triggers[0].w[kVar1], 2);
    EXPECT_EQ(p.events[1].triggers[1].w[kVar1], 0);
    // The vacated last slot, index 4, is cleared entirely.
    EXPECT_TRUE(isCleared(p.events[4]));
}

TEST_F(EventOpsTest, DeletingOutsideTheEventsChangesNothing) {
    MissionDoc& p = page();
    addEvent(p, "only");
    // -1, 1 (equal to the count) and kMaxEvents all lie outside the one event, so each delete is
    // refused.
    for (int32_t k : {-1, 1, kMaxEvents}) EXPECT_FALSE(events_Delete(p, k)) << k;
    EXPECT_EQ(names(p), std::vector<std::string>{"only"});
}

TEST_F(EventOpsTest, InsertingAnEventRenumbersEveryTriggerOnTheMovedEventsThePastedOneIncluded) {
    MissionDoc& p = page();
    for (const char* n : {"e0", "e1", "e2"}) addEvent(p, n);
    p.events[0].triggers[0] = eventTrigger(1);
    p.events[0].triggers[1] = eventTrigger(0);
    p.events[0].trigger_count = 2;
    EventRecord pasted{};
    std::strcpy(pasted.name, "pasted");
    pasted.triggers[0] = eventTrigger(1);
    pasted.triggers[1] = eventTrigger(0);
    pasted.triggers[2] = groupTrigger(kCondAnyAlive, 1);
    pasted.trigger_count = 3;

    // Inserting at 1 raises every event reference of 1 or more by one, on the page's events and
    // the inserted record alike: 1 becomes 2, while 0 and the GROUP trigger's 1 stay.
    ASSERT_TRUE(events_Insert(p, pasted, 1));

    EXPECT_EQ(names(p), (std::vector<std::string>{"e0", "pasted", "e1", "e2"}));
    EXPECT_EQ(p.events[0].triggers[0].w[kVar1], 2);
    EXPECT_EQ(p.events[0].triggers[1].w[kVar1], 0);
    EXPECT_EQ(p.events[1].triggers[0].w[kVar1], 2);
    EXPECT_EQ(p.events[1].triggers[1].w[kVar1], 0);
    EXPECT_EQ(p.events[1].triggers[2].w[kVar1], 1);
}

TEST_F(EventOpsTest, AnEventOfThePageItselfCanBeInsertedBeforeItself) {
    MissionDoc& p = page();
    for (const char* n : {"e0", "e1"}) addEvent(p, n);
    // The source is the page's own slot 0, which the insert also shifts; the page still ends with
    // two copies of e0.
    ASSERT_TRUE(events_Insert(p, p.events[0], 0));
    EXPECT_EQ(names(p), (std::vector<std::string>{"e0", "e0", "e1"}));
}

TEST_F(EventOpsTest, InsertingIsRefusedOnAFullPageAndOutsideTheEvents) {
    MissionDoc& p = page();
    addEvent(p, "e0");
    const EventRecord record{};
    // Unlike a slot insert, an event insert at the count (here 1) is refused, as is -1.
    for (int32_t k : {-1, 1}) EXPECT_FALSE(events_Insert(p, record, k)) << k;
    p.num_events = kMaxEvents;
    EXPECT_FALSE(events_Insert(p, record, 0));
    EXPECT_EQ(p.num_events, kMaxEvents);
    EXPECT_EQ(field_Text(p.events[0].name), "e0");
}

// Triggers 0..n-1 carry Var1 = 100 + slot, so their order is visible.
std::vector<int32_t> triggerMarks(const EventRecord& e) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < e.trigger_count; ++i) out.push_back(e.triggers[i].w[kVar1]);
    return out;
}

TEST_F(EventOpsTest, TriggerSlotsMoveAsTheListOperationsSay) {
    struct Case {
        const char* name;
        int32_t count;
        bool insert;  // else delete
        int32_t slot;
        bool done;
        std::vector<int32_t> marks;
    };
    const Case cases[] = {
        {"delete the middle", 3, false, 1, true, {100, 102}},
        {"delete the last", 3, false, 2, true, {100, 101}},
        {"delete beyond the count", 3, false, 3, false, {100, 101, 102}},
        {"delete a negative slot", 3, false, -1, false, {100, 101, 102}},
        {"insert before the first", 2, true, 0, true, {7, 100, 101}},
        {"insert at the count appends", 2, true, 2, true, {100, 101, 7}},
        {"insert beyond the count", 2, true, 3, false, {100, 101}},
        {"insert into a full event", kEventSlots, true, 0, false,
         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}},
    };
    // Each case starts from a fresh page, fills count triggers with marks 100 + slot, then inserts
    // a trigger marked 7 at slot or deletes slot, and checks the result and the marks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        docs_Reset();
        MissionDoc& p = page();
        EventRecord& e = p.events[addEvent(p, "e")];
        for (int32_t i = 0; i < c.count; ++i) e.triggers[i].w[kVar1] = 100 + i;
        e.trigger_count = c.count;
        TriggerRecord added{};
        added.w[kVar1] = 7;
        const bool done = c.insert ? events_InsertTrigger(p, 0, c.slot, added) : events_DeleteTrigger(p, 0, c.slot);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(triggerMarks(e), c.marks);
        // Slots past the new count read 0: a delete clears the vacated slot and a refused
        // operation writes nothing.
        for (int32_t i = e.trigger_count; i < kEventSlots; ++i) EXPECT_EQ(e.triggers[i].w[kVar1], 0) << i;
    }
}

TEST_F(EventOpsTest, ActionSlotsMoveLikeTriggerSlotsAndStayInTheirOwnTable) {
    MissionDoc& p = page();
    EventRecord& e = p.events[addEvent(p, "e")];
    e.triggers[0].w[kVar1] = 5;
    e.trigger_count = 1;
    // Inserting at 0 twice puts the second action first; deleting slot 0 then shifts the first
    // back down and clears slot 1, leaving the trigger table untouched.
    ASSERT_TRUE(events_InsertAction(p, 0, 0, action(kActionKillGroup, 3)));
    ASSERT_TRUE(events_InsertAction(p, 0, 0, action(kActionBlueWin, -1)));
    EXPECT_EQ(e.action_count, 2);
    EXPECT_EQ(e.actions[0].w[kActType], kActionBlueWin);
    EXPECT_EQ(e.actions[1].w[kActType], kActionKillGroup);
    ASSERT_TRUE(events_DeleteAction(p, 0, 0));
    EXPECT_EQ(e.action_count, 1);
    EXPECT_EQ(e.actions[0].w[kActType], kActionKillGroup);
    EXPECT_EQ(e.actions[1].w[kActType], 0);
    EXPECT_EQ(e.trigger_count, 1);
    EXPECT_EQ(e.triggers[0].w[kVar1], 5);
    EXPECT_FALSE(events_InsertAction(p, 1, 0, action(kActionBlueWin, -1)));  // no event 1
}

// Counts and references from a damaged file never lead outside the tables.
TEST_F(EventOpsTest, DamagedCountsAreHeldToTheTables) {
    MissionDoc& p = page();
    addEvent(p, "e0");
    addEvent(p, "e1");
    // Counts of 4000 and -3 are read by events_TriggerCount as kEventSlots and 0.
    p.events[0].trigger_count = 4000;
    p.events[0].triggers[0] = eventTrigger(INT32_MAX);
    p.events[1].trigger_count = -3;
    EXPECT_EQ(events_TriggerCount(p.events[0]), kEventSlots);
    EXPECT_EQ(events_TriggerCount(p.events[1]), 0);
    // Inserting at 0 moves event 0 to 1; its trigger on INT32_MAX stays INT32_MAX instead of being
    // raised past the int32 range.
    ASSERT_TRUE(events_Insert(p, p.events[1], 0));
    EXPECT_EQ(p.events[1].triggers[0].w[kVar1], INT32_MAX);
    // Event 1's count reads as kEventSlots, so the event is full: the trigger insert is refused,
    // while deleting slot 9 works and leaves kEventSlots - 1.
    EXPECT_FALSE(events_InsertTrigger(p, 1, 0, TriggerRecord{}));
    EXPECT_TRUE(events_DeleteTrigger(p, 1, 9));
    EXPECT_EQ(p.events[1].trigger_count, kEventSlots - 1);

    // A negative event count reads as 0: there is nothing to delete, and events_New creates event
    // 0.
    p.num_events = -5;
    EXPECT_EQ(events_Count(p), 0);
    EXPECT_FALSE(events_Delete(p, 0));
    EXPECT_EQ(events_New(p), 0);
}

}  // namespace
