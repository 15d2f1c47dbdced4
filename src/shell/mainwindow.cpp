#include "shell/mainwindow.h"

#include "platform/ui.h"
#include "shell/autosave.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/toolpanel.h"

void MainWindow::onCommand(int id) {
    // A tool control's click becomes its command; then the main window takes
    // the focus back so that keys keep working.
    if (const int command = shell_CommandOfTool(id)) {
        ui_SendCommand(g_shell.main_window, command);
        if (id == kToolAbsoluteHeight) shell_InvalidateItemInfo();
        ui_SetFocus(g_shell.main_window);
        return;
    }
    if (id == kToolGridBox || id == kToolGridSize) {
        ui_SetFocus(g_shell.main_window);
        return;
    }
    shell_Command(id);
}

bool MainWindow::onKey(Key key, Modifiers) { return shell_Key(key); }

// The main window draws nothing of its own; the map panel is repainted with it.
void MainWindow::onPaint(Painter&) { shell_InvalidateMap(); }

void MainWindow::onTimer(int id) {
    if (id == kAutosaveTimer) autosave_Run();
}

bool MainWindow::onClose() { return shell_ConfirmExit(); }

void MainWindow::onResize(Size client) { shell_LayoutPanels(client); }

void MainWindow::onActivate(bool active) { g_shell.active = active; }

void MainWindow::onDestroy() {
    ui_KillTimer(g_shell.main_window, kAutosaveTimer);
    g_shell.main_window = kNoWindow;
    g_shell.map_panel = kNoWindow;
    g_shell.item_info = kNoWindow;
    g_shell.center_info = kNoWindow;
    ui_Quit(0);
}
