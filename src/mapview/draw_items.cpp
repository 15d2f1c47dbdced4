/*
 * Draws a document's items, waypoint paths and area triggers through the global camera onto the
 * map surface. Each item's colour depends on highlight, then selection, then the view mode. Its
 * visibility comes from bits of the show flags and the page's hidden layers. Items whose screen
 * box misses the camera are skipped. draw_item then picks a marker symbol, a cone or a model
 * outline. draw_selection shifts the global camera for its pass and restores it afterwards. Paths
 * and triggers rebuild the document's lists before drawing lines at height 0.
 */
#include "mapview/draw_items.h"

#include <algorithm>

#include "gamedata/items.h"
#include "gamedata/models.h"
#include "mapview/camera.h"
#include "mapview/draw.h"
#include "mapview/draw_shapes.h"
#include "mapview/fixed.h"
#include "mapview/viewstate.h"
#include "mission/colors.h"
#include "mission/doc.h"

namespace {

constexpr uint32_t kHighlightColour = 0xFFFF00;
constexpr uint32_t kSelectedColour = 0x8F8FFF;
constexpr uint32_t kWhite = 0xFFFFFF;

// The marker with a circle of its wpdistance around it.
constexpr int32_t kCircleMarkerType = 6006;
constexpr double kCircleMarkerScale = 0.5468;
// Half size of a marker symbol in world units, for culling.
constexpr double kSymbolHalfSize = 512.0;
constexpr double kPersonConeRadius = 8.0 * 256.0;  // 8 m

// Indices are kept below kMaxItems whatever the stored count is; a negative count gives 0.
int32_t liveCount(const MissionDoc& doc) { return std::clamp(doc.num_items, 0, kMaxItems); }

uint32_t sideColour(int32_t team) {
    switch (team) {
    case 0: return 0x00FF00;
    case 1: return 0x0000FF;
    case 2: return 0xFF0000;
    case 3: return 0xA07B00;
    case 4: return 0x8F8FFF;
    default: return 0x000000;
    }
}

uint32_t typeColour(int32_t category) {
    switch (category) {
    case 1: return 0xFF0000;
    case 3: return 0x00FF00;
    case 4:
    case 6: return 0x00FFFF;
    case 7: return 0x009186;
    case 0:
    case 2:
    case 5:
    case 8: return 0x8F8F8F;
    default: return 0x000000;
    }
}

uint32_t itemColour(const MissionDoc& doc, const ItemRecord& item, bool highlight) {
    if (highlight) return kHighlightColour;
    if (item.flags & kItemFlagSelected) return kSelectedColour;
    switch (g_view.view_by) {
    case kViewByLayer:
        // An item on a layer the page has no record for has no layer colour.
        if (item.layer < 0 || item.layer >= kLayers) return kWhite;
        return color_Rgb(doc.layers[item.layer].color);
    case kViewBySide: return sideColour(item.team);
    default: return typeColour(item.category);
    }
}

// Converts the item's position to screen pixels, flipping y so that it grows downwards. With zoom
// 0.01, cx 0 and half_width 400, x 1000 maps to sx 410. The item is culled only when its box of
// half size r lies wholly past an edge.
bool isOnScreen(const ItemRecord& item, double r) {
    const double zoom = g_camera.zoom;
    const double sx = (item.position[0] - static_cast<double>(g_camera.cx)) * zoom + g_camera.half_width;
    const double sy = g_camera.half_height - (item.position[1] - static_cast<double>(g_camera.cy)) * zoom;
    return !(sx + r < 0 || sx - r > g_camera.width || sy + r < 0 || sy - r > g_camera.height);
}

WorldPoint groundPoint(const ItemRecord& item) { return {item.position[0], item.position[1], 0}; }

}  // namespace

bool item_IsVisible(const MissionDoc& doc, const ItemRecord& item) {
    const uint32_t flags = g_view.show_flags;
    // Each bit number is masked into 0..31 so the shift stays defined. Categories test bit n of
    // the one flags word, and teams test bit team + 16, so team 2 tests bit 18.
    const uint32_t category_bit = static_cast<uint32_t>(item.category) & 31;
    const uint32_t team_bit = (static_cast<uint32_t>(item.team) + 16) & 31;
    const uint32_t layer_bit = static_cast<uint32_t>(item.layer) & 31;
    return item.hidden == 0 && (flags >> category_bit & 1) && (flags >> team_bit & 1) &&
           !(doc.info.hidden_layers >> layer_bit & 1);
}

void draw_item(const MissionDoc& doc, int32_t index, bool highlight) {
    if (index < 0 || index >= liveCount(doc)) return;
    const ItemRecord& item = doc.items[index];
    const ItemDef* def = items_At(item.type_handle);
    const Model* model = def ? def->model : nullptr;
    const bool person = item.category == kCategoryPerson;
    const bool marker = item.category == kCategoryMarker;
    // For persons, markers and items without a model, r is the symbol half size; otherwise it is
    // model->size shifted right by 8. Either value is scaled by zoom into pixels for the cull
    // test.
    const double r = g_camera.zoom * (person || marker || !model ? kSymbolHalfSize : model->size >> 8);
    if (!isOnScreen(item, r)) return;

    const ItemPose pose = draw_Pose(item.position[0], item.position[1], item.position[2], item.facing[0],
                                    itemColour(doc, item, highlight));
    if (marker && item.type_id == kCircleMarkerType) {
        draw_MarkerSymbol(pose, kCircleMarkerScale);
        // wpdistance is in metres; times 256 gives the world units that kPersonConeRadius also
        // uses.
        draw_Cone(pose, 360, item.wpdistance * 256.0);
    } else if (person) {
        draw_MarkerSymbol(pose, 1.0);
        if (g_view.show_flags & kShowFovCones) draw_Cone(pose, item.fov, kPersonConeRadius);
    } else if (marker || !model || !draw_ModelOutline(pose, *model, r, def->scale)) {
        draw_MarkerSymbol(pose, 1.0);
    }
}

void draw_selection(const MissionDoc& doc, int32_t dx, int32_t dy, int32_t dz) {
    const Camera saved = g_camera;
    // The centre moves the other way, so the items appear moved by the offset.
    g_camera.cx = static_cast<float>(int64_t{trunc_i32(saved.cx)} - dx);
    g_camera.cy = static_cast<float>(int64_t{trunc_i32(saved.cy)} - dy);
    g_camera.cz = static_cast<float>(int64_t{trunc_i32(saved.cz)} - dz);
    const int32_t live = liveCount(doc);
    const int32_t selected = std::clamp(doc.num_selected, 0, kMaxItems);
    for (int32_t i = 0; i < selected; ++i) {
        // Selection entries are not trusted as indices; anything at or past the live count is
        // skipped.
        const uint32_t index = doc.selected[i];
        if (index < static_cast<uint32_t>(live) && item_IsVisible(doc, doc.items[index]))
            draw_item(doc, static_cast<int32_t>(index), true);
    }
    g_camera = saved;
}

void draw_WaypointPaths(MissionDoc& doc) {
    doc_RebuildWaypointLists(doc);
    for (const WaypointListRecord& list : doc.waypoint_lists) {
        const int32_t count = list.member_count;
        // A list is shown or hidden by its first member alone, and one with a single member has no
        // segment to draw.
        if (count <= 1 || !item_IsVisible(doc, doc.items[list.members[0]])) continue;
        const uint32_t colour = color_Rgb(list.color);
        for (int32_t k = 1; k < count; ++k)
            draw_world_line(groundPoint(doc.items[list.members[k - 1]]), groundPoint(doc.items[list.members[k]]),
                            colour);
        // Unless kWaypointNoLoop is set, a closing segment joins the last member back to the
        // first.
        if (!(list.attrib & kWaypointNoLoop))
            draw_world_line(groundPoint(doc.items[list.members[count - 1]]), groundPoint(doc.items[list.members[0]]),
                            colour);
    }
}

void draw_AreaTriggers(MissionDoc& doc) {
    doc_RebuildAreaTriggers(doc);
    for (const AreaTriggerRecord& area : doc.area_triggers) {
        if (area.in_use == 0 || !item_IsVisible(doc, doc.items[area.first_marker])) continue;
        const uint32_t colour = color_Rgb(area.color);
        // The corners run in order around the rectangle, so (i + 1) % 4 also draws the closing
        // edge.
        const WorldPoint corners[4] = {
            {area.min_x, area.max_y, 0}, {area.max_x, area.max_y, 0}, {area.max_x, area.min_y, 0},
            {area.min_x, area.min_y, 0}};
        for (int i = 0; i < 4; ++i) draw_world_line(corners[i], corners[(i + 1) % 4], colour);
    }
}
