#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "events/catalog.h"

// The lists from which the trigger and action dialogs pick a variable's value.
struct SelectorEntry {
    std::string text;
    int32_t value;  // what the entry stores when chosen
};

inline constexpr const char* kWinConditionsSection = "WinConditions";
inline constexpr const char* kLoseConditionsSection = "LoseConditions";

// Empties the list and adds the selector's entries in order. Names of groups,
// waypoint lists, areas and events and the win and lose conditions come from
// the current page; condition texts from the mission string table. An empty
// list for SelectorKind::None.
void selector_Fill(const Selector& selector, std::vector<SelectorEntry>& list);
