#pragma once
#include "platform/menu.h"

// Texts of the three menus from section "Menu Text", the pruning of the main
// menu, and the check marks that follow the view state.

// Texts of the main menu, by position for the top level and by command inside
// File, Edit, Page and About. Positions are those of the whole resource, so
// this runs before menus_PruneMain.
void menus_SetMainTexts(MenuId main_menu);
// The map's and the item's right-button menus (the pop-ups themselves).
void menus_SetMapTexts(MenuId map_menu);
void menus_SetItemTexts(MenuId item_menu);

// Removes what the editor does not offer: Wrap Objects, the View and Tools
// pop-ups, the first Player Waypoint Names entry and the Character Map pop-up.
// File, Edit, Page and About remain.
void menus_PruneMain(MenuId main_menu);

// Sets the check marks of the main and map menus from the view state.
void menus_RefreshMarks();
