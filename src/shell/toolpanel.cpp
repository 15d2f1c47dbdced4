/*
 * Creates the main window's tool controls from the kRows table, with rectOf placing each one in
 * units of the fixed font's character width and line height. toolpanel_Build creates the controls
 * in table order and sets the view state's starting values and the matching control states. The
 * grid-size label is rebuilt from g_view.grid_size whenever toolpanel_UpdateGridText is called.
 */
#include "shell/toolpanel.h"

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSection = "Med Window Text";
// Longest grid-size label kept; longer formatted text is cut to this length.
constexpr size_t kGridTextMax = 79;

// One control: its command id, kind, creation styles and the key of its caption in the text
// section.
struct ToolRow {
    int id;
    ControlKind kind;
    uint32_t styles;
    const char* key;
};

// Creation order. Positions are computed in toolpanel_Controls.
constexpr ToolRow kRows[] = {
    {kToolColourMap, ControlKind::RadioButton, kStylePushLike | kStyleGroup, "COLOR_MAP_BUTTON"},
    {kToolDepthMap, ControlKind::RadioButton, kStylePushLike, "DEPTH_MAP_BUTTON"},
    {kToolFirstOrderMap, ControlKind::RadioButton, kStylePushLike, "FIRST_ORDER_MAP_BUTTON"},
    {kToolPage1, ControlKind::RadioButton, kStylePushLike | kStyleGroup, "PAGE_1_BUTTON"},
    {kToolPage2, ControlKind::RadioButton, kStylePushLike, "PAGE_2_BUTTON"},
    {kToolLayers, ControlKind::PushButton, kStyleGroup, "LAYER_BUTTON"},
    {kToolUnselectAll, ControlKind::PushButton, kStyleGroup, "UNSELECT_ALL_BUTTON"},
    {kToolGridBox, ControlKind::GroupBox, kStyleGroup, "GRID"},
    {kToolGridVisible, ControlKind::CheckBox, kStyleNone, "VIEW"},
    {kToolSnap, ControlKind::CheckBox, kStyleNone, "SNAP_TO_GRID"},
    {kToolGridSmaller, ControlKind::PushButton, kStyleNone, "GRID-"},
    {kToolGridLarger, ControlKind::PushButton, kStyleNone, "GRID+"},
    {kToolGridSize, ControlKind::Static, kStyleNone, "DEFAULT_GRID_SIZE"},
    {kToolShowBox, ControlKind::GroupBox, kStyleGroup, "SHOW"},
    {kToolVehicles, ControlKind::CheckBox, kStyleNone, "VEHICLES"},
    {kToolPeople, ControlKind::CheckBox, kStyleNone, "PEOPLE"},
    {kToolBuildings, ControlKind::CheckBox, kStyleNone, "BUILDINGS"},
    {kToolObjects, ControlKind::CheckBox, kStyleNone, "OBJECTS"},
    {kToolDecorations, ControlKind::CheckBox, kStyleNone, "DECORATIONS"},
    {kToolMarkers, ControlKind::CheckBox, kStyleNone, "MARKERS"},
    {kToolFovCones, ControlKind::CheckBox, kStyleNone, "FOV_CONES"},
    {kToolAreaTriggers, ControlKind::CheckBox, kStyleNone, "AREA_TRIGGERS"},
    {kToolWater, ControlKind::CheckBox, kStyleNone, "WATER"},
    {kToolTeamBlue, ControlKind::CheckBox, kStyleNone, "TEAM_BLUE"},
    {kToolTeamRed, ControlKind::CheckBox, kStyleNone, "TEAM_RED"},
    {kToolTeamGreen, ControlKind::CheckBox, kStyleNone, "TEAM_GREEN"},
    {kToolTeamYellow, ControlKind::CheckBox, kStyleNone, "TEAM_YELLOW"},
    {kToolTeamViolet, ControlKind::CheckBox, kStyleNone, "TEAM_VIOLET"},
    {kToolAbsoluteHeight, ControlKind::CheckBox, kStyleNone, "ABSOLUTE_HEIGHT"},
};

// The check boxes of the "show" group that start checked, in creation order;
// absolute heights follows them, unchecked.
constexpr int kShowBoxes[] = {kToolVehicles,  kToolPeople,     kToolBuildings, kToolObjects,   kToolDecorations,
                              kToolMarkers,   kToolFovCones,   kToolAreaTriggers, kToolWater,  kToolTeamBlue,
                              kToolTeamRed,   kToolTeamGreen,  kToolTeamYellow, kToolTeamViolet};

// Maps a control id to its rectangle from the character width cw and line height lh, with integer
// division. With cw 8 and lh 16: y0 8, bh 28, yG 40, yV 60, yS 80, yF 104, so the colour-map
// button is {8, 8, 32, 28} and the show group spans y 104 to 384.
Rect rectOf(int id, int cw, int lh) {
    const int y0 = lh / 2;
    const int bh = (7 * lh) / 4;
    const int yG = y0 + 2 * lh;
    const int yV = yG + lh / 4 + lh;
    const int yS = yG + y0 + 2 * lh;
    const int yF = y0 + 6 * lh;
    switch (id) {
        case kToolColourMap: return {cw, y0, 4 * cw, bh};
        case kToolDepthMap: return {5 * cw, y0, 4 * cw, bh};
        case kToolFirstOrderMap: return {9 * cw, y0, 4 * cw, bh};
        case kToolPage1: return {18 * cw, y0, 4 * cw, bh};
        case kToolPage2: return {22 * cw, y0, 4 * cw, bh};
        case kToolLayers: return {62 * cw, y0, 20 * cw, bh};
        case kToolUnselectAll: return {84 * cw, y0, 20 * cw, bh};
        case kToolGridBox: return {cw, yG, 25 * cw, 4 * lh};
        case kToolGridVisible: return {2 * cw, yV, 14 * cw, lh};
        case kToolSnap: return {2 * cw, yS, 14 * cw, lh};
        case kToolGridSmaller: return {17 * cw, yV, 3 * cw, lh};
        case kToolGridLarger: return {21 * cw, yV, 3 * cw, lh};
        case kToolGridSize: return {17 * cw, yS, 8 * cw, lh};
        case kToolShowBox: return {cw, yF, 25 * cw, y0 + 17 * lh};
        case kToolAbsoluteHeight: return {2 * cw, yF + 15 * lh, 17 * cw, lh};
        // Ids without a fixed place fall through to the show group's list.
        default: break;
    }
    // The show group's check boxes stand one line apart under its top.
    int line = 1;
    for (int box : kShowBoxes) {
        if (box == id) return {2 * cw, yF + line * lh, 17 * cw, lh};
        ++line;
    }
    // An id in neither the switch nor kShowBoxes gets a value-initialised rectangle.
    return {};
}

}  // namespace

std::vector<ControlTemplate> toolpanel_Controls(FontMetrics metrics) {
    std::vector<ControlTemplate> out;
    // One template per table row, so a single allocation is enough.
    out.reserve(std::size(kRows));
    for (const ToolRow& row : kRows)
        out.push_back({row.kind, row.id, TextTool_Get(kSection, row.key), rectOf(row.id, metrics.cw, metrics.lh),
                       row.styles});
    return out;
}

void toolpanel_Build(WindowId main_window) {
    const DialogHandle panel(main_window);
    for (const ControlTemplate& control : toolpanel_Controls(g_shell.metrics)) {
        ui_CreateControl(main_window, control);
        // The two radio groups get their state as soon as each exists.
        if (control.id == kToolFirstOrderMap) {
            g_view.map_mode = kMapColour;
            panel.checkRadio(kToolColourMap, kToolNoPicture, kToolColourMap);
        } else if (control.id == kToolPage2) {
            doc_SetCurrentPageIndex(0);
            panel.checkRadio(kToolPage1, kToolPage2, kToolPage1);
        }
    }
    // The label is set only after the loop, when the grid-size control exists.
    g_view.grid_size = kGridSizeStart;
    toolpanel_UpdateGridText();
    g_view.snap_to_grid = 0;
    panel.setCheck(kToolGridVisible, true);
    // The show flags and the show group's check boxes are set together so the view state and the
    // controls agree.
    g_view.show_flags = kShowFlagsInitial;
    for (int box : kShowBoxes) panel.setCheck(box, true);
    panel.setCheck(kToolAbsoluteHeight, false);
    panel.setCheck(kToolCharacterMapMode, false);
}

// 256 world units make a metre: 0.390625 is 100/256, so 128 gives 50 cm. From 256 up the size is
// shifted right by 8 into whole metres, truncating, so 512 gives 2 and 700 gives 2.
std::string toolpanel_GridText(int32_t grid_size) {
    std::string text = grid_size < 256
                           ? fmt_Format(TextTool_Get(kSection, "KZ_GRID_SIZE_CM"), {grid_size * 0.390625})
                           : fmt_Format(TextTool_Get(kSection, "KZ_GRID_SIZE_M"), {grid_size >> 8});
    if (text.size() > kGridTextMax) text.resize(kGridTextMax);
    return text;
}

void toolpanel_UpdateGridText() {
    // The label is written on the main window from g_shell, whichever window toolpanel_Build was
    // given.
    DialogHandle(g_shell.main_window).setText(kToolGridSize, toolpanel_GridText(g_view.grid_size));
}
