#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/ui_types.h"
#include "platform/window.h"

// What the core asks of the windowing system. A binding (headless or Qt)
// installs itself with ui_SetPlatform; the core calls only the ui_ functions
// of this header and of dialog.h, menu.h and window.h beside it, which forward
// to the installed binding. Without a binding, message boxes give their
// default answer, file dialogs count as cancelled, dialogs and windows are not
// made (ui_DialogModal gives -1) and everything else does nothing.
enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MbIcon { None, Stop, Question, Exclamation, Information };
enum class MbResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// One entry of a file dialog's type list: "Text files" and "*.txt". A pattern
// may hold several globs separated by ';' ("*.mis;*.txt").
struct FileFilter {
    std::string description;
    std::string pattern;
    bool operator==(const FileFilter&) const = default;
};

// The filter list from the system's filter string: description and pattern
// alternate, separated by '|' or by NUL ("Missions|*.mis|All|*.*|"). A
// description without a pattern is dropped.
std::vector<FileFilter> ui_ParseFilter(std::string_view filter);

// The interface a binding implements. The core does not call these members;
// it calls the ui_ functions, which check their arguments and forward here.
class Platform {
public:
    virtual ~Platform() = default;

    // owner_is_main: the main window owns the box (false for boxes shown before
    // any window exists, or without an owner).
    virtual MbResult messageBox(const std::string& text, const std::string& caption, MbButtons buttons,
                                MbIcon icon, bool owner_is_main) = 0;
    // The open dialog: a name that does not exist is offered to be created.
    // The save dialog: asks before overwriting. Both add default_ext (without
    // the dot) to a name typed without one. The chosen path, or nothing when
    // the user cancels.
    virtual std::optional<std::string> openFileDialog(const std::vector<FileFilter>& filter,
                                                      const std::string& default_ext, const std::string& title) = 0;
    virtual std::optional<std::string> saveFileDialog(const std::vector<FileFilter>& filter,
                                                      const std::string& default_ext, const std::string& title) = 0;

    // Windows (window.h).
    virtual WindowId createWindow(const WindowSpec& spec, WindowHandler& handler) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    virtual void closeWindow(WindowId window) = 0;
    virtual void setWindowText(WindowId window, const std::string& text) = 0;
    virtual std::string windowText(WindowId window) = 0;
    virtual void moveWindow(WindowId window, Rect rect) = 0;
    virtual Size clientSize(WindowId window) = 0;
    virtual void setFocus(WindowId window) = 0;
    virtual void sendCommand(WindowId window, int id) = 0;
    virtual void invalidate(WindowId window, bool erase) = 0;
    virtual void update(WindowId window) = 0;
    virtual void setTimer(WindowId window, int id, unsigned ms) = 0;
    virtual void killTimer(WindowId window, int id) = 0;
    virtual void setCapture(WindowId window) = 0;
    virtual void releaseCapture() = 0;
    virtual Modifiers keyState() = 0;
    virtual bool mouseMovePending(WindowId window) = 0;
    virtual FontMetrics fixedFontMetrics() = 0;
    virtual void xorRect(WindowId window, Rect rect) = 0;
    virtual void setScrollBar(WindowId window, int min, int max, int position) = 0;
    virtual int run() = 0;
    virtual void quit(int code) = 0;

    // Menus (menu.h): the model is the core's; the binding shows it.
    virtual void setWindowMenu(WindowId window, MenuId menu) = 0;
    // A menu shown by the binding changed (texts, marks, entries).
    virtual void menuChanged(MenuId menu) = 0;
    // Shows a right-button menu and returns the chosen command or 0.
    virtual int popupMenu(MenuId menu, WindowId owner, int x, int y) = 0;

    // Dialogs (dialog.h).
    virtual int dialogModal(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) = 0;
    virtual WindowId dialogModeless(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) = 0;
    virtual void endDialog(WindowId dialog, int result) = 0;

    // Controls of dialogs and windows, addressed by window and control id.
    virtual void createControl(WindowId parent, const ControlTemplate& control) = 0;
    virtual void setControlText(WindowId window, int control, const std::string& text) = 0;
    virtual std::string controlText(WindowId window, int control) = 0;
    virtual void setTextLimit(WindowId window, int control, std::size_t max_chars) = 0;
    virtual void setCheck(WindowId window, int control, bool checked) = 0;
    virtual bool checked(WindowId window, int control) = 0;
    // Checks `control`, unchecks the other buttons with ids in first..last;
    // ids in the range that the window does not hold are passed over.
    virtual void checkRadio(WindowId window, int first, int last, int control) = 0;
    virtual void enableControl(WindowId window, int control, bool enabled) = 0;
    virtual void showControl(WindowId window, int control, bool shown) = 0;
    virtual void moveControl(WindowId window, int control, Rect rect) = 0;
    virtual void listReset(WindowId window, int control) = 0;
    virtual int listAdd(WindowId window, int control, const std::string& text, std::int32_t value) = 0;
    virtual void listSelect(WindowId window, int control, int index) = 0;
    virtual int listSelection(WindowId window, int control) = 0;
    virtual int listCount(WindowId window, int control) = 0;
    virtual std::string listText(WindowId window, int control, int index) = 0;
    virtual std::int32_t listValue(WindowId window, int control, int index) = 0;
    virtual void listReplace(WindowId window, int control, int index, const std::string& text) = 0;
};

void ui_SetPlatform(Platform* platform);
Platform* ui_GetPlatform();

// The button a box answers with when nobody is there to press one.
MbResult ui_DefaultAnswer(MbButtons buttons);

// Shows a message box through the installed binding. Without a binding the box
// is answered with its default button (OK, or Yes).
MbResult ui_MessageBox(const std::string& text, const std::string& caption, MbButtons buttons = MbButtons::Ok,
                       MbIcon icon = MbIcon::None, bool owner_is_main = true);

// The file dialogs through the installed binding; without one they count as
// cancelled. The initial folder is the process's current folder, which the
// dialogs leave unchanged.
std::optional<std::string> ui_OpenFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                             const std::string& title = {});
std::optional<std::string> ui_SaveFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                             const std::string& title = {});
