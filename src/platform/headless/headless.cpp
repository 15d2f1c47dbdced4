// Headless message boxes, file dialogs, windows and menus.
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>

#include "platform/headless/headless_dialog_state.h"

namespace {

// paint returns a reference, so an unknown window needs a value that lives beyond the call. This
// empty record serves.
const HeadlessPaint kNoPaint;

// The client area inside a panel's rectangle: a sunken edge takes two pixels
// on each side.
Size clientOf(const WindowSpec& spec, Rect rect) {
    // A 100x60 panel with client_edge gives a 96x56 client. Other kinds and edgeless panels keep
    // the full size. max(0) keeps rectangles under four pixels from going negative.
    const int edge = spec.kind == WindowKind::Panel && spec.client_edge ? 2 : 0;
    return {std::max(0, rect.width - 2 * edge), std::max(0, rect.height - 2 * edge)};
}

// Records what a window draws.
class RecordingPainter : public Painter {
public:
    explicit RecordingPainter(HeadlessPaint& out) : out_(out) {}
    void text(int x, int y, std::string_view line) override { out_.texts.push_back({x, y, std::string(line)}); }
    // Every character as wide as the fixed font's average character.
    int textWidth(std::string_view line) override { return static_cast<int>(line.size()) * FontMetrics{}.cw; }
    void line(int x0, int y0, int x1, int y1, std::uint32_t rgb) override {
        out_.lines.push_back({x0, y0, x1, y1, rgb});
    }
    void image(const PixelView& picture, int x, int y) override {
        HeadlessPaint::Image image{x, y, picture.width, picture.height, {}};
        // A null pixel pointer or empty size still records the image's place and size, with no
        // pixels.
        if (picture.pixels && picture.width > 0 && picture.height > 0) {
            image.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
            for (int row = 0; row < picture.height; ++row) {
                // Rows start stride pixels apart and only width pixels are copied from each, so
                // the stored image is packed as width*height with any row padding dropped.
                const std::uint32_t* p = picture.pixels + static_cast<std::ptrdiff_t>(row) * picture.stride;
                image.pixels.insert(image.pixels.end(), p, p + picture.width);
            }
        }
        out_.images.push_back(std::move(image));
    }

private:
    HeadlessPaint& out_;
};

}  // namespace

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

// Faults pile up in order for a test to read. Nothing else reacts to them.
void HeadlessPlatform::fault(std::string text) { faults.push_back(std::move(text)); }

// ---- Message boxes and file dialogs ----------------------------------------------------------------

MbResult HeadlessPlatform::messageBox(const std::string& text, const std::string& caption, MbButtons buttons,
                                      MbIcon icon, bool owner_is_main) {
    // A queued answer is used first, else the default for the button set. Every box is recorded in
    // shown with the answer it got.
    MbResult answer = ui_DefaultAnswer(buttons);
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    shown.push_back({text, caption, buttons, icon, owner_is_main, answer});
    if (echo_to_stderr) {
        if (caption.empty())
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    return answer;
}

namespace {
// Pops the next queued file answer; an empty queue gives an empty optional. Open and save dialogs
// share this one queue, and the first field of each record tells them apart.
std::optional<std::string> nextFileAnswer(std::deque<std::optional<std::string>>& queue) {
    std::optional<std::string> answer;
    if (!queue.empty()) {
        answer = queue.front();
        queue.pop_front();
    }
    return answer;
}
}  // namespace

std::optional<std::string> HeadlessPlatform::openFileDialog(const std::vector<FileFilter>& filter,
                                                            const std::string& default_ext, const std::string& title) {
    auto answer = nextFileAnswer(file_answers);
    file_dialogs.push_back({false, filter, default_ext, title, answer});
    return answer;
}

std::optional<std::string> HeadlessPlatform::saveFileDialog(const std::vector<FileFilter>& filter,
                                                            const std::string& default_ext, const std::string& title) {
    auto answer = nextFileAnswer(file_answers);
    file_dialogs.push_back({true, filter, default_ext, title, answer});
    return answer;
}

// ---- Windows ----------------------------------------------------------------------------------------

HeadlessPlatform::Window* HeadlessPlatform::windowFor(WindowId window, const char* operation) {
    // The faulting lookup for operations that need the window; window() below is the quiet lookup.
    auto it = windows_.find(window);
    if (it != windows_.end()) return &it->second;
    fault(std::string(operation) + " on unknown window " + std::to_string(window));
    return nullptr;
}

const HeadlessPlatform::Window* HeadlessPlatform::window(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowId HeadlessPlatform::createWindow(const WindowSpec& spec, WindowHandler& handler) {
    // Only a non-main window naming a parent that does not exist is refused. kNoWindow as parent
    // is accepted.
    if (spec.kind != WindowKind::Main && spec.parent != kNoWindow && !windows_.count(spec.parent)) {
        fault("a window made inside unknown window " + std::to_string(spec.parent));
        return kNoWindow;
    }
    // Ids come from a rising counter, so this instance never hands out a destroyed window's id
    // again.
    const WindowId id = next_id_++;
    Window& w = windows_[id];
    w.spec = spec;
    w.handler = &handler;
    w.text = spec.title;
    w.client = clientOf(spec, spec.rect);
    // A main window made with an empty rectangle gets a 1024x768 client.
    if (spec.kind == WindowKind::Main && (w.client.width <= 0 || w.client.height <= 0)) w.client = {1024, 768};
    // A new window hears its size, as it does from the toolkits.
    handler.onResize(w.client);
    return id;
}

void HeadlessPlatform::destroyWindow(WindowId window) {
    // Open dialogs go through their dialog records. A modeless one is finished, while destroying a
    // modal one is recorded as a fault and changes nothing.
    if (OpenDialog* d = openDialog(window)) {
        if (dialogs[d->record].modal)
            fault(d->tmpl->name + ": a modal dialog is ended with end(), not destroyed");
        else
            finishDialog(window);
        return;
    }
    Window* w = windowFor(window, "destroyWindow");
    if (!w) return;
    // Child ids are gathered first because each destroyWindow erases from windows_, which the loop
    // would still be walking.
    std::vector<WindowId> children;
    for (const auto& [id, child] : windows_)
        if (child.spec.parent == window) children.push_back(id);
    // Children go first, depth first, so each child's onDestroy runs while its parent still
    // exists.
    for (WindowId child : children) destroyWindow(child);
    WindowHandler* handler = windows_[window].handler;
    handler->onDestroy();
    windows_.erase(window);
    // Focus and capture are cleared so they never name a window that is gone.
    if (focus == window) focus = kNoWindow;
    if (capture == window) capture = kNoWindow;
}

void HeadlessPlatform::closeWindow(WindowId window) {
    if (HeadlessDialog* user = dialog(window)) {
        user->close();
        return;
    }
    Window* w = windowFor(window, "closeWindow");
    // The handler's onClose decides: true destroys the window and its children, false leaves it
    // open.
    if (w && w->handler->onClose()) destroyWindow(window);
}

void HeadlessPlatform::setWindowText(WindowId window, const std::string& text) {
    if (OpenDialog* d = openDialog(window)) {
        dialogs[d->record].caption = text;
        return;
    }
    if (Window* w = windowFor(window, "setWindowText")) w->text = text;
}

std::string HeadlessPlatform::windowText(WindowId window) {
    if (OpenDialog* d = openDialog(window)) return dialogs[d->record].caption;
    Window* w = windowFor(window, "windowText");
    return w ? w->text : std::string();
}

void HeadlessPlatform::moveWindow(WindowId window, Rect rect) {
    Window* w = windowFor(window, "moveWindow");
    if (!w) return;
    w->spec.rect = rect;
    const Size client = clientOf(w->spec, rect);
    // onResize fires only when the client size changes. A move that keeps the size stays silent.
    if (!(client == w->client)) {
        w->client = client;
        w->handler->onResize(client);
    }
}

Size HeadlessPlatform::clientSize(WindowId window) {
    Window* w = windowFor(window, "clientSize");
    return w ? w->client : Size{};
}

void HeadlessPlatform::setFocus(WindowId window) {
    // kNoWindow clears the focus. An unknown id faults and leaves the focus as it was.
    if (window == kNoWindow || windowFor(window, "setFocus")) focus = window;
}

void HeadlessPlatform::sendCommand(WindowId window, int id) {
    // A command reaches an open dialog's behaviour as Notify::Clicked, as a button press would.
    // Once the dialog has ended, it falls through to the plain window lookup.
    if (OpenDialog* d = openDialog(window); d && !d->ended) {
        d->behaviour->onCommand(DialogHandle(window), id, Notify::Clicked);
        return;
    }
    if (Window* w = windowFor(window, "sendCommand")) w->handler->onCommand(id);
}

void HeadlessPlatform::invalidate(WindowId window, bool erase) {
    if (Window* w = windowFor(window, "invalidate")) {
        w->invalid = true;
        // Erase requests accumulate until the next paint clears them, so invalidate(w, true)
        // followed by invalidate(w, false) still erases.
        w->erase = w->erase || erase;
    }
}

void HeadlessPlatform::update(WindowId window) {
    Window* w = windowFor(window, "update");
    // Paints only a window marked invalid.
    if (w && w->invalid) paint(window);
}

const HeadlessPaint& HeadlessPlatform::paint(WindowId window) {
    Window* w = windowFor(window, "paint");
    if (!w) return kNoPaint;
    // Each paint starts a fresh record, clears the pending flags and adds one to paints.
    w->last_paint = HeadlessPaint{};
    w->invalid = false;
    w->erase = false;
    ++w->paints;
    RecordingPainter painter(w->last_paint);
    w->handler->onPaint(painter);
    return windows_[window].last_paint;
}

void HeadlessPlatform::setTimer(WindowId window, int id, unsigned ms) {
    // Setting the same id again replaces its interval. fireTimer leaves it set, so it can fire
    // repeatedly until killTimer.
    if (Window* w = windowFor(window, "setTimer")) w->timers[id] = ms;
}

void HeadlessPlatform::killTimer(WindowId window, int id) {
    if (Window* w = windowFor(window, "killTimer")) w->timers.erase(id);
}

void HeadlessPlatform::fireTimer(WindowId window, int id) {
    Window* w = windowFor(window, "fireTimer");
    if (!w) return;
    // Only timers the window has set can be fired. Any other id is a fault, and the handler is not
    // called.
    if (!w->timers.count(id)) {
        fault("timer " + std::to_string(id) + " fired on window " + std::to_string(window) + ", which has not set it");
        return;
    }
    w->handler->onTimer(id);
}

void HeadlessPlatform::scroll(WindowId window, ScrollRequest request, int thumb) {
    Window* w = windowFor(window, "scroll");
    if (!w) return;
    // Scroll events need a window created with horizontal_scroll.
    if (!w->spec.horizontal_scroll) {
        fault("scroll on window " + std::to_string(window) + ", which has no scroll bar");
        return;
    }
    w->handler->onScroll(request, thumb);
}

void HeadlessPlatform::setCapture(WindowId window) {
    if (windowFor(window, "setCapture")) capture = window;
}

void HeadlessPlatform::releaseCapture() { capture = kNoWindow; }

Modifiers HeadlessPlatform::keyState() { return modifiers; }

bool HeadlessPlatform::mouseMovePending(WindowId) { return mouse_move_pending; }

FontMetrics HeadlessPlatform::fixedFontMetrics() { return metrics; }

void HeadlessPlatform::xorRect(WindowId window, Rect rect) {
    Window* w = windowFor(window, "xorRect");
    if (!w) return;
    // Toggles like XOR drawing: drawing a rectangle twice removes it, so xor_rects lists the
    // rectangles currently shown.
    auto it = std::find(w->xor_rects.begin(), w->xor_rects.end(), rect);
    if (it != w->xor_rects.end())
        w->xor_rects.erase(it);
    else
        w->xor_rects.push_back(rect);
}

void HeadlessPlatform::setScrollBar(WindowId window, int min, int max, int position) {
    Window* w = windowFor(window, "setScrollBar");
    if (!w) return;
    if (!w->spec.horizontal_scroll) {
        fault("setScrollBar on window " + std::to_string(window) + ", which has no scroll bar");
        return;
    }
    w->scroll_min = min;
    w->scroll_max = max;
    // The upper bound is raised to min when max is below it, since std::clamp needs lo <= hi. With
    // min 0, max -5 and position 3, the result is 0.
    w->scroll_pos = std::clamp(position, min, std::max(min, max));
}

// With nothing to wait for, the loop ends at once with the code given to quit.
int HeadlessPlatform::run() { return quit_code.value_or(0); }

// Only the last code given is kept; run returns it, or 0 when quit was never called.
void HeadlessPlatform::quit(int code) { quit_code = code; }

bool HeadlessPlatform::key(WindowId window, Key key, Modifiers mods) {
    Window* w = windowFor(window, "key");
    // Returns false for an unknown window and whatever the handler's onKey returns otherwise.
    return w && w->handler->onKey(key, mods);
}

void HeadlessPlatform::mouse(WindowId window, const MouseEvent& event) {
    // While a window holds the capture, every mouse event goes to it.
    const WindowId target = capture != kNoWindow ? capture : window;
    if (Window* w = windowFor(target, "mouse")) w->handler->onMouse(event);
}

void HeadlessPlatform::wheel(WindowId window, int steps, int x, int y, Modifiers mods) {
    const WindowId target = capture != kNoWindow ? capture : window;
    // Wheel events follow the capture, just as mouse events do.
    if (Window* w = windowFor(target, "wheel")) w->handler->onWheel(steps, x, y, mods);
}

void HeadlessPlatform::resize(WindowId window, Size client) {
    // Unlike moveWindow, this sets the client size directly, leaves the rectangle alone and calls
    // onResize even when the size is unchanged.
    if (Window* w = windowFor(window, "resize")) {
        w->client = client;
        w->handler->onResize(client);
    }
}

// ---- Menus --------------------------------------------------------------------------------------------

void HeadlessPlatform::setWindowMenu(WindowId window, MenuId menu) {
    // The menu id is only stored on the window.
    if (Window* w = windowFor(window, "setWindowMenu")) w->menu = menu;
}

// Nothing is on show to bring up to date: tests read the menu model itself.
void HeadlessPlatform::menuChanged(MenuId) {}

int HeadlessPlatform::popupMenu(MenuId menu, WindowId owner, int x, int y) {
    // The popup records every command the menu offers. Its answer starts at 0, meaning nothing
    // chosen.
    ShownPopup popup{owner, x, y, ui_MenuCommands(menu), 0};
    if (!popup_answers.empty()) {
        const int answer = popup_answers.front();
        popup_answers.pop_front();
        // A queued 0 is taken as is. A nonzero answer the menu does not offer is a fault and
        // leaves the answer at 0.
        if (answer != 0 && std::find(popup.commands.begin(), popup.commands.end(), answer) == popup.commands.end())
            fault("right-button menu answered with command " + std::to_string(answer) + ", which it does not offer");
        else
            popup.answer = answer;
    }
    // Each popup is recorded, answered or not.
    popups.push_back(popup);
    return popup.answer;
}
