/*
 * Keeps a page's events, and each event's triggers and actions, as fixed arrays with a stored
 * count, and moves whole records to insert or remove one. Every count is clamped to its array's
 * size before use, so an out-of-range count never indexes past an array. Deleting or inserting an
 * event also walks every remaining EVENT trigger and renumbers its kVar1 to match the shifted
 * indices. The trigger and action helpers in the anonymous namespace are shared by both sides
 * through one template pair.
 */
#include "events/event_ops.h"

#include <algorithm>
#include <cstdint>

#include "events/catalog.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"

namespace {

// The same bound the public operations use: only 0..events_Count-1 may index page.events.
bool isEvent(const MissionDoc& page, int32_t e) { return e >= 0 && e < events_Count(page); }

// Removes slot i of a table holding `count` used slots; the freed last slot is cleared.
template <typename Record>
bool removeSlot(Record (&slots)[kEventSlots], int32_t& count, int32_t i) {
    // Example: used 4, i 1. Slots 2 and 3 move to 1 and 2, slot 3 is cleared and count becomes 3.
    const int32_t used = std::clamp(count, 0, kEventSlots);
    if (i < 0 || i >= used) return false;
    std::copy(slots + i + 1, slots + used, slots + i);
    slots[used - 1] = Record{};
    count = used - 1;
    return true;
}

template <typename Record>
bool insertSlot(Record (&slots)[kEventSlots], int32_t& count, int32_t i, const Record& record) {
    const int32_t used = std::clamp(count, 0, kEventSlots);
    if (used >= kEventSlots || i < 0 || i > used) return false;
    // The record is copied first because it may refer to one of the slots that the shift
    // overwrites.
    const Record inserted = record;
    // Example: used 2, i 0. Slots 0 and 1 move to 1 and 2, and the copy lands in slot 0. With i ==
    // used nothing moves and the record is appended.
    std::copy_backward(slots + i, slots + used, slots + used + 1);
    slots[i] = inserted;
    count = used + 1;
    return true;
}

}  // namespace

// A count read from a damaged file is held to the table's size, so callers can loop to it safely.
int32_t events_Count(const MissionDoc& page) { return std::clamp(page.num_events, 0, kMaxEvents); }
int32_t events_TriggerCount(const EventRecord& event) { return std::clamp(event.trigger_count, 0, kEventSlots); }
int32_t events_ActionCount(const EventRecord& event) { return std::clamp(event.action_count, 0, kEventSlots); }

int32_t events_New(MissionDoc& page) {
    // The new event takes the first free index, so on a page of 3 events it becomes event 3.
    const int32_t index = events_Count(page);
    if (index >= kMaxEvents) return -1;
    EventRecord& event = page.events[index];
    event = EventRecord{};
    // The name is formatted into the fixed field and bounded by the field's size.
    fmt_FormatTo(event.name, sizeof event.name, TextTool_Get(kTriggersSection, "EVENT_NUM"), {index});
    page.num_events = index + 1;
    return index;
}

bool events_Delete(MissionDoc& page, int32_t k) {
    const int32_t count = events_Count(page);
    if (k < 0 || k >= count) return false;
    // Later events move down one place, and the freed last record is then cleared.
    std::copy(page.events + k + 1, page.events + count, page.events + k);
    page.events[count - 1] = EventRecord{};
    page.num_events = count - 1;
    // Example after deleting k 2: a trigger waiting for 2 is deleted, one waiting for 5 becomes 4,
    // and one waiting for 1 is left alone. The bound is re-read on every pass, and i does not
    // advance after a delete, because the trigger count shrinks.
    for (int32_t e = 0; e < page.num_events; ++e) {
        EventRecord& event = page.events[e];
        for (int32_t i = 0; i < events_TriggerCount(event);) {
            int32_t* waits_for = &event.triggers[i].w[kVar1];
            if (event.triggers[i].w[kTrigType] == kTriggerEvent && *waits_for == k) {
                events_DeleteTrigger(page, e, i);  // the next trigger is now in slot i
                continue;
            }
            if (event.triggers[i].w[kTrigType] == kTriggerEvent && *waits_for > k) --*waits_for;
            ++i;
        }
    }
    return true;
}

bool events_Insert(MissionDoc& page, const EventRecord& record, int32_t k) {
    const int32_t count = events_Count(page);
    // Only an existing index is accepted, so this never appends.
    if (k < 0 || k >= count || count >= kMaxEvents) return false;
    const EventRecord inserted = record;  // the record may be one of the page's own
    std::copy_backward(page.events + k, page.events + count, page.events + count + 1);
    page.events[k] = inserted;
    page.num_events = count + 1;
    for (int32_t e = 0; e < page.num_events; ++e) {
        EventRecord& event = page.events[e];
        for (int32_t i = 0; i < events_TriggerCount(event); ++i) {
            TriggerRecord& trigger = event.triggers[i];
            int32_t& waits_for = trigger.w[kVar1];
            // Example after inserting at k 1: a trigger waiting for 1 becomes 2, which is where
            // the old event 1 now is, and one waiting for 0 is unchanged. The INT32_MAX test keeps
            // the increment from overflowing.
            if (trigger.w[kTrigType] == kTriggerEvent && waits_for >= k && waits_for < INT32_MAX) ++waits_for;
        }
    }
    return true;
}

bool events_DeleteTrigger(MissionDoc& page, int32_t e, int32_t i) {
    if (!isEvent(page, e)) return false;
    EventRecord& event = page.events[e];
    return removeSlot(event.triggers, event.trigger_count, i);
}

bool events_DeleteAction(MissionDoc& page, int32_t e, int32_t i) {
    if (!isEvent(page, e)) return false;
    EventRecord& event = page.events[e];
    return removeSlot(event.actions, event.action_count, i);
}

bool events_InsertTrigger(MissionDoc& page, int32_t e, int32_t i, const TriggerRecord& record) {
    if (!isEvent(page, e)) return false;
    EventRecord& event = page.events[e];
    return insertSlot(event.triggers, event.trigger_count, i, record);
}

bool events_InsertAction(MissionDoc& page, int32_t e, int32_t i, const ActionRecord& record) {
    if (!isEvent(page, e)) return false;
    EventRecord& event = page.events[e];
    return insertSlot(event.actions, event.action_count, i, record);
}
