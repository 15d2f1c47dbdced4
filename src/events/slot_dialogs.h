#pragma once
#include "mission/doc.h"
#include "platform/ui_types.h"

// The dialogs that edit one trigger ("EVENTTRIGGERS") or one action
// ("EVENTACTIONS") of an event: type, condition or AI subtype, and the
// variables the catalogue gives that combination, each chosen from its
// selector. True when the user ended with OK and the record was rewritten;
// false when cancelled, the record then unchanged. The spare words are never
// changed, nor logic bits other than the negation, OR and X-OR bits.
bool slotdlg_EditTrigger(TriggerRecord& trigger, WindowId owner);
bool slotdlg_EditAction(ActionRecord& action, WindowId owner);
