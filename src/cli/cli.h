#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Exit codes of missed-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;   // bad input file, failed lookup
inline constexpr int kExitUsage = 2;      // wrong usage

// The arguments of one sub-command after the global options were taken out.
// Options may stand before or after the positional arguments.
struct CliArgs {
    std::vector<std::string> positional;
    std::vector<std::string> flags;  // boolean options given, e.g. "--scramble"
    std::vector<std::pair<std::string, std::string>> values;  // options with a value, e.g. "--plane" "depth"
    bool has(std::string_view flag) const;
    // The value of an option, or null when it was not given.
    const std::string* value(std::string_view option) const;
};

struct CliCommand {
    const char* name;
    const char* usage;     // one line: "texttable build SOURCE OUT.bin | dump TABLE.bin | ..."
    const char* help;      // the full --help text of the command
    std::vector<std::string_view> accepted_flags;
    int (*run)(const CliArgs& args);
    std::vector<std::string_view> accepted_values = {};  // options followed by a value
};

// Every sub-command, in the order --help lists them.
const std::vector<CliCommand>& cli_Commands();

// The arenas and the file layer for the length of one command.
struct CliCoreSession {
    CliCoreSession();
    ~CliCoreSession();
    CliCoreSession(const CliCoreSession&) = delete;
    CliCoreSession& operator=(const CliCoreSession&) = delete;
};

// Brings up the game data as the editor does (arenas, archives, text tables,
// item definitions, sunsets). False, with the reason on stderr, when the
// program could not go on.
bool cli_StartGameData(const std::string& command);

// Reads the metafile the user named into page. False, with FILE:LINE and the
// rejected line on stderr, when it cannot be read or a line is rejected.
struct MissionDoc;
bool cli_LoadMission(MissionDoc& page, const std::string& path);

// Prints "missed-cli: <what>" to stderr and returns the code, for one-line error exits.
int cli_Fail(int code, const std::string& what);
// Reads or writes a whole file on disk; false with errno intact on failure.
bool cli_ReadFile(const std::string& path, std::string& out);
bool cli_WriteFile(const std::string& path, std::string_view bytes);
// A path the user typed, made absolute against the directory missed-cli was
// started in (--data changes the working directory before commands run).
std::string cli_UserPath(const std::string& path);
void cli_SetStartDirectory(const std::string& directory);
// Parses a hexadecimal 32-bit value, with or without "0x".
bool cli_ParseHex(std::string_view text, unsigned& out);
