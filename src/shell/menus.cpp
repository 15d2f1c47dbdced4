/*
 * Fills the main menu, the map's right-button menu and the item's right-button menu with texts
 * from the "Menu Text" section, trims the main menu, and keeps check marks in step with g_view.
 * Each ByCommand table pairs a command id with a text key, and setTexts applies a whole table to
 * one menu. The main texts must be set before menus_PruneMain, because the top-level positions
 * count the unpruned menu. After that, the command code calls menus_RefreshMarks after each change
 * to insert mode or view-by so the marks follow the state.
 */
#include "shell/menus.h"

#include "foundation/texttable.h"
#include "mapview/viewstate.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSection = "Menu Text";

// One menu entry: a command id and its text key in "Menu Text".
struct ByCommand {
    int command;
    const char* key;
};

// Positions of the top-level pop-ups in the whole main menu resource.
constexpr int kFilePosition = 0;
constexpr int kEditPosition = 1;
constexpr int kViewPosition = 2;
constexpr int kToolsPosition = 3;
constexpr int kPagePosition = 4;
constexpr int kAboutPosition = 5;

constexpr ByCommand kFileTexts[] = {
    {kCmdFileClear, "FILE_CLEAR"}, {kCmdFileOpen, "FILE_OPEN"},     {kCmdFileSaveAs, "FILE_SAVE"},
    {kCmdFileExport, "FILE_EXPORT"}, {kCmdFilePrint, "FILE_PRINT"}, {kCmdExit, "FILE_EXIT"},
};
constexpr ByCommand kEditTexts[] = {
    {kCmdCut, "EDIT_CUT"},
    {kCmdCopy, "EDIT_COPY"},
    {kCmdPaste, "EDIT_PASTE"},
    {kCmdDelete, "EDIT_DELETE"},
    {kCmdInsertMode, "EDIT_INSERTMODE"},
    {kCmdBriefing, "EDIT_BRIEFING"},
    {kCmdGeneralInfo, "EDIT_GENERALINFO"},
    {kCmdGroups, "EDIT_GROUPS"},
    {kCmdAreaTriggers, "EDIT_AREATRIGGERS"},
    {kCmdWaypoints, "EDIT_WAYPOINTS"},
    {kCmdEvents, "EDIT_EVENTS"},
    {kCmdLayerNames, "EDIT_LAYERNAMES"},
};
constexpr ByCommand kPageTexts[] = {{kCmdPage1, "PAGE_1"}, {kCmdPage2, "PAGE_2"}};
constexpr ByCommand kAboutTexts[] = {{kCmdAbout, "INFO_ABOUTKZMED"}};
// The same key can appear in several tables when a command is in more than one menu.
constexpr ByCommand kMapTexts[] = {
    {kCmdInsertMode, "EDIT_INSERTMODE"},     {kCmdPaste, "EDIT_PASTE"},
    {kCmdUnhideAll, "MOUSE_UNHIDEALL"},      {kCmdViewByLayer, "MOUSE_VIEWBYLAYER"},
    {kCmdViewByType, "MOUSE_VIEWBYTYPE"},    {kCmdViewBySide, "MOUSE_VIEWBYSIDE"},
    {kCmdExit, "MOUSE_EXITPROGRAM"},
};
constexpr ByCommand kItemTexts[] = {
    {kCmdItemAttributes, "EDIT_ITEM_ATTRIBUTES"}, {kCmdCut, "EDIT_CUT"},
    {kCmdCopy, "EDIT_COPY"},                      {kCmdPaste, "EDIT_PASTE"},
    {kCmdMove, "MOUSE_MOVE"},                     {kCmdGroupRotate, "GROUP_ROTATE"},
    {kCmdHideSelected, "MOUSE_HIDESELECTED"},     {kCmdHideUnselected, "MOUSE_HIDEUNSELECTED"},
    {kCmdUnhideAll, "MOUSE_UNHIDEALL"},           {kCmdSelectType, "MOUSE_SELECTTYPE"},
    {kCmdDelete, "EDIT_DELETE"},
};

// Entries the menu does not carry are passed over.
template <size_t N>
void setTexts(MenuId menu, const ByCommand (&texts)[N]) {
    for (const ByCommand& entry : texts) ui_SetMenuText(menu, entry.command, TextTool_Get(kSection, entry.key));
}

// At most one view-by mark is checked, and none when view_by is none of the three values.
void setMarks(MenuId menu) {
    ui_CheckMenu(menu, kCmdInsertMode, g_view.insert_mode != 0);
    ui_CheckMenu(menu, kCmdViewByType, g_view.view_by == kViewByType);
    ui_CheckMenu(menu, kCmdViewBySide, g_view.view_by == kViewBySide);
    ui_CheckMenu(menu, kCmdViewByLayer, g_view.view_by == kViewByLayer);
}

}  // namespace

void menus_SetMainTexts(MenuId main_menu) {
    ui_SetMenuTextAt(main_menu, kFilePosition, TextTool_Get(kSection, "FILE"));
    setTexts(ui_SubMenu(main_menu, kFilePosition), kFileTexts);
    ui_SetMenuTextAt(main_menu, kEditPosition, TextTool_Get(kSection, "EDIT"));
    setTexts(ui_SubMenu(main_menu, kEditPosition), kEditTexts);
    ui_SetMenuTextAt(main_menu, kPagePosition, TextTool_Get(kSection, "PAGE"));
    setTexts(ui_SubMenu(main_menu, kPagePosition), kPageTexts);
    ui_SetMenuTextAt(main_menu, kAboutPosition, TextTool_Get(kSection, "INFO"));
    setTexts(ui_SubMenu(main_menu, kAboutPosition), kAboutTexts);
}

void menus_SetMapTexts(MenuId map_menu) { setTexts(map_menu, kMapTexts); }

void menus_SetItemTexts(MenuId item_menu) { setTexts(item_menu, kItemTexts); }

// Tools, at position 3, is deleted before View, at position 2, so View is still at 2 when its turn
// comes. Deleting View first would move Tools to position 2. The last step then removes whichever
// top-level entry is last at that point, and does nothing if the menu is missing or empty.
void menus_PruneMain(MenuId main_menu) {
    ui_DeleteMenuCommand(main_menu, kCmdWrapObjects);
    ui_DeleteMenuAt(main_menu, kToolsPosition);
    ui_DeleteMenuAt(main_menu, kViewPosition);
    ui_DeleteMenuCommand(main_menu, kCmdWaypointNames);
    const MenuNode* node = ui_MenuNode(main_menu);
    if (node && !node->entries.empty()) ui_DeleteMenuAt(main_menu, static_cast<int>(node->entries.size()) - 1);
}

// The item menu carries no check marks, so it is not refreshed.
void menus_RefreshMarks() {
    setMarks(g_shell.main_menu);
    setMarks(g_shell.map_menu);
    // Grid visibility and the map mode have no menu entries: the tool panel
    // shows them.
}
