// The "SELECTBLINKGROUP" dialog: selecting the visible members of a blink group.
#include <cstdint>

#include "foundation/texttable.h"
#include "mapview/draw_items.h"
#include "mapview/interaction_internal.h"
#include "mapview/numeric_dialogs.h"
#include "mapview/typed_number.h"
#include "mission/doc.h"
#include "platform/dialog.h"
#include "shell/shell.h"

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kGroupEdit = 1247;
constexpr std::size_t kEditChars = 17;

class BlinkBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        // Button captions come from the text table each time the dialog opens.
        dlg.setText(kOk, TextTool_Get("Dialog Message", "OK"));
        dlg.setText(kCancel, TextTool_Get("Dialog Message", "CANCEL"));
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked) return;
        if (control == kOk) {
            // Up to 17 characters of the edit field are read as an unsigned group number and
            // applied to the current page before the dialog ends; matches join the existing
            // selection.
            blink_SelectGroup(doc_CurrentPage(), typed_Unsigned(dlg.text(kGroupEdit, kEditChars)));
            dlg.end(kOk);
        } else if (control == kCancel) {
            dlg.end(kCancel);
        }
    }
};

}  // namespace

void blink_SelectGroup(MissionDoc& doc, uint32_t group) {
    // Group 0 matches nothing, so nothing is selected.
    if (group == 0) return;
    // Blink groups are signed bytes: a group beyond 127 has no members.
    const auto is = [group](int8_t value) { return value > 0 && static_cast<uint32_t>(value) == group; };
    const int32_t count = interaction_ItemCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        const ItemRecord& item = doc.items[i];
        // An item matches through either of its two group fields, and items that are not visible
        // are skipped even when they match.
        if ((is(item.blink_group_a) || is(item.blink_group_b)) && item_IsVisible(doc, item))
            doc_SelectAdd(doc, static_cast<uint32_t>(i));
    }
}

int blink_RunDialog(WindowId owner) {
    BlinkBehaviour behaviour;
    return ui_DialogModal("SELECTBLINKGROUP", behaviour, owner);
}

void blink_Command(WindowId owner) {
    blink_RunDialog(owner);
    // The redraw and item-info refresh follow whichever button closed the dialog, Cancel included.
    shell_Redraw();
    shell_InvalidateItemInfo();
}
