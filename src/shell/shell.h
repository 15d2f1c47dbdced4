#pragma once
#include <string>

#include "platform/menu.h"
#include "platform/ui_types.h"
#include "platform/window.h"

// The editor's shell: the main window with its menus, tool panel and three
// panels, and what ties them together. One record for the process.

// The character-map window of a page and the handler behind it; keys the main
// window passes on (Tab) go straight to the handler.
struct CharmapWindow {
    WindowId id = kNoWindow;
    WindowHandler* handler = nullptr;
};

struct ShellState {
    WindowId main_window = kNoWindow;
    WindowId map_panel = kNoWindow;
    WindowId item_info = kNoWindow;
    WindowId center_info = kNoWindow;
    MenuId main_menu = kNoMenu;
    MenuId map_menu_resource = kNoMenu;   // "MouseMenu" as loaded; map_menu is its first pop-up
    MenuId map_menu = kNoMenu;
    MenuId item_menu_resource = kNoMenu;  // "MouseMenuItem" as loaded; item_menu is its first pop-up
    MenuId item_menu = kNoMenu;
    FontMetrics metrics;                  // cw and lh of the fixed font, measured with the main window
    bool active = false;                  // the main window is the active window
    CharmapWindow charmap_windows[2];     // per page
    bool autosave_failing = false;        // the last autosave failed and was reported
};

extern ShellState g_shell;

// Forgets every window and menu id (tests start clean; nothing is destroyed).
void shell_Reset();

// Renders the current page into the map surface and shows it on the map panel.
// Nothing happens while the idle-work flag is set.
void shell_Redraw();
void shell_InvalidateMap(bool erase = true);
void shell_InvalidateItemInfo();
void shell_InvalidateCenterInfo();

// The title of the main window from the current page's file path.
void shell_SetTitleFromCurrentPage();

// Runs a command of the main window, as a menu, tool control or key would.
void shell_Command(int id);
// Handles a key that went down in the main window; false when the key has no
// meaning there.
bool shell_Key(Key key);

// Asks what to save before the main window closes: each page that holds
// items or has a terrain, in turn, then the current page's character map when
// it was changed. True when the window may close; false when the user
// cancels or a save did not happen.
bool shell_ConfirmExit();

// The character-map file of a page: the detail map named by the page's own
// terrain definition (not the terrain loaded last, which may be the other
// page's). Empty when the page has no terrain or its definition names none.
std::string shell_CharacterMapFile(int page);
// Writes the current page's character map to its file as an 8-bit PCX and
// clears its modified mark. False when the page has no character map, or
// when the file could not be written (then reported to the user).
bool shell_SaveCharacterMap();

// Asks what to do with the current page's character map before its terrain
// pictures are replaced (another mission opened, another terrain chosen),
// when it holds unsaved painting: Yes saves it, No lets it go. False when
// the user cancels or the save does not happen; the caller then keeps the
// pictures. True at once when there is nothing to lose.
bool shell_KeepCharacterMapEdits(int page);

// Loads the models of item types new to the pages, with the status box.
void shell_LoadNewModels();

// Panels of the main window for a client area of this size.
struct PanelRects {
    Rect map;
    Rect item_info;
    Rect center_info;
};
PanelRects shell_PanelRects(FontMetrics metrics, Size client);
// Moves the panels to fit the main window's client area; the map surface
// follows the map panel.
void shell_LayoutPanels(Size client);
