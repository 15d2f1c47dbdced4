#pragma once
#include <string>
#include <vector>

// The editor's command line:
//   missed [--data DIR] [MISSION.mis] [--screenshot OUT.png] [/16] [/SHOWALL]
// "/16" and "/SHOWALL" are found without regard to case anywhere inside an
// argument that is not a file path ("/showall/16" sets both). An argument is
// a file path when it is the value of --data or --screenshot, names an
// existing file or folder, or ends in ".mis"; any other argument that holds
// neither switch is the mission to open.
struct ShellArgs {
    std::string data_dir;    // made the working directory before game data is read
    std::string mission;     // absolute; empty for none
    std::string screenshot;  // absolute; empty for none
    bool sixteen_bit = false;
    bool show_all = false;
    bool help = false;
};

// Reads the arguments after the program name. Relative paths are made
// absolute against start_dir (the working directory at entry), since --data
// changes it. False with a message for the user on a usage fault.
bool shell_ParseArgs(const std::vector<std::string>& args, const std::string& start_dir, ShellArgs& out,
                     std::string& error);

// The --help text.
const char* shell_Usage();
