/*
 * Loads small hand-built models through the model fixture and draws them as items, checking the
 * choice of detail level, the fallback when levels are missing, and how outlines are turned,
 * scaled, placed, coloured, culled and edge-hidden. Most shapes come from pointerLevel, a thin
 * triangle pointing a known way from the model's origin, so litDirection or litNear can tell from
 * lit pixels which level or transform was used. Cases in loops call look and doc_Clear first, so
 * each draw starts on a fresh background with a single item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mapview/draw_items.h"
#include "mapview/model_draw_fixture.h"

namespace {

using namespace draw_fixture;

// A thin triangle from the model's origin 1000 units out in that direction.
ModelLevelSpec pointerLevel(Direction d, uint32_t size) {
    // One unit step per direction index, picked by d.
    const int16_t along[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int16_t ax = along[d][0], ay = along[d][1];
    ModelLevelSpec level;
    level.size = size;
    // The third vertex adds 100 units at a right angle, (-ay, ax), so the triangle is thin but has
    // area.
    level.vertices = {{0, 0, 0, 0},
                      {static_cast<int16_t>(1000 * ax), static_cast<int16_t>(1000 * ay), 0, 0},
                      {static_cast<int16_t>(1000 * ax - 100 * ay), static_cast<int16_t>(1000 * ay + 100 * ax), 0, 0}};
    level.faces = {{.vertex = {0, 1, 2}}};
    level.materials = {ModelMaterial{}};
    // One object covering 3 vertices from 0 and 1 face from 0.
    level.objects = {{.vertices = {0, 3}, .faces = {0, 1}}};
    return level;
}

// ---- Levels of detail ----

struct DetailCase {
    const char* name;
    int levels;
    float zoom;  // r = zoom x 160 pixels
    int expected;
};
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class DetailLevelTest : public ModelDrawTest, public ::testing::WithParamInterface<DetailCase> {};

// Level k of the test model points in direction k.
TEST_P(DetailLevelTest, LevelChosenByTheOnScreenSize) {
    const DetailCase& c = GetParam();
    ModelSpec shape;
    shape.name = "lod";
    // Every level has the same radius, so only the zoom decides which one is drawn.
    for (int k = 0; k < c.levels; ++k) shape.levels.push_back(pointerLevel(static_cast<Direction>(k), kRadius160));
    Model* model = load(shape);
    ASSERT_NE(model, nullptr);
    look(c.zoom);
    draw_item(doc, modelItem(model, kCategoryVehicle), false);
    EXPECT_EQ(litDirection(), c.expected);
}

// The zooms at the thresholds are exact in binary: 150, 80 and 20 pixels.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DetailLevelTest,
    ::testing::Values(DetailCase{"four_r320", 4, 2.0f, 0}, DetailCase{"four_r150", 4, 0.9375f, 0},
                      DetailCase{"four_r148", 4, 0.93f, 1}, DetailCase{"four_r80", 4, 0.5f, 1},
                      DetailCase{"four_r78", 4, 0.49f, 2}, DetailCase{"four_r20", 4, 0.125f, 2},
                      DetailCase{"four_r19", 4, 0.12f, 3}, DetailCase{"four_r8", 4, 0.05f, 3},
                      DetailCase{"three_r8", 3, 0.05f, 2}, DetailCase{"three_r100", 3, 0.625f, 1},
                      DetailCase{"two_r8", 2, 0.05f, 1}, DetailCase{"two_r48", 2, 0.3f, 1},
                      DetailCase{"two_r320", 2, 2.0f, 0}, DetailCase{"one_r320", 1, 2.0f, 0},
                      DetailCase{"one_r160", 1, 1.0f, 0}, DetailCase{"one_r48", 1, 0.3f, 0},
                      DetailCase{"one_r8", 1, 0.05f, 0}, DetailCase{"one_r5", 1, 0.03f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A level that could not be kept (no room in the level table or the arena)
// gives way to the next finer one; with none left the item is a symbol.
TEST_F(ModelDrawTest, MissingLevelsFallBackToFinerOnes) {
    ModelSpec shape;
    shape.name = "gaps";
    for (int k = 0; k < 4; ++k) shape.levels.push_back(pointerLevel(static_cast<Direction>(k), kRadius160));
    Model* model = load(shape);
    ASSERT_NE(model, nullptr);
    // Saved so each case can restore all levels before nulling its own missing ones.
    ModelLevel* const levels[4] = {model->levels[0], model->levels[1], model->levels[2], model->levels[3]};

    struct Case {
        std::vector<int> missing;
        float zoom;
        int expected;
    };
    // Zoom 0.3 asks for level 2, zoom 0.1 for level 3.
    const Case cases[] = {{{2}, 0.3f, 1}, {{2, 3}, 0.1f, 1}, {{1, 2}, 0.3f, 0}, {{3}, 0.1f, 2}, {{0}, 0.1f, 3}};
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) model->levels[k] = levels[k];
        for (const int k : c.missing) model->levels[k] = nullptr;
        look(c.zoom);
        doc_Clear(doc);
        draw_item(doc, modelItem(model, kCategoryVehicle), false);
        EXPECT_EQ(litDirection(), c.expected) << "zoom " << c.zoom;
    }

    for (int k = 0; k < 4; ++k) model->levels[k] = nullptr;
    look(0.1f);
    doc_Clear(doc);
    draw_item(doc, modelItem(model, kCategoryVehicle, 0, 0, 0), false);
    EXPECT_TRUE(litNear(0, 310)) << "the symbol's pointer, north";
    EXPECT_TRUE(litNear(-256, 0)) << "the symbol's diamond";
    // Puts the loaded level pointers back so the model is left as load made it.
    for (int k = 0; k < 4; ++k) model->levels[k] = levels[k];
}

// ---- Outline ----

class ModelOutlineTest : public ModelDrawTest {
protected:
    Model* pointer() {
        ModelSpec shape;
        shape.name = "pointer";
        shape.levels.push_back(pointerLevel(kEast, kRadius100));
        return load(shape);
    }
};

TEST_F(ModelOutlineTest, TurnedByTheHeading) {
    Model* model = pointer();
    ASSERT_NE(model, nullptr);
    struct Case {
        int32_t heading;
        Direction expected;
    };
    // Headings are degrees clockwise from north: the east-pointing model points north at 0 and
    // east at 90; -90 and 360 wrap to west and north.
    for (const Case c : {Case{90, kEast}, Case{0, kNorth}, Case{270, kWest}, Case{180, kSouth}, Case{-90, kWest},
                         Case{360, kNorth}}) {
        look(0.1f);
        doc_Clear(doc);
        draw_item(doc, modelItem(model, kCategoryVehicle, 0, 0, c.heading), false);
        EXPECT_EQ(litDirection(), c.expected) << "heading " << c.heading;
    }
}

TEST_F(ModelOutlineTest, ScaledByTheTypesScale) {
    Model* model = pointer();
    ASSERT_NE(model, nullptr);
    struct Case {
        int32_t scale;
        double length;  // world units
    };
    // Scale is 16.16 fixed point with 0x10000 as one, and 0 also draws at one; 0x20000 doubles the
    // 1000-unit pointer and 0x8000 halves it.
    for (const Case c : {Case{0, 1000}, Case{0x10000, 1000}, Case{0x20000, 2000}, Case{0x8000, 500}}) {
        look(0.05f);
        doc_Clear(doc);
        draw_item(doc, modelItem(model, kCategoryVehicle, 0, 0, 90, c.scale), false);
        // At zoom 0.05 the tip is where lit pixels run out: 80% of the length must be lit, 120%
        // dark within 2 pixels.
        EXPECT_TRUE(litNear(static_cast<int32_t>(c.length * 0.8), 0)) << c.scale;
        EXPECT_FALSE(litNear(static_cast<int32_t>(c.length * 1.2), 0, 2)) << c.scale;
    }
}

TEST_F(ModelOutlineTest, DrawnAtTheItemsPositionInItsColour) {
    Model* model = pointer();
    ASSERT_NE(model, nullptr);
    const int32_t index = modelItem(model, kCategoryVehicle, -600, 500);
    draw_item(doc, index, false);
    // The pointer runs east from (-600, 500) to (400, 500); its middle at (-100, 500) has the
    // vehicle colour of the colour table, while a drawing at the origin would cover (500, 0).
    EXPECT_TRUE(colourNear(0xFF0000, -100, 500));
    EXPECT_FALSE(litNear(500, 0, 4)) << "not at the origin";

    // look refills the surface so the highlighted draw is checked on a fresh background.
    look(0.1f);
    draw_item(doc, index, true);
    EXPECT_TRUE(colourNear(0xFFFF00, -100, 500));
}

struct CategoryCase {
    const char* name;
    uint32_t category;
    bool outline;
};
void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class ModelCategoryTest : public ModelOutlineTest, public ::testing::WithParamInterface<CategoryCase> {};

// People and markers are symbols whatever their type's model.
TEST_P(ModelCategoryTest, OutlineOrSymbol) {
    const CategoryCase& c = GetParam();
    Model* model = pointer();
    ASSERT_NE(model, nullptr);
    draw_item(doc, modelItem(model, c.category), false);
    // The outline reaches 100 pixels east, the symbol's pointer 33.
    EXPECT_EQ(litNear(700, 0), c.outline);
    // The symbol's diamond reaches 256 world units, 25.6 pixels, north of the item; a pure outline
    // leaves that point dark.
    EXPECT_EQ(litNear(0, 256), !c.outline) << "the diamond's corner north of the item";
}

INSTANTIATE_TEST_SUITE_P(Categories, ModelCategoryTest,
                         ::testing::Values(CategoryCase{"vehicle", 1, true}, CategoryCase{"decoration", 2, true},
                                           CategoryCase{"person", 3, false}, CategoryCase{"marker", 4, false},
                                           CategoryCase{"building", 5, true}, CategoryCase{"object", 6, true},
                                           CategoryCase{"effect", 8, true}, CategoryCase{"none", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    uint32_t flags;
    bool edges[3];  // drawn: 0 (v0 to v1), 1 (v1 to v2), 2 (v2 back to v0)
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ModelEdgeTest : public ModelDrawTest, public ::testing::WithParamInterface<EdgeCase> {};

// A right triangle (0, 0), (800, 0), (0, 800): edge 0 runs east along y = 0,
// edge 1 is the slope, edge 2 runs down x = 0. Bits 1..3 of the face flags
// hide edges 0..2; the other bits hide nothing.
TEST_P(ModelEdgeTest, FaceFlagsHideEdges) {
    const EdgeCase& c = GetParam();
    ModelSpec shape;
    shape.name = "edges";
    ModelLevelSpec& level = shape.levels.emplace_back();
    level.size = kRadius100;
    level.vertices = {{0, 0, 0, 0}, {800, 0, 0, 0}, {0, 800, 0, 0}};
    // Only bits 1 to 3 count: 0xE hides all three edges, while 0x1 and 0xFFFFFFF1 leave those bits
    // clear and hide none.
    level.faces = {{.flags = c.flags, .vertex = {0, 1, 2}}};
    level.materials = {ModelMaterial{}};
    level.objects = {{.vertices = {0, 3}, .faces = {0, 1}}};
    Model* model = load(shape);
    ASSERT_NE(model, nullptr);
    draw_item(doc, modelItem(model, kCategoryBuilding), false);

    // Each probe is the middle of one edge: (400, 0) on edge 0, (400, 400) on the slope, (0, 400)
    // on edge 2.
    EXPECT_EQ(litNear(400, 0), c.edges[0]) << "edge 0";
    EXPECT_EQ(litNear(400, 400), c.edges[1]) << "edge 1";
    EXPECT_EQ(litNear(0, 400), c.edges[2]) << "edge 2";
}

INSTANTIATE_TEST_SUITE_P(Flags, ModelEdgeTest,
                         ::testing::Values(EdgeCase{"none", 0x0, {true, true, true}},
                                           EdgeCase{"bit_0_hides_nothing", 0x1, {true, true, true}},
                                           EdgeCase{"hide_0", 0x2, {false, true, true}},
                                           EdgeCase{"hide_1", 0x4, {true, false, true}},
                                           EdgeCase{"hide_2", 0x8, {true, true, false}},
                                           EdgeCase{"hide_all", 0xE, {false, false, false}},
                                           EdgeCase{"high_bits", 0xFFFFFFF1, {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Face vertex numbers count from the first vertex of the face's object.
TEST_F(ModelDrawTest, EveryObjectDrawnWithItsOwnVertices) {
    ModelSpec shape;
    shape.name = "twoparts";
    ModelLevelSpec& level = shape.levels.emplace_back();
    level.size = kRadius100;
    level.vertices = {{-800, 0, 0, 0}, {-400, 0, 0, 0}, {-800, 400, 0, 0},
                      {400, 0, 0, 1},  {800, 0, 0, 1},  {800, 400, 0, 1}};
    level.faces = {{.vertex = {0, 1, 2}}, {.vertex = {0, 1, 2}}};
    level.materials = {ModelMaterial{}};
    // Object 1 starts at vertex 3, so its face's {0, 1, 2} is the east triangle; counted from
    // vertex 0 it would repeat the west one and leave (600, 0) dark.
    level.objects = {{.vertices = {0, 3}, .faces = {0, 1}}, {.vertices = {3, 3}, .faces = {1, 1}}};
    Model* model = load(shape);
    ASSERT_NE(model, nullptr);
    draw_item(doc, modelItem(model, kCategoryObject), false);

    EXPECT_TRUE(litNear(-600, 0)) << "west part";
    EXPECT_TRUE(litNear(600, 0)) << "east part";
    EXPECT_FALSE(litNear(0, 0, 20)) << "nothing between them";
}

// The box of a model item is its radius on screen, not the symbol's.
TEST_F(ModelDrawTest, CulledByTheModelsRadius) {
    ModelSpec shape;
    shape.name = "west";
    shape.levels.push_back(pointerLevel(kWest, kRadius100));
    Model* model = load(shape);
    ASSERT_NE(model, nullptr);
    struct Case {
        int32_t x;
        bool drawn;
    };
    // Zoom 1: the box is 100 pixels either way; the surface ends at 256.
    for (const Case c : {Case{227, true}, Case{229, false}}) {
        look(1.0f);
        doc_Clear(doc);
        draw_item(doc, modelItem(model, kCategoryVehicle, c.x, 0), false);
        EXPECT_EQ(anyLit(), c.drawn) << c.x;
    }
}

}  // namespace
