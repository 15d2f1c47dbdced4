// The "ABOUT_DUDAZ" box: the editor's name, release and a few words of help.
#include "dialogs/small_dialogs.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "platform/dialog.h"

namespace {

// Every text in this box is looked up in this section through TextTool_Get.
constexpr const char* kSection = "Dialog Message";
constexpr const char* kRelease = "2001";
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kTitleText = 1182;
constexpr int kVersionText = 1183;
constexpr int kHelpText = 1234;
constexpr int kCreditsText = 1184;
constexpr int kNoticeText = 1185;

class AboutBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kSection, "ABOUT_DUDAZ"));
        dlg.setText(kTitleText, TextTool_Get(kSection, "ABOUT_DUDAZ"));
        // The release text is substituted into the ABOUT_VERSION template, so a change of release
        // needs only kRelease to change.
        dlg.setText(kVersionText, fmt_Format(TextTool_Get(kSection, "ABOUT_VERSION"), {kRelease}));
        dlg.setText(kHelpText, TextTool_Get(kSection, "ABOUT_HELP_KZ"));
        dlg.setText(kCreditsText, TextTool_Get(kSection, "ABOUT_CREDITS"));
        dlg.setText(kNoticeText, TextTool_Get(kSection, "ABOUT_NOTICE"));
        // The OK button's label also comes from the text table rather than from the dialog
        // template.
        dlg.setText(kOk, TextTool_Get(kSection, "OK"));
    }
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        // OK and Cancel both end the dialog with 1, so the caller cannot tell them apart. Any
        // other notification is ignored.
        if (what == Notify::Clicked && (control == kOk || control == kCancel)) dlg.end(1);
    }
};

}  // namespace

// The behaviour lives on this stack frame and must outlast ui_DialogModal, which runs the modal
// loop before returning.
int about_RunDialog(WindowId owner) {
    AboutBehaviour behaviour;
    return ui_DialogModal("ABOUT_DUDAZ", behaviour, owner);
}
