/*
 * Holds a single pointer to the registered table. Setting it again replaces the previous pointer,
 * and the table is neither deleted nor copied here.
 */
#include "foundation/missionstrings.h"

namespace {
struct MissionStringsState {
    const TextTable* table = nullptr;
};
MissionStringsState g_mission_strings;
}  // namespace

void MissionStrings_Set(const TextTable* table) { g_mission_strings.table = table; }
const TextTable* MissionStrings_Table() { return g_mission_strings.table; }
