#pragma once
#include <cstdint>

struct ItemRecord;
struct MissionDoc;

// Items, waypoint paths and area triggers of a document, drawn on g_surface
// with the camera of the current render.

// Whether the item is shown: not hidden, its category and team switched on
// in the show flags, its layer not hidden on the page.
bool item_IsVisible(const MissionDoc& doc, const ItemRecord& item);

// One item's symbol or model outline; highlighted items are yellow.
void draw_item(const MissionDoc& doc, int32_t index, bool highlight);
// Every visible selected item, highlighted, as if moved by (dx, dy, dz).
void draw_selection(const MissionDoc& doc, int32_t dx, int32_t dy, int32_t dz);
// The waypoint lists as lines between their members (rebuilds the lists).
void draw_WaypointPaths(MissionDoc& doc);
// The area-trigger rectangles (rebuilds the area triggers).
void draw_AreaTriggers(MissionDoc& doc);
