#pragma once

// Command-line switches that change how game data is read or offered.
struct Switches {
    bool sixteen_bit = false;  // "/16": R16 height fields in false colour
    bool show_all = false;     // "/SHOWALL": hidden item types are offered too
};
extern Switches g_switches;
