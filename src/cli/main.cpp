/*
 * Entry point of the command-line tool. Arguments are read in two passes. The first takes the
 * global options from anywhere, treats the first word not starting with "--" as the command, and
 * keeps everything else in order. The second sorts the rest into the command's value options,
 * flags and positional words. The tool then records the start directory, enters the data directory
 * if one was given, and runs the command with a headless platform installed.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "foundation/datakeys.h"
#include "platform/headless/headless.h"

namespace {

void printToolHelp() {
    std::printf(
        "Usage: missed-cli [--data DIR] [--pff-seed HEX] [--items-key HEX] COMMAND ...\n"
        "\n"
        "Batch tool of the mission editor: builds and inspects game data, reads,\n"
        "checks and converts missions without opening a window.\n"
        "\n"
        "Options (before or after the command's arguments):\n"
        "  --data DIR        make DIR the working directory first (game data is looked up there)\n"
        "  --pff-seed HEX    archive scrambling seed (default %08X)\n"
        "  --items-key HEX   item-definition key (default %08X)\n"
        "  --help            this text; COMMAND --help for a command's own text\n"
        "\n"
        "Commands:\n",
        kDefaultPffSeed, kDefaultItemsKey);
    // Each command's one-line usage follows, in the order cli_Commands lists them.
    for (const auto& command : cli_Commands()) std::printf("  %s\n", command.usage);
    std::printf(
        "\n"
        "Exit status: 0 success, 1 bad input or failed lookup, 2 wrong usage.\n");
}

const CliCommand* findCommand(const std::string& name) {
    for (const auto& command : cli_Commands())
        if (name == command.name) return &command;
    return nullptr;
}

// These three take the next argument as their value wherever they appear, before any command sees
// the arguments.
bool isValueOption(const std::string& arg) {
    return arg == "--data" || arg == "--pff-seed" || arg == "--items-key";
}

}  // namespace

int main(int argc, char** argv) {
    std::string data_dir;
    std::string command_name;
    std::vector<std::string> rest;
    bool help = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (isValueOption(arg)) {
            if (i + 1 >= argc) return cli_Fail(kExitUsage, arg + " needs a value (see --help)");
            std::string value = argv[++i];
            if (arg == "--data") {
                data_dir = value;
            } else {
                unsigned parsed = 0;
                if (!cli_ParseHex(value, parsed))
                    return cli_Fail(kExitUsage, arg + ": not a 32-bit hexadecimal value: " + value);
                (arg == "--pff-seed" ? g_data_keys.pff_seed : g_data_keys.items_key) = parsed;
            }
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (command_name.empty() && arg.rfind("--", 0) != 0) {
            command_name = arg;
        } else {
            rest.push_back(arg);
        }
    }

    if (command_name.empty()) {
        printToolHelp();
        // Without a command the tool text is printed; this counts as success only when --help
        // asked for it.
        return help ? kExitOk : kExitUsage;
    }
    const CliCommand* command = findCommand(command_name);
    if (!command) return cli_Fail(kExitUsage, "unknown command '" + command_name + "' (see --help)");
    // Help is checked after the lookup, so --help with an unknown command still fails.
    if (help) {
        std::printf("%s", command->help);
        return kExitOk;
    }

    CliArgs args;
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        if (arg.rfind("--", 0) == 0) {
            bool takes_value = false, accepted = false;
            // A name listed as taking a value wins over the same name listed as a flag.
            for (auto option : command->accepted_values) takes_value = takes_value || option == arg;
            for (auto flag : command->accepted_flags) accepted = accepted || flag == arg;
            if (takes_value) {
                if (i + 1 >= rest.size()) return cli_Fail(kExitUsage, command_name + ": " + arg + " needs a value");
                args.values.emplace_back(arg, rest[++i]);
                continue;
            }
            if (!accepted) return cli_Fail(kExitUsage, command_name + ": unknown option " + arg + " (see --help)");
            args.flags.push_back(arg);
        } else {
            args.positional.push_back(arg);
        }
    }

    // Recorded before the chdir below, while it is still the directory the tool started in.
    if (char* cwd = getcwd(nullptr, 0)) {
        cli_SetStartDirectory(cwd);
        std::free(cwd);
    }
    if (!data_dir.empty() && chdir(data_dir.c_str()) != 0)
        return cli_Fail(kExitBadInput, "cannot enter data directory " + data_dir + ": " + std::strerror(errno));

    HeadlessPlatform platform;
    platform.echo_to_stderr = true;
    // The platform is installed only for the command's run and removed before exit.
    ui_SetPlatform(&platform);
    int code = command->run(args);
    ui_SetPlatform(nullptr);
    return code;
}
