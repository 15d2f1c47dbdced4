#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

// The platform without windows, for tests and the command-line tool. Message
// boxes, file dialogs and right-button menus are recorded and answered from
// queues that a test fills; dialogs keep their controls in memory and run a
// script registered for their template name, which acts as the user; windows
// are records that a test drives (keys, mouse, timers, paints).
//
//   HeadlessPlatform platform;
//   ui_SetPlatform(&platform);
//   platform.answers.push_back(MbResult::No);
//   platform.file_answers.push_back("/tmp/x.mis");
//   platform.onDialog("INSERTITEM", [](HeadlessDialog& user) {
//       user.click(3401);                 // a category radio button
//       user.choose(3400, 2);             // the third line of the list
//       user.click(1);                    // OK
//   });
//   ... run the code under test ...
//   EXPECT_EQ(platform.shown[0].text, "...");
//   EXPECT_EQ(platform.dialogs[0].result, 1);
//   EXPECT_TRUE(platform.faults.empty());
//   ui_SetPlatform(nullptr);
class HeadlessPlatform;

// A control held in memory.
struct HeadlessControl {
    struct Entry {
        std::string text;
        std::int32_t value = 0;
        bool operator==(const Entry&) const = default;
    };
    ControlTemplate tmpl;            // kind, id, caption, rectangle and styles as made
    int group = 0;                   // radio buttons of one group exclude each other
    std::string text;
    std::size_t limit = 0;           // the most characters the user may type; 0 = no limit
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    Rect rect;
    std::vector<Entry> entries;      // lists
    int selection = -1;
    std::vector<std::string> texts_set;  // every text the code gave it, oldest first
};

// Everything drawn by one paint of a window.
struct HeadlessPaint {
    struct Text {
        int x, y;
        std::string line;
        bool operator==(const Text&) const = default;
    };
    struct Line {
        int x0, y0, x1, y1;
        std::uint32_t rgb;
        bool operator==(const Line&) const = default;
    };
    struct Image {
        int x, y, width, height;
        std::vector<std::uint32_t> pixels;  // copied, rows top-down
    };
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Image> images;
};

// A dialog open in memory, as its scripted user sees it.
class HeadlessDialog {
public:
    WindowId id() const { return id_; }
    const std::string& name() const { return name_; }
    bool isOpen() const;

    // What a user does. Each notifies the dialog's behaviour as the toolkit
    // would; acting on a control that is missing, hidden or disabled records
    // a fault and does nothing.
    void click(int control);                      // check and radio buttons change state first
    void type(int control, const std::string& text);  // replaces the text (cut to the limit)
    void choose(int control, int index);          // selects a list entry
    void doubleClick(int control, int index);     // selects, then double-clicks, a list entry
    void pressReturn();                           // clicks the default button, else control 1
    void pressEscape();                           // clicks control 2
    void close();                                 // the close box
    void resize(Size client);                     // resizable dialogs

    // What a user sees.
    const HeadlessControl* control(int id) const;
    std::string text(int control) const;
    bool checked(int control) const;
    int selection(int control) const;
    std::vector<std::string> entries(int control) const;
    std::string caption() const;

private:
    friend class HeadlessPlatform;
    HeadlessDialog(HeadlessPlatform& platform, WindowId id, std::string name)
        : platform_(&platform), id_(id), name_(std::move(name)) {}
    HeadlessControl* usable(int control, const char* action);
    HeadlessPlatform* platform_;
    WindowId id_;
    std::string name_;
};

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // Message boxes.
    struct ShownBox {
        std::string text;
        std::string caption;
        MbButtons buttons;
        MbIcon icon;
        bool owner_is_main;
        MbResult answer;
    };
    std::deque<MbResult> answers;   // consumed in order; empty = default button
    std::vector<ShownBox> shown;    // everything shown, oldest first
    bool echo_to_stderr = false;    // the command-line tool prints each box

    // File dialogs.
    struct ShownFileDialog {
        bool save = false;
        std::vector<FileFilter> filter;
        std::string default_ext;
        std::string title;
        std::optional<std::string> answer;
    };
    std::deque<std::optional<std::string>> file_answers;  // consumed in order; empty = cancelled
    std::vector<ShownFileDialog> file_dialogs;            // every file dialog shown, oldest first

    // Dialogs. A script runs each time a dialog of its template opens, after
    // onInit. A modal dialog whose script leaves it open (or that has no
    // script) gets the close box; if it is still open then, it ends with -1
    // and is marked forced. A modeless dialog stays open after its script.
    using DialogScript = std::function<void(HeadlessDialog&)>;
    void onDialog(const std::string& template_name, DialogScript script);

    struct ShownDialog {
        std::string name;
        WindowId id = kNoWindow;
        WindowId owner = kNoWindow;
        bool modal = false;
        bool open = true;
        bool forced = false;
        int result = 0;
        std::string caption;
        std::map<int, HeadlessControl> controls;  // as they were when it closed (live while open)
    };
    std::deque<ShownDialog> dialogs;   // every dialog opened, oldest first (records stay in place)
    // The user of an open dialog; nullptr when it is not open.
    HeadlessDialog* dialog(WindowId id);
    // The record of the newest dialog of a template; nullptr when none opened.
    const ShownDialog* lastDialog(const std::string& template_name) const;

    // Right-button menus: answered from the queue (a command id, or 0 for
    // none chosen); empty = none chosen.
    struct ShownPopup {
        WindowId owner;
        int x, y;
        std::vector<int> commands;  // what the menu offered, in order
        int answer;
    };
    std::deque<int> popup_answers;
    std::vector<ShownPopup> popups;

    // Windows.
    struct Window {
        WindowSpec spec;
        WindowHandler* handler = nullptr;
        std::string text;
        Size client;                         // the panel's rectangle less its edge
        bool invalid = false;
        bool erase = false;
        MenuId menu = kNoMenu;
        std::map<int, unsigned> timers;      // id -> interval
        std::map<int, HeadlessControl> controls;
        std::vector<Rect> xor_rects;          // outlines shown now, oldest first
        int scroll_min = 0, scroll_max = 0, scroll_pos = 0;
        HeadlessPaint last_paint;
        int paints = 0;
    };
    const Window* window(WindowId id) const;
    // The control of a window or an open dialog; nullptr when it has none.
    HeadlessControl* control(WindowId window, int id);

    // Driving windows as the user and the system would.
    bool key(WindowId window, Key key, Modifiers mods = {});  // the handler's answer
    void mouse(WindowId window, const MouseEvent& event);
    void wheel(WindowId window, int steps, int x, int y, Modifiers mods = {});
    void clickControl(WindowId window, int control);  // a tool control: state change, then onCommand
    void fireTimer(WindowId window, int id);           // records a fault if the timer is not running
    // The user works the horizontal scroll bar; `thumb` is where a thumb
    // request leaves the thumb. Records a fault if the window has no scroll bar.
    void scroll(WindowId window, ScrollRequest request, int thumb = 0);
    void resize(WindowId window, Size client);
    // Paints the window now (whether marked or not) and returns what it drew.
    const HeadlessPaint& paint(WindowId window);

    Modifiers modifiers;              // what ui_KeyState answers
    bool mouse_move_pending = false;  // what ui_MouseMovePending answers
    FontMetrics metrics;              // what ui_FixedFontMetrics answers
    WindowId focus = kNoWindow;
    WindowId capture = kNoWindow;
    std::optional<int> quit_code;     // set by ui_Quit

    // Misuse found while running: unknown windows, controls missing from a
    // dialog (a window's missing controls are passed over, as the system
    // does), operations that do not fit a control's kind, timers fired that
    // were not set. A test that
    // drives real code expects this to stay empty.
    std::vector<std::string> faults;

    // Platform.
    MbResult messageBox(const std::string& text, const std::string& caption, MbButtons buttons, MbIcon icon,
                        bool owner_is_main) override;
    std::optional<std::string> openFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                              const std::string& title) override;
    std::optional<std::string> saveFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                              const std::string& title) override;
    WindowId createWindow(const WindowSpec& spec, WindowHandler& handler) override;
    void destroyWindow(WindowId window) override;
    void closeWindow(WindowId window) override;
    void setWindowText(WindowId window, const std::string& text) override;
    std::string windowText(WindowId window) override;
    void moveWindow(WindowId window, Rect rect) override;
    Size clientSize(WindowId window) override;
    void setFocus(WindowId window) override;
    void sendCommand(WindowId window, int id) override;
    void invalidate(WindowId window, bool erase) override;
    void update(WindowId window) override;
    void setTimer(WindowId window, int id, unsigned ms) override;
    void killTimer(WindowId window, int id) override;
    void setCapture(WindowId window) override;
    void releaseCapture() override;
    Modifiers keyState() override;
    bool mouseMovePending(WindowId window) override;
    FontMetrics fixedFontMetrics() override;
    void xorRect(WindowId window, Rect rect) override;
    void setScrollBar(WindowId window, int min, int max, int position) override;
    int run() override;
    void quit(int code) override;
    void setWindowMenu(WindowId window, MenuId menu) override;
    void menuChanged(MenuId menu) override;
    int popupMenu(MenuId menu, WindowId owner, int x, int y) override;
    int dialogModal(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) override;
    WindowId dialogModeless(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) override;
    void endDialog(WindowId dialog, int result) override;
    void createControl(WindowId parent, const ControlTemplate& control) override;
    void setControlText(WindowId window, int control, const std::string& text) override;
    std::string controlText(WindowId window, int control) override;
    void setTextLimit(WindowId window, int control, std::size_t max_chars) override;
    void setCheck(WindowId window, int control, bool checked) override;
    bool checked(WindowId window, int control) override;
    void checkRadio(WindowId window, int first, int last, int control) override;
    void enableControl(WindowId window, int control, bool enabled) override;
    void showControl(WindowId window, int control, bool shown) override;
    void moveControl(WindowId window, int control, Rect rect) override;
    void listReset(WindowId window, int control) override;
    int listAdd(WindowId window, int control, const std::string& text, std::int32_t value) override;
    void listSelect(WindowId window, int control, int index) override;
    int listSelection(WindowId window, int control) override;
    int listCount(WindowId window, int control) override;
    std::string listText(WindowId window, int control, int index) override;
    std::int32_t listValue(WindowId window, int control, int index) override;
    void listReplace(WindowId window, int control, int index, const std::string& text) override;

private:
    friend class HeadlessDialog;
    struct OpenDialog;
    OpenDialog* openDialog(WindowId id);
    std::map<int, HeadlessControl>* controlsOf(WindowId window);
    HeadlessControl* controlFor(WindowId window, int control, const char* operation);
    HeadlessControl* listFor(WindowId window, int control, const char* operation);
    Window* windowFor(WindowId window, const char* operation);
    void fault(std::string text);
    WindowId openDialogRecord(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner, bool modal);
    void finishDialog(WindowId id);

    std::map<std::string, DialogScript> scripts_;
    std::map<WindowId, Window> windows_;
    std::map<WindowId, std::unique_ptr<OpenDialog>> open_dialogs_;
    WindowId next_id_ = 1;
};
