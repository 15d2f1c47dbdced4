// The "EDITBRIEFING" dialog: the briefing text the game shows before the
// mission. The page keeps line breaks as "\n"; the box shows them as the
// platform's "\r\n".
#include <string>
#include <string_view>

#include "dialogs/dialog_text.h"
#include "dialogs/small_dialogs.h"
#include "events/field_text.h"
#include "foundation/texttable.h"
#include "mission/doc.h"
#include "platform/dialog.h"

namespace {

constexpr const char* kSection = "Dialog Message";
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kBox = 1001;
constexpr int kLabel = 1229;
constexpr std::size_t kBriefingMax = kBriefingSize - 1;

std::string toBox(std::string_view briefing) {
    std::string box;
    for (char c : briefing) {
        if (c == '\n') box += '\r';
        box += c;
    }
    return box;
}

// Every line break the box may hold ("\r\n", or a lone "\r" or "\n") becomes "\n".
std::string fromBox(std::string_view box) {
    std::string briefing;
    for (std::size_t i = 0; i < box.size(); ++i) {
        if (box[i] == '\r') {
            briefing += '\n';
            if (i + 1 < box.size() && box[i + 1] == '\n') ++i;
        } else {
            briefing += box[i];
        }
    }
    return briefing;
}

class BriefingBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kSection, "BRIEFING"));
        dlg.setText(kLabel, TextTool_Get(kSection, "BRIEFING"));
        dlg.setText(kOk, TextTool_Get(kSection, "OK"));
        dlg.setText(kCancel, TextTool_Get(kSection, "CANCEL"));
        dlg.setTextLimit(kBox, kBriefingMax);
        dlg.setText(kBox, toBox(field_Text(doc_CurrentPage().briefing)));
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked) return;
        if (control == kOk) {
            // Read whole: the box's "\r\n" pairs make it longer than the briefing it holds.
            const std::string box = dlg.text(kBox, 2 * kBriefingMax);
            dlgtext_Store(doc_CurrentPage().briefing, fromBox(box));
            dlg.end(1);
        } else if (control == kCancel) {
            dlg.end(1);
        }
    }
};

}  // namespace

int briefing_RunDialog(WindowId owner) {
    BriefingBehaviour behaviour;
    return ui_DialogModal("EDITBRIEFING", behaviour, owner);
}
