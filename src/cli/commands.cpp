/*
 * Gathers every sub-command definition into one list, built once on first call. Its order is the
 * order in which the tool help prints the commands and findCommand searches them.
 */
#include "cli/cli.h"
#include "cli/commands.h"

const std::vector<CliCommand>& cli_Commands() {
    static const std::vector<CliCommand> commands = {
        kBmsDumpCommand,
        kConvertCommand,
        kCheckCommand,
        kExportCommand,
        kImageCommand,
        kListCommand,
        kPcx8Command,
        kPffCommand,
        kRenderCommand,
        kScrambleItemsCommand,
        kTerrainCommand,
        kTexttableCommand,
    };
    return commands;
}
