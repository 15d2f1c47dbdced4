#include <algorithm>

#include "gamedata/items.h"
#include "mission/doc.h"
#include "mission/doc_internal.h"

// Markers are recognised by their type id rather than their type handle: an
// item of an unknown type also has handle 0, and must not count as a marker
// when the marker's definition happens to be record 0. The markers' rebuilds
// still do nothing when the definitions lack the marker type.

void doc_RebuildWaypointLists(MissionDoc& doc) {
    for (WaypointListRecord& list : doc.waypoint_lists) {
        list.member_count = 0;
    }
    if (items_FindById(kWaypointMarkerType) == nullptr) {
        return;
    }
    const int32_t live = doc_LiveCount(doc);
    for (int32_t i = 0; i < live; ++i) {
        ItemRecord& item = doc.items[i];
        if (item.type_id != kWaypointMarkerType) {
            continue;
        }
        if (item.waypoint_id < 1 || item.waypoint_id >= kWaypointLists) {
            item.waypoint_id = 0;
            continue;
        }
        // A list holds kWaypointMembers markers, the first ones in index
        // order. Markers beyond that (only a hand-made file can have them,
        // the attributes dialog keeps wpnumber below 32) stay out of the list
        // but keep their waypoint_id, so saving the page loses nothing.
        WaypointListRecord& list = doc.waypoint_lists[item.waypoint_id];
        if (list.member_count < kWaypointMembers) {
            list.members[list.member_count++] = static_cast<uint32_t>(i);
        }
    }
    for (int32_t n = 1; n < kWaypointLists; ++n) {
        WaypointListRecord& list = doc.waypoint_lists[n];
        std::stable_sort(list.members, list.members + list.member_count, [&doc](uint32_t a, uint32_t b) {
            return doc.items[a].wpnumber < doc.items[b].wpnumber;
        });
    }
}

void doc_RebuildAreaTriggers(MissionDoc& doc) {
    for (AreaTriggerRecord& area : doc.area_triggers) {
        area.in_use = 0;
        area.first_marker = 0;
        area.min_x = area.max_y = area.max_x = area.min_y = 0;
    }
    if (items_FindById(kAreaMarkerType) == nullptr) {
        return;
    }
    const int32_t live = doc_LiveCount(doc);
    for (int32_t i = 0; i < live; ++i) {
        const ItemRecord& item = doc.items[i];
        const int32_t n = item.wpnumber;
        if (item.type_id != kAreaMarkerType || n < 1 || n >= kAreaTriggers) {
            continue;
        }
        AreaTriggerRecord& area = doc.area_triggers[n];
        const int32_t x = item.position[0];
        const int32_t y = item.position[1];
        if (area.in_use == 0) {
            area.in_use = n;
            area.first_marker = i;
            area.min_x = area.max_x = x;
            area.min_y = area.max_y = y;
            continue;
        }
        if (x < area.min_x) {
            area.min_x = x;
            area.first_marker = i;
        }
        area.max_x = std::max(area.max_x, x);
        area.min_y = std::min(area.min_y, y);
        area.max_y = std::max(area.max_y, y);
    }
}

void doc_CountGroupMembers(MissionDoc& doc) {
    for (GroupRecord& group : doc.groups) {
        group.member_count = 0;
    }
    const int32_t live = doc_LiveCount(doc);
    for (int32_t i = 0; i < live; ++i) {
        const int32_t group = doc.items[i].group_id;
        // Group 0 is no group; numbers outside the table have no group to count in.
        if (group >= 1 && group < kGroups) {
            ++doc.groups[group].member_count;
        }
    }
}
