/*
 * Implements convert, which reads a mission metafile into page 0 using the game data for item type
 * names and writes it again with metafile_Save. It then prints the item and event counts.
 */
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "cli/commands.h"
#include "mission/doc.h"
#include "mission/metafile.h"

namespace {

int runConvert(const CliArgs& args) {
    if (args.positional.size() != 2)
        return cli_Fail(kExitUsage, "convert needs an input and an output file (see convert --help)");
    if (!cli_StartGameData("convert")) return kExitBadInput;
    const std::string& in = args.positional[0];
    const std::string& out = args.positional[1];
    MissionDoc& page = doc_Page(0);
    if (!cli_LoadMission(page, in)) return kExitBadInput;
    // The output path is resolved against the start directory, but the message shows it as typed.
    if (!metafile_Save(page, cli_UserPath(out).c_str()))
        return cli_Fail(kExitBadInput, "cannot write " + out + " (an existing file is left as it was)");
    // The counts come from the page as loaded.
    std::printf("%s: %d items, %d events written to %s\n", in.c_str(), page.num_items, page.num_events, out.c_str());
    return kExitOk;
}

}  // namespace

const CliCommand kConvertCommand = {
    "convert",
    "convert IN.mis OUT.mis",
    "Usage: missed-cli convert IN.mis OUT.mis\n"
    "\n"
    "Reads a mission metafile, older forms included, and writes it again as the\n"
    "editor saves it. The game data of the working directory (see --data) gives\n"
    "the item type names. A line the reader does not accept is reported with file\n"
    "and line; OUT.mis is then not touched.\n"
    "\n"
    "Exit status: 0 written, 1 the input cannot be read or the output not written.\n",
    {},
    runConvert,
};
