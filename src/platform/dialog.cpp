/*
 * Each DialogHandle method fetches the installed Platform on every call, so a handle is only a
 * window id and can be made for any window holding controls. The values returned for absence match
 * the header: -1 for list indexes and values, 0 for counts, false for checks. setCaption instead
 * goes through ui_SetWindowText, which the headless binding stores as an open dialog's caption.
 * ui_DialogModal and ui_DialogModeless resolve the template by name with resource_FindDialog and
 * hand it, with the behaviour, to the binding, which then calls onInit and onCommand.
 */
#include "platform/dialog.h"

#include "platform/ui.h"

// The handle's calls forward to the installed binding; without one, writes do
// nothing and reads give empty values.

void DialogHandle::setCaption(std::string_view text) const { ui_SetWindowText(window_, text); }

void DialogHandle::setText(int control, std::string_view text) const {
    if (Platform* p = ui_GetPlatform()) p->setControlText(window_, control, std::string(text));
}

std::string DialogHandle::text(int control, std::size_t max_chars) const {
    Platform* p = ui_GetPlatform();
    if (!p) return {};
    std::string text = p->controlText(window_, control);
    // Cuts the binding's full text to its first max_chars characters. For example, 300 characters
    // with a limit of 249 keep 249, and shorter text comes back whole.
    if (text.size() > max_chars) text.resize(max_chars);
    return text;
}

void DialogHandle::setTextLimit(int control, std::size_t max_chars) const {
    if (Platform* p = ui_GetPlatform()) p->setTextLimit(window_, control, max_chars);
}

void DialogHandle::setCheck(int control, bool checked) const {
    if (Platform* p = ui_GetPlatform()) p->setCheck(window_, control, checked);
}

bool DialogHandle::checked(int control) const {
    Platform* p = ui_GetPlatform();
    return p ? p->checked(window_, control) : false;
}

void DialogHandle::checkRadio(int first, int last, int control) const {
    if (Platform* p = ui_GetPlatform()) p->checkRadio(window_, first, last, control);
}

void DialogHandle::enable(int control, bool enabled) const {
    if (Platform* p = ui_GetPlatform()) p->enableControl(window_, control, enabled);
}

void DialogHandle::show(int control, bool shown) const {
    if (Platform* p = ui_GetPlatform()) p->showControl(window_, control, shown);
}

void DialogHandle::move(int control, Rect rect) const {
    if (Platform* p = ui_GetPlatform()) p->moveControl(window_, control, rect);
}

void DialogHandle::listReset(int control) const {
    if (Platform* p = ui_GetPlatform()) p->listReset(window_, control);
}

int DialogHandle::listAdd(int control, std::string_view text, std::int32_t value) const {
    Platform* p = ui_GetPlatform();
    // Returns the index the binding gives the new entry, or -1 with no binding.
    return p ? p->listAdd(window_, control, std::string(text), value) : -1;
}

void DialogHandle::listSelect(int control, int index) const {
    if (Platform* p = ui_GetPlatform()) p->listSelect(window_, control, index);
}

int DialogHandle::listSelection(int control) const {
    Platform* p = ui_GetPlatform();
    return p ? p->listSelection(window_, control) : -1;
}

int DialogHandle::listCount(int control) const {
    Platform* p = ui_GetPlatform();
    return p ? p->listCount(window_, control) : 0;
}

std::string DialogHandle::listText(int control, int index) const {
    Platform* p = ui_GetPlatform();
    return p ? p->listText(window_, control, index) : std::string();
}

std::int32_t DialogHandle::listValue(int control, int index) const {
    Platform* p = ui_GetPlatform();
    // -1 without a binding is the same value a read past the entries gives, so callers treat both
    // as no selection.
    return p ? p->listValue(window_, control, index) : -1;
}

void DialogHandle::listReplace(int control, int index, std::string_view text) const {
    if (Platform* p = ui_GetPlatform()) p->listReplace(window_, control, index, std::string(text));
}

void DialogHandle::end(int result) const {
    if (Platform* p = ui_GetPlatform()) p->endDialog(window_, result);
}

int ui_DialogModal(std::string_view template_name, DialogBehaviour& behaviour, WindowId owner) {
    Platform* p = ui_GetPlatform();
    const DialogTemplate* dialog = resource_FindDialog(template_name);
    // A missing binding or template gives -1 before the behaviour is touched, so onInit never runs
    // then.
    if (!p || !dialog) return -1;
    return p->dialogModal(*dialog, behaviour, owner);
}

WindowId ui_DialogModeless(std::string_view template_name, DialogBehaviour& behaviour, WindowId owner) {
    Platform* p = ui_GetPlatform();
    const DialogTemplate* dialog = resource_FindDialog(template_name);
    // Same lookup as the modal case, with kNoWindow standing for failure instead of -1.
    if (!p || !dialog) return kNoWindow;
    return p->dialogModeless(*dialog, behaviour, owner);
}
