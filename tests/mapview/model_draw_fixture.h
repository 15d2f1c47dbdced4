#pragma once
#include <string>
#include <vector>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "gamedata/items.h"
#include "gamedata/model_write.h"
#include "gamedata/models.h"
#include "mapview/draw_fixture.h"
#include "mission/doc.h"
#include "support/scoped_item_table.h"
#include "support/scratch.h"

namespace draw_fixture {

// Directions in the model's own frame: its x axis points along the item's
// heading. With heading 90 the frame is the map's: +x east, +y north.
enum Direction { kEast, kNorth, kWest, kSouth };

// Level 0's size is the model's radius in world units x 256.
constexpr uint32_t kRadius100 = 100 * 256;
constexpr uint32_t kRadius160 = 160 * 256;

class ModelDrawTest : public draw_fixture::DrawTest {
protected:
    ScratchDir dir;
    WorkingDirectory cwd{dir.path()};
    std::vector<ItemDef> defs;
    ItemTable saved_items = g_items;

    void SetUp() override {
        DrawTest::SetUp();
        mem_Reset();
        mem_StartUp();
        file_Reset();
        models_Reset();
    }
    void TearDown() override {
        g_items = saved_items;
        models_Reset();
        file_Reset();
        mem_Reset();
        DrawTest::TearDown();
    }

    Model* load(const ModelSpec& shape) {
        const std::string file = shape.name + ".3di";
        EXPECT_TRUE(model_WriteFile(shape, file.c_str()));
        int loaded = 0;
        Model* model = model_Load(shape.name.c_str(), 0, &loaded);
        EXPECT_NE(model, nullptr) << shape.name;
        return model;
    }

    // An item of a type with that model, category and scale at (x, y).
    int32_t modelItem(Model* model, uint32_t category, int32_t x = 0, int32_t y = 0, int32_t heading = 90,
                      int32_t scale = 0) {
        ItemDef def = test_ItemDef("Modelled", 500 + static_cast<int32_t>(defs.size()), category);
        def.model = model;
        def.scale = scale;
        defs.push_back(def);
        g_items.defs = defs.data();
        g_items.count = static_cast<int32_t>(defs.size());
        const int32_t index = addItem(static_cast<int32_t>(category), x, y, heading);
        doc.items[index].type_id = def.id;
        doc.items[index].type_handle = static_cast<int32_t>(defs.size()) - 1;
        return index;
    }

    // Lit `pixels` out from the origin in that map direction.
    static bool litTowards(Direction d, double pixels) {
        const double world = pixels / g_camera.zoom;
        const double dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
        return litNear(static_cast<int32_t>(world * dx[d]), static_cast<int32_t>(world * dy[d]), 2);
    }
    // The one direction among the four that is lit 20 pixels out; -1 for none
    // or more than one.
    static int litDirection() {
        int found = -1;
        for (int d = 0; d < 4; ++d) {
            if (!litTowards(static_cast<Direction>(d), 20)) continue;
            if (found >= 0) return -1;
            found = d;
        }
        return found;
    }
};

}  // namespace draw_fixture
