/*
 * Tests the tables the document rebuilds from its items: waypoint lists, area-trigger rectangles
 * and group member counts. Each rebuild starts its table from zero and takes only items whose type
 * really is a marker and whose number lies in the table's range. Waypoint markers with a list
 * outside that range are set back to no list. Tests without a fixture install their own item table
 * and clear the shared page 0 before and after. The last test passes out-of-range numbers through
 * every rebuild, selection and delete to show they stay inside the tables and leave other items in
 * place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "mission/doc.h"
#include "support/doc_fixture.h"

namespace {

// Returns the members as stored: item indices, the first member_count of them.
std::vector<uint32_t> members(const MissionDoc& doc, int list) {
    const WaypointListRecord& l = doc.waypoint_lists[list];
    return std::vector<uint32_t>(l.members, l.members + l.member_count);
}

class DocWaypointLists : public DocFixture {
protected:
    // Adds a waypoint marker with the given list and number and returns its item index.
    int32_t marker(int32_t list, int32_t wpnumber) {
        const int32_t index = put(kWaypointMarkerType);
        doc.items[index].waypoint_id = list;
        doc.items[index].wpnumber = wpnumber;
        return index;
    }
};

// The trucks between the markers make item indices differ from creation order. The list 7 markers
// land at indices 1, 3 and 5 with numbers 3, 1 and 2, so the sorted list is 3, 5, 1.
TEST_F(DocWaypointLists, MembersAreSortedByWaypointNumber) {
    put(kTruckType);
    const int32_t third = marker(7, 3);
    put(kTruckType);
    const int32_t first = marker(7, 1);
    const int32_t other = marker(8, 5);
    const int32_t second = marker(7, 2);
    doc.waypoint_lists[9].member_count = 50;  // stale counts are reset
    doc.waypoint_lists[0].member_count = 3;

    doc_RebuildWaypointLists(doc);

    EXPECT_EQ(members(doc, 7), (std::vector<uint32_t>{uint32_t(first), uint32_t(second), uint32_t(third)}));
    EXPECT_EQ(members(doc, 8), std::vector<uint32_t>{uint32_t(other)});
    EXPECT_EQ(doc.waypoint_lists[9].member_count, 0);
    EXPECT_EQ(doc.waypoint_lists[0].member_count, 0);
}

// Valid lists are 1 to 127. A marker outside them is set to 0 and joins no list, while a truck
// with the same id is left alone.
TEST_F(DocWaypointLists, MarkersOutsideLists1To127AreResetToNoList) {
    struct Case {
        int32_t waypoint_id;
        int32_t after;
    };
    const Case cases[] = {
        {1, 1}, {127, 127}, {0, 0}, {128, 0}, {-1, 0}, {INT_MAX, 0}, {INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waypoint_id);
        doc_Clear(doc);
        const int32_t index = marker(c.waypoint_id, 1);
        const int32_t truck = put(kTruckType);
        doc.items[truck].waypoint_id = c.waypoint_id;  // not a marker: never changed

        doc_RebuildWaypointLists(doc);

        EXPECT_EQ(doc.items[index].waypoint_id, c.after);
        EXPECT_EQ(doc.items[truck].waypoint_id, c.waypoint_id);
        int32_t listed = 0;
        for (const WaypointListRecord& list : doc.waypoint_lists) {
            listed += list.member_count;
        }
        // Each case has at most one marker, so the members over all lists add up to 1 or 0.
        EXPECT_EQ(listed, c.after == 0 ? 0 : 1);
        if (c.after != 0) {
            EXPECT_EQ(members(doc, c.after), std::vector<uint32_t>{uint32_t(index)});
        }
    }
}

TEST_F(DocWaypointLists, AListHoldsSixtyFourMarkersAndLeavesFurtherOnesOut) {
    // 65 markers of list 3, numbered 64 down to 0 in index order.
    for (int32_t i = 0; i <= kWaypointMembers; ++i) {
        marker(3, kWaypointMembers - i);
    }
    // A marker added after the overflow must still reach its own list.
    const int32_t later = marker(4, 1);

    doc_RebuildWaypointLists(doc);

    // Index 64 holds number 0 and is the 65th marker in index order. It is the one left out even
    // though its number is the lowest, because the list fills in index order before it is sorted.
    ASSERT_EQ(doc.waypoint_lists[3].member_count, kWaypointMembers);
    for (int32_t k = 0; k < kWaypointMembers; ++k) {
        SCOPED_TRACE(k);
        // The first 64 in index order are listed, sorted: number k+1 is item 63-k.
        EXPECT_EQ(doc.waypoint_lists[3].members[k], static_cast<uint32_t>(kWaypointMembers - 1 - k));
    }
    EXPECT_EQ(doc.items[kWaypointMembers].waypoint_id, 3);  // left out, not renumbered
    EXPECT_EQ(members(doc, 4), std::vector<uint32_t>{uint32_t(later)});
}

// Two markers share number 2. Both are listed after b, and the test sorts the tail because the
// order between them is not fixed.
TEST_F(DocWaypointLists, EqualNumbersAreAllListed) {
    const int32_t a = marker(5, 2);
    const int32_t b = marker(5, 1);
    const int32_t c = marker(5, 2);

    doc_RebuildWaypointLists(doc);

    std::vector<uint32_t> listed = members(doc, 5);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], uint32_t(b));
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(listed[1], uint32_t(a));
    EXPECT_EQ(listed[2], uint32_t(c));
}

// Without a marker definition no item counts as a marker. The stale count is reset, and even list
// id 500 is kept as it is.
TEST(DocWaypointListsWithoutMarkerType, NothingIsListedOrReset) {
    ScopedItemTable table({test_ItemDef("Truck", kTruckType, kCategoryVehicle)});
    MissionDoc& doc = doc_Page(0);
    doc_Clear(doc);
    doc.num_items = 2;
    doc.items[0].type_id = kWaypointMarkerType;
    doc.items[0].waypoint_id = 5;
    doc.items[1].type_id = kWaypointMarkerType;
    doc.items[1].waypoint_id = 500;
    doc.waypoint_lists[5].member_count = 4;

    doc_RebuildWaypointLists(doc);

    EXPECT_EQ(doc.waypoint_lists[5].member_count, 0);
    EXPECT_EQ(doc.items[1].waypoint_id, 500);
    doc_Clear(doc);
}

TEST(DocWaypointListsMarkerFirst, ItemsOfUnknownTypesAreNotMarkers) {
    // With the marker as definition 0 an unknown type also resolves to
    // handle 0; only real markers belong in a list.
    ScopedItemTable table({test_ItemDef("Waypoint", kWaypointMarkerType, kCategoryMarker),
                           test_ItemDef("Truck", kTruckType, kCategoryVehicle)});
    MissionDoc& doc = doc_Page(0);
    doc_Clear(doc);
    // Type 4242 has no definition yet gets the same handle as the marker, and still only item 1,
    // the real marker, is listed.
    ASSERT_EQ(doc_AddItem(doc, 4242, 0, 0, 0), 0);
    ASSERT_EQ(doc_AddItem(doc, kWaypointMarkerType, 0, 0, 0), 1);
    ASSERT_EQ(doc.items[0].type_handle, doc.items[1].type_handle);
    doc.items[0].waypoint_id = 6;
    doc.items[1].waypoint_id = 6;
    doc.items[0].wpnumber = 0;
    doc.items[1].wpnumber = 1;

    doc_RebuildWaypointLists(doc);

    EXPECT_EQ(members(doc, 6), std::vector<uint32_t>{1u});
    doc_Clear(doc);
}

class DocAreaTriggers : public DocFixture {
protected:
    // Adds an area marker at x, y and stores the area number in wpnumber.
    int32_t marker(int32_t area, int32_t x, int32_t y) {
        const int32_t index = put(kAreaMarkerType, x, y);
        doc.items[index].wpnumber = area;
        return index;
    }
};

// An area in use holds its own number in in_use and spans the least and greatest x and y of its
// markers. Its first marker is the one with the least x, the earlier one on a tie. In "widening
// four ways", -10 is the least x, so first is position 1: item index 2, since the truck holds
// index 0.
TEST_F(DocAreaTriggers, MarkersOfAnAreaSpanItsRectangle) {
    struct Point {
        int32_t x, y;
    };
    struct Case {
        const char* what;
        std::vector<Point> markers;
        int32_t min_x, max_y, max_x, min_y;
        int32_t first;  // position of the first marker among the markers
    };
    const Case cases[] = {
        {"two corners", {{10, 50}, {30, 20}}, 10, 50, 30, 20, 0},
        {"smaller x later", {{30, 20}, {10, 50}}, 10, 50, 30, 20, 1},
        {"one marker", {{-5, 7}}, -5, 7, -5, 7, 0},
        {"equal x keeps the earlier", {{10, 0}, {10, 90}, {40, -30}}, 10, 90, 40, -30, 0},
        {"widening four ways", {{0, 0}, {-10, 5}, {20, -5}, {5, 30}}, -10, 30, 20, -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc_Clear(doc);
        put(kTruckType, -1000, -1000);  // not a marker: no part of the area
        std::vector<int32_t> indices;
        for (const Point& p : c.markers) {
            indices.push_back(marker(4, p.x, p.y));
        }
        // A marker of another area shows that areas are kept apart, and area 3, which has no
        // marker, stays unused.
        marker(5, 1000, 1000);

        doc_RebuildAreaTriggers(doc);

        const AreaTriggerRecord& area = doc.area_triggers[4];
        EXPECT_EQ(area.in_use, 4);
        EXPECT_EQ(area.min_x, c.min_x);
        EXPECT_EQ(area.max_y, c.max_y);
        EXPECT_EQ(area.max_x, c.max_x);
        EXPECT_EQ(area.min_y, c.min_y);
        EXPECT_EQ(area.first_marker, indices[c.first]);
        EXPECT_EQ(doc.area_triggers[5].in_use, 5);
        EXPECT_EQ(doc.area_triggers[5].min_x, 1000);
        EXPECT_EQ(doc.area_triggers[3].in_use, 0);
    }
}

// Only areas 1 to 99 are rebuilt. A truck's wpnumber never counts, and the stale mark on area 7 is
// cleared.
TEST_F(DocAreaTriggers, NumbersOutside1To99SpanNoArea) {
    for (int32_t n : {0, 100, -1, INT_MIN, INT_MAX}) {
        marker(n, 10, 10);
    }
    const int32_t truck = put(kTruckType, 10, 10);
    doc.items[truck].wpnumber = 4;
    doc.area_triggers[7].in_use = 7;  // stale

    doc_RebuildAreaTriggers(doc);

    for (int n = 0; n < kAreaTriggers; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(doc.area_triggers[n].in_use, 0);
    }
}

// Without the marker type in the table, an area-marker type id counts for nothing, and the stale
// in_use of area 4 is cleared.
TEST(DocAreaTriggersWithoutMarkerType, NoAreaIsInUse) {
    ScopedItemTable table({test_ItemDef("Truck", kTruckType, kCategoryVehicle)});
    MissionDoc& doc = doc_Page(0);
    doc_Clear(doc);
    doc.num_items = 1;
    doc.items[0].type_id = kAreaMarkerType;
    doc.items[0].wpnumber = 4;
    doc.area_triggers[4].in_use = 4;

    doc_RebuildAreaTriggers(doc);

    EXPECT_EQ(doc.area_triggers[4].in_use, 0);
    doc_Clear(doc);
}

using DocGroups = DocFixture;

// Only group ids 1 to 63 count: 1 appears three times, 2 and 63 once each, while 0, 64 and the
// extremes are skipped. Only live items below num_items are read.
TEST_F(DocGroups, CountsItemsOfGroups1To63Only) {
    for (int32_t g : {1, 1, 63, 0, 64, -1, INT_MIN, INT_MAX, 2, 1}) {
        doc.items[put(kTruckType)].group_id = g;
    }
    doc.items[doc.num_items].group_id = 5;  // not live
    doc.groups[7].member_count = 30;        // stale
    doc.groups[0].member_count = 2;

    doc_CountGroupMembers(doc);

    for (int g = 0; g < kGroups; ++g) {
        SCOPED_TRACE(g);
        const int32_t expected = g == 1 ? 3 : (g == 2 || g == 63) ? 1 : 0;
        EXPECT_EQ(doc.groups[g].member_count, expected);
    }
}

TEST_F(DocFixture, NumbersOutsideTheTablesLeaveEveryOperationInsideThem) {
    // Damaged numbers in items, as a hand-made file could bring them.
    struct Damage {
        int32_t type_id, group_id, layer, waypoint_id, wpnumber;
    };
    // Each field goes out of its table's range in some item. The last item keeps group 63 and
    // layer 31 in range, while its area number -1 is not.
    const Damage damage[] = {
        {kTruckType, 64, 40, 200, 100},
        {kWaypointMarkerType, -1, -1, -1, 5},
        {kAreaMarkerType, INT_MAX, 32, 128, 100},
        {kWaypointMarkerType, INT_MIN, INT_MAX, 300, INT_MIN},
        {kAreaMarkerType, 63, 31, 0, -1},
    };
    for (const Damage& d : damage) {
        ItemRecord& item = doc.items[put(d.type_id)];
        item.group_id = d.group_id;
        item.layer = d.layer;
        item.waypoint_id = d.waypoint_id;
        item.wpnumber = d.wpnumber;
    }

    doc_CountGroupMembers(doc);
    doc_RebuildWaypointLists(doc);
    doc_RebuildAreaTriggers(doc);
    doc_ResolveTypes(doc);
    doc_SelectAdd(doc, 0);
    doc_SelectAdd(doc, 2);
    doc_HideUnselected(doc);

    // Only the last item's group lies in 1..63. The waypoint markers at 1 and 3 had lists -1 and
    // 300 and are reset, the truck keeps 200, and no area number lies in 1..99.
    EXPECT_EQ(doc.groups[63].member_count, 1);
    EXPECT_EQ(doc.items[1].waypoint_id, 0);
    EXPECT_EQ(doc.items[3].waypoint_id, 0);
    EXPECT_EQ(doc.items[0].waypoint_id, 200);
    EXPECT_EQ(doc.items[0].layer, 40);
    for (const AreaTriggerRecord& area : doc.area_triggers) {
        EXPECT_EQ(area.in_use, 0);
    }

    // Items 0 and 2 were selected, so items 1, 3 and 4 remain and move down in order. Their layer
    // -1, group INT_MIN and layer 31 now appear at indices 0, 1 and 2.
    doc_DeleteSelected(doc);
    ASSERT_EQ(doc.num_items, 3);
    EXPECT_EQ(doc.items[0].layer, -1);
    EXPECT_EQ(doc.items[1].group_id, INT_MIN);
    EXPECT_EQ(doc.items[2].layer, 31);
}

}  // namespace
