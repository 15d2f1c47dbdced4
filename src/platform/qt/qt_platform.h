#pragma once
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"

class QAbstractButton;
class QButtonGroup;
class QDialog;
class QScrollBar;
class QTimer;
class QMainWindow;

// The platform on Qt 6 Widgets. Windows are widgets that pass their events to
// the core's handlers; dialogs are built from the templates with real
// controls; message boxes and file dialogs are Qt's own.
//
//   QApplication app(argc, argv);
//   QtPlatform platform;
//   ui_SetPlatform(&platform);
//   platform.setUnattended(true);   // boxes go to stderr with their default answer
//   ... start-up through the ui_ functions ...
//   platform.screenshot(main, "out.png");  or  return ui_Run();

class QtCanvas;
class QtDialog;

// Core texts are the system's single-byte texts; file paths are the local
// encoding.
QString qt_Text(const std::string& text);
std::string qt_StdText(const QString& text);

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    // While unattended, no box or dialog waits for a person: message boxes are
    // written to stderr and answered with their default button, file dialogs
    // and right-button menus are cancelled, and modal dialogs get the close box.
    void setUnattended(bool unattended) { unattended_ = unattended; }
    bool unattended() const { return unattended_; }

    // Lets pending work (layout, menu bars, paints) happen, then saves the
    // window's picture as PNG. False when the window or the file fails.
    bool screenshot(WindowId window, const std::string& path);

    // Message boxes and file dialogs.
    MbResult messageBox(const std::string& text, const std::string& caption, MbButtons buttons, MbIcon icon,
                        bool owner_is_main) override;
    std::optional<std::string> openFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                              const std::string& title) override;
    std::optional<std::string> saveFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                              const std::string& title) override;

    // Windows.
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

    // Menus.
    void setWindowMenu(WindowId window, MenuId menu) override;
    void menuChanged(MenuId menu) override;
    int popupMenu(MenuId menu, WindowId owner, int x, int y) override;

    // Dialogs.
    int dialogModal(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) override;
    WindowId dialogModeless(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner) override;
    void endDialog(WindowId dialog, int result) override;

    // Controls.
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

    // Called by the widgets.
    struct Control {
        ControlKind kind;
        std::uint32_t styles;
        int group;
        QPointer<QWidget> widget;
        std::size_t limit = 0;
    };
    struct Window {
        WindowSpec spec;
        WindowHandler* handler = nullptr;      // windows
        DialogBehaviour* behaviour = nullptr;  // dialogs
        QPointer<QWidget> frame;               // what is titled, moved, closed
        QPointer<QtCanvas> canvas;             // the client area of a window
        QPointer<QtDialog> dialog;
        QPointer<QScrollBar> scroll;
        MenuId menu = kNoMenu;
        std::map<int, Control> controls;
        std::map<int, QTimer*> timers;
        bool modal = false;
        bool ended = false;
        int result = 0;
    };
    Window* find(WindowId id);
    // The user acted on a control: auto buttons change state, then the
    // dialog's behaviour or the window's handler hears of it.
    void controlActed(WindowId window, int control, Notify what);
    void windowClosing(WindowId window);  // the close box of a window
    bool settingControls() const { return setting_ > 0; }

private:
    Control* control(WindowId window, int id);
    QWidget* makeControl(QWidget* parent, const ControlTemplate& t, WindowId window, Rect pixels);
    WindowId buildDialog(const DialogTemplate& dialog, DialogBehaviour& behaviour, WindowId owner, bool modal);
    void finishDialog(WindowId id);
    void rebuildMenuBars();
    QWidget* ownerWidget(WindowId owner);
    std::optional<std::string> fileDialog(bool save, const std::vector<FileFilter>& filter,
                                          const std::string& default_ext, const std::string& title);

    std::map<WindowId, Window> windows_;
    WindowId next_id_ = 1;
    WindowId main_ = kNoWindow;
    QPointer<QWidget> capture_;
    bool unattended_ = false;
    bool menus_pending_ = false;
    int setting_ = 0;  // > 0 while code (not the user) changes controls
    std::optional<int> quit_code_;
    struct Scoped;
};
