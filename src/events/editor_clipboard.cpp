// Copy Event and Paste Event of the events editor. The clipboard outlives the
// dialog and is shared by both pages.
#include "events/editor.h"
#include "events/editor_internal.h"
#include "events/event_ops.h"

bool eventsed_EventClipboardCommand(DialogHandle dlg, MissionDoc& page, int control, Notify what) {
    if (control != kCopyEvent && control != kPasteEvent) return false;
    if (what != Notify::Clicked) return true;
    EventsEditorState& state = g_events_editor;
    // What was typed into the boxes is stored first: the copy carries it, and
    // the paste, which shows the pasted event, does not throw it away.
    eventsed_Store(dlg, page);
    const int32_t selected = eventsed_SelectedEvent(dlg, page);
    if (selected < 0) return true;
    if (control == kCopyEvent) {
        state.current = selected;
        state.event_clip = page.events[selected];
        state.event_full = true;
        dlg.enable(kPasteEvent, true);
        return true;
    }
    // A full page refuses the paste.
    if (!state.event_full || !events_Insert(page, state.event_clip, selected)) return true;
    state.current = selected;
    eventsed_FillEventList(dlg, page);
    eventsed_Show(dlg, page);
    return true;
}
