// The editor's entry point on Qt.
//
//   missed [--data DIR] [MISSION.mis] [--screenshot OUT.png] [/16] [/SHOWALL]
//
// --screenshot saves the main window's picture once start-up (and the open of
// the mission given) is done and exits; while it runs no box waits for a
// person (each message box is written to stderr and answered with its
// default button). It works without a display with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qt/qt_platform.h"
#include "shell/shell.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::error_code error_code;
    const std::string start_dir = std::filesystem::current_path(error_code).string();
    ShellArgs args;
    std::string error;
    if (!shell_ParseArgs(arguments, start_dir, args, error)) {
        std::fprintf(stderr, "missed: %s\n\n%s", error.c_str(), shell_Usage());
        return 2;
    }
    if (args.help) {
        std::fputs(shell_Usage(), stdout);
        return 0;
    }

    QtPlatform platform;
    platform.setUnattended(!args.screenshot.empty());
    ui_SetPlatform(&platform);
    const ShellStart start = shell_StartUp(args);
    int code = start.exit_code;
    if (start.running && !args.screenshot.empty()) {
        if (!platform.screenshot(g_shell.main_window, args.screenshot)) {
            std::fprintf(stderr, "missed: cannot save the picture to %s\n", args.screenshot.c_str());
            code = 1;
        }
        shell_ShutDown();
    } else if (start.running) {
        code = shell_Run();
    } else {
        shell_ShutDown();
    }
    ui_SetPlatform(nullptr);
    return code;
}
