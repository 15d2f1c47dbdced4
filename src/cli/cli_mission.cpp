/*
 * Starts the game data and loads a metafile for mission sub-commands, printing the reason for any
 * failure on stderr. When no line was rejected, opening the resolved path again decides between
 * "cannot be read" and "ends inside a block".
 */
#include "cli/cli_mission.h"

#include <fstream>

#include "cli/cli.h"
#include "foundation/textread.h"
#include "gamedata/startup.h"
#include "mission/metafile.h"

bool cli_StartGameData(const std::string& command) {
    if (gamedata_StartUp()) return true;
    cli_Fail(kExitBadInput, command + ": the game data cannot be loaded (see --data)");
    return false;
}

bool cli_LoadMission(MissionDoc& page, const std::string& name) {
    std::string path = cli_UserPath(name);
    text_ClearFailure();
    if (metafile_Load(page, path.c_str())) return true;
    // A rejected line always has text; the end-of-file failure has none.
    const ParseFailure& failure = text_LastFailure();
    if (failure.line != 0 && !failure.text.empty())
        cli_Fail(kExitBadInput, name + ":" + std::to_string(failure.line) + ": line rejected: " + failure.text);
    else if (!std::ifstream(path))
        cli_Fail(kExitBadInput, name + ": cannot be read");
    else
        cli_Fail(kExitBadInput, name + ": the file ends inside a block");
    return false;
}
