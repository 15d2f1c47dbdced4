#pragma once
// Shared by the files of the events editor: its controls and the steps that
// several of its commands take. Each step works on g_events_editor.current.
#include <cstdint>
#include <string>

#include "mission/doc.h"
#include "platform/dialog.h"

inline constexpr const char* kEditorLabels = "Dialog Message";

inline constexpr int kEventList = 4200;
inline constexpr int kNameBox = 4201;
inline constexpr int kDelayBox = 4202;
inline constexpr int kResetCheck = 4203;
inline constexpr int kResetBox = 4204;
inline constexpr int kPreMissionCheck = 4212;
inline constexpr int kPostMissionCheck = 4213;
inline constexpr int kTriggerList = 4205;
inline constexpr int kActionList = 4206;
inline constexpr int kTriggerDelete = 4210;
inline constexpr int kTriggerCopy = 4216;
inline constexpr int kTriggerPaste = 4217;
inline constexpr int kActionDelete = 4211;
inline constexpr int kActionCopy = 4218;
inline constexpr int kActionPaste = 4219;
inline constexpr int kDeleteEvent = 4207;
inline constexpr int kPrintEvent = 4208;
inline constexpr int kPrintAll = 4209;
inline constexpr int kCopyEvent = 4214;
inline constexpr int kPasteEvent = 4215;

// Characters the name, delay and reset boxes take.
inline constexpr int kEventNameLimit = 59;
inline constexpr int kNumberBoxLimit = 59;

// Copies the name, delay, reset and flag boxes into the current event, when
// it is an event of the page.
void eventsed_Store(DialogHandle dlg, MissionDoc& page);
// Shows the current event in the boxes and lists (a cleared record when there is none).
void eventsed_Show(DialogHandle dlg, const MissionDoc& page);
// Lists the page's events and, below kMaxEvents, the "NEW_EVENT" line; selects the current one.
void eventsed_FillEventList(DialogHandle dlg, const MissionDoc& page);
// The line of event k in the event list.
std::string eventsed_EventLine(const MissionDoc& page, int32_t k);
// The event selected in the event list; -1 for none or the "NEW_EVENT" line.
int32_t eventsed_SelectedEvent(DialogHandle dlg, const MissionDoc& page);
// Asks the question of the key (caption "EVENTS"); true for Yes.
bool eventsed_Confirm(const char* question_key);

// The trigger and action lists of the event.
void eventsed_FillSlotLists(DialogHandle dlg, const EventRecord& event);
// The commands of the trigger and action lists and their buttons; false when
// the control is none of theirs.
bool eventsed_SlotCommand(DialogHandle dlg, MissionDoc& page, int control, Notify what);
// Copy Event and Paste Event; false when the control is neither.
bool eventsed_EventClipboardCommand(DialogHandle dlg, MissionDoc& page, int control, Notify what);
