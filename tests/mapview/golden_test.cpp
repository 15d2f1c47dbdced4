// Small map scenes rendered through the whole pipeline and compared pixel for
// pixel with pictures kept under tests/data/golden. A picture that no longer
// matches is written beside the test's scratch files for a look; run the test
// with MISSED_UPDATE_GOLDEN=1 to replace the kept pictures after checking the
// new ones by eye.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/terrain_pictures.h"
#include "mapview/interaction.h"
#include "mapview/model_draw_fixture.h"
#include "mapview/render.h"

namespace {

using namespace draw_fixture;

constexpr int kSide = 96;
constexpr uint32_t kGround = 0x3A5F2A;
constexpr uint32_t kGroundHeight = 20;

std::string goldenPath(const std::string& name) { return std::string(MISSED_SOURCE_DIR) + "/tests/data/golden/" + name + ".ppm"; }

std::string encodePpm(const uint32_t* pixels, int w, int h) {
    std::string out = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int i = 0; i < w * h; ++i) {
        out.push_back(static_cast<char>(pixels[i] >> 16 & 0xFF));
        out.push_back(static_cast<char>(pixels[i] >> 8 & 0xFF));
        out.push_back(static_cast<char>(pixels[i] & 0xFF));
    }
    return out;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A square box and an L-shaped house as single-level models.
ModelSpec boxModel() {
    ModelSpec spec;
    spec.name = "gbox";
    ModelLevelSpec& level = spec.levels.emplace_back();
    level.size = 600 * 256;
    level.vertices = {{-500, -300, 0, 0}, {500, -300, 0, 0}, {500, 300, 0, 0}, {-500, 300, 0, 0}};
    // Two triangles; their shared diagonal (edge 2 of the first, edge 0 of
    // the second... here edge 2 of both) is hidden.
    level.faces = {{.flags = 0x8, .vertex = {0, 1, 2}}, {.flags = 0x8, .vertex = {2, 3, 0}}};
    level.materials = {ModelMaterial{}};
    level.objects = {{.vertices = {0, 4}, .faces = {0, 2}}};
    return spec;
}

ModelSpec houseModel() {
    ModelSpec spec;
    spec.name = "ghouse";
    ModelLevelSpec& level = spec.levels.emplace_back();
    level.size = 900 * 256;
    level.vertices = {{-800, -800, 0, 0}, {800, -800, 0, 0}, {800, 0, 0, 0}, {0, 0, 0, 0}, {0, 800, 0, 0},
                      {-800, 800, 0, 0}};
    level.faces = {{.vertex = {0, 1, 2}}, {.vertex = {0, 3, 4}}, {.vertex = {0, 4, 5}}};
    level.materials = {ModelMaterial{}};
    level.objects = {{.vertices = {0, 6}, .faces = {0, 3}}};
    return spec;
}

class GoldenSceneTest : public ModelDrawTest {
protected:
    void SetUp() override {
        ModelDrawTest::SetUp();
        interaction_Reset();
        PageTerrain& t = g_page_terrain[0];
        t.colour_map.assign(kTerrainSamples, kGround);
        t.depth_map.assign(kTerrainSamples, kGroundHeight << 8);
        t.first_order.assign(kTerrainSamples, 0);
        g_view.grid_visible = 0;
        g_view.grid_size = 2048;
    }
    void TearDown() override {
        terrain_Reset();
        ModelDrawTest::TearDown();
    }

    int32_t marker(int32_t type_id, int32_t x, int32_t y) {
        const int32_t index = addItem(kCategoryMarker, x, y);
        doc.items[index].type_id = type_id;
        return index;
    }

    // One of each kind around the centre: a vehicle and a building with
    // models, a person with its view cone, a decoration and an object without
    // models, a marker with its circle, a looping waypoint path of three
    // markers and an area trigger spanned by two markers.
    void buildScene() {
        const int32_t vehicle = modelItem(load(boxModel()), kCategoryVehicle, -3000, 3000, 30);
        const int32_t house = modelItem(load(houseModel()), kCategoryBuilding, 3000, 3200, 0);
        defs.push_back(test_ItemDef("Waypoint", kWaypointMarkerType, kCategoryMarker));
        defs.push_back(test_ItemDef("Circle", 6006, kCategoryMarker));
        defs.push_back(test_ItemDef("Area", kAreaMarkerType, kCategoryMarker));
        g_items.defs = defs.data();
        g_items.count = static_cast<int32_t>(defs.size());
        doc.items[vehicle].team = 2;
        doc.items[house].team = 1;

        const int32_t person = addItem(kCategoryPerson, 0, 0, 45);
        doc.items[person].fov = 90;
        doc.items[person].team = 0;
        addItem(kCategoryDecoration, -4500, -500, 10);
        const int32_t object = addItem(kCategoryObject, 4500, -500, 200);
        doc.items[object].team = 3;

        const int32_t circle = marker(6006, -4000, -4200);
        doc.items[circle].wpdistance = 4;
        const int32_t path[] = {marker(kWaypointMarkerType, 1000, -2500), marker(kWaypointMarkerType, 4200, -4500),
                                marker(kWaypointMarkerType, -1000, -5000)};
        for (int k = 0; k < 3; ++k) {
            doc.items[path[k]].waypoint_id = 1;
            doc.items[path[k]].wpnumber = k;
        }
        doc.waypoint_lists[1].color = 5;
        for (const int32_t corner : {marker(kAreaMarkerType, -5500, 1200), marker(kAreaMarkerType, -1500, 5200)})
            doc.items[corner].wpnumber = 2;
        doc.area_triggers[2].color = 9;
    }

    void compose() {
        ASSERT_TRUE(surface_CreateSized(kSide, kSide));
        g_view.zoom = 1.0f / 128.0f;  // 48 m across
        render_Compose(doc);
    }

    void expectGolden(const std::string& name) {
        const std::string actual = encodePpm(g_surface.pixels.get(), g_surface.width, g_surface.height);
        const std::string path = goldenPath(name);
        if (const char* update = std::getenv("MISSED_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            std::ofstream(path, std::ios::binary) << actual;
            return;
        }
        std::string expected;
        ASSERT_TRUE(readFile(path, expected)) << path << " is missing; make it with MISSED_UPDATE_GOLDEN=1";
        if (expected == actual) return;
        const std::string kept = "/tmp/" + name + ".actual.ppm";
        std::ofstream(kept, std::ios::binary) << actual;
        size_t differing = 0;
        for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) differing += expected[i] != actual[i];
        ADD_FAILURE() << name << ": " << differing << " bytes differ from " << path << "; the new picture is " << kept;
    }
};

TEST_F(GoldenSceneTest, ItemsByTypeOnFlatGround) {
    buildScene();
    compose();
    expectGolden("scene_by_type");
}

TEST_F(GoldenSceneTest, SelectionBySideWithWaterAndGrid) {
    buildScene();
    g_view.view_by = kViewBySide;
    g_view.grid_visible = 1;
    doc.info.attrib |= kAttribWaterOverride;
    doc.info.water_level = kGroundHeight;  // the ground is at the water level: tinted
    doc_SelectAdd(doc, 0);
    doc_SelectAdd(doc, 2);
    compose();
    expectGolden("scene_by_side_selected");
}

TEST_F(GoldenSceneTest, PendingMovePreviewOverADepthMap) {
    buildScene();
    g_view.map_mode = kMapDepth;
    doc_SelectAdd(doc, 1);
    g_interaction.mouse_mode = kMouseMoving;
    g_interaction.offset = {-1500, -2500, 0};
    compose();
    expectGolden("scene_move_preview_depth");
}

}  // namespace
