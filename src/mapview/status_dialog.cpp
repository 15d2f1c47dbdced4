/*
 * Feeds the model-loading progress into a modeless status box, keeping the box's window id and its
 * text in one shared record. begin stores the text and opens the box, and onInit then records the
 * id and shows that text. step updates the text and, while the box is open, its control; end
 * destroys the box. onDestroy clears the id however the box goes, so step and end skip a box the
 * user has already closed.
 */
#include "mapview/status_dialog.h"

#include <string>

#include "foundation/texttable.h"
#include "platform/dialog.h"

namespace {

constexpr int kStatusText = 3700;

struct StatusState {
    std::string text;
    WindowId box = kNoWindow;
};
StatusState g_status;

class StatusBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        g_status.box = dlg.window();
        dlg.setCaption(TextTool_Get("Dialog Message", "STATUS"));
        dlg.setText(kStatusText, g_status.text);
    }
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        // Buttons 1 and 2 both close the box.
        if ((control == 1 || control == 2) && what == Notify::Clicked) dlg.end(control);
    }
    void onDestroy(DialogHandle) override { g_status.box = kNoWindow; }
};

struct StatusHandlers {
    StatusBehaviour behaviour;
};
StatusHandlers g_status_handlers;

}  // namespace

ModelProgress status_ModelProgress(WindowId owner) {
    ModelProgress progress;
    progress.begin = [owner](const std::string& text) {
        g_status.text = text;
        // The box keeps its id while it is open (the user may close it at once).
        ui_DialogModeless(TextTool_Get("Dialog Message", "STATUSDIALOG"), g_status_handlers.behaviour, owner);
    };
    progress.step = [](const std::string& text) {
        g_status.text = text;
        if (g_status.box != kNoWindow) DialogHandle(g_status.box).setText(kStatusText, text);
    };
    progress.end = [] {
        if (g_status.box != kNoWindow) ui_DestroyWindow(g_status.box);
        g_status.box = kNoWindow;
    };
    return progress;
}

WindowId status_Box() { return g_status.box; }

void status_Reset() { g_status = StatusState{}; }
