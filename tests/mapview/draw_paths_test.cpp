/*
 * Checks the map's waypoint paths and area triggers by drawing a document built from marker items
 * and reading back the lit pixels. Each waypoint list is joined in wpnumber order, closed unless
 * its attrib carries kWaypointNoLoop, and shown or hidden with its first member. Each area is an
 * outline rectangle spanned by its markers and shown with its westernmost one. In both cases the
 * record is rebuilt from the items on every draw, and an out-of-table colour falls back to white.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "gamedata/items.h"
#include "mapview/draw_fixture.h"
#include "mapview/draw_items.h"
#include "mapview/viewstate.h"
#include "mission/colors.h"
#include "mission/doc.h"
#include "support/scoped_item_table.h"

namespace {

constexpr uint32_t kCyan = 0x00FFFF;  // colour index 9
// The index stored in a list's or area's colour field; drawing it should produce kCyan.
constexpr int32_t kCyanIndex = 9;

class PathsTest : public draw_fixture::DrawTest {
protected:
    // Registers definitions for both marker type ids so the helpers' items resolve to the waypoint
    // and area kinds.
    ScopedItemTable table{{test_ItemDef("Waypoint", kWaypointMarkerType, kCategoryMarker),
                           test_ItemDef("Area", kAreaMarkerType, kCategoryMarker)}};

    // A waypoint marker of list `list` with that wpnumber.
    int32_t waypoint(int32_t list, int32_t wpnumber, int32_t x, int32_t y) {
        const int32_t index = addItem(kCategoryMarker, x, y);
        doc.items[index].type_id = kWaypointMarkerType;
        // Selects the entry of doc.waypoint_lists whose colour and attrib the tests set.
        doc.items[index].waypoint_id = list;
        doc.items[index].wpnumber = wpnumber;
        return index;
    }
    int32_t areaMarker(int32_t area, int32_t x, int32_t y) {
        const int32_t index = addItem(kCategoryMarker, x, y);
        doc.items[index].type_id = kAreaMarkerType;
        // An area marker keeps its area index in wpnumber, which picks the doc.area_triggers
        // entry.
        doc.items[index].wpnumber = area;
        return index;
    }
};

// ---- Waypoint paths ----

// West (-500, 0), north (0, 500) and east (500, 0); the table order is not
// the wpnumber order, which is west, north, east.
struct LoopCase {
    const char* name;
    uint32_t attrib;
    bool closed;
};

TEST_F(PathsTest, MembersJoinedInWpnumberOrderAndClosedUnlessTheListDoesNotLoop) {
    for (const LoopCase c : {LoopCase{"loop", 0, true}, LoopCase{"no_loop", kWaypointNoLoop, false}}) {
        // Both the view and the document are reset for each case, so the first case's lines cannot
        // satisfy the second's checks.
        look(0.1f);
        doc_Clear(doc);
        waypoint(7, 2, 0, 500);
        waypoint(7, 1, -500, 0);
        waypoint(7, 3, 500, 0);
        doc.waypoint_lists[7].color = kCyanIndex;
        doc.waypoint_lists[7].attrib = c.attrib;

        draw_WaypointPaths(doc);
        // (-250, 250) is the midpoint from west (-500, 0) to north (0, 500), the first segment in
        // wpnumber order.
        EXPECT_TRUE(colourNear(kCyan, -250, 250)) << c.name << ": west to north";
        EXPECT_TRUE(colourNear(kCyan, 250, 250)) << c.name << ": north to east";
        // The closing line from east back to west runs through the origin.
        EXPECT_EQ(colourNear(kCyan, 0, 0), c.closed) << c.name;
        // (-250, 0) lies on the closing east-to-west line, halfway from west to the origin.
        EXPECT_EQ(litNear(-250, 0), c.closed) << c.name;
        EXPECT_FALSE(anyLit(0, 140, 255, 255)) << c.name << ": nothing south of the markers";
    }
}

// With two members the closing segment lies on the single segment, so only one line appears.
TEST_F(PathsTest, LoopingListOfTwoDrawsItsOneSegment) {
    waypoint(3, 1, -500, 0);
    waypoint(3, 2, 500, 0);
    doc.waypoint_lists[3].color = kCyanIndex;
    draw_WaypointPaths(doc);
    for (const int32_t x : {-450, -200, 0, 200, 450}) EXPECT_TRUE(colourNear(kCyan, x, 0, 0)) << x;
    // Only pixel rows 127 to 129 may be lit: the path is a horizontal line through the centre row.
    EXPECT_FALSE(anyLit(0, 0, 255, 126));
    EXPECT_FALSE(anyLit(0, 130, 255, 255));
}

// Lists 3 and 4 each have one member, so neither has a segment to draw.
TEST_F(PathsTest, ListOfOneMemberDrawsNothing) {
    waypoint(3, 1, -500, 0);
    waypoint(4, 1, 500, 0);
    draw_WaypointPaths(doc);
    EXPECT_FALSE(anyLit());
}

TEST_F(PathsTest, PathShownWhenItsFirstMemberIs) {
    const int32_t first = waypoint(3, 1, -500, 0);
    const int32_t second = waypoint(3, 2, 500, 0);
    doc.items[second].hidden = 1;
    draw_WaypointPaths(doc);
    EXPECT_TRUE(litNear(0, 0, 0)) << "a hidden later member keeps the path";

    look(0.1f);
    doc.items[second].hidden = 0;
    doc.items[first].hidden = 1;
    draw_WaypointPaths(doc);
    EXPECT_FALSE(anyLit()) << "a hidden first member hides the path";

    look(0.1f);
    doc.items[first].hidden = 0;
    doc.items[first].team = 3;
    // Clearing this flag hides team 3 items, and the path follows its first member.
    g_view.show_flags &= ~kShowTeam3;
    draw_WaypointPaths(doc);
    EXPECT_FALSE(anyLit()) << "the first member's team switched off";
}

TEST_F(PathsTest, ListColourOutsideTheTableIsWhite) {
    // Both 23 and -1 lie outside the colour table.
    for (const int32_t colour : {23, -1}) {
        look(0.1f);
        doc_Clear(doc);
        waypoint(5, 1, -500, 0);
        waypoint(5, 2, 500, 0);
        doc.waypoint_lists[5].color = colour;
        draw_WaypointPaths(doc);
        EXPECT_EQ(at(128, 128), 0xFFFFFFu) << colour;
    }
}

TEST_F(PathsTest, PathsAreRebuiltFromTheItems) {
    waypoint(5, 1, -500, 0);
    waypoint(5, 2, 500, 0);
    // Drawing recounts members from the items, so this value is overwritten.
    doc.waypoint_lists[5].member_count = 0;  // stale
    draw_WaypointPaths(doc);
    EXPECT_EQ(doc.waypoint_lists[5].member_count, 2);
    EXPECT_TRUE(litNear(0, 0, 0));
}

// ---- Area triggers ----

// Markers at (-500, 300) and (400, -200): the rectangle spans pixels 78..168
// across and 98..148 down.
TEST_F(PathsTest, AreaRectangleInTheRecordsColour) {
    areaMarker(4, -500, 300);
    areaMarker(4, 400, -200);
    doc.area_triggers[4].color = kCyanIndex;
    draw_AreaTriggers(doc);

    // in_use is rebuilt while drawing; for this area it reads 4.
    EXPECT_EQ(doc.area_triggers[4].in_use, 4);
    // x = -50 is halfway between the markers' -500 and 400, so these four points are the edge
    // midpoints.
    EXPECT_TRUE(colourNear(kCyan, -50, 300, 0)) << "top";
    EXPECT_TRUE(colourNear(kCyan, -50, -200, 0)) << "bottom";
    EXPECT_TRUE(colourNear(kCyan, -500, 50, 0)) << "left";
    EXPECT_TRUE(colourNear(kCyan, 400, 50, 0)) << "right";
    EXPECT_FALSE(litNear(-50, 50, 10)) << "an outline, not a filled box";
    // These four rectangles lie just outside the 78..168 by 98..148 outline, leaving a two-pixel
    // margin.
    EXPECT_FALSE(anyLit(0, 0, 255, 96));
    EXPECT_FALSE(anyLit(0, 150, 255, 255));
    EXPECT_FALSE(anyLit(0, 0, 76, 255));
    EXPECT_FALSE(anyLit(170, 0, 255, 255));
}

TEST_F(PathsTest, AreaShownWhenItsWesternmostMarkerIs) {
    const int32_t west = areaMarker(4, -500, 300);
    const int32_t east = areaMarker(4, 400, -200);
    // Hiding the eastern marker leaves the area drawn, because only the westernmost marker
    // decides.
    doc.items[east].hidden = 1;
    draw_AreaTriggers(doc);
    EXPECT_TRUE(litNear(-50, 300, 0));

    look(0.1f);
    doc.items[east].hidden = 0;
    // Bit 6 hides layer 6, which the western marker is put on next.
    doc.info.hidden_layers = 1u << 6;
    doc.items[west].layer = 6;
    draw_AreaTriggers(doc);
    EXPECT_FALSE(anyLit());
}

TEST_F(PathsTest, AreaColourOutsideTheTableIsWhite) {
    areaMarker(9, -500, 300);
    areaMarker(9, 400, -200);
    doc.area_triggers[9].color = 23;
    draw_AreaTriggers(doc);
    EXPECT_TRUE(colourNear(0xFFFFFF, -50, 300, 0));
}

TEST_F(PathsTest, NoAreaWithoutMarkers) {
    // The record carries colour and extent, but with no markers nothing is drawn.
    doc.area_triggers[4].color = kCyanIndex;
    doc.area_triggers[4].in_use = 4;  // stale, rebuilt away
    doc.area_triggers[4].max_x = 1000;
    draw_AreaTriggers(doc);
    EXPECT_FALSE(anyLit());
}

}  // namespace
