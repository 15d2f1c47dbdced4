// The command table of the main window.
#include "shell/commands.h"

#include <iterator>

#include "dialogs/insert_item.h"
#include "dialogs/item_attributes.h"
#include "dialogs/small_dialogs.h"
#include "events/editor.h"
#include "mapview/charmap.h"
#include "mapview/interaction.h"
#include "mapview/numeric_dialogs.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "mission/filecmd.h"
#include "mission/general_info.h"
#include "mission/record_dialogs.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/menus.h"
#include "shell/shell.h"
#include "shell/toolpanel.h"

namespace {

// Pairs a tool-panel control id with the command that a click on it runs.
struct ToolForward {
    int control;
    int command;
};

// shell_CommandOfTool scans this table from the start and the first match wins. A control that is
// not listed here is not a forwarded tool, so MainWindow::onCommand passes its id straight to
// shell_Command.
constexpr ToolForward kToolForwards[] = {
    {kToolColourMap, kCmdColourMap},         {kToolDepthMap, kCmdDepthMap},
    {kToolFirstOrderMap, kCmdFirstOrderMap}, {kToolNoPicture, kCmdNoPicture},
    {kToolUnselectAll, kCmdUnselectAll},     {kToolGridSmaller, kCmdGridSmaller},
    {kToolGridLarger, kCmdGridLarger},       {kToolSnap, kCmdSnap},
    {kToolVehicles, kCmdShowVehicles},       {kToolPeople, kCmdShowPeople},
    {kToolBuildings, kCmdShowBuildings},     {kToolObjects, kCmdShowObjects},
    {kToolDecorations, kCmdShowDecorations}, {kToolMarkers, kCmdShowMarkers},
    {kToolTeamBlue, kCmdShowTeamBlue},       {kToolTeamRed, kCmdShowTeamRed},
    {kToolTeamGreen, kCmdShowTeamGreen},     {kToolCharacterOverlay, kCmdCharacterOverlay},
    {kToolCharacterMapMode, kCmdCharacterMapMode}, {kToolAbsoluteHeight, kCmdAbsoluteHeights},
    {kToolPage1, kCmdPage1},                 {kToolPage2, kCmdPage2},
    {kToolIdleOn, kCmdIdleOn},               {kToolIdleOff, kCmdIdleOff},
    {kToolGridVisible, kCmdGridVisible},     {kToolFovCones, kCmdShowFovCones},
    {kToolAreaTriggers, kCmdShowAreaTriggers}, {kToolLayers, kCmdVisibleLayers},
    {kToolWater, kCmdShowWater},             {kToolTeamYellow, kCmdShowTeamYellow},
    {kToolTeamViolet, kCmdShowTeamViolet},
};

// Commands that toggle one show flag and set their tool control to it.
struct FlagToggle {
    // Command id matched by shell_Command before its switch.
    int command;
    // A single bit of g_view.show_flags.
    uint32_t flag;
    // Tool check box that mirrors the bit.
    int control;
    // When false, only the menu marks and the check box are refreshed and the map is left as it
    // is.
    bool redraw;
};

// shell_Command searches this table before its switch, so a command listed here never reaches a
// case below. If a command appeared twice, only its first entry would be used.
constexpr FlagToggle kFlagToggles[] = {
    {kCmdShowVehicles, kShowVehicles, kToolVehicles, true},
    {kCmdShowPeople, kShowPeople, kToolPeople, true},
    {kCmdShowObjects, kShowObjects, kToolObjects, true},
    {kCmdShowDecorations, kShowDecorations, kToolDecorations, true},
    {kCmdShowBuildings, kShowBuildings, kToolBuildings, true},
    {kCmdShowMarkers, kShowMarkers, kToolMarkers, true},
    {kCmdShowTeamBlue, kShowTeam1, kToolTeamBlue, true},
    {kCmdShowTeamRed, kShowTeam2, kToolTeamRed, true},
    {kCmdShowTeamGreen, kShowTeam0, kToolTeamGreen, true},
    {kCmdShowTeamYellow, kShowTeam3, kToolTeamYellow, true},
    {kCmdShowTeamViolet, kShowTeam4, kToolTeamViolet, true},
    {kCmdShowFovCones, kShowFovCones, kToolFovCones, true},
    {kCmdShowAreaTriggers, kShowAreaTriggers, kToolAreaTriggers, true},
    {kCmdCharacterOverlay, kShowCharacterOverlay, kToolCharacterOverlay, true},
    {kCmdShowWater, kShowWater, kToolWater, true},
    // Heights only change what the item info panel shows.
    {kCmdAbsoluteHeights, kShowAbsoluteHeights, kToolAbsoluteHeight, false},
};

// Tool controls are reached through a dialog handle built from the main window's id, and a new
// handle is made on every call.
DialogHandle toolPanel() { return DialogHandle(g_shell.main_window); }

// The check box is set from the resulting bit rather than flipped. For example, if the bit was
// set, XOR clears it and the box becomes unchecked, so the box always matches the flag after this
// call.
void toggleFlag(const FlagToggle& toggle) {
    g_view.show_flags ^= toggle.flag;
    toolPanel().setCheck(toggle.control, (g_view.show_flags & toggle.flag) != 0);
    menus_RefreshMarks();
    if (toggle.redraw) shell_Redraw();
}

// The radio group runs from kToolColourMap to kToolNoPicture, and only control is checked in it.
// The map is only invalidated, not redrawn, so the change still shows on the next paint while idle
// work is on and shell_Redraw does nothing.
void setMapMode(uint32_t mode, int control) {
    g_view.map_mode = mode;
    toolPanel().checkRadio(kToolColourMap, kToolNoPicture, control);
    menus_RefreshMarks();
    shell_InvalidateMap();
}

// View-by has no tool control, so only the menu marks follow it.
void setViewBy(uint32_t view_by) {
    g_view.view_by = view_by;
    menus_RefreshMarks();
    shell_Redraw();
}

// The limits are checked before the change, so a size already at a limit stays there. For example,
// a size of 64 becomes 128 on Larger if 64 is below kGridSizeMax, and 32 on Smaller if 64 is above
// kGridSizeMin. The grid text is updated even when the size did not change.
void changeGrid(int command) {
    if (command == kCmdGridLarger) {
        if (g_view.grid_size < kGridSizeMax) g_view.grid_size *= 2;
    } else if (g_view.grid_size > kGridSizeMin) {
        g_view.grid_size >>= 1;
    }
    toolpanel_UpdateGridText();
    // A hidden grid does not change the picture, so no repaint is needed then.
    if (g_view.grid_visible) shell_InvalidateMap();
}

// Returning early when the page is already current avoids a needless repaint and title reset. Page
// 0 checks the Page 1 control; any other page checks Page 2.
void switchPage(int32_t page) {
    if (doc_CurrentPageIndex() == page) return;
    doc_SetCurrentPageIndex(page);
    toolPanel().checkRadio(kToolPage1, kToolPage2, page == 0 ? kToolPage1 : kToolPage2);
    menus_RefreshMarks();
    shell_InvalidateMap();
    shell_SetTitleFromCurrentPage();
}

void toggleInsertMode() {
    // Insert mode stays fixed while the character map is being painted; toggleCharacterMapMode
    // clears it when the mode changes.
    if (g_view.charmap_mode) return;
    g_view.insert_mode = g_view.insert_mode ? 0 : 1;
    menus_RefreshMarks();
    shell_InvalidateMap();
}

// Character-map mode: the strip window of the current page opens, insert
// mode ends and the characters are shown over the map; switched off, the
// current page's strip window closes.
void toggleCharacterMapMode() {
    // The mode bit in show_flags and charmap_mode are kept equal here. Insert mode is cleared in
    // both directions.
    g_view.show_flags ^= kShowCharacterMapMode;
    g_view.insert_mode = 0;
    const bool on = (g_view.show_flags & kShowCharacterMapMode) != 0;
    toolPanel().setCheck(kToolCharacterMapMode, on);
    // charmap_windows has two entries, one per page, and is indexed by this page.
    const int page = doc_CurrentPageIndex();
    if (on) {
        charmap_OpenStripWindow(g_shell.main_window, page);
        g_view.charmap_mode = 1;
        // Turning the mode on also forces the overlay flag and its check box on. Turning it off
        // leaves the overlay as it was.
        g_view.show_flags |= kShowCharacterOverlay;
        toolPanel().setCheck(kToolCharacterOverlay, true);
    } else {
        // The window is destroyed only when the page has one open.
        if (g_shell.charmap_windows[page].id != kNoWindow) ui_DestroyWindow(g_shell.charmap_windows[page].id);
        g_view.charmap_mode = 0;
    }
    menus_RefreshMarks();
    shell_Redraw();
}

void fileClear() {
    // Only the current page is cleared, and the title is then taken from it again.
    doc_Clear(doc_CurrentPage());
    shell_SetTitleFromCurrentPage();
    shell_InvalidateMap();
    shell_InvalidateItemInfo();
}

// The unknown-items list may have selected items: the map and the item info
// panel show the new selection.
void integrityCheck() {
    // Any result other than 1 leaves the map and the panel untouched.
    if (integrity_RunDialog(g_shell.main_window) != 1) return;
    shell_Redraw();
    shell_InvalidateItemInfo();
}

// The record dialogs show colour and selection changes on the map at once;
// afterwards the map and the item info panel show the final state.
void editRecords(RecordTable table) {
    // shell_Redraw is handed to the dialog as its live-update callback.
    records_RunDialog(table, g_shell.main_window, shell_Redraw);
    shell_Redraw();
    shell_InvalidateItemInfo();
}

// The dialog may switch the absolute-height option, whichever way it closes;
// after OK the edited items may belong to other waypoint lists and be of
// types whose models are not loaded yet.
void itemAttributes(MissionDoc& doc) {
    // With nothing selected, no dialog opens.
    if (doc.num_selected <= 0) return;
    const int result = attrib_RunDialog(g_shell.main_window);
    toolPanel().setCheck(kToolAbsoluteHeight, (g_view.show_flags & kShowAbsoluteHeights) != 0);
    menus_RefreshMarks();
    // The check box and menu marks are already resynced at this point, so a cancelled dialog needs
    // nothing more.
    if (result != 1) return;
    doc_RebuildWaypointLists(doc);
    shell_LoadNewModels();
    shell_Redraw();
    shell_InvalidateItemInfo();
}

void fileOpen() {
    // Opening stops if the user cancels the character-map question or if the open fails. In both
    // cases nothing is repainted.
    if (!shell_KeepCharacterMapEdits(doc_CurrentPageIndex())) return;
    if (!filecmd_Open(doc_CurrentPage())) return;
    // The whole main window is invalidated with erase, not only the map panel.
    ui_Invalidate(g_shell.main_window, true);
    shell_LoadNewModels();
    shell_SetTitleFromCurrentPage();
    shell_InvalidateMap();
    shell_InvalidateItemInfo();
}

}  // namespace

// A return of 0 means the control is not forwarded, so no forwarded command may have the id 0.
int shell_CommandOfTool(int control) {
    for (const ToolForward& forward : kToolForwards)
        if (forward.control == control) return forward.command;
    return 0;
}

// Dispatch runs first through the flag table, then through the switch; an unknown id does nothing.
// doc is looked up once here, while the cases that change the current page look it up themselves.
void shell_Command(int id) {
    for (const FlagToggle& toggle : kFlagToggles) {
        if (toggle.command == id) {
            toggleFlag(toggle);
            return;
        }
    }
    MissionDoc& doc = doc_CurrentPage();
    switch (id) {
        case kCmdColourMap: setMapMode(kMapColour, kToolColourMap); break;
        case kCmdDepthMap: setMapMode(kMapDepth, kToolDepthMap); break;
        case kCmdFirstOrderMap: setMapMode(kMapFirstOrder, kToolFirstOrderMap); break;
        case kCmdNoPicture: setMapMode(kMapNoPicture, kToolNoPicture); break;
        case kCmdSnap:
            g_view.snap_to_grid = g_view.snap_to_grid ? 0 : 1;
            menus_RefreshMarks();
            break;
        case kCmdMemoryStack: break;  // the entry has nothing to show on this system
        case kCmdWrapObjects: break;  // withdrawn
        case kCmdFileClear: fileClear(); break;
        case kCmdFileOpen: fileOpen(); break;
        // The result of the save is not checked; the title is refreshed because saving under a new
        // name changes the path it is built from.
        case kCmdFileSaveAs:
            filecmd_SaveAs(doc);
            shell_SetTitleFromCurrentPage();
            break;
        case kCmdFileExport: filecmd_Export(doc); break;
        case kCmdExit: ui_CloseWindow(g_shell.main_window); break;
        case kCmdUnselectAll:
            doc_SelectClear(doc);
            shell_Redraw();
            shell_InvalidateItemInfo();
            break;
        case kCmdGridVisible:
            g_view.grid_visible = g_view.grid_visible ? 0 : 1;
            menus_RefreshMarks();
            shell_Redraw();
            break;
        case kCmdGridLarger:
        case kCmdGridSmaller: changeGrid(id); break;
        // The item info panel is invalidated first; the map is then repainted at once by
        // shell_Redraw.
        case kCmdDelete:
            doc_DeleteSelected(doc);
            shell_InvalidateItemInfo();
            shell_Redraw();
            break;
        case kCmdInsertMode: toggleInsertMode(); break;
        case kCmdPage1: switchPage(0); break;
        case kCmdPage2: switchPage(1); break;
        case kCmdUnhideAll:
            doc_UnhideAll(doc);
            shell_Redraw();
            break;
        // The selection is cleared after hiding, so hidden items do not stay selected and the item
        // info panel changes.
        case kCmdHideSelected:
            doc_HideSelected(doc);
            doc_SelectClear(doc);
            shell_InvalidateItemInfo();
            shell_Redraw();
            break;
        // The selection is kept here, so the item info panel is not refreshed.
        case kCmdHideUnselected:
            doc_HideUnselected(doc);
            shell_Redraw();
            break;
        // The radio buttons change only when the state does. While idle_work is set, shell_Redraw
        // does nothing.
        case kCmdIdleOn:
            if (!g_view.idle_work) {
                g_view.idle_work = 1;
                toolPanel().checkRadio(kToolIdleOn, kToolIdleOff, kToolIdleOn);
            }
            break;
        case kCmdIdleOff:
            // Switching idle work off invalidates the map, so changes made while redraws were
            // suppressed become visible.
            if (g_view.idle_work) {
                g_view.idle_work = 0;
                toolPanel().checkRadio(kToolIdleOn, kToolIdleOff, kToolIdleOff);
                shell_InvalidateMap();
            }
            break;
        case kCmdViewByType: setViewBy(kViewByType); break;
        case kCmdViewBySide: setViewBy(kViewBySide); break;
        case kCmdViewByLayer: setViewBy(kViewByLayer); break;
        case kCmdSaveCharacterMap: shell_SaveCharacterMap(); break;
        case kCmdCharacterMapMode: toggleCharacterMapMode(); break;
        case kCmdIntegrityCheck: integrityCheck(); break;
        // Each record dialog is preceded by a rebuild or recount of the data it lists, so the
        // dialog starts from the current items.
        case kCmdWaypoints:
            doc_RebuildWaypointLists(doc);
            editRecords(RecordTable::WaypointLists);
            break;
        case kCmdGroups:
            doc_CountGroupMembers(doc);
            editRecords(RecordTable::Groups);
            break;
        case kCmdAreaTriggers:
            doc_RebuildAreaTriggers(doc);
            editRecords(RecordTable::AreaTriggers);
            break;
        // These interaction calls do their own repainting; nothing is refreshed here.
        case kCmdCopy: interaction_Copy(); break;
        case kCmdCut: interaction_Cut(); break;
        case kCmdPaste: interaction_StartPaste(); break;
        case kCmdMove: interaction_StartMove(); break;
        case kCmdSelectType:
            interaction_SelectThisType();
            shell_Redraw();
            shell_InvalidateItemInfo();
            break;
        case kCmdVisibleLayers:
            layers_RunVisibleDialog(g_shell.main_window);
            shell_Redraw();
            break;
        case kCmdLayerNames:
            layers_RunNamesDialog(g_shell.main_window);
            shell_Redraw();
            break;
        case kCmdWavLists:
            wavlists_RunDialog(g_shell.main_window);
            shell_Redraw();
            break;
        case kCmdWaypointNames:
            wpnames_RunDialog(g_shell.main_window);
            shell_Redraw();
            break;
        case kCmdBriefing:
            briefing_RunDialog(g_shell.main_window);
            shell_InvalidateMap();
            break;
        case kCmdAbout: about_RunDialog(g_shell.main_window); break;
        case kCmdBlinkGroupStats: blinkstats_Show(g_shell.main_window); break;
        case kCmdViewCentre: centre_Command(g_shell.main_window); break;
        case kCmdNumericMove: numeric_Command(g_shell.main_window); break;
        case kCmdGroupRotate: rotate_Command(g_shell.main_window); break;
        case kCmdSelectBlinkGroup: blink_Command(g_shell.main_window); break;
        case kCmdGeneralInfo:
            // The dialog receives shell_KeepCharacterMapEdits, so it can ask about unsaved
            // character-map painting before the terrain changes.
            geninfo_RunDialog(g_shell.main_window, shell_KeepCharacterMapEdits);
            shell_Redraw();
            shell_InvalidateCenterInfo();
            break;
        case kCmdEvents: eventsed_Run(g_shell.main_window); break;
        case kCmdItemAttributes: itemAttributes(doc); break;
        // Ids without a case land here and are ignored, including kCmdFilePrint, which still has a
        // menu text.
        default: break;
    }
}
