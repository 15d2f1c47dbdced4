#pragma once
#include <cstdint>
#include <span>

// Codes the game gives weapons and teams, with the text keys that name them.
// Shared by the event descriptions and selectors, the general information
// dialog and the item attributes dialog.

struct CodeName {
    int32_t code;
    const char* key;
};

inline constexpr const char* kWeaponsSection = "Weapons";
inline constexpr const char* kTeamsSection = "Teams";

// In the order the lists offer them; the first row ("NONE", code 0) names any
// code that has no row. Codes 41 and 47 and above have none.
std::span<const CodeName> weapon_Table();
// The row of the code, or null.
const CodeName* weapon_Find(int32_t code);
// The text of the code's key in section "Weapons", the "NONE" row's text when
// the code has no row.
const char* weapon_Name(int32_t code);

// 0 neutral, 1 good, 2 evil.
std::span<const CodeName> team_Table();
