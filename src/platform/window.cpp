/*
 * Thin wrappers that pass the core's ui_ window calls to the installed Platform, looked up again
 * with ui_GetPlatform on every call. Without a binding, queries return neutral values: kNoWindow,
 * empty text, a zero size, no modifiers, default font metrics of 8 by 16, false, and 0 from
 * ui_Run, so the event loop returns at once.
 */
#include "platform/window.h"

#include "platform/ui.h"

// Each call forwards to the installed binding; without one it does nothing.

WindowId ui_CreateWindow(const WindowSpec& spec, WindowHandler& handler) {
    Platform* p = ui_GetPlatform();
    // Returning kNoWindow without a binding makes later destroy and close calls on that id do
    // nothing, since those two skip kNoWindow.
    return p ? p->createWindow(spec, handler) : kNoWindow;
}

void ui_DestroyWindow(WindowId window) {
    // Only destroy and close refuse kNoWindow before forwarding; every other call hands any id to
    // the binding as it is.
    if (Platform* p = ui_GetPlatform(); p && window != kNoWindow) p->destroyWindow(window);
}

void ui_CloseWindow(WindowId window) {
    if (Platform* p = ui_GetPlatform(); p && window != kNoWindow) p->closeWindow(window);
}

void ui_SetWindowText(WindowId window, std::string_view text) {
    if (Platform* p = ui_GetPlatform()) p->setWindowText(window, std::string(text));
}

std::string ui_WindowText(WindowId window) {
    Platform* p = ui_GetPlatform();
    return p ? p->windowText(window) : std::string();
}

void ui_MoveWindow(WindowId window, Rect rect) {
    if (Platform* p = ui_GetPlatform()) p->moveWindow(window, rect);
}

Size ui_ClientSize(WindowId window) {
    Platform* p = ui_GetPlatform();
    return p ? p->clientSize(window) : Size{};
}

void ui_SetFocus(WindowId window) {
    if (Platform* p = ui_GetPlatform()) p->setFocus(window);
}

void ui_SendCommand(WindowId window, int id) {
    if (Platform* p = ui_GetPlatform()) p->sendCommand(window, id);
}

void ui_Invalidate(WindowId window, bool erase) {
    if (Platform* p = ui_GetPlatform()) p->invalidate(window, erase);
}

void ui_Update(WindowId window) {
    if (Platform* p = ui_GetPlatform()) p->update(window);
}

void ui_CreateControl(WindowId parent, const ControlTemplate& control) {
    if (Platform* p = ui_GetPlatform()) p->createControl(parent, control);
}

void ui_SetTimer(WindowId window, int id, unsigned ms) {
    if (Platform* p = ui_GetPlatform()) p->setTimer(window, id, ms);
}

void ui_KillTimer(WindowId window, int id) {
    if (Platform* p = ui_GetPlatform()) p->killTimer(window, id);
}

void ui_SetCapture(WindowId window) {
    if (Platform* p = ui_GetPlatform()) p->setCapture(window);
}

void ui_ReleaseCapture() {
    if (Platform* p = ui_GetPlatform()) p->releaseCapture();
}

Modifiers ui_KeyState() {
    Platform* p = ui_GetPlatform();
    return p ? p->keyState() : Modifiers{};
}

bool ui_MouseMovePending(WindowId window) {
    Platform* p = ui_GetPlatform();
    return p ? p->mouseMovePending(window) : false;
}

FontMetrics ui_FixedFontMetrics() {
    Platform* p = ui_GetPlatform();
    // The default metrics (cw 8, lh 16) keep layouts built from them non-zero without a binding;
    // for example, 27 * cw is 216 pixels.
    return p ? p->fixedFontMetrics() : FontMetrics{};
}

void ui_XorRect(WindowId window, Rect rect) {
    if (Platform* p = ui_GetPlatform()) p->xorRect(window, rect);
}

void ui_SetScrollBar(WindowId window, int min, int max, int position) {
    if (Platform* p = ui_GetPlatform()) p->setScrollBar(window, min, max, position);
}

int ui_Run() {
    Platform* p = ui_GetPlatform();
    // Without a binding this returns 0 at once, so a caller that returns ui_Run's result exits
    // with 0.
    return p ? p->run() : 0;
}

void ui_Quit(int code) {
    if (Platform* p = ui_GetPlatform()) p->quit(code);
}
