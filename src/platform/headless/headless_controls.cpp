// Headless controls (of dialogs and of windows) and dialogs with their
// scripted users.
#include <algorithm>
#include <cctype>

#include "platform/headless/headless.h"
#include "platform/headless/headless_dialog_state.h"

namespace {

// Upper-cases byte by byte through unsigned char, so bytes above 127 never reach std::toupper as
// negative values. Template names are compared in this form, which makes them case-insensitive.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Compares case-insensitively. For example, "apple" sorts before "Banana" because "APPLE" <
// "BANANA", while a plain comparison would put "Banana" first.
bool lessNoCase(const std::string& a, const std::string& b) { return upper(a) < upper(b); }

// Both list boxes and combo boxes count as lists for listFor and choose. doubleClick accepts only
// list boxes.
bool isList(const HeadlessControl& c) {
    return c.tmpl.kind == ControlKind::ListBox || c.tmpl.kind == ControlKind::ComboBox;
}

bool isCheckable(const HeadlessControl& c) {
    return c.tmpl.kind == ControlKind::CheckBox || c.tmpl.kind == ControlKind::RadioButton;
}

// A new control starts with its caption as its text and takes visibility and enabling from its
// styles. It is unchecked, has no selection (-1) and no typing limit (0).
HeadlessControl makeControl(const ControlTemplate& t, int group) {
    HeadlessControl c;
    c.tmpl = t;
    c.group = group;
    c.text = t.caption;
    c.rect = t.rect;
    c.visible = !t.has(kStyleHidden);
    c.enabled = !t.has(kStyleDisabled);
    return c;
}

// The group a new control joins: a control with the group style starts a new one.
int nextGroup(const std::map<int, HeadlessControl>& controls, const ControlTemplate& t) {
    // The map is ordered by id, not by creation, so the group comes from the highest group so far.
    // For example, with groups 0 and 1 present, a control with the group style joins 2 and any
    // other joins 1.
    int last = 0;
    for (const auto& [id, c] : controls) last = std::max(last, c.group);
    return t.has(kStyleGroup) ? last + 1 : last;
}

// A clicked check box toggles; a clicked radio button checks itself and
// unchecks the other radio buttons of its group.
void applyClick(std::map<int, HeadlessControl>& controls, HeadlessControl& clicked) {
    // Other kinds, such as push buttons, keep their state; the caller still notifies the click.
    if (clicked.tmpl.kind == ControlKind::CheckBox) {
        clicked.checked = !clicked.checked;
    } else if (clicked.tmpl.kind == ControlKind::RadioButton) {
        // Only radio buttons of the clicked one's group are cleared; check boxes and other groups
        // keep their state.
        for (auto& [id, c] : controls)
            if (&c != &clicked && c.tmpl.kind == ControlKind::RadioButton && c.group == clicked.group)
                c.checked = false;
        clicked.checked = true;
    }
}

}  // namespace

// ---- The platform's side of dialogs -------------------------------------------------------------

void HeadlessPlatform::onDialog(const std::string& template_name, DialogScript script) {
    // The key is upper-cased so that dialogModal's upper(dialog.name) lookup matches in any case.
    // Registering a name again, in any case, replaces the earlier script.
    scripts_[upper(template_name)] = std::move(script);
}

// Finds an entry even after its dialog ended, because finishDialog does not remove it. dialog()
// filters ended ones out.
HeadlessPlatform::OpenDialog* HeadlessPlatform::openDialog(WindowId id) {
    auto it = open_dialogs_.find(id);
    return it == open_dialogs_.end() ? nullptr : it->second.get();
}

// Answers nullptr as soon as the dialog is marked ended. This includes a modal dialog that
// endDialog ended but dialogModal has not yet finished.
HeadlessDialog* HeadlessPlatform::dialog(WindowId id) {
    OpenDialog* d = openDialog(id);
    return d && !d->ended ? &d->user : nullptr;
}

// Searches newest first, so a template opened several times yields its latest record. Names are
// compared without case.
const HeadlessPlatform::ShownDialog* HeadlessPlatform::lastDialog(const std::string& template_name) const {
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (upper(it->name) == upper(template_name)) return &*it;
    return nullptr;
}

WindowId HeadlessPlatform::openDialogRecord(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner,
                                            bool modal) {
    // Dialogs take ids from the same counter as windows, so an id names at most one of them and
    // controlsOf cannot confuse them.
    const WindowId id = next_id_++;
    ShownDialog record;
    record.name = dialog.name;
    record.id = id;
    record.owner = owner;
    record.modal = modal;
    record.caption = dialog.caption;
    // The counter rises before a group-style control is stored, so controls before any such style
    // share group 0. For example, radio A (group), radio B, check C (group) get 1, 1 and 2.
    // Controls with id -1 are not stored but still advance the group.
    int group = 0;
    for (const auto& t : dialog.controls) {
        if (t.has(kStyleGroup)) ++group;
        if (t.id != -1) record.controls[t.id] = makeControl(t, group);
    }
    // The record is pushed first so that its index, dialogs.size() - 1, can be handed to
    // OpenDialog. Records stay in place in the deque, so the index keeps naming this record.
    dialogs.push_back(std::move(record));
    open_dialogs_[id] = std::make_unique<OpenDialog>(*this, id, dialog, behaviour, dialogs.size() - 1);
    return id;
}

// The open check keeps onDestroy from running twice. ended is set first, so onDestroy already sees
// dialog() answer nullptr, and endDialog called from it records a fault.
void HeadlessPlatform::finishDialog(WindowId id) {
    OpenDialog* d = openDialog(id);
    if (!d || !dialogs[d->record].open) return;
    d->ended = true;
    d->behaviour->onDestroy(DialogHandle(id));
    dialogs[d->record].open = false;
}

// Order: onInit, which may end the dialog itself and so skip the script; then the script; then the
// close box (onClose) if still open. If the dialog is still not ended, it is forced with -1. The
// OpenDialog lives behind a unique_ptr, so d stays valid when the script opens nested dialogs.
int HeadlessPlatform::dialogModal(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) {
    const WindowId id = openDialogRecord(dialog, behaviour, owner, true);
    OpenDialog* d = openDialog(id);
    behaviour.onInit(DialogHandle(id));
    if (!d->ended) {
        auto script = scripts_.find(upper(dialog.name));
        if (script != scripts_.end()) script->second(d->user);
    }
    if (!d->ended) d->user.close();
    ShownDialog& record = dialogs[d->record];
    if (!d->ended) {
        record.forced = true;
        record.result = -1;
        d->ended = true;
    }
    finishDialog(id);
    // The result is the value given to endDialog, or -1 when forced.
    return dialogs[d->record].result;
}

// There is no close box and no forcing. The id is returned even if onInit or the script ended the
// dialog, in which case endDialog has already finished it.
WindowId HeadlessPlatform::dialogModeless(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) {
    const WindowId id = openDialogRecord(dialog, behaviour, owner, false);
    OpenDialog* d = openDialog(id);
    behaviour.onInit(DialogHandle(id));
    if (!d->ended) {
        auto script = scripts_.find(upper(dialog.name));
        if (script != scripts_.end()) script->second(d->user);
    }
    return id;
}

// Ending a dialog twice records a fault and keeps the first result.
void HeadlessPlatform::endDialog(WindowId id, int result) {
    OpenDialog* d = openDialog(id);
    if (!d || d->ended) {
        fault("end on a window that is no open dialog");
        return;
    }
    dialogs[d->record].result = result;
    d->ended = true;
    // A modal dialog returns from dialogModal, which finishes it; a modeless
    // one goes at once.
    if (!dialogs[d->record].modal) finishDialog(id);
}

// ---- Controls -----------------------------------------------------------------------------------

std::map<int, HeadlessControl>* HeadlessPlatform::controlsOf(WindowId window) {
    // Dialogs are checked first. A dialog's controls live in its ShownDialog record, so the record
    // keeps the state they had when it closed.
    if (OpenDialog* d = openDialog(window)) return &dialogs[d->record].controls;
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second.controls;
}

HeadlessControl* HeadlessPlatform::control(WindowId window, int id) {
    auto* controls = controlsOf(window);
    if (!controls) return nullptr;
    auto it = controls->find(id);
    return it == controls->end() ? nullptr : &it->second;
}

// An unknown window always records a fault. A missing control records one only for a dialog; for a
// window it quietly gives nullptr.
HeadlessControl* HeadlessPlatform::controlFor(WindowId window, int id, const char* operation) {
    auto* controls = controlsOf(window);
    if (!controls) {
        fault(std::string(operation) + " on unknown window " + std::to_string(window));
        return nullptr;
    }
    auto it = controls->find(id);
    if (it != controls->end()) return &it->second;
    if (OpenDialog* d = openDialog(window))
        fault(d->tmpl->name + ": " + operation + " on control " + std::to_string(id) + ", which it does not hold");
    return nullptr;
}

// A control that exists but is no list records a fault and yields nullptr, so callers treat it as
// missing.
HeadlessControl* HeadlessPlatform::listFor(WindowId window, int id, const char* operation) {
    HeadlessControl* c = controlFor(window, id, operation);
    if (c && !isList(*c)) {
        fault(std::string(operation) + " on control " + std::to_string(id) + ", which is no list");
        return nullptr;
    }
    return c;
}

// A duplicate id records a fault and keeps the first control unchanged.
void HeadlessPlatform::createControl(WindowId parent, const ControlTemplate& t) {
    auto* controls = controlsOf(parent);
    if (!controls) {
        fault("a control made on unknown window " + std::to_string(parent));
        return;
    }
    if (controls->count(t.id)) {
        fault("control " + std::to_string(t.id) + " made twice");
        return;
    }
    (*controls)[t.id] = makeControl(t, nextGroup(*controls, t));
}

// texts_set grows on every call, even when the text repeats. Typing by the scripted user does not
// add to it.
void HeadlessPlatform::setControlText(WindowId window, int id, const std::string& text) {
    if (HeadlessControl* c = controlFor(window, id, "setText")) {
        c->text = text;
        c->texts_set.push_back(text);
    }
}

std::string HeadlessPlatform::controlText(WindowId window, int id) {
    HeadlessControl* c = controlFor(window, id, "text");
    return c ? c->text : std::string();
}

// The limit only cuts later typing; text already held is not shortened.
void HeadlessPlatform::setTextLimit(WindowId window, int id, std::size_t max_chars) {
    HeadlessControl* c = controlFor(window, id, "setTextLimit");
    if (!c) return;
    if (c->tmpl.kind != ControlKind::Edit) {
        fault("setTextLimit on control " + std::to_string(id) + ", which is no edit");
        return;
    }
    c->limit = max_chars;
}

void HeadlessPlatform::setCheck(WindowId window, int id, bool checked) {
    HeadlessControl* c = controlFor(window, id, "setCheck");
    if (!c) return;
    if (!isCheckable(*c)) {
        fault("setCheck on control " + std::to_string(id) + ", which is no check or radio button");
        return;
    }
    c->checked = checked;
}

// A control that is not checkable records a fault but still answers its checked field.
bool HeadlessPlatform::checked(WindowId window, int id) {
    HeadlessControl* c = controlFor(window, id, "checked");
    if (c && !isCheckable(*c)) fault("checked on control " + std::to_string(id) + ", which is no check or radio button");
    return c && c->checked;
}

// The range is inclusive and covers check boxes as well as radio buttons. An id outside the range
// unchecks all of them. Missing ids record no fault.
void HeadlessPlatform::checkRadio(WindowId window, int first, int last, int id) {
    auto* controls = controlsOf(window);
    if (!controls) {
        fault("checkRadio on unknown window " + std::to_string(window));
        return;
    }
    for (auto& [cid, c] : *controls)
        if (cid >= first && cid <= last && isCheckable(c)) c.checked = cid == id;
}

void HeadlessPlatform::enableControl(WindowId window, int id, bool enabled) {
    if (HeadlessControl* c = controlFor(window, id, "enable")) c->enabled = enabled;
}

void HeadlessPlatform::showControl(WindowId window, int id, bool shown) {
    if (HeadlessControl* c = controlFor(window, id, "show")) c->visible = shown;
}

void HeadlessPlatform::moveControl(WindowId window, int id, Rect rect) {
    if (HeadlessControl* c = controlFor(window, id, "move")) c->rect = rect;
}

void HeadlessPlatform::listReset(WindowId window, int id) {
    if (HeadlessControl* c = listFor(window, id, "listReset")) {
        c->entries.clear();
        c->selection = -1;
    }
}

// upper_bound puts an entry after equal ones, ignoring case. For example, adding "C" to ["b","d"]
// lands at index 1, since "C" < "D" but not < "B". A selection at or after the insert point moves
// up by one, so "d", if selected, goes from 1 to 2 and stays selected.
int HeadlessPlatform::listAdd(WindowId window, int id, const std::string& text, std::int32_t value) {
    HeadlessControl* c = listFor(window, id, "listAdd");
    if (!c) return -1;
    auto at = c->entries.end();
    if (c->tmpl.has(kStyleSorted))
        at = std::upper_bound(c->entries.begin(), c->entries.end(), text,
                              [](const std::string& t, const HeadlessControl::Entry& e) { return lessNoCase(t, e.text); });
    const int index = static_cast<int>(at - c->entries.begin());
    c->entries.insert(at, {text, value});
    if (c->selection >= index) ++c->selection;
    return index;
}

// An out-of-range index clears the selection to -1 without a fault. No notification is sent,
// unlike a user's choose.
void HeadlessPlatform::listSelect(WindowId window, int id, int index) {
    if (HeadlessControl* c = listFor(window, id, "listSelect"))
        c->selection = index >= 0 && index < static_cast<int>(c->entries.size()) ? index : -1;
}

int HeadlessPlatform::listSelection(WindowId window, int id) {
    HeadlessControl* c = listFor(window, id, "listSelection");
    return c ? c->selection : -1;
}

int HeadlessPlatform::listCount(WindowId window, int id) {
    HeadlessControl* c = listFor(window, id, "listCount");
    return c ? static_cast<int>(c->entries.size()) : 0;
}

// An out-of-range index yields empty text without a fault.
std::string HeadlessPlatform::listText(WindowId window, int id, int index) {
    HeadlessControl* c = listFor(window, id, "listText");
    if (!c || index < 0 || index >= static_cast<int>(c->entries.size())) return {};
    return c->entries[index].text;
}

// An out-of-range index yields -1 without a fault, which cannot be told apart from a stored value
// of -1.
std::int32_t HeadlessPlatform::listValue(WindowId window, int id, int index) {
    HeadlessControl* c = listFor(window, id, "listValue");
    if (!c || index < 0 || index >= static_cast<int>(c->entries.size())) return -1;
    return c->entries[index].value;
}

// Only the text changes; the entry's value and index stay as they were.
void HeadlessPlatform::listReplace(WindowId window, int id, int index, const std::string& text) {
    HeadlessControl* c = listFor(window, id, "listReplace");
    if (!c) return;
    if (index < 0 || index >= static_cast<int>(c->entries.size())) {
        fault("listReplace of entry " + std::to_string(index) + " of control " + std::to_string(id) +
              ", which has " + std::to_string(c->entries.size()));
        return;
    }
    c->entries[index].text = text;
}

// ---- The scripted user --------------------------------------------------------------------------

bool HeadlessDialog::isOpen() const { return platform_->dialog(id_) != nullptr; }

// Checks run in order: ended, missing, hidden, disabled. Only the first reason that applies is
// recorded.
HeadlessControl* HeadlessDialog::usable(int id, const char* action) {
    if (!isOpen()) {
        platform_->fault(name_ + ": " + action + " on control " + std::to_string(id) + " after the dialog ended");
        return nullptr;
    }
    HeadlessControl* c = platform_->control(id_, id);
    const char* why = !c ? "which it does not hold" : !c->visible ? "which is hidden" : !c->enabled ? "which is disabled" : nullptr;
    if (why) {
        platform_->fault(name_ + ": " + action + " on control " + std::to_string(id) + ", " + why);
        return nullptr;
    }
    return c;
}

// The state changes before onCommand, so the behaviour reads the new check state when it handles
// the click.
void HeadlessDialog::click(int id) {
    HeadlessControl* c = usable(id, "click");
    if (!c) return;
    applyClick(*platform_->controlsOf(id_), *c);
    platform_->openDialog(id_)->behaviour->onCommand(DialogHandle(id_), id, Notify::Clicked);
}

// With no limit (0) the text is kept whole. Otherwise it is cut by bytes: with limit 5, "abcdefg"
// becomes "abcde". Read-only edits and other kinds record a fault.
void HeadlessDialog::type(int id, const std::string& text) {
    HeadlessControl* c = usable(id, "type");
    if (!c) return;
    if (c->tmpl.kind != ControlKind::Edit || c->tmpl.has(kStyleReadOnly)) {
        platform_->fault(name_ + ": type into control " + std::to_string(id) + ", which takes no typing");
        return;
    }
    c->text = c->limit && text.size() > c->limit ? text.substr(0, c->limit) : text;
    platform_->openDialog(id_)->behaviour->onCommand(DialogHandle(id_), id, Notify::EditChanged);
}

// The selection is set and notified even when the entry was already selected.
void HeadlessDialog::choose(int id, int index) {
    HeadlessControl* c = usable(id, "choose");
    if (!c) return;
    if (!isList(*c) || index < 0 || index >= static_cast<int>(c->entries.size())) {
        platform_->fault(name_ + ": choose entry " + std::to_string(index) + " of control " + std::to_string(id) +
                         ", which has no such entry");
        return;
    }
    c->selection = index;
    platform_->openDialog(id_)->behaviour->onCommand(DialogHandle(id_), id, Notify::SelectionChanged);
}

// SelectionChanged is sent only when the selection really moves. Its handler may end the dialog,
// and isOpen then stops the double-click from being sent.
void HeadlessDialog::doubleClick(int id, int index) {
    HeadlessControl* c = usable(id, "doubleClick");
    if (!c) return;
    if (c->tmpl.kind != ControlKind::ListBox || index < 0 || index >= static_cast<int>(c->entries.size())) {
        platform_->fault(name_ + ": double-click entry " + std::to_string(index) + " of control " +
                         std::to_string(id) + ", which is no list box entry");
        return;
    }
    DialogBehaviour* behaviour = platform_->openDialog(id_)->behaviour;
    if (c->selection != index) {
        c->selection = index;
        behaviour->onCommand(DialogHandle(id_), id, Notify::SelectionChanged);
    }
    if (isOpen()) behaviour->onCommand(DialogHandle(id_), id, Notify::DoubleClicked);
}

// Ids are visited in ascending order, so with several default buttons the highest id wins; with
// none, control 1 is used. A disabled or hidden target is passed over without a fault. A missing
// one is still notified.
void HeadlessDialog::pressReturn() {
    if (!isOpen()) {
        platform_->fault(name_ + ": Return after the dialog ended");
        return;
    }
    int id = 1;
    for (const auto& [cid, c] : *platform_->controlsOf(id_))
        if (c.tmpl.kind == ControlKind::DefaultButton) id = cid;
    const HeadlessControl* c = platform_->control(id_, id);
    if (c && (!c->enabled || !c->visible)) return;
    platform_->openDialog(id_)->behaviour->onCommand(DialogHandle(id_), id, Notify::Clicked);
}

// Control 2 is notified without checking that it exists, is shown or is enabled.
void HeadlessDialog::pressEscape() {
    if (!isOpen()) {
        platform_->fault(name_ + ": Escape after the dialog ended");
        return;
    }
    platform_->openDialog(id_)->behaviour->onCommand(DialogHandle(id_), 2, Notify::Clicked);
}

// Only onClose runs; whether the dialog ends is up to the behaviour.
void HeadlessDialog::close() {
    if (!isOpen()) {
        platform_->fault(name_ + ": close after the dialog ended");
        return;
    }
    platform_->openDialog(id_)->behaviour->onClose(DialogHandle(id_));
}

// The behaviour hears the new size; nothing is stored here.
void HeadlessDialog::resize(Size client) {
    if (!isOpen() || !platform_->openDialog(id_)->tmpl->resizable) {
        platform_->fault(name_ + ": resize of a dialog that is not open or not resizable");
        return;
    }
    platform_->openDialog(id_)->behaviour->onResize(DialogHandle(id_), client);
}

// The lookup goes through the OpenDialog entry, which stays after the dialog ends. Reads made then
// show the state the controls had when it closed.
const HeadlessControl* HeadlessDialog::control(int id) const {
    auto& controls = platform_->dialogs[platform_->openDialog(id_)->record].controls;
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : &it->second;
}

std::string HeadlessDialog::text(int id) const {
    const HeadlessControl* c = control(id);
    return c ? c->text : std::string();
}

bool HeadlessDialog::checked(int id) const {
    const HeadlessControl* c = control(id);
    return c && c->checked;
}

int HeadlessDialog::selection(int id) const {
    const HeadlessControl* c = control(id);
    return c ? c->selection : -1;
}

std::vector<std::string> HeadlessDialog::entries(int id) const {
    std::vector<std::string> out;
    if (const HeadlessControl* c = control(id))
        for (const auto& e : c->entries) out.push_back(e.text);
    return out;
}

// The caption is the one from the template, held in the record.
std::string HeadlessDialog::caption() const { return platform_->dialogs[platform_->openDialog(id_)->record].caption; }

// Unlike for a dialog, a missing control is a fault here. The handler is told only the id, after
// the click changes the control's state.
void HeadlessPlatform::clickControl(WindowId window, int id) {
    Window* w = windowFor(window, "clickControl");
    if (!w) return;
    auto it = w->controls.find(id);
    if (it == w->controls.end() || !it->second.visible || !it->second.enabled) {
        fault("clickControl on control " + std::to_string(id) + ", which is missing, hidden or disabled");
        return;
    }
    applyClick(w->controls, it->second);
    w->handler->onCommand(id);
}
