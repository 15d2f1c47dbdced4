// The "ITEMATTRIBUTES" dialog: the snapshot of the most recently selected
// item, the type list's and the Absolute Heights box's reactions, OK and Cancel.
#include "dialogs/item_attributes.h"

#include "dialogs/attrib_form.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/dialog.h"
#include "shell/shell.h"

namespace attrib {
namespace {

class AttributesBehaviour : public DialogBehaviour {
public:
    explicit AttributesBehaviour(Form& form) : form_(form) {}

    void onInit(DialogHandle dlg) override {
        attrib_Fill(dlg, form_);
        attrib_Enable(dlg, form_);
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what == Notify::EditChanged || what == Notify::SelectionChanged) form_.touched.insert(control);
        if (control == kSubtype && what == Notify::SelectionChanged) {
            const int line = dlg.listSelection(kSubtype);
            if (line >= 0) attrib_Enable(dlg, form_, dlg.listValue(kSubtype, line));
            return;
        }
        if (what != Notify::Clicked) return;
        switch (control) {
            case kAbsoluteHeight: switchHeights(dlg); break;
            case kOk:
                attrib_Store(dlg, form_);
                dlg.end(1);
                break;
            case kCancel: dlg.end(0); break;
            default: break;
        }
    }

private:
    // The Z boxes follow the option: the ground height under the snapshot
    // item is added when it goes on and taken off when it goes off.
    void switchHeights(DialogHandle dlg) {
        const bool on = dlg.checked(kAbsoluteHeight);
        if (on == form_.absolute) return;
        form_.absolute = on;
        const ItemRecord& s = form_.snapshot;
        const int64_t ground = attrib_GroundHeight(form_, s.position[0], s.position[1]);
        const int32_t z = attrib_TypedPosition(dlg, kZMetres, kZFraction);
        attrib_ShowPosition(dlg, kZMetres, kZFraction, attrib_Held(on ? z + ground : z - ground));
        if (on)
            g_view.show_flags |= kShowAbsoluteHeights;
        else
            g_view.show_flags &= ~static_cast<uint32_t>(kShowAbsoluteHeights);
        shell_InvalidateItemInfo();
    }

    Form& form_;
};

}  // namespace
}  // namespace attrib

int attrib_RunDialog(WindowId owner) {
    using namespace attrib;
    Form form;
    form.doc = &doc_CurrentPage();
    form.page = doc_CurrentPageIndex();
    const MissionDoc& doc = *form.doc;
    for (int32_t k = 0; k < doc.num_selected && k < kMaxItems; ++k)
        if (doc.selected[k] < static_cast<uint32_t>(doc.num_items)) form.items.push_back(doc.selected[k]);
    if (form.items.empty()) return 0;
    form.snapshot = doc.items[form.items.back()];
    form.absolute = (g_view.show_flags & kShowAbsoluteHeights) != 0;
    AttributesBehaviour behaviour(form);
    return ui_DialogModal("ITEMATTRIBUTES", behaviour, owner) == 1 ? 1 : 0;
}
