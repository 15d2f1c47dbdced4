// The "ABOUT_DUDAZ" box: the editor's name, release and a few words of help.
#include "dialogs/small_dialogs.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "platform/dialog.h"

namespace {

constexpr const char* kSection = "Dialog Message";
constexpr const char* kRelease = "2001";
constexpr int kOk = 1;
constexpr int kCancel = 2;

class AboutBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kSection, "ABOUT_DUDAZ"));
        dlg.setText(1182, TextTool_Get(kSection, "ABOUT_DUDAZ"));
        dlg.setText(1183, fmt_Format(TextTool_Get(kSection, "ABOUT_VERSION"), {kRelease}));
        dlg.setText(1234, TextTool_Get(kSection, "ABOUT_HELP_KZ"));
        dlg.setText(1184, TextTool_Get(kSection, "ABOUT_CREDITS"));
        dlg.setText(1185, TextTool_Get(kSection, "ABOUT_NOTICE"));
        dlg.setText(kOk, TextTool_Get(kSection, "OK"));
    }
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what == Notify::Clicked && (control == kOk || control == kCancel)) dlg.end(1);
    }
};

}  // namespace

int about_RunDialog(WindowId owner) {
    AboutBehaviour behaviour;
    return ui_DialogModal("ABOUT_DUDAZ", behaviour, owner);
}
