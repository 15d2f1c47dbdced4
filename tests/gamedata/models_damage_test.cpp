/*
 * Encodes a valid sample model with the fixture, then applies each damage in a list to its own
 * copy. The damages include bad magic and version, out-of-range counts and indices, counts whose
 * byte sizes wrap in 32 bits, and truncations at section edges. For every damage, model_Load must
 * refuse the file and leave arena blocks, open descriptors and the global model, level and texture
 * tables as they were. ModelFileLayout gives the byte offsets of the file's sections, which lets
 * each damage reach its field by position. A second test shows that vertex owners and parents are
 * checked only in levels flagged as relative positions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/models_fixture.h"

namespace {

using namespace models_fixture;

// Field positions inside elements, as the reader's header lays them out.
constexpr size_t kObjectCount[] = {4, 12, 20, 28, 36};  // vertices, faces, array 4, array 2, array 8
constexpr size_t kObjectParent = 44;
constexpr size_t kFaceVertex = 4;
constexpr size_t kFaceMaterial = 76;
constexpr size_t kVertexObject = 6;
constexpr size_t kArray8Count = 72;

// One edit to the file, with the text that SCOPED_TRACE prints when the load is not refused.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>& bytes, const ModelSpec& spec, const ModelFileLayout& layout)> apply;
};

// Absolute file offset of a field inside one element, e.g. the material of face 1 in level 0.
size_t at(const ModelSpec& spec, const ModelFileLayout& layout, size_t level, ModelArray array, uint32_t index,
          size_t field) {
    return model_ElementAt(spec, layout, level, array, index) + field;
}

// Writes little-endian, so -1 becomes FF FF and 3 becomes 03 00.
void putI16(std::vector<uint8_t>& bytes, size_t where, int16_t value) {
    bytes[where] = static_cast<uint8_t>(value);
    bytes[where + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

// The value function reads the bytes before the write, so a damage can shift the current value by
// one instead of replacing it.
Damage setU32(const char* what, std::function<size_t(const ModelSpec&, const ModelFileLayout&)> where,
              std::function<uint32_t(const std::vector<uint8_t>&, const ModelFileLayout&)> value) {
    return {what, [=](std::vector<uint8_t>& bytes, const ModelSpec& spec, const ModelFileLayout& layout) {
                putU32(bytes, where(spec, layout), value(bytes, layout));
            }};
}

auto constant(uint32_t value) {
    return [=](const std::vector<uint8_t>&, const ModelFileLayout&) { return value; };
}

// A count of the level-0 array k raised by one: one element more than its data holds.
Damage arrayCountPlusOne(size_t k, const char* what) {
    // The counts sit in level 0's header at per-array offsets from kModelArrayInfo, and k runs
    // over all nine arrays in the list below.
    return setU32(
        what, [=](const ModelSpec&, const ModelFileLayout& l) { return l.level_header[0] + kModelArrayInfo[k].count_at; },
        [=](const std::vector<uint8_t>& b, const ModelFileLayout& l) {
            return readU32(b, l.level_header[0] + kModelArrayInfo[k].count_at) + 1;
        });
}

Damage objectCount(uint32_t object, size_t range, uint32_t value, const char* what) {
    return setU32(
        what,
        [=](const ModelSpec& s, const ModelFileLayout& l) {
            return at(s, l, 0, ModelArray::Objects, object, kObjectCount[range]);
        },
        constant(value));
}

// Keeps only a prefix of the file, with its length worked out from the layout.
Damage truncateTo(const char* what, std::function<size_t(const ModelFileLayout&)> length) {
    return {what, [=](std::vector<uint8_t>& bytes, const ModelSpec&, const ModelFileLayout& layout) {
                bytes.resize(length(layout));
            }};
}

std::vector<Damage> damages() {
    std::vector<Damage> list = {
        {"wrong magic", [](auto& b, auto&, auto&) { b[2] = 'J'; }},
        {"version 9", [](auto& b, auto&, auto&) { b[3] = 9; }},
        {"version -1", [](auto& b, auto&, auto&) { b[3] = 0xFF; }},
        setU32("no level", [](auto&, auto&) { return size_t{20}; }, constant(0)),
        setU32("more levels than the file holds", [](auto&, auto&) { return size_t{20}; }, constant(3)),
        setU32("texture references past the end", [](auto&, auto&) { return size_t{120}; },
               [](auto&, const ModelFileLayout& l) { return static_cast<uint32_t>((l.end - 160) / 20 + 1); }),
        setU32("texture reference count whose byte size wraps", [](auto&, auto&) { return size_t{120}; },
               constant(0xCCCCCCCDu)),  // x 20 = 4 in 32 bits
        setU32("texture headers past the end", [](auto&, const ModelFileLayout& l) { return l.texture_header_count; },
               [](auto&, const ModelFileLayout& l) {
                   // Headers are 80 bytes each after a 4-byte count, so this asks for one more
                   // header than fits after the count.
                   return static_cast<uint32_t>((l.end - l.texture_header_count - 4) / 80 + 1);
               }),
        setU32("texture header count all ones", [](auto&, const ModelFileLayout& l) { return l.texture_header_count; },
               constant(0xFFFFFFFFu)),
        setU32("level 0 data longer than the file", [](auto&, const ModelFileLayout& l) { return l.level_header[0] + 20; },
               constant(0xFFFFFFF0u)),
        setU32("level 1 data one byte past the end", [](auto&, const ModelFileLayout& l) { return l.level_header[1] + 20; },
               [](const std::vector<uint8_t>& b, const ModelFileLayout& l) {
                   return readU32(b, l.level_header[1] + 20) + 1;
               }),
        setU32("level 0 data one byte shorter than its arrays",
               [](auto&, const ModelFileLayout& l) { return l.level_header[0] + 20; },
               [](const std::vector<uint8_t>& b, const ModelFileLayout& l) {
                   return readU32(b, l.level_header[0] + 20) - 1;
               }),
        setU32("vertex count whose byte size wraps", [](auto&, const ModelFileLayout& l) { return l.level_header[0] + 128; },
               constant(0x20000001u)),  // x 8 = 8 in 32 bits
        arrayCountPlusOne(0, "one vertex more than the data"),
        arrayCountPlusOne(1, "one array-2 element more than the data"),
        arrayCountPlusOne(2, "one face more than the data"),
        arrayCountPlusOne(3, "one array-4 element more than the data"),
        arrayCountPlusOne(4, "one object more than the data"),
        arrayCountPlusOne(5, "one array-6 element more than the data"),
        arrayCountPlusOne(6, "one array-7 element more than the data"),
        arrayCountPlusOne(7, "one array-8 element more than the data"),
        arrayCountPlusOne(8, "one material more than the data"),
        objectCount(1, 0, 5, "object 1 takes one vertex too many"),
        objectCount(2, 0, 1, "empty object 2 takes a vertex past the end"),
        objectCount(0, 0, 0xFFFFFFFFu, "object 0 vertex count all ones"),
        objectCount(1, 1, 3, "object 1 takes one face too many"),
        objectCount(1, 2, 1, "object 1 takes one array-4 element too many"),
        objectCount(2, 3, 2, "object 2 takes array-2 elements past the end"),
        objectCount(2, 4, 1, "object 2 takes an array-8 element past the end"),
        setU32("array-8 element takes array-7 elements past the end",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Array8, 2, kArray8Count);
               },
               constant(4)),
        setU32("face material equal to the material count",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Faces, 1, kFaceMaterial);
               },
               constant(5)),
        setU32("face material all ones",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Faces, 0, kFaceMaterial);
               },
               constant(0xFFFFFFFFu)),
        // Vertex 3 exists in the level but not among object 0's three vertices.
        setU32("face vertex beyond its object's vertices",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Faces, 0, kFaceVertex + 8);
               },
               constant(3)),
        setU32("second object's face vertex beyond its vertices",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Faces, 2, kFaceVertex);
               },
               constant(4)),
        setU32("face vertex all ones",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Faces, 1, kFaceVertex + 4);
               },
               constant(0xFFFFFFFFu)),
        {"vertex owned by a missing object",
         [](auto& b, const ModelSpec& s, const ModelFileLayout& l) {
             putI16(b, at(s, l, 0, ModelArray::Vertices, 6, kVertexObject), 3);
         }},
        {"vertex owned by object -1",
         [](auto& b, const ModelSpec& s, const ModelFileLayout& l) {
             putI16(b, at(s, l, 0, ModelArray::Vertices, 0, kVertexObject), -1);
         }},
        setU32("parent equal to the object count",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Objects, 2, kObjectParent);
               },
               constant(3)),
        setU32("parent all ones",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 0, ModelArray::Objects, 0, kObjectParent);
               },
               constant(0xFFFFFFFFu)),
        setU32("second level's face material out of range",
               [](const ModelSpec& s, const ModelFileLayout& l) {
                   return at(s, l, 1, ModelArray::Faces, 0, kFaceMaterial);
               },
               constant(1)),
        truncateTo("empty file", [](auto&) { return size_t{0}; }),
        truncateTo("magic only", [](auto&) { return size_t{3}; }),
        truncateTo("header less one byte", [](auto&) { return size_t{159}; }),
        truncateTo("header only", [](auto&) { return size_t{160}; }),
        truncateTo("inside the texture references", [](const ModelFileLayout& l) { return l.texture_refs + 30; }),
        truncateTo("inside the texture header count",
                   [](const ModelFileLayout& l) { return l.texture_header_count + 2; }),
        truncateTo("inside the second texture header",
                   [](const ModelFileLayout& l) { return l.texture_header_count + 4 + 80 + 40; }),
        truncateTo("before the first level", [](const ModelFileLayout& l) { return l.level_header[0]; }),
        truncateTo("inside the first level header", [](const ModelFileLayout& l) { return l.level_header[0] + 100; }),
        truncateTo("first byte of the first data block", [](const ModelFileLayout& l) { return l.level_data[0] + 1; }),
        truncateTo("last byte of the first data block missing",
                   [](const ModelFileLayout& l) { return l.level_header[1] - 1; }),
        truncateTo("inside the second level header",
                   [](const ModelFileLayout& l) { return l.level_header[1] + 231; }),
        truncateTo("last byte missing", [](const ModelFileLayout& l) { return l.end - 1; }),
    };
    return list;
}

TEST_F(ModelsTest, DamagedModelsAreRefusedAndGiveBackWhatTheyTook) {
    // A good model first, so the tables are not empty.
    ModelSpec good = triangleModel("good", 2);
    good.textures = {internalTexture("G", 1)};
    writeModel("good.3di", good);
    const Model* first = loadNew("good");
    ASSERT_NE(first, nullptr);

    const ModelSpec spec = sampleModel("bad");
    ModelFileLayout layout;
    const std::vector<uint8_t> intact = encode(spec, &layout);
    // Counts are taken after the good load, so every refused attempt must give back exactly the
    // blocks and descriptors it opened.
    const uint32_t blocks = mem_LiveBlocks(MemArena::Main);
    const int descriptors = scratch_OpenDescriptors();

    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> bytes = intact;
        damage.apply(bytes, spec, layout);
        // Guards against a damage that leaves the file unchanged and so would test nothing.
        ASSERT_NE(bytes, intact);
        writeBytes("bad.3di", bytes);
        // Starts at -1 so that 0 afterwards proves model_Load wrote the count.
        int loaded = -1;
        EXPECT_EQ(model_Load("bad", 0, &loaded), nullptr);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks);
        EXPECT_EQ(scratch_OpenDescriptors(), descriptors);
        EXPECT_EQ(g_models.model_count, 1u);
        EXPECT_EQ(g_models.level_count, 2u);
        EXPECT_EQ(g_models.texture_count, 1u);
        // The places a refused model used are empty again.
        EXPECT_EQ(g_models.models[1].name[0], 0);
        EXPECT_EQ(g_models.models[1].texture_refs, nullptr);
        EXPECT_EQ(g_models.levels[2].data, nullptr);
        EXPECT_EQ(g_models.levels[2].header[0], 0);
        EXPECT_EQ(g_models.textures[1].bytes[0], 0);
    }

    // The good model is untouched and the intact file loads into the next places.
    EXPECT_EQ(model_Load("good", 0, nullptr), first);
    EXPECT_EQ(first->levels[0], &g_models.levels[0]);
    // 8 bytes per vertex plus fixed sizes for the triangle model's other arrays.
    EXPECT_EQ(first->levels[0]->data_length, good.levels[0].vertices.size() * 8 + 80 + 120 + 128);
    writeBytes("bad.3di", intact);
    const Model* model = loadNew("bad");
    ASSERT_NE(model, nullptr);
    // The intact file lands in level slot 2 and texture slot 1, which shows that none of the
    // refused loads kept a slot.
    EXPECT_EQ(model->levels[0], &g_models.levels[2]);
    EXPECT_EQ(model->first_texture, 1);
}

TEST_F(ModelsTest, RelativeOwnersAreOnlyCheckedWhenPositionsAreRelative) {
    // Vertex owners and parents are read only to make positions relative.
    ModelSpec spec = triangleModel("plain");
    // An owner of -1 and a parent of 7 would be refused if they were checked, yet the plain level
    // loads.
    spec.levels[0].vertices[0].object = -1;
    spec.levels[0].objects[0].parent = 7;
    writeModel("plain.3di", spec);
    EXPECT_NE(loadNew("plain"), nullptr);
    spec.name = "relative";
    // The same values under kLevelRelativePositions are read, so the load is refused.
    spec.levels[0].flags = kLevelRelativePositions;
    writeModel("relative.3di", spec);
    int loaded = -1;
    EXPECT_EQ(model_Load("relative", 0, &loaded), nullptr);
}

}  // namespace
