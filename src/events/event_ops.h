#pragma once
#include <cstdint>

#include "mission/doc.h"

// The list operations of a page's events and of one event's triggers and
// actions. Records move as whole blocks; a freed last record or slot is
// cleared. Counts read from a damaged file are held to their tables' sizes.

// The page's event count held to 0..kMaxEvents.
int32_t events_Count(const MissionDoc& page);
// An event's trigger or action count held to 0..kEventSlots.
int32_t events_TriggerCount(const EventRecord& event);
int32_t events_ActionCount(const EventRecord& event);

// Appends a cleared event named from "EVENT_NUM" (section "Triggers") with its
// index. The new index, or -1 when the page already holds kMaxEvents events.
int32_t events_New(MissionDoc& page);

// Removes event k: later events move down one place. Then every EVENT trigger
// of the remaining events that waits for event k is deleted, and one that
// waits for a later event is renumbered to follow it. False when k is not an
// event of the page.
bool events_Delete(MissionDoc& page, int32_t k);

// Inserts a copy of the record before event k (0 <= k < count): events k..
// move up one place. Every EVENT trigger, the inserted event's included, that
// waits for event k or later is renumbered to follow the move. False when k
// is not an event of the page or the page is full.
bool events_Insert(MissionDoc& page, const EventRecord& record, int32_t k);

// Removes trigger / action i of event e: later slots move down one. False
// when e or i do not name a used slot.
bool events_DeleteTrigger(MissionDoc& page, int32_t e, int32_t i);
bool events_DeleteAction(MissionDoc& page, int32_t e, int32_t i);

// Inserts the record before slot i (i == count appends): later slots move up
// one. False when e is not an event, i is beyond the count or the event
// already holds kEventSlots.
bool events_InsertTrigger(MissionDoc& page, int32_t e, int32_t i, const TriggerRecord& record);
bool events_InsertAction(MissionDoc& page, int32_t e, int32_t i, const ActionRecord& record);
