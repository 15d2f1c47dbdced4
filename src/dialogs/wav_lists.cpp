// The "WAVLISTS" dialog: the description and the wav file of each of the 32
// wav lists that events play. The boxes land in the list shown when another
// list is chosen and when the dialog closes.
#include <cstdint>
#include <string>

#include "dialogs/dialog_text.h"
#include "dialogs/small_dialogs.h"
#include "events/field_text.h"
#include "mission/doc.h"
#include "platform/dialog.h"

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kList = 4700;
constexpr int kDescriptionBox = 4703;
constexpr int kFileBox = 4705;
constexpr std::size_t kDescriptionMax = 79;
constexpr std::size_t kFileNameMax = 15;  // the game's wav file names are 16 bytes with the terminator

std::string wavLine(const WavListRecord& list, int number) {
    return dlgtext_NumberedLine(number, field_Text(list.description));
}

class WavListsBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        const MissionDoc& doc = doc_CurrentPage();
        for (int n = 0; n < kWavLists; ++n) dlg.listAdd(kList, wavLine(doc.wav_lists[n], n + 1), n);
        dlg.listSelect(kList, 0);
        current_ = 0;
        show(dlg);
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (control == kList && what == Notify::SelectionChanged) {
            store(dlg);
            if (const int line = dlg.listSelection(kList); line >= 0 && line < kWavLists) current_ = line;
            show(dlg);
        } else if ((control == kOk || control == kCancel) && what == Notify::Clicked) {
            // Lists left before were stored already; closing keeps the shown one's too.
            store(dlg);
            dlg.end(1);
        }
    }

private:
    WavListRecord& list() const { return doc_CurrentPage().wav_lists[current_]; }

    // The boxes into the current list, and its line follows its description.
    void store(DialogHandle dlg) const {
        dlgtext_StoreBox(dlg, kDescriptionBox, list().description, kDescriptionMax);
        dlgtext_StoreBox(dlg, kFileBox, list().file_name, kFileNameMax);
        dlg.listReplace(kList, current_, wavLine(list(), current_ + 1));
    }

    void show(DialogHandle dlg) const {
        dlgtext_ShowBox(dlg, kDescriptionBox, field_Text(list().description), kDescriptionMax);
        dlgtext_ShowBox(dlg, kFileBox, field_Text(list().file_name), kFileNameMax);
    }

    int current_ = 0;
};

}  // namespace

int wavlists_RunDialog(WindowId owner) {
    WavListsBehaviour behaviour;
    return ui_DialogModal("WAVLISTS", behaviour, owner);
}
