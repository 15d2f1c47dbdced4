// The editor's entry point on Qt.
//
//   missed [--screenshot OUT.png]
//
// --screenshot saves the main window's picture once start-up is done and
// exits; while it runs no box waits for a person (each message box is written
// to stderr and answered with its default button). It works without a
// display with QT_QPA_PLATFORM=offscreen.
//
// The start-up below makes the main window with the menu bar from the
// resources and an empty map panel; the shell's start-up takes its place.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/qt/qt_platform.h"

namespace {

struct Arguments {
    std::string screenshot;
    bool ok = true;
};

Arguments parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "missed: --screenshot needs a file name\n");
                args.ok = false;
                return args;
            }
            args.screenshot = argv[++i];
        }
    }
    return args;
}

// The main window until the shell brings its own: it keeps the map panel
// beside the place of the tool panel and ends the program when closed.
class StartWindow : public WindowHandler {
public:
    WindowId window = kNoWindow;
    WindowId map = kNoWindow;
    void onResize(Size client) override {
        if (map != kNoWindow) ui_MoveWindow(map, mapRect(client));
    }
    void onDestroy() override { ui_Quit(0); }
    static Rect mapRect(Size client) {
        const FontMetrics m = ui_FixedFontMetrics();
        const int left = 27 * m.cw, top = 3 * m.lh;
        const int right = client.width - m.cw, bottom = client.height - m.lh / 2;
        return {left, top, std::max(1, right - left + 1), std::max(1, bottom - top + 1)};
    }
};

class EmptyPanel : public WindowHandler {};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Arguments args = parseArguments(argc, argv);
    if (!args.ok) return 2;
    QtPlatform platform;
    platform.setUnattended(!args.screenshot.empty());
    ui_SetPlatform(&platform);

    StartWindow start;
    EmptyPanel map_panel;
    WindowSpec main_spec;
    main_spec.kind = WindowKind::Main;
    main_spec.title = "Mission Editor";
    main_spec.icon = 6009;
    start.window = ui_CreateWindow(main_spec, start);
    ui_SetWindowMenu(start.window, ui_LoadMenu("MenuMainWindow"));
    WindowSpec map_spec;
    map_spec.parent = start.window;
    map_spec.rect = StartWindow::mapRect(ui_ClientSize(start.window));
    map_spec.background = 0x000000;
    map_spec.cursor = Cursor::Cross;
    map_spec.client_edge = true;
    map_spec.double_clicks = true;
    start.map = ui_CreateWindow(map_spec, map_panel);

    int code = 0;
    if (!args.screenshot.empty()) {
        if (!platform.screenshot(start.window, args.screenshot)) {
            std::fprintf(stderr, "missed: cannot save the picture to %s\n", args.screenshot.c_str());
            code = 1;
        }
    } else {
        code = ui_Run();
    }
    ui_SetPlatform(nullptr);
    return code;
}
