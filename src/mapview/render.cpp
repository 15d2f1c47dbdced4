/*
 * Composes the map picture on the shared surface and brings it to the map panel. render_Compose
 * draws in order: the page's terrain picture, the grid, two boundary squares, waypoint paths, the
 * visible items, the selection, area triggers, then any selection or clipboard following the
 * mouse, so that comes out on top. present copies the surface only while a paint is running;
 * otherwise it asks the panel to paint with surface_only set, and that paint just shows the
 * surface. render_PaintMapPanel holds the painter in g_present for one paint.
 */
#include "mapview/render.h"

#include <algorithm>

#include "foundation/texttable.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/camera.h"
#include "mapview/draw.h"
#include "mapview/draw_items.h"
#include "mapview/fixed.h"
#include "mapview/interaction.h"
#include "mapview/surface.h"
#include "mapview/terrain_picture.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/ui.h"
#include "shell/shell.h"

namespace {

// How the surface reaches the map panel: the painter of the paint in
// progress, and whether the next paint only shows the surface.
struct PresentState {
    Painter* painter = nullptr;
    bool surface_only = false;
};
PresentState g_present;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0xFF0000;
constexpr int32_t kTerrainHalf = 262144;  // 1024 m
constexpr int32_t kGridCells = 64;
constexpr int kModeTextInset = 10;

// -1 when the document is neither page, as for the clipboard; such a document gets no terrain
// picture.
int pageOf(const MissionDoc& doc) {
    for (int page = 0; page < 2; ++page)
        if (&doc == &doc_Page(page)) return page;
    return -1;
}

// 0 while water is hidden; the override attribute picks the document's own level over the
// terrain's, and only its low 8 bits are kept.
uint32_t waterLevel(const MissionDoc& doc) {
    if (!(g_view.show_flags & kShowWater)) return 0;
    const int32_t level = doc.info.attrib & kAttribWaterOverride ? doc.info.water_level : doc.info.terrain_water_level;
    return static_cast<uint32_t>(level) & 0xFF;
}

void drawSquare(int32_t half, uint32_t colour) {
    const WorldPoint corners[] = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    for (int k = 0; k < 4; ++k) draw_world_line(corners[k], corners[(k + 1) % 4], colour);
}

// 64 cells each way around the view centre, whatever the zoom.
void drawGrid() {
    // Clamping keeps the cell size positive. Grid 256 with camera x 1000: 1000 / 256 is 3, minus
    // 32 gives -29, so lines run from -7424 to 8960, 65 each way.
    const int64_t g = std::clamp(g_view.grid_size, kGridSizeMin, kGridSizeMax);
    const int64_t x0 = (int64_t{trunc_i32(g_camera.cx)} / g - kGridCells / 2) * g;
    const int64_t y0 = (int64_t{trunc_i32(g_camera.cy)} / g - kGridCells / 2) * g;
    const int32_t z = trunc_i32(g_camera.cz);
    for (int64_t k = 0; k <= kGridCells; ++k)
        draw_world_line({clamp_i32(x0 + k * g), clamp_i32(y0), z},
                        {clamp_i32(x0 + k * g), clamp_i32(y0 + kGridCells * g), z}, kBlack);
    for (int64_t k = 0; k <= kGridCells; ++k)
        draw_world_line({clamp_i32(x0), clamp_i32(y0 + k * g), z},
                        {clamp_i32(x0 + kGridCells * g), clamp_i32(y0 + k * g), z}, kBlack);
}

void drawModeText(Painter& painter, const char* key) {
    const std::string text = TextTool_Get("Tool Modes", key);
    const int right = ui_ClientSize(g_shell.map_panel).width - kModeTextInset;
    painter.text(right - painter.textWidth(text), kModeTextInset, text);
}

}  // namespace

void render_Compose(MissionDoc& doc) {
    // During idle work nothing is drawn, camera snapshot included.
    if (g_view.idle_work) return;
    camera_Snapshot();
    const int page = pageOf(doc);
    if (page >= 0) terrain_DrawPicture(g_page_terrain[page], waterLevel(doc),
                                       (g_view.show_flags & kShowCharacterOverlay) != 0);
    if (g_view.grid_visible) drawGrid();
    // Green marks ±262144 units (a 2048 m side), red twice that.
    drawSquare(kTerrainHalf, kGreen);
    drawSquare(2 * kTerrainHalf, kRed);
    if (g_view.show_flags & kShowMarkers) draw_WaypointPaths(doc);
    for (int32_t i = 0; i < doc.num_items && i < kMaxItems; ++i)
        if (item_IsVisible(doc, doc.items[i])) draw_item(doc, i, false);
    draw_selection(doc, 0, 0, 0);
    if (g_view.show_flags & kShowAreaTriggers) draw_AreaTriggers(doc);
    const WorldPoint& d = g_interaction.offset;
    if (g_interaction.mouse_mode == kMouseMoving) draw_selection(doc, d.x, d.y, d.z);
    if (g_interaction.mouse_mode == kMousePasting) draw_selection(g_docs.clipboard, d.x, d.y, d.z);
}

void render(MissionDoc& doc) {
    if (g_view.idle_work) return;
    render_Compose(doc);
    present();
}

void present() {
    if (!g_present.painter) {
        if (g_shell.map_panel == kNoWindow) return;
        // A panel that cannot paint now (hidden) renders anew at its next paint.
        g_present.surface_only = true;
        ui_Invalidate(g_shell.map_panel, false);
        ui_Update(g_shell.map_panel);
        // The flag is cleared once ui_Update returns, so later paints render anew.
        g_present.surface_only = false;
        return;
    }
    Painter& painter = *g_present.painter;
    if (g_surface.pixels) painter.image(surface_View(), 0, 0);
    if (g_view.insert_mode) drawModeText(painter, "INSERT_MODE");
    if (g_view.charmap_mode) drawModeText(painter, "PAINT_MODE");
}

void render_PaintMapPanel(Painter& painter) {
    g_present.painter = &painter;
    if (g_present.surface_only)
        present();
    else
        render(doc_CurrentPage());
    // Cleared after every paint, so a present outside a paint takes the invalidate path.
    g_present = PresentState{};
}

void draw_rubber_band(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (g_shell.map_panel == kNoWindow) return;
    const int32_t left = std::min(x0, x1);
    const int32_t top = std::min(y0, y1);
    // Both corner pixels are inside: corners (10, 5) and (4, 9) give left 4, top 5, width 7,
    // height 5.
    ui_XorRect(g_shell.map_panel, {left, top, std::max(x0, x1) - left + 1, std::max(y0, y1) - top + 1});
}
