// The "INTEGRITYCHECK" dialog: the items of the current page whose type has
// no definition, so that the user can select them and delete or fix them.
#include <algorithm>
#include <string>

#include "dialogs/insert_item.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "mission/doc.h"
#include "platform/dialog.h"

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kCountText = 4500;
constexpr int kUnknownList = 4501;
constexpr int kSelectAll = 4502;

// An item is unknown when no definition has its type id; the list and Select All use the same
// test, so they agree while the page is unchanged.
bool isUnknown(const ItemRecord& item) { return items_FindById(item.type_id) == nullptr; }

// The page's item count as far as the item table reaches.
int32_t liveItems(const MissionDoc& doc) { return std::clamp(doc.num_items, 0, kMaxItems); }

class IntegrityBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        const MissionDoc& doc = doc_CurrentPage();
        int count = 0;
        for (int32_t i = 0; i < liveItems(doc); ++i) {
            if (!isUnknown(doc.items[i])) continue;
            // Each line shows the item's index on the page and carries that index as its value.
            dlg.listAdd(kUnknownList, std::to_string(i), i);
            ++count;
        }
        // The count fills the UNKNOWN_ITEMS format, so a count of 0 is shown too when the list is
        // empty.
        dlg.setText(kCountText, fmt_Format(TextTool_Get("Dialog Message", "UNKNOWN_ITEMS"), {count}));
        dlg.setText(kOk, TextTool_Get("Dialog Message", "OK"));
        dlg.setText(kCancel, TextTool_Get("Dialog Message", "CANCEL"));
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked) return;
        switch (control) {
            case kSelectAll: {
                MissionDoc& doc = doc_CurrentPage();
                // Clearing first leaves exactly the unknown items selected; the dialog then ends
                // with 1, as OK does.
                doc_SelectClear(doc);
                for (int32_t i = 0; i < liveItems(doc); ++i)
                    if (isUnknown(doc.items[i])) doc_SelectAdd(doc, static_cast<uint32_t>(i));
                dlg.end(1);
                break;
            }
            case kOk: dlg.end(1); break;
            case kCancel: dlg.end(0); break;
            default: break;
        }
    }
};

}  // namespace

int integrity_RunDialog(WindowId owner) {
    IntegrityBehaviour behaviour;
    return ui_DialogModal("INTEGRITYCHECK", behaviour, owner);
}
