// The "GROUPROTATE" dialog: turning the selection about its centre.
#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "foundation/mem.h"
#include "foundation/texttable.h"
#include "mapview/interaction_internal.h"
#include "mapview/numeric_dialogs.h"
#include "mapview/typed_number.h"
#include "mission/doc.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "shell/shell.h"

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kApply = 3;
constexpr int kAngleEdit = 1001;
constexpr int kAmountLabel = 1236;
constexpr std::size_t kEditChars = 17;
// Radians per degree, to the precision the rotation has always used.
constexpr double kRadiansPerDegree = 0.017453;

struct Step {
    int control;
    int32_t degrees;
};
constexpr Step kSteps[] = {{1013, -1}, {1028, 1}, {1235, -30}, {1031, 30}};

// A selected item as it was when the dialog opened: its offset from the
// centre and its heading. Offsets are 64-bit since items may lie further
// apart than 32 bits reach.
struct RotateEntry {
    int64_t ox;
    int64_t oy;
    uint32_t index;
    int32_t heading;
};

int32_t wrapTo32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// The entry table, a block of the main arena while the dialog is open.
class EntryTable {
public:
    EntryTable() = default;
    EntryTable(const EntryTable&) = delete;
    EntryTable& operator=(const EntryTable&) = delete;
    ~EntryTable() { release(); }

    // Room for `count` entries; false when the arena has none.
    bool allocate(int32_t count) {
        release();
        const auto bytes = static_cast<uint32_t>(count) * static_cast<uint32_t>(sizeof(RotateEntry));
        // A block of at least one byte, so that an empty selection still has a table.
        block_ = mem_GetMemEx(bytes == 0 ? 1 : bytes, alignof(RotateEntry), 0, "group rotate");
        if (!block_) return false;
        capacity_ = count;
        return true;
    }
    void add(const RotateEntry& entry) {
        if (count_ < capacity_) new (static_cast<RotateEntry*>(block_) + count_++) RotateEntry(entry);
    }
    void release() {
        if (block_) mem_FreeMem(block_);
        block_ = nullptr;
        capacity_ = 0;
        count_ = 0;
    }
    bool ready() const { return block_ != nullptr; }
    const RotateEntry* begin() const { return static_cast<const RotateEntry*>(block_); }
    const RotateEntry* end() const { return begin() + count_; }

private:
    void* block_ = nullptr;
    int32_t capacity_ = 0;
    int32_t count_ = 0;
};

class RotateBehaviour : public DialogBehaviour {
public:
    explicit RotateBehaviour(MissionDoc& doc) : doc_(doc) {}

    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get("Menu Text", "GROUP_ROTATE"));
        dlg.setText(kAmountLabel, message("ROTATION_AMOUNT"));
        dlg.setText(kOk, message("OK"));
        dlg.setText(kCancel, message("CANCEL"));
        dlg.setText(kApply, message("APPLY"));
        if (buildTable()) {
            angle_ = 0;
            dlg.setText(kAngleEdit, "0");
        } else {
            ui_MessageBox(message("NOT_ENOUGH_MEMORY"), message("ERROR"));
        }
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked) return;
        switch (control) {
            case kOk: dlg.end(kOk); return;
            case kCancel:
                rotate(0);
                dlg.end(kCancel);
                return;
            case kApply:
                if (!table_.ready()) return;
                angle_ = typed_Int(dlg.text(kAngleEdit, kEditChars)) % 360;
                rotate(angle_);
                return;
            default: break;
        }
        for (const Step& step : kSteps) {
            if (step.control != control || !table_.ready()) continue;
            angle_ = (angle_ + step.degrees) % 360;
            dlg.setText(kAngleEdit, std::to_string(angle_));
            rotate(angle_);
        }
    }

    void onDestroy(DialogHandle) override { table_.release(); }

private:
    static const char* message(const char* key) { return TextTool_Get("Dialog Message", key); }

    // The centre is the average position of the selected items, toward zero.
    bool buildTable() {
        const int32_t items = interaction_ItemCount(doc_);
        const int32_t selected = interaction_SelectedCount(doc_);
        int32_t live = 0;
        int64_t sum_x = 0;
        int64_t sum_y = 0;
        for (int32_t i = 0; i < selected; ++i) {
            if (doc_.selected[i] >= static_cast<uint32_t>(items)) continue;
            const ItemRecord& item = doc_.items[doc_.selected[i]];
            sum_x += item.position[0];
            sum_y += item.position[1];
            ++live;
        }
        if (!table_.allocate(live)) return false;
        cx_ = live ? static_cast<int32_t>(sum_x / live) : 0;
        cy_ = live ? static_cast<int32_t>(sum_y / live) : 0;
        for (int32_t i = 0; i < selected; ++i) {
            const uint32_t index = doc_.selected[i];
            if (index >= static_cast<uint32_t>(items)) continue;
            const ItemRecord& item = doc_.items[index];
            table_.add({int64_t{item.position[0]} - cx_, int64_t{item.position[1]} - cy_, index, item.facing[0]});
        }
        return true;
    }

    // Places every entry's item turned by `degrees` about the centre. A turn
    // of 0 gives back each position and heading exactly as they were.
    void rotate(int32_t degrees) {
        if (!table_.ready()) return;
        const double t = -degrees * kRadiansPerDegree;
        const double cos_t = std::cos(t);
        const double sin_t = std::sin(t);
        for (const RotateEntry& entry : table_) {
            ItemRecord& item = doc_.items[entry.index];
            const double ox = static_cast<double>(entry.ox);
            const double oy = static_cast<double>(entry.oy);
            item.position[0] = wrapTo32(static_cast<int64_t>(ox * cos_t - oy * sin_t) + cx_);
            item.position[1] = wrapTo32(static_cast<int64_t>(ox * sin_t + oy * cos_t) + cy_);
            item.facing[0] = degrees == 0 ? entry.heading : static_cast<int32_t>((int64_t{entry.heading} + degrees) % 360);
        }
        shell_Redraw();
    }

    MissionDoc& doc_;
    EntryTable table_;
    int32_t cx_ = 0;
    int32_t cy_ = 0;
    int32_t angle_ = 0;
};

}  // namespace

int rotate_RunDialog(WindowId owner) {
    RotateBehaviour behaviour(doc_CurrentPage());
    return ui_DialogModal("GROUPROTATE", behaviour, owner);
}

void rotate_Command(WindowId owner) {
    rotate_RunDialog(owner);
    shell_InvalidateItemInfo();
}
