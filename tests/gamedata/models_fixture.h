/*
 * Gives each model test a scratch working directory and builders for model files. ModelsTest
 * resets the memory arenas, the file layer and the model tables around every test. encode runs
 * model_Encode on a ModelSpec, and writeModel stores the resulting bytes as a file that the loader
 * then reads by name. triangleModel and sampleModel build the specs, and the second one touches
 * every part the loader rewrites. readU32 and putU32 read and patch little-endian words at offsets
 * that a ModelFileLayout reports.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "gamedata/model_write.h"
#include "gamedata/models.h"
#include "support/scratch.h"

namespace models_fixture {

// Each test runs in a fresh working directory with fresh arenas, file layer
// and model tables.
class ModelsTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // cwd is built from dir.path(), so dir must stay declared first: members are constructed in
    // declaration order and destroyed in reverse.
    WorkingDirectory cwd{dir.path()};

    void SetUp() override {
        // The arenas are emptied and started again before the file layer and model tables are
        // reset, so every test starts from the same set of blocks.
        mem_Reset();
        mem_StartUp();
        file_Reset();
        models_Reset();
    }
    void TearDown() override {
        // The same resets as SetUp in the opposite order, model tables first.
        models_Reset();
        file_Reset();
        mem_Reset();
    }

    static void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        scratch_WriteFile(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's ASSERT macros can only return
    // from void functions; a failed encode is reported and whatever bytes were produced are still
    // returned.
    static std::vector<uint8_t> encode(const ModelSpec& spec, ModelFileLayout* layout = nullptr) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(model_Encode(spec, bytes, layout));
        return bytes;
    }
    static void writeModel(const std::string& file, const ModelSpec& spec) { writeBytes(file, encode(spec)); }

    // Loads and expects a model that was read from its file.
    static Model* loadNew(const char* name) {
        // -1 is neither result the loader reports, so a call that leaves the flag untouched fails
        // the check for 1.
        int loaded = -1;
        Model* model = model_Load(name, 0, &loaded);
        EXPECT_NE(model, nullptr) << name;
        EXPECT_EQ(loaded, 1) << name;
        return model;
    }
};

// A texture header that asks for no external texture.
inline ModelTexture internalTexture(const std::string& name, int16_t number) {
    ModelTexture texture;
    texture.name = name;
    texture.number = number;
    texture.flags = kTextureInternal;
    texture.width = 16;
    texture.height = 16;
    return texture;
}

// One object with one triangle and one plain material.
inline ModelLevelSpec triangleLevel(uint32_t size = 0) {
    ModelLevelSpec level;
    level.size = size;
    // The fourth vertex field is the owning object, 0 for all three here; the object's ranges {0,
    // 3} and {0, 1} cover every vertex and the one face.
    level.vertices = {{0, 0, 0, 0}, {256, 0, 0, 0}, {0, 256, 0, 0}};
    level.faces = {{.vertex = {0, 1, 2}, .material = 0}};
    level.materials = {ModelMaterial{}};
    level.objects = {{.vertices = {0, 3}, .faces = {0, 1}}};
    return level;
}

inline ModelSpec triangleModel(const std::string& name, size_t levels = 1) {
    ModelSpec spec;
    spec.name = name;
    // Level i gets size 100 + i, so tests can tell levels apart: a four-level model has sizes 100
    // to 103.
    for (size_t i = 0; i < levels; ++i) spec.levels.push_back(triangleLevel(static_cast<uint32_t>(100 + i)));
    return spec;
}

// A 24-bit uncompressed TGA of the given size.
inline std::vector<uint8_t> tgaFile(int width, int height) {
    // Standard 18-byte TGA header: byte 2 = 2 selects uncompressed true-colour, bytes 12-13 and
    // 14-15 hold width and height little-endian, and byte 16 is bits per pixel.
    std::vector<uint8_t> f(18, 0);
    f[2] = 2;
    // For example, width 300 stores 44 in f[12] and 1 in f[13].
    f[12] = static_cast<uint8_t>(width), f[13] = static_cast<uint8_t>(width >> 8);
    f[14] = static_cast<uint8_t>(height), f[15] = static_cast<uint8_t>(height >> 8);
    f[16] = 24;
    // Pixel data follows the header at three bytes per pixel, every byte 0x40.
    f.resize(f.size() + static_cast<size_t>(width * height * 3), 0x40);
    return f;
}

inline uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
    // Little-endian: bytes 78 56 34 12 at at..at+3 give 0x12345678; at + 3 must lie inside bytes.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}
inline void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // Inverse of readU32: byte i gets bits 8i to 8i+7 of value.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace models_fixture

namespace models_fixture {

// A model that exercises every fix-up: three texture headers (two with the
// same number), a level with relative positions and three objects, five
// materials, array-8 ranges of array 7, and a plain second level.
inline ModelSpec sampleModel(const std::string& name) {
    ModelSpec spec;
    spec.name = name;
    std::array<uint8_t, kTextureRefSize> ref{};
    // The first reference block holds 1, 2, 3 and so on, and the second is all zero, so the loaded
    // copy can be checked byte by byte.
    for (size_t i = 0; i < ref.size(); ++i) ref[i] = static_cast<uint8_t>(i + 1);
    spec.texture_refs = {ref, {}};
    ModelTexture bark = internalTexture("BARK", 3);
    bark.flags |= kTextureFlag20;
    bark.width = 64, bark.height = 32, bark.value = 0xAABBCCDD;
    ModelTexture stone = internalTexture("STONE", 7);
    stone.width = 100, stone.height = 1, stone.value = 5;
    // BARK2 repeats number 3 after BARK; materials asking for 3 are expected to bind the earlier
    // header.
    ModelTexture bark2 = internalTexture("BARK2", 3);
    bark2.width = 8, bark2.height = 8, bark2.value = 77;
    spec.textures = {bark, stone, bark2};

    // l0 refers into spec.levels and is used only before the push_back of l1, which may
    // reallocate.
    ModelLevelSpec& l0 = spec.levels.emplace_back();
    l0.flags = kLevelRelativePositions;
    l0.size = 1234;
    // The fourth field is the owning object: the first three vertices belong to object 0 and the
    // other four to object 1, whose positions the loader subtracts because of
    // kLevelRelativePositions.
    l0.vertices = {{100, 50, 7, 0}, {0, 0, 0, 0},     {-5, -5, -5, 0},  {10, 10, 10, 1},
                   {20, 20, 20, 1}, {30, 30, 30, 1}, {40, 40, 40, 1}};
    // Range starts such as 99 are deliberately off, because the loader replaces them with running
    // sums of the counts in object order. Object 2 has parent 1 and no elements of its own.
    l0.objects = {
        {.flags = 0x1, .vertices = {99, 3}, .faces = {0, 1}, .array4 = {0, 1}, .array2 = {0, 2}, .array8 = {0, 1},
         .parent = 0, .position = {2560, 5120, -768}},
        {.flags = 0x100, .vertices = {0, 4}, .faces = {0, 2}, .array8 = {0, 2}, .parent = 0,
         .position = {512, -700, 1000}},
        {.parent = 1},
    };
    // Face 0 uses material 2, the special one; face 2 reaches vertex 3, which object 1 owns.
    l0.faces = {{.flags = 0xE, .vertex = {0, 1, 2}, .material = 2},
                {.vertex = {0, 1, 2}, .material = 0},
                {.vertex = {1, 2, 3}, .material = 1}};
    // Material 2's texture fields of 99 and material 3's number 42, which no header has, exercise
    // the cases where no texture gets bound.
    l0.materials = {
        {.flags = kMaterialTexture, .value = 100, .factor = 3, .kind = 1, .texture_number = 3},
        {.flags = kMaterialAltTexture | kMaterialScaledValue, .value = 7, .factor = 100, .kind = 7,
         .texture_number = 3, .alt_texture_number = 7},
        {.flags = kMaterialSpecial, .value = 1000, .factor = 127, .kind = 8, .texture = 99, .texture_value = 99},
        {.flags = kMaterialTexture | kMaterialScaledValue, .value = -7, .factor = 50, .kind = 0,
         .texture_number = 42, .texture = 55},
        {.flags = kMaterialTexture | kMaterialAltTexture, .value = -300, .factor = -2, .kind = 2,
         .texture_number = 7, .alt_texture_number = 3},
    };
    // The array-8 counts 2, 0 and 3 add up to the five array-7 elements; the start of 9 is another
    // value the loader recomputes.
    l0.array8 = {{9, 2}, {0, 0}, {0, 3}};
    l0.array2.assign(3 * 8, 0x22);
    // Each raw array is filled with its own byte; array4's 12 bytes make exactly one element.
    l0.array4.assign(12, 0x44);
    l0.array6.assign(2 * 12, 0x66);
    l0.array7.assign(5 * 8, 0x77);

    ModelLevelSpec l1 = triangleLevel(55);
    // Owners of -1 and the offset below are kept as written because this level lacks
    // kLevelRelativePositions.
    for (ModelVertex& v : l1.vertices) v.object = -1;
    l1.objects[0].offset = {11, 12, 13};
    l1.objects[0].position = {256, 256, 256};
    spec.levels.push_back(l1);
    return spec;
}

}  // namespace models_fixture
