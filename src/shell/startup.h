#pragma once
#include "shell/args.h"

// Bringing the editor up and running it. A binding's main installs its
// platform, then:
//
//   ShellArgs args;  std::string error;
//   if (!shell_ParseArgs(arguments, current_dir, args, error)) ... usage ...
//   const ShellStart start = shell_StartUp(args);
//   if (!start.running) return start.exit_code;
//   return shell_Run();

struct ShellStart {
    bool running = false;  // the main window is up: run the loop
    int exit_code = 0;     // the process's exit code when it is not
};

// In this order: the working directory (--data), the switches, the game
// data (memory, file layer and archives, text tables, both pages cleared,
// item definitions and sunsets), the view state, the main window with its
// menu, tool panel and title, the three panels (the map panel makes the map
// surface), the autosave timer, the right-button menus and the check marks;
// then the mission of the command line, if any, is opened on page 1 with its
// models. A missing "text.bin" or "kzqtwpn.bin" ends start-up after its
// warning.
ShellStart shell_StartUp(const ShellArgs& args);

// Shows the main window and runs the event loop until the main window is
// gone; then releases the map surface and the menus. The loop's exit code.
int shell_Run();

// Releases what start-up made (also after a start that did not run the loop).
void shell_ShutDown();
