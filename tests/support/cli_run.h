#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.h"

// Runs missed-cli (MISSED_CLI_PATH) in a folder and captures what it printed.
struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string cli_ShellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

inline CliRun cli_RunIn(const std::string& directory, const std::vector<std::string>& args) {
    const std::string out = directory + "/.stdout", err = directory + "/.stderr";
    std::string command = "cd " + cli_ShellQuoted(directory) + " && " + cli_ShellQuoted(MISSED_CLI_PATH);
    for (const auto& arg : args) command += " " + cli_ShellQuoted(arg);
    command += " >" + cli_ShellQuoted(out) + " 2>" + cli_ShellQuoted(err) + " </dev/null";
    const int status = std::system(command.c_str());
    CliRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = scratch_ReadFile(out);
    run.err = scratch_ReadFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}
