#pragma once
#include <cstdint>

// Bringing up the foundation services and the game data, in the order the
// editor and missed-cli both need: memory arenas, file layer with the two
// archives, the three text tables, both pages cleared, then the item
// definitions with their display names and the sunsets with theirs.
struct TextTable;

inline constexpr const char* kFirstArchive = "kzqt.pff";
inline constexpr const char* kSecondArchive = "terrains.pff";
inline constexpr const char* kUiTextFile = "text.bin";
inline constexpr const char* kMissionStringsFile = "kzqtwpn.bin";
inline constexpr const char* kItemTextsFile = "vo3items.bin";
inline constexpr const char* kItemsFile = "items.def";

// 1 when the program can go on. 0 after the warning for a missing "text.bin"
// or "kzqtwpn.bin": start-up ends there and the caller ends the program.
// A missing "vo3items.bin" is silent (names stay as defined); item
// definitions that cannot be loaded show "CANT_LOAD_ITEMS_DEF" and start-up
// goes on without them.
int32_t gamedata_StartUp();

// The tables start-up loaded; null when not loaded. The UI text table is the
// TextTool (TextTool_Get).
const TextTable* gamedata_MissionStrings();  // "kzqtwpn.bin"
const TextTable* gamedata_ItemTexts();       // "vo3items.bin"

// Forgets the three tables (releasing them) and unregisters the TextTool.
// For tests and tools; the editor keeps its tables for the whole run.
void gamedata_Reset();
