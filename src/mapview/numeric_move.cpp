// The "NUMERICMC" dialog: moving or copying the selection by an exact offset.
#include <string>

#include "mapview/camera.h"
#include "mapview/interaction.h"
#include "mapview/interaction_internal.h"
#include "mapview/numeric_dialogs.h"
#include "mapview/typed_number.h"
#include "mission/doc.h"
#include "platform/dialog.h"
#include "shell/shell.h"

NumericState g_numeric;

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kCopy = 3003;
constexpr int kMove = 3004;
constexpr int kMetres[3] = {3000, 3001, 3002};
constexpr int kFractions[3] = {3010, 3011, 3012};
constexpr std::size_t kEditChars = 97;

class NumericBehaviour : public DialogBehaviour {
public:
    // Each offset shows as whole metres (offset >> 8, a metre being 256 world units) and 256ths
    // (offset & 255): 640 shows as 2 and 128.
    void onInit(DialogHandle dlg) override {
        const NumericMove& record = g_numeric.record;
        dlg.checkRadio(kCopy, kMove, record.move == 1 ? kMove : kCopy);
        for (int axis = 0; axis < 3; ++axis) {
            dlg.setText(kMetres[axis], std::to_string(record.offset[axis] >> 8));
            dlg.setText(kFractions[axis], std::to_string(record.offset[axis] & 255));
        }
    }

    // Only button clicks count. OK reads the radio choice and six fields back into world units and
    // clears cancelled; Cancel marks the record; other clicks do nothing.
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked) return;
        NumericMove& record = g_numeric.record;
        if (control == kOk) {
            record.move = dlg.checked(kMove) ? 1 : 0;
            for (int axis = 0; axis < 3; ++axis)
                record.offset[axis] = typed_WorldUnits(typed_Int(dlg.text(kMetres[axis], kEditChars)),
                                                       typed_Int(dlg.text(kFractions[axis], kEditChars)));
            record.cancelled = 0;
            dlg.end(kOk);
        } else if (control == kCancel) {
            record.cancelled = 1;
            dlg.end(kCancel);
        }
    }
};

}  // namespace

void numeric_Reset() { g_numeric = NumericState{}; }

int numeric_RunDialog(WindowId owner) {
    // Only OK clears it: a dialog that does not open moves nothing.
    g_numeric.record.cancelled = 1;
    NumericBehaviour behaviour;
    return ui_DialogModal("NUMERICMC", behaviour, owner);
}

void numeric_Apply(MissionDoc& doc) {
    const NumericMove& record = g_numeric.record;
    if (record.move == 1) {
        interaction_MoveSelection(doc, WorldPoint{record.offset[0], record.offset[1], record.offset[2]});
        return;
    }
    // The copy goes through the emptied copy buffer, so the page is never both source and
    // destination of one clipboard_Copy.
    doc_Clear(g_docs.copy_buffer);
    clipboard_Copy(doc, g_docs.copy_buffer, 0, 0, 0);
    clipboard_Copy(g_docs.copy_buffer, doc, record.offset[0], record.offset[1], record.offset[2]);
}

void numeric_Command(WindowId owner) {
    MissionDoc& doc = doc_CurrentPage();
    // Nothing opens without a selection, or while the mouse is moving, pasting, banding or
    // dragging.
    if (interaction_SelectedCount(doc) == 0 || g_interaction.mouse_mode != kMouseIdle ||
        g_interaction.drag_state != kDragNone)
        return;
    numeric_RunDialog(owner);
    // Cancel, or a dialog that never opened, leaves cancelled set and changes nothing.
    if (g_numeric.record.cancelled) return;
    numeric_Apply(doc);
    shell_Redraw();
    shell_InvalidateItemInfo();
}
