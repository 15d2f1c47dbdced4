#pragma once
#include <cstddef>

#include "mission/doc.h"

// Sentences for stored triggers and actions, as the events editor lists them
// and the event listings write them. Every sentence is a format of section
// "Triggers" filled with the record's variables.
//
// Each operation writes its own buffer and returns it; the next call of the
// same operation overwrites it. Results are cut to fit the buffer.
inline constexpr size_t kDescriptionSize = 300;  // terminator included

inline constexpr const char* kTriggerLogicSection = "Trigger Logic";
inline constexpr const char* kColorsSection = "Colors";

// is_last: the trigger is the event's last one, so no logic connector ("AND",
// "OR", "XOR" of section "Trigger Logic") is appended.
const char* describe_Trigger(const TriggerRecord& trigger, bool is_last);
const char* describe_Action(const ActionRecord& action);
// The phrase of the action's AI subtype with its Var2 (used by describe_Action).
const char* describe_AiSubtype(const ActionRecord& action);

// Empties the three buffers.
void describe_Reset();
