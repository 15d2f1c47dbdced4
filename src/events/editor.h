#pragma once
#include <cstdint>

#include "mission/doc.h"
#include "platform/ui_types.h"

// The events editor ("EDITEVENTS"): the current page's events by name, and for
// the chosen one its triggers, actions, delay, reset time and the pre- and
// post-mission flags. Every change lands in the page at once; Cancel undoes
// nothing.

// Shared by both pages for the whole run: what was last copied can be pasted
// any number of times, into either page.
struct EventsEditorState {
    int32_t current = -1;  // the event shown; -1 none
    EventRecord event_clip{};
    bool event_full = false;
    TriggerRecord trigger_clip{};
    bool trigger_full = false;
    ActionRecord action_clip{};
    bool action_full = false;
};
extern EventsEditorState g_events_editor;
void eventsed_Reset();

// Opens the editor over the current page, owned by `owner`: 1 when it closed
// with OK, 0 with Cancel (-1 when the template is missing). A page without
// events gets a new event 0 first.
int eventsed_Run(WindowId owner);
