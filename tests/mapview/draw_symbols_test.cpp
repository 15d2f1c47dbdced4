#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "gamedata/items.h"
#include "mapview/draw_fixture.h"
#include "mapview/draw_items.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"

namespace {

using draw_fixture::DrawTest;

// World point `distance` units from the origin towards `heading` (degrees
// clockwise from north).
struct Towards {
    int32_t x, y;
};
Towards towards(int32_t heading, double distance) {
    const double t = heading * 3.14159265358979323846 / 180;
    return {static_cast<int32_t>(std::lround(distance * std::sin(t))),
            static_cast<int32_t>(std::lround(distance * std::cos(t)))};
}

// ---- Marker symbol ----

class MarkerHeadingTest : public DrawTest, public ::testing::WithParamInterface<int32_t> {};

// The symbol at scale 1: a diamond with corners 256 world units out along
// and across the heading, and a pointer 332.8 units long along the heading.
TEST_P(MarkerHeadingTest, DiamondWithAPointerAlongTheHeading) {
    const int32_t h = GetParam();
    draw_item(doc, addItem(kCategoryMarker, 0, 0, h), false);

    const Towards tip = towards(h, 310);
    const Towards back = towards(h + 180, 310);
    EXPECT_TRUE(litNear(tip.x, tip.y)) << "pointer beyond the front corner";
    EXPECT_FALSE(litNear(back.x, back.y)) << "nothing beyond the back corner";
    for (const int32_t side : {90, 180, 270}) {
        const Towards corner = towards(h + side, 256);
        EXPECT_TRUE(litNear(corner.x, corner.y)) << "corner at " << side;
    }
    const Towards inside = towards(h + 180, 120);
    EXPECT_FALSE(litNear(inside.x, inside.y)) << "the diamond is an outline";
}

INSTANTIATE_TEST_SUITE_P(Headings, MarkerHeadingTest, ::testing::Values(0, 45, 90, 180, 270, -90, 450));

TEST_F(DrawTest, CircleMarkerIsASmallerSymbolInsideItsWpdistance) {
    look(0.05f);  // 20 world units a pixel
    const int32_t index = addItem(kCategoryMarker, 0, 0);
    doc.items[index].type_id = 6006;
    doc.items[index].wpdistance = 5;  // 1280 world units, 64 pixels
    draw_item(doc, index, false);

    for (const int32_t h : {0, 90, 180, 270, 45, 135}) {
        const Towards on_circle = towards(h, 1280);
        EXPECT_TRUE(litNear(on_circle.x, on_circle.y, 2)) << h;
        const Towards outside = towards(h, 1400);
        EXPECT_FALSE(litNear(outside.x, outside.y, 1)) << h;
    }
    // The diamond's side corners stand 140 units out (256 x 0.5468), not 256.
    EXPECT_TRUE(litNear(140, 0));
    EXPECT_FALSE(litNear(256, 0, 2));
    EXPECT_FALSE(litNear(-256, 0, 2));
}

TEST_F(DrawTest, CircleMarkerWithoutWpdistanceIsOnlyItsSymbol) {
    look(0.05f);
    const int32_t index = addItem(kCategoryMarker, 0, 0);
    doc.items[index].type_id = 6006;
    draw_item(doc, index, false);
    EXPECT_TRUE(litNear(140, 0));
    EXPECT_FALSE(anyLit(0, 0, 255, 110));  // the symbol reaches 9 pixels up from 128
}

// ---- Field-of-view cones ----

struct ConeCase {
    const char* name;
    int32_t heading;
    int32_t fov;
};
void PrintTo(const ConeCase& c, std::ostream* os) { *os << c.name; }

class ConeFixture : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        look(0.04f);  // 25 world units a pixel: the 8 m radius is 82 pixels
    }
    // Lit pixels 20 pixels or more from the item towards north, east, south
    // or west: beyond the symbol.
    static bool litBeyondSymbolTowards(int32_t heading) {
        switch ((heading % 360 + 360) % 360) {
        case 0: return anyLit(0, 0, 255, 108);
        case 90: return anyLit(148, 0, 255, 255);
        case 180: return anyLit(0, 148, 255, 255);
        default: return anyLit(0, 0, 108, 255);
        }
    }
};

class ConeTest : public ConeFixture, public ::testing::WithParamInterface<ConeCase> {};

// A person's cone spans fov degrees centred on the heading, 8 m out: with fov
// 90 and heading 0 it runs from 45 to 135 degrees on the map (north).
TEST_P(ConeTest, ConeCentredOnTheHeading) {
    const ConeCase& c = GetParam();
    const int32_t index = addItem(kCategoryPerson, 0, 0, c.heading);
    doc.items[index].fov = c.fov;
    draw_item(doc, index, false);

    const Towards middle = towards(c.heading, 2048);
    EXPECT_TRUE(litNear(middle.x, middle.y, 2)) << "arc across the heading";
    for (const int32_t side : {-45, 45}) {
        const Towards edge = towards(c.heading + side, 1200);
        EXPECT_TRUE(litNear(edge.x, edge.y, 2)) << "radius at " << side;
        const Towards outside = towards(c.heading + 2 * side, 1200);
        EXPECT_FALSE(litNear(outside.x, outside.y, 3)) << "nothing at " << 2 * side;
    }
    EXPECT_FALSE(litBeyondSymbolTowards(c.heading + 180)) << "nothing behind";
}

INSTANTIATE_TEST_SUITE_P(Headings, ConeTest,
                         ::testing::Values(ConeCase{"north", 0, 90}, ConeCase{"east", 90, 90},
                                           ConeCase{"south", 180, 90}, ConeCase{"west", 270, 90},
                                           ConeCase{"heading_450_is_east", 450, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoConeCase {
    const char* name;
    int32_t fov;
    bool cones_shown;
};

using NoConeTest = ConeFixture;

TEST_F(NoConeTest, NoConeWithoutTheFlagOrWithoutAnAngle) {
    const NoConeCase cases[] = {{"flag_off", 90, false}, {"fov_0", 0, true}};
    for (const NoConeCase& c : cases) {
        look(0.04f);
        g_view.show_flags = c.cones_shown ? kShowFlagsInitial : kShowFlagsInitial & ~kShowFovCones;
        doc_Clear(doc);
        const int32_t index = addItem(kCategoryPerson, 0, 0);
        doc.items[index].fov = c.fov;
        draw_item(doc, index, false);
        EXPECT_TRUE(anyLit()) << c.name << ": the symbol";
        EXPECT_FALSE(litBeyondSymbolTowards(0)) << c.name;
    }
}

TEST_F(NoConeTest, OnlyPeopleHaveCones) {
    const int32_t index = addItem(kCategoryVehicle, 0, 0);
    doc.items[index].fov = 90;
    draw_item(doc, index, false);
    EXPECT_FALSE(litBeyondSymbolTowards(0));
}

// An angle of a full turn or more (a file can hold any number) is the whole
// circle, drawn at once.
TEST_F(NoConeTest, AnglesOfAFullTurnOrMoreDrawTheCircle) {
    for (const int32_t fov : {360, 1000, std::numeric_limits<int32_t>::max()}) {
        look(0.04f);
        doc_Clear(doc);
        const int32_t index = addItem(kCategoryPerson, 0, 0);
        doc.items[index].fov = fov;
        draw_item(doc, index, false);
        for (const int32_t h : {0, 90, 180, 270}) {
            const Towards on_circle = towards(h, 2048);
            EXPECT_TRUE(litNear(on_circle.x, on_circle.y, 2)) << fov << " at " << h;
        }
        // The circle of a full turn starts and ends due south (behind a
        // person facing north); fov 1000 taken as it stands would end at 140.
        EXPECT_TRUE(litNear(0, -1200, 2)) << fov;
        const Towards end_of_1000 = towards(140, 1200);
        EXPECT_FALSE(litNear(end_of_1000.x, end_of_1000.y, 3)) << fov;
    }
}

}  // namespace
