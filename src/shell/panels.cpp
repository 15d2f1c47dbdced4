#include "shell/panels.h"

#include <algorithm>

#include "foundation/texttable.h"
#include "mapview/info_panels.h"
#include "mapview/surface.h"
#include "platform/ui.h"
#include "shell/shell.h"

namespace {

// Shows the map surface. Composing the map picture into the surface is the
// renderer's work, which this program does not have yet; until then the
// panel shows the surface as it is.
class MapPanel : public WindowHandler {
public:
    void onPaint(Painter& painter) override {
        if (g_surface.pixels) painter.image(surface_View(), 0, 0);
    }
    void onResize(Size client) override {
        if (g_surface.pixels && g_surface.height == client.height &&
            g_surface.width == surface_WidthFor(client.width))
            return;
        if (!surface_Create(client.width, client.height))
            ui_MessageBox(TextTool_Get("Dialog Message", "CANT_CREATE_DIB"), "");
        shell_Redraw();
    }
};

struct PanelHandlers {
    MapPanel map;
};
PanelHandlers g_panel_handlers;

// A rectangle from its inclusive edges; empty when the edges cross.
Rect fromEdges(int left, int top, int right, int bottom) {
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
    g_shell.map_panel = ui_CreateWindow(map, g_panel_handlers.map);
    g_shell.item_info = ui_CreateWindow(panelSpec(main_window, rects.item_info, Cursor::Arrow, kLightGrey),
                                        info_ItemPanelHandler());
    g_shell.center_info = ui_CreateWindow(panelSpec(main_window, rects.center_info, Cursor::Arrow, kLightGrey),
                                          info_CenterPanelHandler());
}

void shell_LayoutPanels(Size client) {
    if (g_shell.map_panel == kNoWindow) return;
    const PanelRects rects = shell_PanelRects(g_shell.metrics, client);
    ui_MoveWindow(g_shell.map_panel, rects.map);
    ui_MoveWindow(g_shell.item_info, rects.item_info);
    ui_MoveWindow(g_shell.center_info, rects.center_info);
}
