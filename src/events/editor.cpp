// The events editor: its state, the event list and the fields of the event
// shown. The trigger and action lists live in editor_slots.cpp, the event
// clipboard in editor_clipboard.cpp.
#include "events/editor.h"

#include <string>

#include "dialogs/dialog_text.h"
#include "events/catalog.h"
#include "events/event_ops.h"
#include "events/field_text.h"
#include "events/editor_internal.h"
#include "events/listing.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mapview/typed_number.h"
#include "platform/dialog.h"
#include "platform/ui.h"

// The one editor state for the whole run. current names the event the boxes belong to, and the
// clipboards stay filled across dialog openings until eventsed_Reset.
EventsEditorState g_events_editor;

// Replaces every field with its default: current becomes -1 and all three clipboards become empty,
// so the next onInit leaves the Paste buttons disabled.
void eventsed_Reset() { g_events_editor = EventsEditorState{}; }

namespace {

// Control ids of the two buttons that close the dialog. onCommand ends it with 1 for kOk, and with
// 0 for kCancel without storing the boxes.
constexpr int kOk = 1;
constexpr int kCancel = 2;

struct Label {
    int control;
    const char* key;
};
// Each control paired with its key in section kEditorLabels, which onInit sets as the control's
// text. Several controls share a key, such as DELETE.
constexpr Label kLabels[] = {
    {1190, "NAME"},
    {kPreMissionCheck, "PRE_MISSION_EVENT"},
    {kPostMissionCheck, "POST_MISSION_EVENT"},
    {kResetCheck, "RESET_AFTER"},
    {1191, "DELAY_SEC"},
    {1000, "IF_TRIGGERS"},
    {kTriggerDelete, "DELETE"},
    {kTriggerCopy, "COPY"},
    {kTriggerPaste, "PASTE"},
    {1192, "THEN_ACTIONS"},
    {kActionDelete, "DELETE"},
    {kActionCopy, "COPY"},
    {kActionPaste, "PASTE"},
    {kDeleteEvent, "DELETE_EVENT"},
    {kCopyEvent, "COPY_EVENT"},
    {kPasteEvent, "PASTE_EVENT"},
    {kPrintEvent, "PRINT_EVENT"},
    {kPrintAll, "PRINT_ALL"},
    {kOk, "OK"},
};

// The shared index may be -1, the index of the "NEW_EVENT" line (equal to the count), or left over
// from an earlier page. page.events[current] may be read only when this is true.
bool isCurrentEvent(const MissionDoc& page) {
    const int32_t current = g_events_editor.current;
    return current >= 0 && current < events_Count(page);
}

// Example: attrib 0b101, bit 0b100, on false gives 0b001. Only that bit changes.
void setAttribBit(uint32_t& attrib, uint32_t bit, bool on) { attrib = on ? (attrib | bit) : (attrib & ~bit); }

// The dialog's callbacks over one page. The page is held by reference, so it must outlive the
// dialog, as it does in eventsed_Run.
class EventsBehaviour : public DialogBehaviour {
public:
    explicit EventsBehaviour(MissionDoc& page) : page_(page) {}

    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kEditorLabels, "EVENTS"));
        for (const Label& label : kLabels) dlg.setText(label.control, TextTool_Get(kEditorLabels, label.key));
        dlg.setTextLimit(kDelayBox, kNumberBoxLimit);
        dlg.setTextLimit(kResetBox, kNumberBoxLimit);
        // A page with no events gets one first, so that current 0 below names a real event.
        if (events_Count(page_) == 0) events_New(page_);
        dlg.enable(kPasteEvent, g_events_editor.event_full);
        dlg.enable(kTriggerPaste, g_events_editor.trigger_full);
        dlg.enable(kActionPaste, g_events_editor.action_full);
        // current is set before the list is filled because eventsed_FillEventList selects the line
        // of current.
        g_events_editor.current = 0;
        eventsed_FillEventList(dlg, page_);
        eventsed_Show(dlg, page_);
    }

    // Selection changes and name edits are handled first. The slot and clipboard handlers then
    // take their own controls. Any notification other than Clicked is dropped before the button
    // cases.
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (control == kEventList && what == Notify::SelectionChanged) {
            chooseEvent(dlg);
        } else if (control == kNameBox && what == Notify::EditChanged) {
            if (!isCurrentEvent(page_)) return;
            // Each change to the name stores all the boxes and rewrites the event's list line, so
            // the list follows the name as it is typed.
            eventsed_Store(dlg, page_);
            const int32_t current = g_events_editor.current;
            dlg.listReplace(kEventList, current, eventsed_EventLine(page_, current));
        } else if (eventsed_SlotCommand(dlg, page_, control, what) ||
                   eventsed_EventClipboardCommand(dlg, page_, control, what) || what != Notify::Clicked) {
            return;
        } else if (control == kDeleteEvent) {
            deleteEvent(dlg);
        } else if (control == kPrintEvent) {
            const int32_t selected = eventsed_SelectedEvent(dlg, page_);
            if (selected < 0) return;
            // The selected event is made current before storing, so the boxes' text lands in it
            // and the listing carries it.
            g_events_editor.current = selected;
            eventsed_Store(dlg, page_);
            listing_Print(ListingKind::Event, page_, selected);
        } else if (control == kPrintAll) {
            // The shown event is stored first, so text not yet stored appears in the listing.
            eventsed_Store(dlg, page_);
            listing_Print(ListingKind::AllEvents, page_, 0);
        } else if (control == kOk) {
            eventsed_Store(dlg, page_);
            dlg.end(1);
        } else if (control == kCancel) {
            dlg.end(0);
        }
    }

private:
    void chooseEvent(DialogHandle dlg) {
        // The boxes are stored into the previously current event before current moves. Otherwise
        // their text would be lost or written into the wrong event.
        eventsed_Store(dlg, page_);
        const int line = dlg.listSelection(kEventList);
        g_events_editor.current = line;
        if (line >= 0 && line == events_Count(page_)) {
            // The "NEW_EVENT" line: it becomes the new event's line.
            if (events_New(page_) < 0) return;
            eventsed_FillEventList(dlg, page_);
        }
        eventsed_Show(dlg, page_);
    }

    void deleteEvent(DialogHandle dlg) {
        const int32_t selected = eventsed_SelectedEvent(dlg, page_);
        if (selected < 0 || !eventsed_Confirm("DELETE_EVENT_?")) return;
        // The boxes are stored while current still names the right record, since the delete shifts
        // later events down.
        eventsed_Store(dlg, page_);
        events_Delete(page_, selected);
        // Deleting the only event leaves a fresh event 0, so the boxes always belong to an event.
        if (events_Count(page_) == 0) events_New(page_);
        // The last event gone, its predecessor is shown rather than the
        // "NEW_EVENT" line, so that what is typed next lands in an event.
        g_events_editor.current = selected < events_Count(page_) ? selected : events_Count(page_) - 1;
        eventsed_FillEventList(dlg, page_);
        eventsed_Show(dlg, page_);
    }

    MissionDoc& page_;
};

}  // namespace

std::string eventsed_EventLine(const MissionDoc& page, int32_t k) {
    // Example: "(2) " followed by the name. field_Text stops at the field's width even when the
    // field has no terminator.
    return fmt_Format("(%i) %s", {k, field_Text(page.events[k].name).c_str()});
}

void eventsed_FillEventList(DialogHandle dlg, const MissionDoc& page) {
    const int32_t count = events_Count(page);
    dlg.listReset(kEventList);
    // Each line's item data is its event index. The "NEW_EVENT" line carries -1 and appears only
    // while the page is not full.
    for (int32_t k = 0; k < count; ++k) dlg.listAdd(kEventList, eventsed_EventLine(page, k), k);
    if (count < kMaxEvents) dlg.listAdd(kEventList, TextTool_Get(kTriggersSection, "NEW_EVENT"), -1);
    dlg.listSelect(kEventList, g_events_editor.current);
}

int32_t eventsed_SelectedEvent(DialogHandle dlg, const MissionDoc& page) {
    const int line = dlg.listSelection(kEventList);
    // Both no selection and the "NEW_EVENT" line (line == count) give -1.
    return line >= 0 && line < events_Count(page) ? line : -1;
}

bool eventsed_Confirm(const char* question_key) {
    return ui_MessageBox(TextTool_Get(kEditorLabels, question_key), TextTool_Get(kEditorLabels, "EVENTS"),
                         MbButtons::YesNo, MbIcon::Question) == MbResult::Yes;
}

void eventsed_Store(DialogHandle dlg, MissionDoc& page) {
    // A no-op when current is -1 or the "NEW_EVENT" line, so nothing is written outside the page's
    // events.
    if (!isCurrentEvent(page)) return;
    EventRecord& event = page.events[g_events_editor.current];
    dlgtext_StoreBox(dlg, kNameBox, event.name, kEventNameLimit);
    event.delay_value = typed_Int(dlg.text(kDelayBox, kNumberBoxLimit));
    event.reset_value = typed_Int(dlg.text(kResetBox, kNumberBoxLimit));
    // Each flag bit follows its checkbox, and every other bit of attrib is kept.
    setAttribBit(event.attrib, kEventReset, dlg.checked(kResetCheck));
    setAttribBit(event.attrib, kEventPreMission, dlg.checked(kPreMissionCheck));
    setAttribBit(event.attrib, kEventPostMission, dlg.checked(kPostMissionCheck));
}

void eventsed_Show(DialogHandle dlg, const MissionDoc& page) {
    // With no current event a default record is shown, so the boxes and both lists show an empty
    // event.
    const EventRecord none{};
    const EventRecord& event = isCurrentEvent(page) ? page.events[g_events_editor.current] : none;
    dlg.setText(kDelayBox, fmt_Format("%i", {event.delay_value}));
    dlg.setText(kResetBox, fmt_Format("%i", {event.reset_value}));
    dlg.setCheck(kResetCheck, (event.attrib & kEventReset) != 0);
    dlg.setCheck(kPreMissionCheck, (event.attrib & kEventPreMission) != 0);
    dlg.setCheck(kPostMissionCheck, (event.attrib & kEventPostMission) != 0);
    eventsed_FillSlotLists(dlg, event);
    // The name is set last. If setting it raises EditChanged, the resulting store finds the other
    // boxes already showing this event.
    dlgtext_ShowBox(dlg, kNameBox, field_Text(event.name), kEventNameLimit);
}

int eventsed_Run(WindowId owner) {
    // The behaviour lives on this frame for as long as the modal dialog runs. The result is
    // whatever ui_DialogModal returns.
    EventsBehaviour behaviour(doc_CurrentPage());
    return ui_DialogModal("EDITEVENTS", behaviour, owner);
}
