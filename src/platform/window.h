#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/resources.h"
#include "platform/ui_types.h"

// Windows as toolkit-free objects. The core makes a window with a handler;
// the binding turns the toolkit's events into calls on that handler and
// nothing more.
//
//   struct MainWindow : WindowHandler { ... };
//   MainWindow main_handler;
//   WindowSpec spec;
//   spec.kind = WindowKind::Main;
//   spec.title = "Mission Editor";
//   spec.icon = 6009;
//   WindowId main = ui_CreateWindow(spec, main_handler);
//   ui_SetWindowMenu(main, bar);
//   ui_CreateControl(main, {ControlKind::RadioButton, 1001, "Color", {cw, y0, 4 * cw, bh},
//                           kStylePushLike | kStyleGroup});
//   WindowSpec map;  // a panel inside the main window
//   map.parent = main;
//   map.rect = {27 * cw, 3 * lh, w, h};
//   map.cursor = Cursor::Cross;
//   map.background = 0x000000;
//   map.client_edge = map.double_clicks = true;
//   WindowId map_panel = ui_CreateWindow(map, map_handler);
//   ui_SetTimer(main, 1, 600000);
//   return ui_Run();   // until ui_Quit

// A picture in memory: 32-bit 0x00RRGGBB pixels, rows top-down, `stride`
// pixels from one row to the next. The memory stays the caller's.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Drawing on a window while it paints.
class Painter {
public:
    virtual ~Painter() = default;
    // One line of text in the window's font and colours, its top-left corner
    // at (x, y), without clipping.
    virtual void text(int x, int y, std::string_view line) = 0;
    // The width in pixels that text() takes for the line.
    virtual int textWidth(std::string_view line) = 0;
    // A solid one-pixel line from (x0, y0) to (x1, y1) in 0x00RRGGBB.
    virtual void line(int x0, int y0, int x1, int y1, std::uint32_t rgb) = 0;
    // The picture at its own size with its top-left corner at (x, y).
    virtual void image(const PixelView& picture, int x, int y) = 0;
};

// What a window does. Every handler must outlive its window. A new window
// hears its client size (onResize), and a main window its activation, while
// ui_CreateWindow is still making it, before its id is returned.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    // A menu command, a click on a tool control (its id) or a command sent
    // with ui_SendCommand.
    virtual void onCommand(int id) { (void)id; }
    // A key went down while the window (or a control in it) had the focus.
    // Return false to let the binding do its default.
    virtual bool onKey(Key key, Modifiers mods) { (void)key, (void)mods; return false; }
    virtual void onMouse(const MouseEvent& event) { (void)event; }
    // The mouse wheel turned by whole notches over the window (or while it
    // holds the capture): positive away from the user. (x, y) is the cursor
    // in the window's client pixels.
    virtual void onWheel(int steps, int x, int y, Modifiers mods) { (void)steps, (void)x, (void)y, (void)mods; }
    virtual void onPaint(Painter& painter) { (void)painter; }
    virtual void onTimer(int id) { (void)id; }
    // The user (or ui_CloseWindow) asks to close. Return true to let the
    // window be destroyed, false to keep it.
    virtual bool onClose() { return true; }
    virtual void onResize(Size client) { (void)client; }
    virtual void onActivate(bool active) { (void)active; }
    virtual void onScroll(ScrollRequest request, int thumb) { (void)request, (void)thumb; }
    // The window is being destroyed; its id is no longer valid afterwards.
    virtual void onDestroy() {}
};

enum class WindowKind {
    Main,   // the top-level window: title, menu bar, maximised
    Panel,  // a child area inside its parent's client area
    Owned,  // a separate captioned window owned by `parent` (the strip window)
};

struct WindowSpec {
    WindowKind kind = WindowKind::Panel;
    std::string title;
    WindowId parent = kNoWindow;
    // Panels: position and size in the parent's client area, the edge
    // included (a client edge takes 2 pixels on each side). Owned windows:
    // the client size (x and y are ignored; the system places them).
    Rect rect;
    std::uint32_t background = 0xC0C0C0;  // 0x00RRGGBB
    Cursor cursor = Cursor::Arrow;
    bool client_edge = false;       // a sunken border
    bool double_clicks = false;     // report DoubleClick; otherwise a second Press
    bool horizontal_scroll = false; // a scroll bar below the client area
    int icon = 0;                   // an icon resource id, 0 for none
};

WindowId ui_CreateWindow(const WindowSpec& spec, WindowHandler& handler);
// Destroys a window or a dialog (and the panels inside it), calling onDestroy.
void ui_DestroyWindow(WindowId window);
// Asks the window to close as the user's close box does.
void ui_CloseWindow(WindowId window);

void ui_SetWindowText(WindowId window, std::string_view text);
std::string ui_WindowText(WindowId window);
void ui_MoveWindow(WindowId window, Rect rect);
Size ui_ClientSize(WindowId window);
void ui_SetFocus(WindowId window);
// Sends a command to the window's handler at once.
void ui_SendCommand(WindowId window, int id);

// Marks the window for repainting; `erase` fills it with its background first.
void ui_Invalidate(WindowId window, bool erase = true);
// Repaints the window now if it is marked.
void ui_Update(WindowId window);

// A control in a window (the tool panel); its rectangle is in pixels. Clicks
// arrive as onCommand(id); its state is read and set through DialogHandle.
void ui_CreateControl(WindowId parent, const ControlTemplate& control);

// A repeating timer: onTimer(id) every `ms` milliseconds until killed.
// Setting an id again restarts it with the new interval.
void ui_SetTimer(WindowId window, int id, unsigned ms);
void ui_KillTimer(WindowId window, int id);

// While captured, every mouse event goes to the window, wherever the cursor is.
void ui_SetCapture(WindowId window);
void ui_ReleaseCapture();

// The modifier keys held now.
Modifiers ui_KeyState();
// Whether another mouse move for the window is already waiting to be handled
// (lets a handler skip work that the next move would redo).
bool ui_MouseMovePending(WindowId window);

FontMetrics ui_FixedFontMetrics();

// Inverts the one-pixel outline of a rectangle on the window, over what was
// painted. Doing it again with the same rectangle removes it. The outlines
// stay over later paints until removed.
void ui_XorRect(WindowId window, Rect rect);

// The horizontal scroll bar of a window made with horizontal_scroll.
void ui_SetScrollBar(WindowId window, int min, int max, int position);

// Runs the event loop until ui_Quit; returns the code given to ui_Quit.
int ui_Run();
void ui_Quit(int code);
