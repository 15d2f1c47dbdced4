/*
 * Brings the editor up in a fixed order and takes it down again, keeping every window and menu
 * handle in the shared g_shell state. shell_StartUp enters the data folder, copies the switches
 * and loads the game data. It loads the main menu before the main window, which receives that menu
 * as soon as it exists. Any failing step returns exit code 1 without running the loop. shell_Run
 * shows the window and runs the loop, then shell_ShutDown destroys the loaded menus and clears
 * their handles.
 */
#include "shell/startup.h"

#include <filesystem>
#include <system_error>

#include "foundation/switches.h"
#include "gamedata/startup.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "mission/filecmd.h"
#include "platform/ui.h"
#include "shell/autosave.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "shell/menus.h"
#include "shell/panels.h"
#include "shell/shell.h"
#include "shell/toolpanel.h"

namespace {

constexpr int kIcon = 6009;
// All three bytes are equal, so the colour is the same whatever channel order the platform reads.
constexpr std::uint32_t kLightGrey = 0xC0C0C0;

struct StartUpHandlers {
    MainWindow main;
};
// Held at namespace scope, so the handler object lives for the whole run, through the event loop
// in shell_Run.
StartUpHandlers g_handlers;

// An empty folder means staying in the current directory and counts as success. On failure a
// warning is shown and false makes start-up end with exit code 1.
bool enterDataFolder(const std::string& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    // The error_code overload reports failure in error instead of throwing.
    std::filesystem::current_path(folder, error);
    if (!error) return true;
    ui_MessageBox("Warning: Unable to use the data folder " + folder, "", MbButtons::Ok, MbIcon::None, false);
    return false;
}

MenuId loadMainMenu() {
    const MenuId menu = ui_LoadMenu("MenuMainWindow");
    menus_SetMainTexts(menu);
    menus_PruneMain(menu);
    return menu;
}

bool createMainWindow() {
    WindowSpec spec;
    spec.kind = WindowKind::Main;
    spec.title = "Mission Editor";
    spec.icon = kIcon;
    spec.background = kLightGrey;
    // The tool panel is laid out in the fixed font's units, measured as the window is made.
    g_shell.metrics = ui_FixedFontMetrics();
    g_shell.main_window = ui_CreateWindow(spec, g_handlers.main);
    if (g_shell.main_window == kNoWindow) return false;
    ui_SetWindowMenu(g_shell.main_window, g_shell.main_menu);
    toolpanel_Build(g_shell.main_window);
    return true;
}

// The resource handles are kept so shell_ShutDown can destroy them; the shown menus are their
// first submenus, and the item menu loses its numeric-move command.
void loadRightButtonMenus() {
    g_shell.map_menu_resource = ui_LoadMenu("MouseMenu");
    g_shell.map_menu = ui_SubMenu(g_shell.map_menu_resource, 0);
    menus_SetMapTexts(g_shell.map_menu);
    g_shell.item_menu_resource = ui_LoadMenu("MouseMenuItem");
    g_shell.item_menu = ui_SubMenu(g_shell.item_menu_resource, 0);
    menus_SetItemTexts(g_shell.item_menu);
    ui_DeleteMenuCommand(g_shell.item_menu, kCmdNumericMove);
}

}  // namespace

ShellStart shell_StartUp(const ShellArgs& args) {
    if (!enterDataFolder(args.data_dir)) return {false, 1};
    g_switches.sixteen_bit = args.sixteen_bit;
    g_switches.show_all = args.show_all;
    if (!gamedata_StartUp()) return {false, 1};
    view_Reset();

    g_shell.main_menu = loadMainMenu();
    if (!createMainWindow()) return {false, 1};
    shell_SetTitleFromCurrentPage();
    g_shell.active = true;
    panels_Create(g_shell.main_window);
    ui_SetTimer(g_shell.main_window, kAutosaveTimer, kAutosaveInterval);
    loadRightButtonMenus();
    menus_RefreshMarks();

    // The mission goes into page 0, which toolpanel_Build made current, so the title set next
    // names its file.
    if (!args.mission.empty()) {
        filecmd_OpenPath(doc_Page(0), args.mission);
        shell_LoadNewModels();
        shell_SetTitleFromCurrentPage();
        shell_InvalidateMap();
        shell_InvalidateItemInfo();
    }
    return {true, 0};
}

int shell_Run() {
    ui_Update(g_shell.main_window);
    const int code = ui_Run();
    shell_ShutDown();
    return code;
}

void shell_ShutDown() {
    surface_Release();
    // Only the two resources and the main menu are destroyed; the submenus belong to them and are
    // just reset, which makes a second call do nothing.
    for (MenuId menu : {g_shell.main_menu, g_shell.map_menu_resource, g_shell.item_menu_resource})
        if (menu != kNoMenu) ui_DestroyMenu(menu);
    g_shell.main_menu = g_shell.map_menu_resource = g_shell.item_menu_resource = kNoMenu;
    g_shell.map_menu = g_shell.item_menu = kNoMenu;
}
