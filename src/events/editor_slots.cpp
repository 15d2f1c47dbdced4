// The IF and THEN boxes of the events editor: the trigger and action lists
// with their Delete, Copy and Paste buttons, and the dialogs that edit one
// trigger or action. The two sides differ only in their records and texts.
#include <string>

#include "events/catalog.h"
#include "events/describe.h"
#include "events/editor.h"
#include "events/editor_internal.h"
#include "events/event_ops.h"
#include "events/slot_dialogs.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"

namespace {

// One row per list, so the same code serves both the IF and the THEN side. triggers chooses which
// table and count of the event are used.
struct Side {
    int list;
    int del;
    int copy;
    int paste;
    const char* new_key;       // section "Triggers"
    const char* question_key;  // section "Dialog Message"
    bool triggers;
};
constexpr Side kSides[] = {
    {kTriggerList, kTriggerDelete, kTriggerCopy, kTriggerPaste, "NEW_TRIGGER", "DELETE_TRIGGER_?", true},
    {kActionList, kActionDelete, kActionCopy, kActionPaste, "NEW_ACTION", "DELETE_ACTION_?", false},
};

// Matches any of the side's four controls. nullptr makes eventsed_SlotCommand return false, so the
// control goes on to the other handlers.
const Side* sideOf(int control) {
    for (const Side& side : kSides)
        if (control == side.list || control == side.del || control == side.copy || control == side.paste) return &side;
    return nullptr;
}

int32_t slotCount(const Side& side, const EventRecord& event) {
    return side.triggers ? events_TriggerCount(event) : events_ActionCount(event);
}

void fillSide(DialogHandle dlg, const Side& side, const EventRecord& event) {
    const int32_t count = slotCount(side, event);
    dlg.listReset(side.list);
    for (int32_t i = 0; i < count; ++i) {
        // Only the last trigger is flagged to describe_Trigger. Each line's item data is its slot
        // index, and the "NEW_..." line carries -1.
        const char* text = side.triggers ? describe_Trigger(event.triggers[i], i == count - 1)
                                         : describe_Action(event.actions[i]);
        dlg.listAdd(side.list, fmt_Format("(%i) %s", {i, text}), i);
    }
    if (count < kEventSlots) dlg.listAdd(side.list, TextTool_Get(kTriggersSection, side.new_key), -1);
}

// Opens the trigger or action dialog on the slot of the double-clicked line;
// OK on the "NEW_..." line adds the slot to the event.
void editSlot(DialogHandle dlg, const Side& side, EventRecord& event, int line) {
    const int32_t count = slotCount(side, event);
    if (line < 0 || line > count || line >= kEventSlots) return;
    if (side.triggers) {
        // A copy is edited, so closing the slot dialog without OK leaves the slot unchanged.
        TriggerRecord edited = line < count ? event.triggers[line] : TriggerRecord{};
        if (!slotdlg_EditTrigger(edited, dlg.window())) return;
        event.triggers[line] = edited;
        if (line == count) event.trigger_count = count + 1;
    } else {
        ActionRecord edited = line < count ? event.actions[line] : ActionRecord{};
        if (!slotdlg_EditAction(edited, dlg.window())) return;
        event.actions[line] = edited;
        if (line == count) event.action_count = count + 1;
    }
}

void copySlot(DialogHandle dlg, const Side& side, const EventRecord& event, int line) {
    // The "NEW_..." line and an empty selection copy nothing.
    if (line < 0 || line >= slotCount(side, event)) return;
    EventsEditorState& state = g_events_editor;
    if (side.triggers) {
        state.trigger_clip = event.triggers[line];
        state.trigger_full = true;
    } else {
        state.action_clip = event.actions[line];
        state.action_full = true;
    }
    // Only this side's Paste button is enabled. The other side keeps its own clipboard.
    dlg.enable(side.paste, true);
}

// The clipboard record goes in before the selected line, and selecting the "NEW_..." line appends
// it. When the event already holds kEventSlots, the insert refuses and nothing changes.
void pasteSlot(const Side& side, MissionDoc& page, int32_t e, int line) {
    const EventsEditorState& state = g_events_editor;
    if (line < 0) return;
    if (side.triggers && state.trigger_full) events_InsertTrigger(page, e, line, state.trigger_clip);
    if (!side.triggers && state.action_full) events_InsertAction(page, e, line, state.action_clip);
}

}  // namespace

void eventsed_FillSlotLists(DialogHandle dlg, const EventRecord& event) {
    for (const Side& side : kSides) fillSide(dlg, side, event);
}

bool eventsed_SlotCommand(DialogHandle dlg, MissionDoc& page, int control, Notify what) {
    const Side* side = sideOf(control);
    if (!side) return false;
    const bool double_click = control == side->list && what == Notify::DoubleClicked;
    // A single click on a list, and any notification other than Clicked on a button, is consumed
    // without action.
    if (!double_click && (control == side->list || what != Notify::Clicked)) return true;

    // The boxes are stored first, because eventsed_Show below redraws them from the page.
    eventsed_Store(dlg, page);
    const int32_t e = g_events_editor.current;
    if (e < 0 || e >= events_Count(page)) return true;
    EventRecord& event = page.events[e];
    const int line = dlg.listSelection(side->list);
    if (double_click) {
        editSlot(dlg, *side, event, line);
    } else if (control == side->copy) {
        copySlot(dlg, *side, event, line);
        // A copy changes nothing in the event, so the redraw is skipped.
        return true;
    } else if (control == side->paste) {
        pasteSlot(*side, page, e, line);
    } else {
        // Delete acts only on a used slot and only after the user answers Yes.
        if (line < 0 || line >= slotCount(*side, event) || !eventsed_Confirm(side->question_key)) return true;
        if (side->triggers)
            events_DeleteTrigger(page, e, line);
        else
            events_DeleteAction(page, e, line);
    }
    // Redraws both lists and the boxes after an edit, paste or delete.
    eventsed_Show(dlg, page);
    return true;
}
