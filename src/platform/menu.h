#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_types.h"

// Menus: the menu bar of a window and right-button menus, loaded from the
// resources and then changed by command id or by position. The model lives
// here, toolkit-free; a binding shows it (ui_SetWindowMenu, ui_PopupMenu) and
// is told when a shown menu changes.
//
//   MenuId bar = ui_LoadMenu("MenuMainWindow");
//   ui_SetMenuText(bar, 134, "&Clear");          // by command, in any pop-up
//   ui_SetMenuTextAt(bar, 0, "&File");           // top-level entry by position
//   ui_DeleteMenuCommand(bar, 40005);
//   ui_DeleteMenuAt(bar, 3);
//   ui_CheckMenu(bar, 163, insert_mode != 0);
//   ui_SetWindowMenu(main_window, bar);
//   MenuId map_menu = ui_SubMenu(ui_LoadMenu("MouseMenu"), 0);
//   ui_PopupMenu(map_menu, map_panel, x, y);      // the chosen command goes to the panel's onCommand

// A menu or pop-up. 0 is "no menu". A sub-menu's id stays valid as long as
// the menu holding it exists; deleting it from its parent ends it.
using MenuId = std::uint32_t;
inline constexpr MenuId kNoMenu = 0;

struct MenuNode;

struct MenuEntry {
    enum class Kind { Command, Separator, Popup } kind = Kind::Command;
    int id = 0;  // commands only
    std::string text;
    bool checked = false;
    std::shared_ptr<MenuNode> popup;  // pop-ups only
};

struct MenuNode {
    std::vector<MenuEntry> entries;
};

// Loads a menu from the resources (a fresh copy each time); kNoMenu when the
// resources hold no menu of that name.
MenuId ui_LoadMenu(std::string_view name);
// The pop-up at `position` of a menu; kNoMenu when that entry is no pop-up.
MenuId ui_SubMenu(MenuId menu, int position);
// Ends a loaded menu and every sub-menu id taken from it.
void ui_DestroyMenu(MenuId menu);

// These search the menu and its pop-ups depth-first in entry order and act on
// the first entry with the command. They return false, changing nothing, when
// no entry carries the command or the position does not exist.
bool ui_SetMenuText(MenuId menu, int command, std::string_view text);
bool ui_SetMenuTextAt(MenuId menu, int position, std::string_view text);
bool ui_CheckMenu(MenuId menu, int command, bool checked);
bool ui_DeleteMenuCommand(MenuId menu, int command);
bool ui_DeleteMenuAt(MenuId menu, int position);

// Read access for bindings and tests; nullptr for an unknown id.
const MenuNode* ui_MenuNode(MenuId menu);
// The ids of all commands in entry order, depth-first (separators and
// pop-ups themselves are not listed).
std::vector<int> ui_MenuCommands(MenuId menu);
// Whether the command is checked; false when the menu does not carry it.
bool ui_MenuChecked(MenuId menu, int command);
// The text of the first entry with the command; empty when absent.
std::string ui_MenuText(MenuId menu, int command);

// Shows the menu as the window's menu bar (kNoMenu removes it).
void ui_SetWindowMenu(WindowId window, MenuId menu);
// Shows a right-button menu at a point of the owner's client area and waits
// for the choice. The chosen command is delivered to the owner's onCommand
// before this returns; the result is the command, or 0 when none was chosen.
int ui_PopupMenu(MenuId menu, WindowId owner, int x, int y);

// Forgets every menu (tests start clean).
void ui_ResetMenus();
