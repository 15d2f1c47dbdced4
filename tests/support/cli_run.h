#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.h"

// Runs the missed-cli binary the way a user does, for the CLI tests.
struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Runs missed-cli in directory with the arguments; captures both streams.
inline CliRun runCli(const std::string& directory, const std::vector<std::string>& args) {
    const std::string out = directory + "/.stdout", err = directory + "/.stderr";
    std::string command = "cd " + quoted(directory) + " && " + quoted(MISSED_CLI_PATH);
    for (const auto& arg : args) command += " " + quoted(arg);
    command += " >" + quoted(out) + " 2>" + quoted(err);
    const int status = std::system(command.c_str());
    CliRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = scratch_ReadFile(out);
    run.err = scratch_ReadFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}
