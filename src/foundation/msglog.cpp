/*
 * Keeps the log text and the open dialog's window in one file-level state. msglog_Add appends to
 * the text; msglog_Show either refreshes the open dialog's text box or opens a new modeless dialog
 * driven by MsgLogBehaviour. The behaviour records the window on init and clears it on destroy. It
 * empties the text only when a click on OK or Close ends the dialog.
 */
#include "foundation/msglog.h"

#include "platform/dialog.h"
#include "platform/window.h"

namespace {

constexpr int kOk = 1;
constexpr int kClose = 2;
constexpr int kLogText = 1162;

struct MsgLogState {
    std::string text;
    WindowId window = kNoWindow;
};
MsgLogState g_msglog;

class MsgLogBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        // Recorded so that msglog_Show refreshes this window instead of opening a second one.
        g_msglog.window = dlg.window();
        dlg.setText(kLogText, g_msglog.text);
    }
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        // Only clicks on the two buttons end the dialog; other notifications and controls are
        // ignored.
        if (what != Notify::Clicked || (control != kOk && control != kClose)) return;
        g_msglog.text.clear();
        dlg.end(control);
    }
    // The close box keeps the lines for the next showing.
    void onClose(DialogHandle dlg) override { dlg.end(kClose); }
    void onResize(DialogHandle dlg, Size client) override {
        // Keeps the text box filling the whole client area after every resize.
        dlg.move(kLogText, {0, 0, client.width, client.height});
    }
    void onDestroy(DialogHandle) override { g_msglog.window = kNoWindow; }
};

// The window's behaviour lives as long as the program, as the window may.
struct MsgLogHandlers {
    MsgLogBehaviour behaviour;
};
MsgLogHandlers g_msglog_handlers;

}  // namespace

void msglog_Add(std::string_view text) {
    // substr keeps a short text whole and cuts a long one, so a 300-character text keeps its first
    // 253 characters.
    g_msglog.text += text.substr(0, kMsgLogLineMax);
    g_msglog.text += "\r\n";
}

void msglog_Show(WindowId owner) {
    ui_Invalidate(owner);
    ui_Update(owner);
    // A window that is already open only has its text replaced, so at most one log dialog exists.
    if (g_msglog.window != kNoWindow) {
        DialogHandle(g_msglog.window).setText(kLogText, g_msglog.text);
        return;
    }
    ui_DialogModeless("MESSAGELOG", g_msglog_handlers.behaviour, owner);
}

const std::string& msglog_Text() { return g_msglog.text; }

WindowId msglog_Window() { return g_msglog.window; }

void msglog_Reset() { g_msglog = MsgLogState{}; }
