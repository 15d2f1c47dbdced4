/*
 * Holds the single ShellState of the process and the helpers that repaint its panels. Each helper
 * does nothing while its window id is still kNoWindow.
 */
#include "shell/shell.h"

#include "gamedata/models.h"
#include "mapview/status_dialog.h"
#include "mapview/viewstate.h"
#include "platform/window.h"

ShellState g_shell;

void shell_Reset() { g_shell = ShellState{}; }

void shell_Redraw() {
    if (g_view.idle_work || g_shell.map_panel == kNoWindow) return;
    // The panel is invalidated without erase and then painted at once by ui_Update, whereas
    // shell_InvalidateMap only queues a repaint.
    ui_Invalidate(g_shell.map_panel, false);
    ui_Update(g_shell.map_panel);
}

void shell_InvalidateMap(bool erase) {
    if (g_shell.map_panel != kNoWindow) ui_Invalidate(g_shell.map_panel, erase);
}

void shell_InvalidateItemInfo() {
    if (g_shell.item_info != kNoWindow) ui_Invalidate(g_shell.item_info);
}

void shell_InvalidateCenterInfo() {
    if (g_shell.center_info != kNoWindow) ui_Invalidate(g_shell.center_info);
}

void shell_LoadNewModels() { models_LoadAll(status_ModelProgress(g_shell.main_window)); }
