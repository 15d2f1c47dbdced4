/*
 * Tests models_LoadForPages and models_LoadAll, which go over the items of mission pages, map each
 * item's type handle to an ItemDef and load a model for its graphic name. They report progress
 * through the begin, step and end functions of a ModelProgress. The fixture compiles a small text
 * table for the status texts, records every progress call as a string in events, and builds the
 * type table from TypeSpec entries. The tests pin down which types are tried, in what order and
 * how often, and when no status appears at all. They also check how item counts and names are
 * bounded and how the status text is formatted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "gamedata/items.h"
#include "gamedata/models_fixture.h"
#include "mission/doc.h"
#include "support/scoped_item_table.h"

namespace {

using namespace models_fixture;

struct TypeSpec {
    const char* graphic;
    uint32_t category;
};

class ModelPagesTest : public ModelsTest {
protected:
    // Holds the compiled table bytes next to table; useTexts frees the old table before it
    // compiles over them.
    std::string table_bytes;
    const TextTable* table = nullptr;
    std::vector<ItemDef> defs;
    ItemTable items;
    std::unique_ptr<MissionData> page1 = std::make_unique<MissionData>();
    std::unique_ptr<MissionData> page2 = std::make_unique<MissionData>();
    std::vector<std::string> events;
    // Each callback appends a tagged string, so a whole run can be compared with one vector.
    ModelProgress recorder{
        [this](const std::string& text) { events.push_back("begin:" + text); },
        [this](const std::string& text) { events.push_back("step:" + text); },
        [this] { events.push_back("end"); },
    };

    void SetUp() override {
        ModelsTest::SetUp();
        useTexts("LOADING... = \"Loading %s...\"\n");
    }
    void TearDown() override {
        // The text tool is unset before its table is freed, both here and in useTexts.
        TextTool_Set(nullptr);
        table_Free(table);
        ModelsTest::TearDown();
    }

    void useTexts(const std::string& loading_line) {
        TextTool_Set(nullptr);
        table_Free(table);
        // Cleared before compiling, so if an ASSERT below returns early, TearDown does not free
        // the old table a second time.
        table = nullptr;
        TableSourceError error;
        // The LOADINGMODELS entry becomes the begin text, and the LOADING... line formats each
        // step with the graphic name.
        const std::string source = "[Dialog Message]\nLOADINGMODELS = \"Loading models\"\n" + loading_line;
        ASSERT_TRUE(tablesrc_Compile(source, "test", table_bytes, error)) << tablesrc_ErrorText(error);
        table = table_FromBlock(table_bytes.data(), static_cast<uint32_t>(table_bytes.size()));
        ASSERT_NE(table, nullptr);
        TextTool_Set(table);
    }

    void setTypes(const std::vector<TypeSpec>& types) {
        // Fresh ItemDef{} values, so every field not set below, model included, starts zeroed.
        defs.assign(types.size(), ItemDef{});
        for (size_t i = 0; i < types.size(); ++i) {
            // Copies at most the field's size, so a graphic that fills the whole field is stored
            // without a terminating zero.
            std::memcpy(defs[i].graphic, types[i].graphic, strnlen(types[i].graphic, sizeof defs[i].graphic));
            defs[i].category = types[i].category;
            defs[i].id = static_cast<int32_t>(1000 + i);
        }
        // items points at the storage of defs, so defs must not be resized while items is in use.
        items = ItemTable{defs.data(), static_cast<int32_t>(defs.size())};
    }

    // Handles are indices into the type table; tests pass out-of-range and negative ones on
    // purpose, and num_items is set without clamping.
    static void setItems(MissionData& page, const std::vector<int32_t>& handles) {
        page.num_items = static_cast<int32_t>(handles.size());
        for (size_t i = 0; i < handles.size(); ++i) page.items[i].type_handle = handles[i];
    }

    void loadAll() {
        const MissionData* pages[] = {page1.get(), page2.get()};
        models_LoadForPages(pages, items, recorder);
    }
};

TEST_F(ModelPagesTest, LoadsEachNewTypeOfBothPagesWithProgress) {
    // Page 1 gives tank (loaded), soldier (a person, skipped), TANK (found as tank, still a step),
    // the graphic-less type (skipped) and tank again (already has a model, no step). Page 2 gives
    // house (no file, still a step), tree, handles 99 and -1 (no type) and tree again.
    for (const char* name : {"tank", "soldier", "tree"}) writeModel(std::string(name) + ".3di", triangleModel(name));
    setTypes({
        {"tank", kCategoryVehicle},
        {"TANK", kCategoryVehicle},      // the same model in capitals
        {"soldier", kCategoryPerson},    // has a file, but people never get a model
        {"", kCategoryObject},           // no graphic
        {"house", kCategoryBuilding},    // no file
        {"tree", kCategoryDecoration},
    });
    setItems(*page1, {0, 2, 1, 3, 0});
    setItems(*page2, {4, 5, 99, -1, 5});
    loadAll();
    const std::vector<std::string> expected = {
        "begin:Loading models", "step:Loading tank...",  "step:Loading TANK...",
        "step:Loading house...", "step:Loading tree...", "end",
    };
    EXPECT_EQ(events, expected);
    ASSERT_NE(defs[0].model, nullptr);
    // TANK matches the loaded "tank" record regardless of case, so both types share it and only
    // two models exist.
    EXPECT_EQ(defs[1].model, defs[0].model);
    EXPECT_STREQ(defs[0].model->name, "tank");
    EXPECT_EQ(defs[2].model, nullptr);
    EXPECT_EQ(defs[3].model, nullptr);
    EXPECT_EQ(defs[4].model, nullptr);
    ASSERT_NE(defs[5].model, nullptr);
    EXPECT_STREQ(defs[5].model->name, "tree");
    EXPECT_EQ(g_models.model_count, 2u);

    // The next call tries only the type whose model is still missing.
    events.clear();
    writeModel("house.3di", triangleModel("house"));
    loadAll();
    const std::vector<std::string> again = {"begin:Loading models", "step:Loading house...", "end"};
    EXPECT_EQ(events, again);
    ASSERT_NE(defs[4].model, nullptr);
    // The person type is never tried, even though soldier.3di exists.
    EXPECT_EQ(defs[2].model, nullptr);

    // Nothing left: no status at all.
    events.clear();
    loadAll();
    EXPECT_TRUE(events.empty());
}

TEST_F(ModelPagesTest, AMissingModelIsTriedForEveryItemOfItsType) {
    // A type whose load fails keeps a null model, so each of its items triggers another step and
    // another attempt.
    setTypes({{"house", kCategoryBuilding}});
    setItems(*page1, {0, 0});
    loadAll();
    const std::vector<std::string> expected = {"begin:Loading models", "step:Loading house...",
                                               "step:Loading house...", "end"};
    EXPECT_EQ(events, expected);
}

TEST_F(ModelPagesTest, TheLoadingTextGoesThroughTheSafeFormatter) {
    // The format has three conversions, but the step supplies only the graphic name. Each
    // conversion is expected to come out as kFmtMarker, and the model still loads.
    useTexts("LOADING... = \"%d %s %s\"\n");
    writeModel("tank.3di", triangleModel("tank"));
    setTypes({{"tank", kCategoryVehicle}});
    setItems(*page1, {0});
    loadAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], std::string("step:") + kFmtMarker + " " + kFmtMarker + " " + kFmtMarker);
    EXPECT_NE(defs[0].model, nullptr);
}

TEST_F(ModelPagesTest, WithoutTextsTheStatusShowsThePlaceholder) {
    // With no text tool, both the begin text and the step text are kBadTextToolString.
    TextTool_Set(nullptr);
    writeModel("tank.3di", triangleModel("tank"));
    setTypes({{"tank", kCategoryVehicle}});
    setItems(*page2, {0});
    loadAll();
    const std::vector<std::string> expected = {std::string("begin:") + kBadTextToolString,
                                               std::string("step:") + kBadTextToolString, "end"};
    EXPECT_EQ(events, expected);
}

TEST_F(ModelPagesTest, EmptyProgressFunctionsAreSkipped) {
    writeModel("tank.3di", triangleModel("tank"));
    setTypes({{"tank", kCategoryVehicle}});
    setItems(*page1, {0});
    // A null entry is passed in the page list and the default ModelProgress has empty functions;
    // loading is expected to go on.
    const MissionData* pages[] = {page1.get(), nullptr, page2.get()};
    models_LoadForPages(pages, items, ModelProgress{});
    EXPECT_NE(defs[0].model, nullptr);
}

TEST_F(ModelPagesTest, ItemCountsOutsideThePageAreClamped) {
    writeModel("tank.3di", triangleModel("tank"));
    setTypes({{"tank", kCategoryVehicle}});
    // A negative count yields no items from page 1.
    page1->num_items = -3;
    page1->items[0].type_handle = 0;
    page2->num_items = kMaxItems + 1000;  // only the page's own records are read
    page2->items[kMaxItems - 1].type_handle = 0;
    // Every record before the last holds -1, so only the record at kMaxItems - 1 names a type and
    // gives the single step.
    for (int32_t i = 0; i < kMaxItems - 1; ++i) page2->items[i].type_handle = -1;
    loadAll();
    const std::vector<std::string> expected = {"begin:Loading models", "step:Loading tank...", "end"};
    EXPECT_EQ(events, expected);
}

TEST_F(ModelPagesTest, AGraphicFillingItsWholeFieldIsReadToItsEnd) {
    // Sixteen characters, stored unterminated by setTypes; both the file name and the loaded name
    // use all of them.
    writeModel("abcdefghijklmnop.3di", triangleModel("abcdefghijklmnop"));
    setTypes({{"abcdefghijklmnop", kCategoryVehicle}});
    setItems(*page1, {0});
    loadAll();
    const std::vector<std::string> expected = {"begin:Loading models", "step:Loading abcdefghijklmnop...", "end"};
    EXPECT_EQ(events, expected);
    ASSERT_NE(defs[0].model, nullptr);
    EXPECT_STREQ(defs[0].model->name, "abcdefghijklmnop");
}

TEST_F(ModelPagesTest, AnEmptyItemTableLoadsNothing) {
    // items is still the default ItemTable, so handles 0 and 1 name no type: there is no begin
    // call and no model.
    setItems(*page1, {0, 1});
    loadAll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g_models.model_count, 0u);
}

// The editor's own road: page 1, then page 2, and the loaded item definitions.
TEST_F(ModelPagesTest, LoadAllTakesBothPagesAndTheItemDefinitions) {
    writeModel("truck.3di", triangleModel("truck"));
    writeModel("crate.3di", triangleModel("crate"));
    // doc_AddItem refers to these types by the ids 10, 20 and 30. The rifleman shares the truck
    // graphic but, as a person, is never loaded.
    std::vector<ItemDef> types = {test_ItemDef("Rifleman", 10, kCategoryPerson),
                                  test_ItemDef("Truck", 20, kCategoryVehicle),
                                  test_ItemDef("Crate", 30, kCategoryObject)};
    std::strcpy(types[0].graphic, "truck");
    std::strcpy(types[1].graphic, "truck");
    std::strcpy(types[2].graphic, "crate");
    ScopedItemTable table(types);
    doc_Clear(doc_Page(0));
    doc_Clear(doc_Page(1));
    // The crate is added to page 1 first, yet truck is stepped before crate because page 0 is read
    // before page 1.
    ASSERT_GE(doc_AddItem(doc_Page(1), 30, 0, 0, 0), 0);
    ASSERT_GE(doc_AddItem(doc_Page(0), 10, 0, 0, 0), 0);
    ASSERT_GE(doc_AddItem(doc_Page(0), 20, 0, 0, 0), 0);
    models_LoadAll(recorder);
    const std::vector<std::string> expected = {"begin:Loading models", "step:Loading truck...",
                                               "step:Loading crate...", "end"};
    EXPECT_EQ(events, expected);
    // The definitions seen through g_items are the three types given to ScopedItemTable, in the
    // same order.
    EXPECT_EQ(g_items.defs[0].model, nullptr);
    ASSERT_NE(g_items.defs[1].model, nullptr);
    EXPECT_STREQ(g_items.defs[1].model->name, "truck");
    ASSERT_NE(g_items.defs[2].model, nullptr);
    EXPECT_STREQ(g_items.defs[2].model->name, "crate");
    // Both pages are cleared again so that later tests find them empty.
    doc_Clear(doc_Page(0));
    doc_Clear(doc_Page(1));
}

}  // namespace
