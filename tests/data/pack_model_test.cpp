/*
 * Loads the pack's models through the editor's model loader after a pack start-up. One test loads
 * each non-person item type's graphic directly and checks that its detail levels lose faces from
 * level to level. The other test loads kestrel.mis and runs models_LoadAll with a callback that
 * records each progress step. It then reads the modelbin.txt log that the loader writes into the
 * pack folder for its texture messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/items.h"
#include "gamedata/models.h"
#include "mission/metafile.h"
#include "support/pack.h"

namespace {

// The models of the pack, loaded by the editor's model loader.
class PackModels : public ::testing::Test {
protected:
    PackSession pack;
    void SetUp() override { ASSERT_EQ(pack.started, 1); }
};

TEST_F(PackModels, EveryTypeThatHasAGraphicGetsItsModelWithLevelsAndASize) {
    int models = 0, detailed = 0;
    for (int32_t i = 0; i < g_items.count; ++i) {
        const ItemDef& def = g_items.defs[i];
        // Persons and types with no graphic name are skipped.
        if (def.category == kCategoryPerson || def.graphic[0] == '\0') continue;
        SCOPED_TRACE(def.graphic);
        int loaded = -1;
        Model* model = model_Load(def.graphic, 0, &loaded);
        ASSERT_NE(model, nullptr);
        ASSERT_GE(model->level_count, 1u);
        ASSERT_LE(model->level_count, kModelMaxLevels);
        EXPECT_GT(model->size, 0u);
        for (uint32_t l = 0; l < model->level_count; ++l) {
            ASSERT_NE(model->levels[l], nullptr);
            EXPECT_GT(model_ArrayCount(*model->levels[l], ModelArray::Faces), 0u);
        }
        // Each level is simpler than the one before.
        for (uint32_t l = 1; l < model->level_count; ++l)
            EXPECT_LT(model_ArrayCount(*model->levels[l], ModelArray::Faces),
                      model_ArrayCount(*model->levels[l - 1], ModelArray::Faces));
        // models sums what model_Load reports through loaded, not the number of loop passes.
        models += loaded;
        // A model counts as detailed when it has the full kModelMaxLevels levels.
        detailed += model->level_count == kModelMaxLevels;
    }
    EXPECT_GE(models, 90) << "models of vehicles, buildings, objects and decorations";
    EXPECT_GT(detailed, 0) << "some models have four levels of detail";
}

TEST_F(PackModels, LoadingTheMissionsModelsWritesTheTextureProblemsToTheLog) {
    ASSERT_EQ(metafile_Load(doc_Page(0), "missions/kestrel.mis"), 1);
    std::vector<std::string> steps;
    ModelProgress progress;
    // The callback keeps the text of every step, and more than 40 steps are expected.
    progress.step = [&](const std::string& text) { steps.push_back(text); };
    models_LoadAll(progress);
    EXPECT_GT(steps.size(), 40u);
    for (int32_t i = 0; i < doc_Page(0).num_items; ++i) {
        const ItemRecord& item = doc_Page(0).items[i];
        // type_handle indexes g_items.defs directly, as set by the mission load.
        const ItemDef& def = g_items.defs[item.type_handle];
        if (def.category == kCategoryPerson || def.graphic[0] == '\0') continue;
        EXPECT_NE(def.model, nullptr) << "type " << item.type_id << " (" << def.graphic << ") has no model";
    }
    // The log is written into the pack folder, which is why the datagen test allows a modelbin.txt
    // there.
    const std::string log = scratch_ReadFile(pack.folder() + "/modelbin.txt");
    EXPECT_NE(log.find("MODELBIN.TXT - LOG FILE - "), std::string::npos);
    EXPECT_NE(log.find("Loading External Texture CAMOGRN"), std::string::npos);
    EXPECT_NE(log.find("Error!  Mismatch in bitmap dimensions!"), std::string::npos);
    EXPECT_NE(log.find("Error!  Texture:CAMOGRN           Width:128  Height:128"), std::string::npos) << log;
    EXPECT_NE(log.find("Could not load External Texture TRACKS"), std::string::npos);
    // Textures whose files match are loaded without complaint.
    EXPECT_EQ(log.find("Could not load External Texture BRICK"), std::string::npos);
    // Neither a load failure nor a dimension error may name BRICK.
    EXPECT_EQ(log.find("Texture:BRICK"), std::string::npos);
}

}  // namespace
