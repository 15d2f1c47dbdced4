// The "GETCENTER" dialog: the view centre typed in whole metres.
#include <string>

#include "foundation/texttable.h"
#include "mapview/numeric_dialogs.h"
#include "mapview/typed_number.h"
#include "mapview/viewstate.h"
#include "platform/dialog.h"
#include "shell/shell.h"

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kXLabel = 1203;
constexpr int kYLabel = 1202;
constexpr int kXEdit = 2900;
constexpr int kYEdit = 2901;
// Edit text is read up to this many characters.
constexpr std::size_t kEditChars = 17;

// Dialog texts come from the "Dialog Message" table by key.
const char* text(const char* key) { return TextTool_Get("Dialog Message", key); }

class CentreBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        dlg.setCaption(text("GET_CENTER"));
        dlg.setText(kXLabel, text("X_COORD"));
        dlg.setText(kYLabel, text("Y_COORD"));
        dlg.setText(kCancel, text("CANCEL"));
        dlg.setText(kOk, text("OK"));
        // Whole metres, rounded down.
        dlg.setText(kXEdit, std::to_string(g_view.center[0] >> 8));
        dlg.setText(kYEdit, std::to_string(g_view.center[1] >> 8));
    }

    // Only clicks count; OK writes x and y and leaves center[2] as it was.
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked) return;
        if (control == kOk) {
            // Whole metres become world units with no fraction: "12" gives 3072.
            g_view.center[0] = typed_WorldUnits(typed_Int(dlg.text(kXEdit, kEditChars)), 0);
            g_view.center[1] = typed_WorldUnits(typed_Int(dlg.text(kYEdit, kEditChars)), 0);
            dlg.end(kOk);
        } else if (control == kCancel) {
            dlg.end(kCancel);
        }
    }
};

}  // namespace

// Runs the GETCENTER template modally over owner, with a behaviour that lives for this call.
int centre_RunDialog(WindowId owner) {
    CentreBehaviour behaviour;
    return ui_DialogModal("GETCENTER", behaviour, owner);
}

// Repaints the centre info and the map whichever button closed the dialog.
void centre_Command(WindowId owner) {
    centre_RunDialog(owner);
    shell_InvalidateCenterInfo();
    shell_InvalidateMap();
}
