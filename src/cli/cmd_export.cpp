/*
 * Implements export, which loads the game data and a mission metafile into page 0 and writes it as
 * a binary mission through mission_ExportBinary. The game data must be loaded before the mission,
 * because the item definitions decide each item's section.
 */
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "cli/commands.h"
#include "gamedata/items.h"
#include "mission/export_binary.h"
#include "mission/metafile.h"

namespace {

int runExport(const CliArgs& args) {
    // Exactly two positional arguments: the input and the output.
    if (args.positional.size() != 2) return cli_Fail(kExitUsage, "export needs IN.mis and OUT.bms (see export --help)");
    const std::string& in = args.positional[0];
    const std::string& out = args.positional[1];

    if (!cli_StartGameData("export")) return kExitBadInput;
    // Without item definitions every item would land in the items section.
    if (g_items.count <= 0) return cli_Fail(kExitBadInput, "export: no item definitions (items.def) to sort items by");

    MissionDoc& page = doc_Page(0);
    if (!cli_LoadMission(page, in)) return kExitBadInput;
    // The output path is resolved against the start directory; the message shows the name as
    // typed.
    if (!mission_ExportBinary(page, cli_UserPath(out).c_str()))
        return cli_Fail(kExitBadInput, "cannot write " + out + " (an existing file is left as it was)");
    return kExitOk;
}

}  // namespace

const CliCommand kExportCommand = {
    "export",
    "export IN.mis OUT.bms",
    "Usage: missed-cli [--data DIR] export IN.mis OUT.bms\n"
    "\n"
    "Reads the mission metafile IN.mis into page 1 and writes it as the binary\n"
    "mission OUT.bms, as File, Export Binary Mission does: the items are sorted\n"
    "by type id and waypoint number, and each item section over its limit\n"
    "(1024 items, 1024 decorations, 512 markers, 256 people) is reported on\n"
    "stderr and cut to the limit. The game data (text tables, items.def,\n"
    "sunsets.def) is read from the working folder or --data DIR: the item\n"
    "definitions decide each item's section.\n"
    "\n"
    "OUT.bms is replaced only by a completely written file.\n"
    "\n"
    "Exit status: 0 written, 1 game data missing, IN.mis unreadable or\n"
    "rejected (FILE:LINE on stderr) or OUT.bms not writable, 2 wrong usage.\n",
    {},
    runExport,
};
