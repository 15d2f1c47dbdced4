#pragma once
#include "platform/window.h"

// The main window's handler: menu commands, tool-control clicks, keys, the
// autosave timer and the exit questions.
class MainWindow : public WindowHandler {
public:
    void onCommand(int id) override;
    bool onKey(Key key, Modifiers mods) override;
    void onPaint(Painter& painter) override;
    void onTimer(int id) override;
    bool onClose() override;
    void onResize(Size client) override;
    void onActivate(bool active) override;
    void onDestroy() override;
};
