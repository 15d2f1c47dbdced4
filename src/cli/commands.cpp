#include "cli/cli.h"
#include "cli/commands.h"

const std::vector<CliCommand>& cli_Commands() {
    static const std::vector<CliCommand> commands = {
        kPffCommand,
        kScrambleItemsCommand,
        kTexttableCommand,
    };
    return commands;
}
