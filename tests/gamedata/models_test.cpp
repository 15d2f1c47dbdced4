/*
 * Tests model_Load and the global g_models tables it fills. It covers lookup by the name in a
 * file's header, ignoring case, and the version check. It also covers the fix-ups applied to level
 * data on load: running element ranges, offsets relative to the parent, vertex shifts, texture
 * binding, value scaling and texture exponents. Further tests cover the table capacities,
 * models_Clear and reading from a pff archive, and the last ones check model_Encode and the
 * ModelFileLayout offsets. objectOf, vertexOf and materialOf fetch one element through
 * model_Element and decode it, reporting a null pointer as a failure instead of dereferencing it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/pff_write.h"
#include "foundation/datakeys.h"
#include "gamedata/models_fixture.h"

namespace {

using namespace models_fixture;

ModelObject objectOf(const ModelLevel& level, uint32_t index) {
    // model_Element gives null for an index past the array's count, as the Array7 check in the
    // sample test shows.
    const uint8_t* at = model_Element(level, ModelArray::Objects, index);
    EXPECT_NE(at, nullptr) << "object " << index;
    return at ? model_GetObject(at) : ModelObject{};
}
ModelVertex vertexOf(const ModelLevel& level, uint32_t index) {
    const uint8_t* at = model_Element(level, ModelArray::Vertices, index);
    EXPECT_NE(at, nullptr) << "vertex " << index;
    return at ? model_GetVertex(at) : ModelVertex{};
}
ModelMaterial materialOf(const ModelLevel& level, uint32_t index) {
    const uint8_t* at = model_Element(level, ModelArray::Materials, index);
    EXPECT_NE(at, nullptr) << "material " << index;
    return at ? model_GetMaterial(at) : ModelMaterial{};
}

void expectRange(const ModelRange& range, uint32_t first, uint32_t count, const std::string& what) {
    EXPECT_EQ(range.first, first) << what;
    EXPECT_EQ(range.count, count) << what;
}

TEST_F(ModelsTest, LoadingTheSameNameAgainGivesTheSameRecordWithoutReading) {
    writeModel("tank.3di", triangleModel("tank"));
    Model* first = loadNew("tank");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "tank");
    std::remove("tank.3di");  // a second read would fail now
    for (const char* name : {"tank", "TANK", "Tank"}) {
        int loaded = -1;
        // Every spelling finds the first record with loaded 0, and neither the model count nor the
        // level count grows.
        EXPECT_EQ(model_Load(name, 0, &loaded), first) << name;
        EXPECT_EQ(loaded, 0) << name;
    }
    EXPECT_EQ(g_models.model_count, 1u);
    EXPECT_EQ(g_models.level_count, 1u);
}

TEST_F(ModelsTest, TheTableIsSearchedByTheNameInTheHeader) {
    // The file alias.3di calls its model "jeep": asking for "jeep" finds it
    // without reading jeep.3di, and asking for "alias" reads the file again.
    writeModel("alias.3di", triangleModel("jeep"));
    Model* model = loadNew("alias");
    int loaded = -1;
    EXPECT_EQ(model_Load("JEEP", 0, &loaded), model);
    EXPECT_EQ(loaded, 0);
    // The table holds "jeep", not "alias", so this lookup misses and reads the file into a second
    // record.
    Model* again = loadNew("alias");
    EXPECT_NE(again, model);
    EXPECT_EQ(g_models.model_count, 2u);
}

TEST_F(ModelsTest, TheFileNameGetsTheModelExtension) {
    writeModel("tank.3di", triangleModel("tank.old"));
    ASSERT_NE(loadNew("tank.old"), nullptr);  // reads tank.3di
    // The lookup name "tank.old" reads tank.3di, and the level name uses only the part before the
    // dot plus "-H".
    EXPECT_EQ(std::string(model_LevelName(g_models.levels[0])), "tank-H");
}

TEST_F(ModelsTest, VersionByteIsSignedAndAtLeastTen) {
    struct Case {
        int8_t version;
        bool accepted;
    };
    // The byte is read as signed, so 127 passes while -128 and -1 fail as below ten; a rejected
    // file gives null, loaded 0 and no record.
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{11, true}, Case{127, true}, Case{-128, false},
                          Case{-1, false}, Case{0, false}}) {
        // Reset for each case, or the cached "v" record would be returned without reading the new
        // file.
        models_Reset();
        ModelSpec spec = triangleModel("v");
        spec.version = c.version;
        writeModel("v.3di", spec);
        int loaded = -1;
        const Model* model = model_Load("v", 0, &loaded);
        EXPECT_EQ(model != nullptr, c.accepted) << int{c.version};
        EXPECT_EQ(loaded, c.accepted ? 1 : 0) << int{c.version};
        EXPECT_EQ(g_models.model_count, c.accepted ? 1u : 0u) << int{c.version};
    }
}

TEST_F(ModelsTest, MissingFileOrEmptyNameGivesNull) {
    // A null name is treated like an empty one.
    for (const char* name : {"absent", "", static_cast<const char*>(nullptr)}) {
        int loaded = -1;
        EXPECT_EQ(model_Load(name, 0, &loaded), nullptr);
        EXPECT_EQ(loaded, 0);
    }
    EXPECT_EQ(g_models.model_count, 0u);
}

TEST_F(ModelsTest, EveryFixUpOfTheSampleModel) {
    // Another model first, so the sample's texture headers do not start at 0.
    ModelSpec before = triangleModel("before");
    before.textures = {internalTexture("A", 3), internalTexture("B", 7)};
    writeModel("before.3di", before);
    ASSERT_NE(loadNew("before"), nullptr);
    // "before" took header positions 0 and 1, so the sample's headers start at 2.
    const int16_t base = 2;

    writeModel("tank.3di", sampleModel("tank"));
    const uint32_t blocks_before = mem_LiveBlocks(MemArena::Main);
    Model* model = loadNew("tank");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks_before + 3);  // texture references and two data blocks

    // Header and texture references.
    EXPECT_EQ(std::memcmp(model->header, "3DI", 3), 0);
    EXPECT_STREQ(model->name, "tank");
    EXPECT_EQ(model->level_count, 2u);
    // Only two levels were written, so slots 2 and 3 stay null.
    EXPECT_EQ(model->levels[2], nullptr);
    EXPECT_EQ(model->levels[3], nullptr);
    // The model size is taken from the first level, whose size is 1234.
    EXPECT_EQ(model->size, 1234u);
    EXPECT_EQ(model->first_texture, base);
    // All three headers are kept, including BARK2 with its repeated number, making the total 2 + 3
    // = 5.
    EXPECT_EQ(model->end_texture, base + 3);
    EXPECT_EQ(g_models.texture_count, 5u);
    // Products of materials of kind 1..7: 3 x 100, 100 x 4 (the value after
    // scaling; 700 before it), -2 x -300. Kinds 8 and 0 do not count.
    EXPECT_EQ(model->largest_material_product, 600);
    ASSERT_EQ(model->texture_ref_count, 2u);
    ASSERT_NE(model->texture_refs, nullptr);
    EXPECT_STREQ(mem_BlockTag(MemArena::Main, model->texture_refs), "3di");
    // The first block holds 1 to kTextureRefSize and the second holds zeros, as sampleModel wrote
    // them.
    for (uint32_t i = 0; i < kTextureRefSize; ++i) {
        EXPECT_EQ(model->texture_refs[i], i + 1);
        EXPECT_EQ(model->texture_refs[kTextureRefSize + i], 0);
    }
    // Headers keep their file order, so position base + 1 is STONE.
    EXPECT_EQ(model_GetTexture(g_models.textures[base + 1].bytes).name, "STONE");

    // Level names and their data blocks.
    ASSERT_NE(model->levels[0], nullptr);
    ASSERT_NE(model->levels[1], nullptr);
    const ModelLevel& l0 = *model->levels[0];
    const ModelLevel& l1 = *model->levels[1];
    EXPECT_STREQ(model_LevelName(l0), "tank-H");
    EXPECT_STREQ(model_LevelName(l1), "tank-M");
    EXPECT_STREQ(mem_BlockTag(MemArena::Main, l0.data), "tank-H");
    EXPECT_STREQ(mem_BlockTag(MemArena::Main, l1.data), "tank-M");
    EXPECT_EQ(model_LevelSize(l1), 55u);

    // Arrays one after the other in their order.
    const uint32_t counts[] = {7, 3, 3, 1, 3, 2, 5, 3, 5};
    uint32_t offset = 0;
    for (size_t k = 0; k < kModelArrays; ++k) {
        EXPECT_EQ(l0.arrays[k].offset, offset) << "array " << k + 1;
        EXPECT_EQ(l0.arrays[k].count, counts[k]) << "array " << k + 1;
        offset += counts[k] * kModelArrayInfo[k].element_size;
    }
    EXPECT_EQ(l0.data_length, offset);
    EXPECT_EQ(model_Element(l0, ModelArray::Array2, 0)[0], 0x22);
    EXPECT_EQ(model_Element(l0, ModelArray::Array6, 1)[11], 0x66);
    EXPECT_EQ(model_Element(l0, ModelArray::Array7, 4)[7], 0x77);
    // Index 5 is one past the five array-7 elements, so it gives null.
    EXPECT_EQ(model_Element(l0, ModelArray::Array7, 5), nullptr);

    // Object ranges are running sums in object order; relative offsets are
    // position minus the parent's position; the object with a face of a
    // special material gets flag 0x2.
    struct ObjectCase {
        uint32_t flags;
        uint32_t vertices[2], faces[2], array4[2], array2[2], array8[2];
        int32_t offset[3];
    };
    // Object 0 reads 0x1 and gains 0x2 because face 0 uses special material 2. Object 1 starts
    // where object 0 ends, with vertices at 0 + 3 and faces at 1, and its absent array4 and array2
    // give count 0 at the running start. Object 2 has position zero and parent 1, so its offset is
    // 0 minus (512, -700, 1000). Object 0 is its own parent, so its offset is 0.
    const ObjectCase objects[] = {
        {0x3, {0, 3}, {0, 1}, {0, 1}, {0, 2}, {0, 1}, {0, 0, 0}},
        {0x100, {3, 4}, {1, 2}, {1, 0}, {2, 0}, {1, 2}, {512 - 2560, -700 - 5120, 1000 + 768}},
        {0x0, {7, 0}, {3, 0}, {1, 0}, {2, 0}, {3, 0}, {-512, 700, -1000}},
    };
    for (uint32_t o = 0; o < 3; ++o) {
        const ObjectCase& c = objects[o];
        const ModelObject object = objectOf(l0, o);
        const std::string what = "object " + std::to_string(o);
        EXPECT_EQ(object.flags, c.flags) << what;
        expectRange(object.vertices, c.vertices[0], c.vertices[1], what + " vertices");
        expectRange(object.faces, c.faces[0], c.faces[1], what + " faces");
        expectRange(object.array4, c.array4[0], c.array4[1], what + " array 4");
        expectRange(object.array2, c.array2[0], c.array2[1], what + " array 2");
        expectRange(object.array8, c.array8[0], c.array8[1], what + " array 8");
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(object.offset[i], c.offset[i]) << what << " axis " << i;
    }

    // Array-8 elements own consecutive ranges of array 7.
    const uint32_t array8[][2] = {{0, 2}, {2, 0}, {2, 3}};
    // The counts 2, 0 and 3 give the starts 0, 0 + 2 and 2 + 0.
    for (uint32_t i = 0; i < 3; ++i)
        expectRange(model_GetArray8Range(model_Element(l0, ModelArray::Array8, i)), array8[i][0], array8[i][1],
                    "array 8 element " + std::to_string(i));

    // Vertices moved by minus their object's position >> 8 (arithmetic: -700 >> 8 is -3).
    const int16_t vertices[][3] = {{90, 30, 10},  {-10, -20, 3}, {-15, -25, -2}, {8, 13, 7},
                                   {18, 23, 17}, {28, 33, 27},  {38, 43, 37}};
    // Vertex 0 belongs to object 0 at (2560, 5120, -768), shifted by (10, 20, -3): 100 - 10 = 90,
    // 50 - 20 = 30 and 7 + 3 = 10. Vertex 3 belongs to object 1, shifted by (2, -3, 3), which
    // gives (8, 13, 7).
    for (uint32_t v = 0; v < 7; ++v) {
        const ModelVertex vertex = vertexOf(l0, v);
        EXPECT_EQ(vertex.x, vertices[v][0]) << "vertex " << v;
        EXPECT_EQ(vertex.y, vertices[v][1]) << "vertex " << v;
        EXPECT_EQ(vertex.z, vertices[v][2]) << "vertex " << v;
    }

    // Faces keep their material numbers and flags.
    const ModelFace face0 = model_GetFace(model_Element(l0, ModelArray::Faces, 0));
    EXPECT_EQ(face0.material, 2u);
    EXPECT_EQ(face0.flags, 0xEu);
    EXPECT_EQ(model_GetFace(model_Element(l0, ModelArray::Faces, 2)).material, 1u);

    // Material binding.
    struct MaterialCase {
        uint32_t flags;
        int16_t value;
        uint32_t texture;  // table position + 1, 0 none
        uint32_t texture_value;
        uint16_t log2[2], mask[2];
    };
    // Material 0 asks for number 3 and binds BARK, the first header with that number, not BARK2.
    // BARK's 64 by 32 gives exponents 6 and 5 and masks 63 and 31, and the material takes BARK's
    // value and flag. Material 1 has only the alt flag and binds its alt number 7, STONE. Width
    // 100 gives exponent 6, since 64 fits and 128 does not, height 1 gives 0, and scaling turns 7
    // into 4.
    const uint32_t bark = base + 0, stone = base + 1;
    // Material 2 is special, so its texture fields of 99 are cleared. Material 3's number 42
    // matches no header in the model's range, so it gains kMaterialNoTexture and stays unbound.
    // Material 4 has both flags and binds its first number 7, STONE, not its alt number 3.
    const MaterialCase materials[] = {
        {kMaterialTexture | kMaterialTextureFlag20, 100, bark + 1, 0xAABBCCDD, {6, 5}, {63, 31}},
        {kMaterialAltTexture | kMaterialScaledValue, 4, stone + 1, 5, {6, 0}, {63, 0}},
        {kMaterialSpecial, 1000, 0, 0, {0, 0}, {0, 0}},
        {kMaterialTexture | kMaterialScaledValue | kMaterialNoTexture, -4, 0, 0, {0, 0}, {0, 0}},
        {kMaterialTexture | kMaterialAltTexture, -300, stone + 1, 5, {6, 0}, {63, 0}},
    };
    for (uint32_t m = 0; m < 5; ++m) {
        const MaterialCase& c = materials[m];
        const ModelMaterial material = materialOf(l0, m);
        const std::string what = "material " + std::to_string(m);
        EXPECT_EQ(material.flags, c.flags) << what;
        EXPECT_EQ(material.value, c.value) << what;
        EXPECT_EQ(material.texture, c.texture) << what;
        EXPECT_EQ(material.texture_value, c.texture_value) << what;
        if (c.texture) {
            // texture_slot is the table position, one less than texture.
            EXPECT_EQ(material.texture_slot, c.texture - 1) << what;
            EXPECT_EQ(model_MaterialTexture(material), &g_models.textures[c.texture - 1]) << what;
        } else {
            EXPECT_EQ(model_MaterialTexture(material), nullptr) << what;
        }
        EXPECT_EQ(material.width_log2, c.log2[0]) << what;
        EXPECT_EQ(material.height_log2, c.log2[1]) << what;
        EXPECT_EQ(material.width_mask, c.mask[0]) << what;
        EXPECT_EQ(material.height_mask, c.mask[1]) << what;
    }

    // Without the relative flag, vertices, owners and offsets stay as read.
    EXPECT_EQ(model_LevelFlags(l1), 0);
    const ModelVertex v1 = vertexOf(l1, 1);
    EXPECT_EQ(v1.x, 256);
    EXPECT_EQ(v1.object, -1);
    const ModelObject o1 = objectOf(l1, 0);
    EXPECT_EQ(o1.offset[0], 11);
    EXPECT_EQ(o1.offset[2], 13);
}

TEST_F(ModelsTest, MaterialValueScalingAndTextureExponents) {
    struct Case {
        int16_t value;
        int16_t scaled;  // with flag 0x4000, x 0.62 truncated toward zero
        int16_t side;
        uint16_t log2;
    };
    // Scaling examples: 100 × 0.62 = 62, 161 gives 99.82 and becomes 99, -32768 gives -20316.16
    // and becomes -20316, and 1 becomes 0. The exponent is the largest power of two not above the
    // side, so 255 gives 7, 256 gives 8 and 32767 gives 14. Sides 0, 1 and -5 give 0, and 3 gives
    // 1. Each mask is two to the exponent minus one.
    const std::vector<Case> cases = {
        {7, 4, 0, 0},           {-7, -4, 1, 0},         {100, 62, 2, 1},      {0, 0, 3, 1},
        {32767, 20315, 255, 7}, {-32768, -20316, 256, 8}, {161, 99, 32767, 14}, {1, 0, -5, 0},
    };
    ModelSpec spec = triangleModel("m");
    ModelLevelSpec& level = spec.levels[0];
    level.materials.clear();
    for (size_t i = 0; i < cases.size(); ++i) {
        // Header i has texture number i, so material pair i binds header i and its texture field
        // is i + 1.
        ModelTexture texture = internalTexture("T" + std::to_string(i), static_cast<int16_t>(i));
        texture.width = cases[i].side;
        texture.height = cases[i].side;
        spec.textures.push_back(texture);
        level.materials.push_back({.flags = kMaterialTexture | kMaterialScaledValue, .value = cases[i].value,
                                   .texture_number = static_cast<uint8_t>(i)});
        // The same without scaling and bound by its second number.
        level.materials.push_back(
            {.flags = kMaterialAltTexture, .value = cases[i].value, .alt_texture_number = static_cast<uint8_t>(i)});
    }
    writeModel("m.3di", spec);
    const Model* model = loadNew("m");
    ASSERT_NE(model, nullptr);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Even indices hold the scaled material and odd ones hold the plain copy.
        const ModelMaterial scaled = materialOf(*model->levels[0], static_cast<uint32_t>(2 * i));
        const ModelMaterial plain = materialOf(*model->levels[0], static_cast<uint32_t>(2 * i + 1));
        EXPECT_EQ(scaled.value, c.scaled) << c.value;
        EXPECT_EQ(plain.value, c.value) << c.value;
        for (const ModelMaterial& m : {scaled, plain}) {
            EXPECT_EQ(m.texture, i + 1) << c.side;
            EXPECT_EQ(m.width_log2, c.log2) << c.side;
            EXPECT_EQ(m.height_log2, c.log2) << c.side;
            EXPECT_EQ(m.width_mask, (1u << c.log2) - 1) << c.side;
            EXPECT_EQ(m.height_mask, (1u << c.log2) - 1) << c.side;
        }
    }
}

TEST_F(ModelsTest, LevelsAreNamedByTheirIndexAndOnlyFourAreRead) {
    writeModel("four.3di", triangleModel("four", 4));
    writeModel("six.3di", triangleModel("six", 6));
    const Model* four = loadNew("four");
    ASSERT_NE(four, nullptr);
    // Level names take a suffix by index: H, M, L, T.
    const char* names[] = {"four-H", "four-M", "four-L", "four-T"};
    ASSERT_EQ(four->level_count, 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(four->levels[i], nullptr);
        EXPECT_STREQ(model_LevelName(*four->levels[i]), names[i]);
        EXPECT_STREQ(mem_BlockTag(MemArena::Main, four->levels[i]->data), names[i]);
        EXPECT_EQ(model_LevelSize(*four->levels[i]), 100u + i);
    }
    const Model* six = loadNew("six");
    ASSERT_NE(six, nullptr);
    // A six-level file keeps only four levels, so the table grows by 4 + 4 = 8, and the model size
    // still comes from level 0's 100.
    EXPECT_EQ(six->level_count, 4u);
    EXPECT_EQ(g_models.level_count, 8u);
    EXPECT_EQ(six->size, 100u);
}

TEST_F(ModelsTest, LongNamesAreCutToTheLevelNameField) {
    writeModel("abcdefghijklmno.3di", triangleModel("abcdefghijklmno"));
    const Model* model = loadNew("abcdefghijklmno");
    // The stem plus "-H" would not fit the field; the expected name is the 15-character stem
    // alone, without the suffix.
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model_LevelName(*model->levels[0]), "abcdefghijklmno");  // 15 characters and the zero
    EXPECT_EQ(model_LevelFlags(*model->levels[0]), 0);
}

TEST_F(ModelsTest, FacesOutsideEveryObjectAndPaddingAreAccepted) {
    ModelSpec spec = triangleModel("loose");
    spec.levels[0].faces.push_back({.vertex = {70000, 1, 2}, .material = 0});  // owned by no object
    // The 40 extra bytes after the level's data are expected to be skipped.
    spec.levels[0].padding = 40;
    writeModel("loose.3di", spec);
    const Model* model = loadNew("loose");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model_ArrayCount(*model->levels[0], ModelArray::Faces), 2u);
}

TEST_F(ModelsTest, TheModelTableHoldsFiveHundred) {
    writeModel("one.3di", triangleModel("one"));
    // kModelCapacity models named m0 onward fill the table; one.3di exists but has not been
    // loaded.
    for (uint32_t i = 0; i < kModelCapacity; ++i) {
        const std::string name = "m" + std::to_string(i);
        writeModel(name + ".3di", triangleModel(name));
        ASSERT_NE(loadNew(name.c_str()), nullptr) << i;
    }
    const uint32_t blocks = mem_LiveBlocks(MemArena::Main);
    int loaded = -1;
    // A full table refuses even an existing file, reporting loaded 0 and allocating no block.
    EXPECT_EQ(model_Load("one", 0, &loaded), nullptr);
    EXPECT_EQ(loaded, 0);
    // Lookup ignores case, so "M499" below finds m499, the 500th record at index 499.
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks);
    // The loaded ones are still found.
    EXPECT_EQ(model_Load("M499", 0, &loaded), &g_models.models[499]);
}

TEST_F(ModelsTest, LevelsBeyondTheLevelTableAreNull) {
    // 150 models of four levels fill the 600 places.
    for (int i = 0; i < 150; ++i) {
        const std::string name = "m" + std::to_string(i);
        writeModel(name + ".3di", triangleModel(name, 4));
        ASSERT_NE(loadNew(name.c_str()), nullptr) << i;
    }
    // The level table is now full.
    ASSERT_EQ(g_models.level_count, kModelLevelCapacity);
    writeModel("late.3di", triangleModel("late", 2));
    const uint32_t blocks = mem_LiveBlocks(MemArena::Main);
    // With no level place left, the model still gets a record, but with null levels, size 0 and no
    // new blocks.
    const Model* late = loadNew("late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->level_count, 2u);
    EXPECT_EQ(late->levels[0], nullptr);
    EXPECT_EQ(late->levels[1], nullptr);
    EXPECT_EQ(late->size, 0u);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks);
}

TEST_F(ModelsTest, TextureHeadersBeyondTheTableAreReadOverAndDropped) {
    ModelSpec big = triangleModel("big");
    // This adds one header more than the table holds, and only that last header carries number 9.
    for (uint32_t i = 0; i <= kTextureHeaderCapacity; ++i) big.textures.push_back(internalTexture("T", 1));
    big.textures.back().number = 9;  // only in the dropped header
    big.levels[0].materials = {{.flags = kMaterialTexture, .texture_number = 9},
                               {.flags = kMaterialTexture, .texture_number = 1}};
    writeModel("big.3di", big);
    const Model* model = loadNew("big");
    ASSERT_NE(model, nullptr);
    // The model started on an empty table, so its range runs from 0 to the capacity.
    EXPECT_EQ(model->first_texture, 0);
    EXPECT_EQ(model->end_texture, static_cast<int16_t>(kTextureHeaderCapacity));
    EXPECT_EQ(g_models.texture_count, kTextureHeaderCapacity);
    // The level after the headers was read from the right place.
    EXPECT_EQ(model->size, 100u);
    // Number 9 was dropped along with its header, so the material gets kMaterialNoTexture; number
    // 1 binds position 0, which is stored as 1.
    EXPECT_EQ(materialOf(*model->levels[0], 0).flags, kMaterialTexture | kMaterialNoTexture);
    EXPECT_EQ(materialOf(*model->levels[0], 1).texture, 1u);

    ModelSpec next = triangleModel("next");
    next.textures = {internalTexture("N", 1)};
    next.levels[0].materials = {{.flags = kMaterialTexture, .texture_number = 1}};
    writeModel("next.3di", next);
    const Model* second = loadNew("next");
    ASSERT_NE(second, nullptr);
    // The table was already full, so the second model's range is empty.
    EXPECT_EQ(second->first_texture, second->end_texture);
    // Its material finds no header in its own (empty) range, not the other model's.
    EXPECT_EQ(materialOf(*second->levels[0], 0).flags, kMaterialTexture | kMaterialNoTexture);
}

TEST_F(ModelsTest, MaterialsBindOnlyWithinTheirModelsRange) {
    ModelSpec first = triangleModel("first");
    first.textures = {internalTexture("A", 5)};
    writeModel("first.3di", first);
    ASSERT_NE(loadNew("first"), nullptr);
    ModelSpec second = triangleModel("second");
    // The second model's headers go to positions 1 and 2. Number 5 matches C at 2 within its own
    // range and never reaches A at 0 from the first model.
    second.textures = {internalTexture("B", 6), internalTexture("C", 5)};
    second.levels[0].materials = {{.flags = kMaterialTexture, .texture_number = 5}};
    writeModel("second.3di", second);
    const Model* model = loadNew("second");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(materialOf(*model->levels[0], 0).texture, 3u);  // position 2, not 0
}

TEST_F(ModelsTest, ClearEmptiesTheTablesAndFreesTheirBlocks) {
    const uint32_t blocks = mem_LiveBlocks(MemArena::Main);
    writeModel("tank.3di", sampleModel("tank"));
    ASSERT_NE(loadNew("tank"), nullptr);
    ASSERT_GT(mem_LiveBlocks(MemArena::Main), blocks);
    // The expectations below require every block taken by the load to be freed and the first table
    // entries zeroed.
    models_Clear();
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks);
    EXPECT_EQ(g_models.model_count, 0u);
    EXPECT_EQ(g_models.level_count, 0u);
    EXPECT_EQ(g_models.texture_count, 0u);
    EXPECT_EQ(g_models.models[0].name[0], 0);
    EXPECT_EQ(g_models.levels[0].data, nullptr);
    EXPECT_EQ(g_models.textures[0].bytes[0], 0);
    ASSERT_NE(loadNew("tank"), nullptr);  // read anew
}

TEST_F(ModelsTest, ClearAfterAnArenaResetLeavesTheNewBlocksAlone) {
    writeModel("tank.3di", sampleModel("tank"));
    ASSERT_NE(loadNew("tank"), nullptr);
    // The arena is reset while the tables still point at old blocks. The block allocated
    // afterwards must survive models_Clear, so the live count stays unchanged.
    mem_Reset();
    mem_StartUp();
    void* other = mem_GetMemEx(64, 32, 0, "other");
    ASSERT_NE(other, nullptr);
    const uint32_t blocks = mem_LiveBlocks(MemArena::Main);
    models_Clear();
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks);
    EXPECT_STREQ(mem_BlockTag(MemArena::Main, other), "other");
}

// Model files are read piece by piece as files, so an archive holds them as
// they are (not scrambled).
TEST_F(ModelsTest, ModelsAreReadFromTheArchives) {
    std::vector<uint8_t> bytes = encode(sampleModel("crate"));
    const std::vector<PffWriteEntry> entries = {
        {"crate.3di", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), false}};
    // The archive holds the only copy of crate.3di, and the values expected below are those of the
    // sample model.
    ASSERT_EQ(pff_Write("kzqt.pff", entries, g_data_keys.pff_seed).status, PffWriteStatus::Ok);
    file_OpenArchives("kzqt.pff", nullptr, nullptr);
    const Model* model = loadNew("crate");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->size, 1234u);
    EXPECT_EQ(model->largest_material_product, 600);
}

TEST_F(ModelsTest, EncodeRefusesPartialRawElements) {
    ModelSpec spec = triangleModel("bad");
    // 13 bytes are not a whole number of 12-byte array4 elements, as 24 giving 2 below shows, so
    // encoding fails and the output vector is emptied.
    spec.levels[0].array4.assign(13, 0);
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_FALSE(model_Encode(spec, bytes));
    EXPECT_TRUE(bytes.empty());
    spec.levels[0].array4.assign(24, 0);
    ModelFileLayout layout;
    EXPECT_TRUE(model_Encode(spec, bytes, &layout));
    // The count is read at the array4 field's offset within level 0's header.
    EXPECT_EQ(readU32(bytes, layout.level_header[0] + kModelArrayInfo[3].count_at), 2u);
}

TEST_F(ModelsTest, ElementOffsetsOfTheWriterPointAtTheElements) {
    const ModelSpec spec = sampleModel("tank");
    ModelFileLayout layout;
    const std::vector<uint8_t> bytes = encode(spec, &layout);
    EXPECT_EQ(layout.end, bytes.size());
    EXPECT_EQ(readU32(bytes, layout.texture_header_count), 3u);
    ASSERT_EQ(layout.level_header.size(), 2u);
    // Level data begins right after its fixed-size header.
    EXPECT_EQ(layout.level_data[0], layout.level_header[0] + kModelLevelHeaderSize);
    const size_t face = model_ElementAt(spec, layout, 0, ModelArray::Faces, 2);
    // Face 2 is {1, 2, 3}, so its third vertex is 3.
    EXPECT_EQ(model_GetFace(bytes.data() + face).vertex[2], 3u);
    const size_t material = model_ElementAt(spec, layout, 0, ModelArray::Materials, 4);
    EXPECT_EQ(model_GetMaterial(bytes.data() + material).value, -300);
    // Level 1's header follows level 0's data with no gap, 128 bytes after the start of material
    // 4.
    EXPECT_EQ(material + 128, layout.level_header[1]);
    const size_t vertex = model_ElementAt(spec, layout, 1, ModelArray::Vertices, 2);
    // Level 1 is a triangle level, and its vertex 2 is at (0, 256, 0).
    EXPECT_EQ(model_GetVertex(bytes.data() + vertex).y, 256);
}

}  // namespace
