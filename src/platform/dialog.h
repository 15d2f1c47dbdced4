#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui_types.h"

// Dialogs from the resources' templates, with toolkit-free behaviour.
//
//   struct StatusBehaviour : DialogBehaviour {
//       void onInit(DialogHandle dlg) override { dlg.setText(3700, status_text); }
//       void onCommand(DialogHandle dlg, int control, Notify what) override {
//           if ((control == 1 || control == 2) && what == Notify::Clicked) dlg.end(control);
//       }
//   };
//   StatusBehaviour status;
//   WindowId box = ui_DialogModeless("STATUSDIALOG", status, main_window);
//   ...
//   ui_DestroyWindow(box);
//
//   int result = ui_DialogModal("GETCENTER", behaviour, main_window);  // blocks until end()
//
// Notifications come from the user only: setting a text, a check or a list
// selection from code does not call onCommand. A check box or radio button has
// already changed its state when its Clicked arrives.

// Reads and writes the controls of a dialog, or of any window that holds
// controls (the main window's tool panel). A control id the window does not
// hold is ignored (reads give empty text, false, -1 or 0 entries); the headless
// binding records it as a fault when the window is a dialog, since a
// template must hold every control its behaviour touches.
class DialogHandle {
public:
    explicit DialogHandle(WindowId window) : window_(window) {}
    WindowId window() const { return window_; }

    void setCaption(std::string_view text) const;

    void setText(int control, std::string_view text) const;
    // At most max_chars characters of the control's text.
    std::string text(int control, std::size_t max_chars) const;
    // The most characters the user can type into an edit.
    void setTextLimit(int control, std::size_t max_chars) const;

    void setCheck(int control, bool checked) const;
    bool checked(int control) const;
    // Checks `control` and unchecks every other button with an id in
    // first..last; ids in the range that the window does not hold are passed over.
    void checkRadio(int first, int last, int control) const;

    void enable(int control, bool enabled) const;
    void show(int control, bool shown) const;
    // Moves a control (pixels in the client area).
    void move(int control, Rect rect) const;

    // List boxes and drop-down lists. Entries carry a value beside their text.
    void listReset(int control) const;
    // Adds an entry (in order in a sorted list, else at the end); its index.
    int listAdd(int control, std::string_view text, std::int32_t value = 0) const;
    // Selects an entry; -1 or an index out of range clears the selection.
    void listSelect(int control, int index) const;
    int listSelection(int control) const;  // -1 for none
    int listCount(int control) const;
    std::string listText(int control, int index) const;
    std::int32_t listValue(int control, int index) const;  // -1 out of range (no selection)
    // Replaces an entry's text in place, keeping its value and its selection.
    void listReplace(int control, int index, std::string_view text) const;

    // Ends the dialog: a modal dialog returns `result` from ui_DialogModal; a
    // modeless one is destroyed.
    void end(int result) const;

private:
    WindowId window_;
};

// What a dialog does. One object per open dialog; it must outlive the dialog.
class DialogBehaviour {
public:
    virtual ~DialogBehaviour() = default;
    // After the controls exist and before the dialog is shown.
    virtual void onInit(DialogHandle dlg) { (void)dlg; }
    // The user acted on a control. Return presses the default button; Escape
    // clicks control 2 (Cancel).
    virtual void onCommand(DialogHandle dlg, int control, Notify what) {
        (void)dlg, (void)control, (void)what;
    }
    // The close box. By default it clicks control 2 (Cancel), as Escape does.
    virtual void onClose(DialogHandle dlg) { onCommand(dlg, 2, Notify::Clicked); }
    // A resizable dialog's client area changed size (pixels).
    virtual void onResize(DialogHandle dlg, Size client) { (void)dlg, (void)client; }
    // The dialog is going away (after end() or ui_DestroyWindow).
    virtual void onDestroy(DialogHandle dlg) { (void)dlg; }
};

// Shows a modal dialog owned by `owner` and returns the result given to end().
// -1 when the resources hold no template of that name.
int ui_DialogModal(std::string_view template_name, DialogBehaviour& behaviour, WindowId owner);
// Creates a modeless dialog owned by `owner` and returns at once with its id
// (kNoWindow when there is no such template). ui_DestroyWindow or end() closes it.
WindowId ui_DialogModeless(std::string_view template_name, DialogBehaviour& behaviour, WindowId owner);
