#pragma once
#include "foundation/texttable.h"

// The mission string table ("kzqtwpn.bin": waypoint and people names, win and
// lose conditions), registered once it is loaded; null until then.
void MissionStrings_Set(const TextTable* table);
const TextTable* MissionStrings_Table();
