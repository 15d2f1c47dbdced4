/*
 * Parses the editor's command line in one pass and makes every path absolute against the start
 * folder. isFilePath decides whether an argument is a path or may carry the /16 and /SHOWALL
 * switches. upper gives the case-insensitive form used by both of those checks, and shell_Usage
 * holds the --help text.
 */
#include "shell/args.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string upper(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string absolute(const std::string& path, const std::string& start_dir) {
    // Empty paths and paths starting with '/' are returned unchanged. Others are joined to
    // start_dir and normalised, so "../a.mis" from "/home/u/x" becomes "/home/u/a.mis".
    if (path.empty() || path[0] == '/') return path;
    return (std::filesystem::path(start_dir) / path).lexically_normal().string();
}

bool isFilePath(const std::string& arg, const std::string& start_dir) {
    const std::string name = upper(arg);
    // The ".MIS" test looks at the name alone, so a mission file that does not exist yet still
    // counts as a path. Other names must exist, and an existence check that fails counts as not
    // existing.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".MIS") == 0) return true;
    std::error_code error;
    return std::filesystem::exists(absolute(arg, start_dir), error);
}

}  // namespace

const char* shell_Usage() {
    return "Usage: missed [--data DIR] [MISSION.mis] [--screenshot OUT.png] [/16] [/SHOWALL]\n"
           "\n"
           "The mission editor.\n"
           "  --data DIR            make DIR the working directory first (game data is looked up there)\n"
           "  MISSION.mis           open this mission on page 1\n"
           "  --screenshot OUT.png  save the main window's picture after start-up and exit; message\n"
           "                        boxes are written to stderr and answered with their default\n"
           "  /16                   show 16-bit height fields in false colour\n"
           "  /SHOWALL              offer the hidden item types too\n"
           "  --help                this text\n";
}

bool shell_ParseArgs(const std::vector<std::string>& args, const std::string& start_dir, ShellArgs& out,
                     std::string& error) {
    // Fields start from their defaults on every call; on failure, fields set before the fault stay
    // set.
    out = ShellArgs{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            continue;
        }
        if (arg == "--data" || arg == "--screenshot") {
            // An empty next argument counts as missing, so "--data" as the last argument fails
            // with "--data needs a value".
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            std::string& field = arg == "--data" ? out.data_dir : out.screenshot;
            field = absolute(args[++i], start_dir);
            continue;
        }
        // Any other "--" argument is refused before the path test, so "--x.mis" is an error rather
        // than a mission.
        if (arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return false;
        }
        if (!isFilePath(arg, start_dir)) {
            const std::string searched = upper(arg);
            const bool sixteen_bit = searched.find("/16") != std::string::npos;
            const bool show_all = searched.find("/SHOWALL") != std::string::npos;
            out.sixteen_bit = out.sixteen_bit || sixteen_bit;
            out.show_all = out.show_all || show_all;
            // An argument holding either switch is used up here. One holding neither, or any file
            // path, falls through and becomes the mission.
            if (sixteen_bit || show_all) continue;
        }
        // A second mission fails the parse instead of replacing the first.
        if (!out.mission.empty()) {
            error = "more than one mission given: " + out.mission + " and " + arg;
            return false;
        }
        out.mission = absolute(arg, start_dir);
    }
    return true;
}
