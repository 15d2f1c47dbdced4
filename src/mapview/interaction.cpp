// The mouse on the map panel: picking, rubber bands, moving and pasting,
// inserting, centring and zooming, and the right-button menus.
#include "mapview/interaction.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "dialogs/insert_item.h"
#include "foundation/wrap.h"
#include "gamedata/items.h"
#include "mapview/camera.h"
#include "mapview/charmap.h"
#include "mapview/draw_items.h"
#include "mapview/fixed.h"
#include "mapview/interaction_internal.h"
#include "mapview/render.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/shell.h"

namespace {

// Squared pixel distance below which a click picks an item (256 pixels).
constexpr int64_t kPickRange = 65536;

// True only for a pixel inside the panel, 0 to width-1 across and 0 to height-1 down; picking
// skips items projected outside it, however near the click.
bool onSurface(ScreenPoint p) {
    return p.x >= 0 && p.x <= g_camera.width - 1 && p.y >= 0 && p.y <= g_camera.height - 1;
}

// Only the item's x and y go through world_to_screen, so its height plays no part in picking or
// banding.
ScreenPoint itemOnScreen(const ItemRecord& item) { return world_to_screen(item.position[0], item.position[1]); }

// The visible item nearest to the click within the pick range; the lower
// index on equal distances. -1 when there is none.
int32_t pick(const MissionDoc& doc, int px, int py) {
    int32_t best = -1;
    // Starting at the range with a strict comparison leaves an item at exactly 256 pixels out, and
    // keeps the lower index when two items are equally near.
    int64_t best_distance = kPickRange;
    const int32_t count = interaction_ItemCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        const ItemRecord& item = doc.items[i];
        if (!item_IsVisible(doc, item)) continue;
        const ScreenPoint p = itemOnScreen(item);
        if (!onSurface(p)) continue;
        const int64_t dx = int64_t{p.x} - px;
        const int64_t dy = int64_t{p.y} - py;
        const int64_t distance = dx * dx + dy * dy;
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// A plain click adds or removes one item and leaves the rest of the selection.
void pickAndToggle(int px, int py) {
    MissionDoc& doc = doc_CurrentPage();
    const int32_t index = pick(doc, px, py);
    if (index < 0) return;
    // The toggle's result sets the redraw flag for this one item: set only when it came back 1;
    // present then shows the surface without composing the picture again.
    const int32_t now = doc_SelectToggle(doc, static_cast<uint32_t>(index));
    draw_item(doc, index, now == 1);
    present();
}

void bandSelect(bool adding) {
    const InteractionState& s = g_interaction;
    // Corners are sorted per axis so a band dragged any way works, edges inclusive: anchor (100,
    // 50) and corner (40, 80) cover x 40 to 100, y 50 to 80.
    const int x0 = std::min(s.band_anchor[0], s.band_corner[0]);
    const int x1 = std::max(s.band_anchor[0], s.band_corner[0]);
    const int y0 = std::min(s.band_anchor[1], s.band_corner[1]);
    const int y1 = std::max(s.band_anchor[1], s.band_corner[1]);
    MissionDoc& doc = doc_CurrentPage();
    const int32_t count = interaction_ItemCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        if (!item_IsVisible(doc, doc.items[i])) continue;
        const ScreenPoint p = itemOnScreen(doc.items[i]);
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
        if (adding)
            doc_SelectAdd(doc, static_cast<uint32_t>(i));
        else
            doc_SelectRemove(doc, static_cast<uint32_t>(i));
        draw_item(doc, i, adding);
    }
    present();
}

// Draws the outline by inverting pixels, so a second call with the same corners takes it off
// again.
void xorBand() {
    const InteractionState& s = g_interaction;
    draw_rubber_band(s.band_anchor[0], s.band_anchor[1], s.band_corner[0], s.band_corner[1]);
}

void startBand(uint32_t mode, int px, int py) {
    InteractionState& s = g_interaction;
    s.mouse_mode = mode;
    s.band_anchor[0] = s.band_corner[0] = px;
    s.band_anchor[1] = s.band_corner[1] = py;
    // Shown from the start, so that every later inversion takes away
    // exactly what the one before put on the panel.
    xorBand();
    // With the mouse captured, moves and the release come back even when the pointer leaves the
    // panel.
    ui_SetCapture(g_shell.map_panel);
}

bool snappedPoint(int px, int py, WorldPoint& out) {
    WorldPoint p;
    if (!screen_to_world(px, py, p)) return false;
    out = interaction_Snap(p);
    return true;
}

void insertAt(int px, int py) {
    WorldPoint p;
    // The world point is fixed before the dialog opens, so the item lands where the click was.
    if (!snappedPoint(px, py, p)) return;
    // Any dialog result but 1 adds nothing; so does a name resolving to no item type, or a
    // negative index from doc_AddItem.
    if (insert_RunDialog(g_shell.main_window) != 1) return;
    const ItemDef* type = items_At(insert_ResolveType(g_insert.choice.chosen_name));
    if (!type) return;
    MissionDoc& doc = doc_CurrentPage();
    const int32_t index = doc_AddItem(doc, type->id, p.x, p.y, p.z);
    if (index < 0) return;
    shell_LoadNewModels();
    if (g_insert.choice.random_facing) doc.items[index].facing[0] = insert_Rand() % 360;
    render(doc);
}

void centreOn(int px, int py) {
    WorldPoint p;
    if (!screen_to_world(px, py, p)) return;
    g_view.center[0] = p.x;
    g_view.center[1] = p.y;
    g_view.center[2] = p.z;
    shell_InvalidateCenterInfo();
    render(doc_CurrentPage());
}

void leftDown(int px, int py, Modifiers mods) {
    InteractionState& s = g_interaction;
    if (s.drag_state != kDragNone) return;
    switch (s.mouse_mode) {
        case kMouseMoving:
            // The mode goes idle before the move is applied, so the render after it no longer
            // draws the selection following the mouse.
            s.mouse_mode = kMouseIdle;
            interaction_MoveSelection(doc_CurrentPage(), s.offset);
            render(doc_CurrentPage());
            shell_InvalidateItemInfo();
            return;
        case kMousePasting: {
            // A click that names no world point leaves the paste pending.
            WorldPoint p;
            if (!snappedPoint(px, py, p)) return;
            MissionDoc& doc = doc_CurrentPage();
            // The clipboard's selection is appended moved by the snapped point itself and becomes
            // the page's selection.
            clipboard_Copy(g_docs.clipboard, doc, p.x, p.y, p.z);
            s.mouse_mode = kMouseIdle;
            render(doc);
            shell_InvalidateItemInfo();
            return;
        }
        case kMouseIdle: break;
        default: return;
    }
    // Shift wins over Ctrl, both win over insert mode, which wins over character-map painting;
    // otherwise a plain click picks.
    if (mods.shift)
        startBand(kMouseBandAdd, px, py);
    else if (mods.ctrl)
        startBand(kMouseBandRemove, px, py);
    else if (g_view.insert_mode)
        insertAt(px, py);
    else if (g_view.charmap_mode) {
        // The capture brings the release back even when it happens off the panel.
        s.drag_state = kDragPaint;
        ui_SetCapture(g_shell.map_panel);
        charmap_Paint(px, py);
    } else {
        pickAndToggle(px, py);
        shell_InvalidateItemInfo();
    }
}

void leftUp() {
    InteractionState& s = g_interaction;
    if (s.mouse_mode != kMouseBandAdd && s.mouse_mode != kMouseBandRemove) {
        if (s.drag_state == kDragPaint) {
            s.drag_state = kDragNone;
            ui_ReleaseCapture();
        }
        return;
    }
    // The outline comes off before bandSelect redraws items under it, since inverting again over
    // changed pixels would leave marks.
    xorBand();
    bandSelect(s.mouse_mode == kMouseBandAdd);
    s.mouse_mode = kMouseIdle;
    shell_InvalidateItemInfo();
    ui_ReleaseCapture();
}

void zoomDrag(int px) {
    const InteractionState& s = g_interaction;
    // The starting zoom is scaled by the ratio of x to its start: 2.0 at x 201, dragged to x 402,
    // gives 4.0. Positions outside 2 to 1024, or results below kZoomMin, keep the zoom.
    if (px >= 2 && px <= 1024) {
        const float zoom = static_cast<float>(px) / static_cast<float>(s.zoom_start_x) * s.zoom_start;
        if (zoom >= kZoomMin) g_view.zoom = zoom;
    }
    // While another move waits, the render is skipped, so a fast drag draws only its latest
    // position.
    if (!ui_MouseMovePending(g_shell.map_panel)) render(doc_CurrentPage());
}

// The selection (moving) or the clipboard (pasting) follows the mouse.
void followMouse(const MissionDoc& source, int px, int py) {
    InteractionState& s = g_interaction;
    WorldPoint p;
    if (!snappedPoint(px, py, p)) return;
    // Only x and y follow the mouse, measured from the anchor with wrap_Sub; the offset's z stays
    // as it was.
    s.offset.x = wrap_Sub(p.x, s.anchor.x);
    s.offset.y = wrap_Sub(p.y, s.anchor.y);
    if (ui_MouseMovePending(g_shell.map_panel)) return;
    draw_selection(source, s.offset.x, s.offset.y, s.offset.z);
    present();
    ui_Invalidate(g_shell.map_panel, false);
    ui_Update(g_shell.map_panel);
}

void mouseMove(int px, int py) {
    InteractionState& s = g_interaction;
    if (s.drag_state == kDragZoom) {
        zoomDrag(px);
    } else if (s.mouse_mode == kMouseMoving) {
        followMouse(doc_CurrentPage(), px, py);
    } else if (s.mouse_mode == kMousePasting) {
        followMouse(g_docs.clipboard, px, py);
    } else if (s.mouse_mode == kMouseBandAdd || s.mouse_mode == kMouseBandRemove) {
        // Old outline off, corner moved, new outline on, so exactly one outline stays on show.
        xorBand();
        s.band_corner[0] = px;
        s.band_corner[1] = py;
        xorBand();
    } else if (s.drag_state == kDragPaint) {
        charmap_Paint(px, py);
    }
}

// A right click ends whatever the mouse was doing. A rubber band also takes
// its outline off the panel and gives the mouse back.
void cancel() {
    InteractionState& s = g_interaction;
    const bool band = s.mouse_mode == kMouseBandAdd || s.mouse_mode == kMouseBandRemove;
    if (band) xorBand();
    if (band || s.drag_state != kDragNone) ui_ReleaseCapture();
    s.mouse_mode = kMouseIdle;
    s.drag_state = kDragNone;
    // The whole map is repainted so a selection or clipboard picture following the mouse goes
    // away.
    shell_InvalidateMap();
}

void rightDown(int px, int py, Modifiers mods) {
    InteractionState& s = g_interaction;
    if (mods.shift) {
        // Shift starts a zoom drag unless one runs already; Ctrl centres only outside a drag.
        if (s.drag_state != kDragNone) return;
        ui_SetCapture(g_shell.map_panel);
        s.drag_state = kDragZoom;
        s.zoom_start = g_view.zoom;
        // Setting bit 0 makes the start x odd and so never zero, which zoomDrag divides by: 0
        // becomes 1, 200 becomes 201.
        s.zoom_start_x = px | 1;
    } else if (mods.ctrl) {
        if (s.drag_state == kDragNone) centreOn(px, py);
    } else if (s.mouse_mode != kMouseIdle || s.drag_state != kDragNone) {
        cancel();
    } else {
        const bool selected = interaction_SelectedCount(doc_CurrentPage()) > 0;
        // With the mouse idle, the item menu opens when anything is selected, the map menu
        // otherwise.
        ui_PopupMenu(selected ? g_shell.item_menu : g_shell.map_menu, g_shell.map_panel, px, py);
    }
}

void rightUp() {
    InteractionState& s = g_interaction;
    // Only a zoom drag cares about the right release; it ends with a full render before the mouse
    // is given back.
    if (s.drag_state != kDragZoom) return;
    s.drag_state = kDragNone;
    render(doc_CurrentPage());
    ui_ReleaseCapture();
}

}  // namespace

WorldPoint interaction_Snap(WorldPoint p) {
    // With snapping off or a grid size below 1 the point comes back unchanged; z is never snapped.
    if (!g_view.snap_to_grid || g_view.grid_size < 1) return p;
    const int64_t g = g_view.grid_size;
    const auto snap = [g](int32_t v) {
        // Adding or taking half a cell, then dividing in 64 bits, rounds halves away from zero:
        // with grid 256, 128 gives 256, -128 gives -256, 300 gives 256, 0 stays 0.
        int64_t r = (v >= 1 ? v + g / 2 : v - g / 2) / g * g;
        // The nearest grid line can lie just outside 32 bits: take the one inside.
        if (r > std::numeric_limits<int32_t>::max()) r -= g;
        if (r < std::numeric_limits<int32_t>::min()) r += g;
        return static_cast<int32_t>(r);
    };
    p.x = snap(p.x);
    p.y = snap(p.y);
    return p;
}

void interaction_MoveSelection(MissionDoc& doc, WorldPoint d) {
    const bool moves_z = (g_view.show_flags & kShowAbsoluteHeights) == 0;
    const int32_t count = interaction_SelectedCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t index = doc.selected[i];
        // A selection entry naming no live item is skipped, not written through.
        if (index >= static_cast<uint32_t>(interaction_ItemCount(doc))) continue;
        int32_t* position = doc.items[index].position;
        position[0] = wrap_Add(position[0], d.x);
        position[1] = wrap_Add(position[1], d.y);
        if (moves_z) position[2] = wrap_Add(position[2], d.z);
    }
}

void interaction_Mouse(const MouseEvent& event) {
    const int px = event.x;
    const int py = event.y;
    if (event.action == MouseAction::Move) {
        mouseMove(px, py);
        return;
    }
    // A left double click counts as a second press; the other double clicks
    // and the middle button's release do nothing.
    switch (event.button) {
        case MouseButton::Left:
            if (event.action == MouseAction::Release)
                leftUp();
            else
                leftDown(px, py, event.mods);
            break;
        case MouseButton::Right:
            if (event.action == MouseAction::Press)
                rightDown(px, py, event.mods);
            else if (event.action == MouseAction::Release)
                rightUp();
            break;
        case MouseButton::Middle:
            if (event.action == MouseAction::Press && g_interaction.drag_state == kDragNone && !event.mods.shift &&
                !event.mods.ctrl)
                centreOn(px, py);
            break;
        case MouseButton::None: break;
    }
}

void interaction_Wheel(int steps, int x, int y) {
    // Zero steps, a running drag, or a non-positive zoom on the shown picture end here; the
    // divisions below rely on the last.
    if (steps == 0 || g_interaction.drag_state != kDragNone || g_camera.zoom <= 0) return;
    float zoom = g_view.zoom;
    // Each notch in multiplies by 1.1, each notch out by 0.9, stopping at the limit: zoom 1.0 with
    // 2 steps becomes 1.21.
    for (int n = steps; n > 0; --n) {
        zoom *= 1.1f;
        if (zoom > kZoomMax) {
            zoom = kZoomMax;
            break;
        }
    }
    for (int n = steps; n < 0; ++n) {
        zoom *= 0.9f;
        if (zoom < kZoomMin) {
            zoom = kZoomMin;
            break;
        }
    }
    if (zoom == g_view.zoom) return;
    // The world point under the cursor in the picture on show, and the
    // centre that puts it under the cursor again at the new zoom.
    const double from_centre_x = x - g_camera.half_width;
    // Screen y grows downward and world y upward, hence the flipped subtraction.
    const double from_centre_y = g_camera.half_height - y;
    const double wx = from_centre_x / g_camera.zoom + g_camera.cx;
    const double wy = from_centre_y / g_camera.zoom + g_camera.cy;
    g_view.zoom = zoom;
    // Half width 400, cursor x 500, shown zoom 1 and cx 1000 give world x 1100; at zoom 2 the
    // centre becomes 1050, and 1050 + 100 / 2 is 1100 again. z is kept.
    g_view.center[0] = trunc_i32(wx - from_centre_x / zoom);
    g_view.center[1] = trunc_i32(wy - from_centre_y / zoom);
    shell_InvalidateCenterInfo();
    render(doc_CurrentPage());
}
