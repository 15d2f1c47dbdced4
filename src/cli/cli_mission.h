#pragma once
#include <string>

#include "mission/doc.h"

// Shared by the sub-commands that work on a mission: the game data as the
// editor loads it, and a metafile read with its failure told on stderr.

// Brings up the game data; false, after "COMMAND: the game data cannot be
// loaded" on stderr, when the required text tables are missing.
bool cli_StartGameData(const std::string& command);

// Reads the metafile the user named (as typed, for messages) into the page.
// On failure prints why, with the name and for a rejected line its number
// and text, and returns false.
bool cli_LoadMission(MissionDoc& page, const std::string& name);
