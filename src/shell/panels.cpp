/*
 * Computes the rectangles of the map, item-info and centre-info panels from the fixed font's
 * character width and line height, then creates the panels as children of the main window. On a
 * resize, the same rectangles are recomputed for the new client size and the panels are moved to
 * them. shell_LayoutPanels does nothing until panels_Create has set the map panel id.
 */
#include "shell/panels.h"

#include <algorithm>

#include "mapview/info_panels.h"
#include "mapview/interaction.h"
#include "platform/ui.h"
#include "shell/shell.h"

namespace {

// A rectangle from its inclusive edges; empty when the edges cross.
Rect fromEdges(int left, int top, int right, int bottom) {
    // Edges 10 and 19 give a width of 10. A right edge below left minus one gives a width of 0,
    // never a negative one.
    return {left, top, std::max(0, right - left + 1), std::max(0, bottom - top + 1)};
}

WindowSpec panelSpec(WindowId parent, Rect rect, Cursor cursor, std::uint32_t background) {
    WindowSpec spec;
    spec.kind = WindowKind::Panel;
    spec.parent = parent;
    spec.rect = rect;
    spec.cursor = cursor;
    spec.background = background;
    spec.client_edge = true;
    return spec;
}

constexpr std::uint32_t kLightGrey = 0xC0C0C0;
constexpr std::uint32_t kBlack = 0x000000;

}  // namespace

PanelRects shell_PanelRects(FontMetrics m, Size client) {
    const int cw = m.cw;
    const int lh = m.lh;
    const int w = client.width;
    const int h = client.height;
    return {
        fromEdges(27 * cw, 3 * lh, w - cw, h - lh / 2),
        fromEdges(cw, 24 * lh, 26 * cw, h - lh / 2),
        fromEdges(27 * cw, lh / 2, 60 * cw, lh / 8 + 2 * lh),
    };
}

void panels_Create(WindowId main_window) {
    const PanelRects rects = shell_PanelRects(g_shell.metrics, ui_ClientSize(main_window));
    WindowSpec map = panelSpec(main_window, rects.map, Cursor::Cross, kBlack);
    map.double_clicks = true;
    // Only the map panel reports double clicks.
    g_shell.map_panel = ui_CreateWindow(map, map_PanelHandler());
    g_shell.item_info = ui_CreateWindow(panelSpec(main_window, rects.item_info, Cursor::Arrow, kLightGrey),
                                        info_ItemPanelHandler());
    g_shell.center_info = ui_CreateWindow(panelSpec(main_window, rects.center_info, Cursor::Arrow, kLightGrey),
                                          info_CenterPanelHandler());
}

void shell_LayoutPanels(Size client) {
    // A resize that comes before panels_Create is ignored.
    if (g_shell.map_panel == kNoWindow) return;
    const PanelRects rects = shell_PanelRects(g_shell.metrics, client);
    ui_MoveWindow(g_shell.map_panel, rects.map);
    ui_MoveWindow(g_shell.item_info, rects.item_info);
    ui_MoveWindow(g_shell.center_info, rects.center_info);
}
