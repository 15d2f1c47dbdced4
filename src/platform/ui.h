#pragma once
#include <optional>
#include <string>
#include <vector>

// What the core asks of the windowing system. A binding (headless or Qt)
// installs itself with ui_SetPlatform; the core calls only these functions.
enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MbIcon { None, Stop, Question, Exclamation, Information };
enum class MbResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// One entry of a file dialog's type list: "Text files" and "*.txt".
struct FileFilter {
    std::string description;
    std::string pattern;
};

class Platform {
public:
    virtual ~Platform() = default;
    // owner_is_main: the main window owns the box (false for boxes shown before
    // any window exists, or without an owner).
    virtual MbResult messageBox(const std::string& text, const std::string& caption, MbButtons buttons,
                                MbIcon icon, bool owner_is_main) = 0;
    // The save dialog: asks before overwriting, adds default_ext (without the
    // dot) to a name typed without one. The chosen path, or nothing when the
    // user cancels. A binding without file dialogs answers as cancelled.
    virtual std::optional<std::string> saveFileDialog(const std::vector<FileFilter>& filter,
                                                      const std::string& default_ext, const std::string& title);
};

void ui_SetPlatform(Platform* platform);
Platform* ui_GetPlatform();

// The button a box answers with when nobody is there to press one.
MbResult ui_DefaultAnswer(MbButtons buttons);

// Shows a message box through the installed binding. Without a binding the box
// is answered with its default button (OK, or Yes).
MbResult ui_MessageBox(const std::string& text, const std::string& caption, MbButtons buttons = MbButtons::Ok,
                       MbIcon icon = MbIcon::None, bool owner_is_main = true);

// Shows the save dialog through the installed binding; without a binding the
// dialog counts as cancelled.
std::optional<std::string> ui_SaveFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                             const std::string& title = {});
