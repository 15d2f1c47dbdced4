/*
 * Converts the fixed-layout little-endian records of a model level to and from their unpacked
 * structures: vertices, faces, objects, array8 entries, materials and texture headers. Each getter
 * is paired with a putter that uses the same byte offsets. Because a putter writes only those
 * offsets, a get, change and put round trip leaves every other byte of the record as it was. The
 * file also gives bounds-checked element access to a level's arrays and reads the level header's
 * name, flags and size.
 */
#include <algorithm>

#include "gamedata/model_io.h"

namespace {

// These are byte offsets within one face record; the three vertex indices follow the flags as
// consecutive 32-bit values at 4, 8 and 12.
constexpr uint32_t kFaceFlagsAt = 0;
constexpr uint32_t kFaceVertexAt = 4;
constexpr uint32_t kFaceMaterialAt = 76;

// Object ranges in the order their (count, first) pairs stand, from byte 4.
constexpr uint32_t kObjectRangesAt = 4;
// Five ranges of 8 bytes each, starting at byte 4, fill bytes 4 to 43, so the parent index follows
// at 44; offset and position are three 32-bit values each, at 48 to 59 and 60 to 71.
constexpr uint32_t kObjectParentAt = 44;
constexpr uint32_t kObjectOffsetAt = 48;
constexpr uint32_t kObjectPositionAt = 60;

// The range inside an array8 record uses the same count-then-first layout as the object ranges.
constexpr uint32_t kArray8RangeAt = 72;

constexpr uint32_t kMaterialFlagsAt = 16;
constexpr uint32_t kMaterialSlotAt = 24;
constexpr uint32_t kMaterialValueAt = 28;
constexpr uint32_t kMaterialFactorAt = 30;
constexpr uint32_t kMaterialKindAt = 31;
// The log2 and mask fields each hold two 16-bit values: width at the given offset and height two
// bytes after it.
constexpr uint32_t kMaterialLog2At = 32;
constexpr uint32_t kMaterialMaskAt = 36;
constexpr uint32_t kMaterialNumberAt = 52;
constexpr uint32_t kMaterialAltNumberAt = 55;
constexpr uint32_t kMaterialTextureAt = 68;
constexpr uint32_t kMaterialTextureValueAt = 108;

constexpr uint32_t kTextureNameAt = 0;
constexpr uint32_t kTextureAltNameAt = 16;
// Both names use this width; a name that fills all 16 bytes has no terminator, which model_Field
// allows for.
constexpr uint32_t kTextureNameWidth = 16;
constexpr uint32_t kTextureNumberAt = 40;
constexpr uint32_t kTextureFlagsAt = 42;
constexpr uint32_t kTextureWidthAt = 44;
constexpr uint32_t kTextureHeightAt = 46;
constexpr uint32_t kTextureValueAt = 56;
constexpr uint32_t kTextureDataAt = 60;

// A pair is stored as the count in the first four bytes and the first index in the next four,
// matching putRange.
ModelRange getRange(const uint8_t* p) { return {model_U32(p + 4), model_U32(p)}; }
void putRange(uint8_t* p, const ModelRange& range) {
    model_PutU32(p, range.count);
    model_PutU32(p + 4, range.first);
}

// The whole field is zero-filled before the copy, so a shorter name leaves no old bytes behind; a
// longer name is cut at width with no terminator.
void putField(uint8_t* p, size_t width, const std::string& text) {
    std::fill_n(p, width, 0);
    std::copy_n(text.begin(), std::min(width, text.size()), p);
}

}  // namespace

// Returns null when the level has no data block or the index is at or past the array's count.
// Otherwise the address is the array's offset plus index times its element size; for example,
// index 3 of an array with 80-byte elements starting at offset 160 is data + 400.
const uint8_t* model_Element(const ModelLevel& level, ModelArray array, uint32_t index) {
    const auto which = static_cast<size_t>(array);
    const ModelArraySpan& span = level.arrays[which];
    if (!level.data || index >= span.count) return nullptr;
    return level.data + span.offset + static_cast<size_t>(index) * kModelArrayInfo[which].element_size;
}

uint32_t model_ArrayCount(const ModelLevel& level, ModelArray array) {
    return level.arrays[static_cast<size_t>(array)].count;
}

const char* model_LevelName(const ModelLevel& level) { return reinterpret_cast<const char*>(level.header); }
uint8_t model_LevelFlags(const ModelLevel& level) { return level.header[kLevelFlagsAt]; }
uint32_t model_LevelSize(const ModelLevel& level) { return model_U32(level.header + kLevelSizeAt); }

// Material texture numbers are one-based with 0 meaning none, so 1 maps to textures[0]; a value
// above texture_count also gives null.
const TextureHeader* model_MaterialTexture(const ModelMaterial& material) {
    if (material.texture == 0 || material.texture > g_models.texture_count) return nullptr;
    return &g_models.textures[material.texture - 1];
}

ModelVertex model_GetVertex(const uint8_t* p) {
    return {model_I16(p), model_I16(p + 2), model_I16(p + 4), model_I16(p + 6)};
}

void model_PutVertex(uint8_t* p, const ModelVertex& v) {
    model_PutU16(p, static_cast<uint16_t>(v.x));
    model_PutU16(p + 2, static_cast<uint16_t>(v.y));
    model_PutU16(p + 4, static_cast<uint16_t>(v.z));
    model_PutU16(p + 6, static_cast<uint16_t>(v.object));
}

ModelFace model_GetFace(const uint8_t* p) {
    ModelFace face;
    face.flags = model_U32(p + kFaceFlagsAt);
    for (uint32_t i = 0; i < 3; ++i) face.vertex[i] = model_U32(p + kFaceVertexAt + 4 * i);
    face.material = model_U32(p + kFaceMaterialAt);
    return face;
}

void model_PutFace(uint8_t* p, const ModelFace& face) {
    model_PutU32(p + kFaceFlagsAt, face.flags);
    for (uint32_t i = 0; i < 3; ++i) model_PutU32(p + kFaceVertexAt + 4 * i, face.vertex[i]);
    model_PutU32(p + kFaceMaterialAt, face.material);
}

// The five ranges are read in the order vertices, faces, array4, array2, array8, eight bytes
// apart; model_PutObject writes them back in the same order.
ModelObject model_GetObject(const uint8_t* p) {
    ModelObject object;
    object.flags = model_U32(p);
    ModelRange* ranges[] = {&object.vertices, &object.faces, &object.array4, &object.array2, &object.array8};
    for (uint32_t i = 0; i < 5; ++i) *ranges[i] = getRange(p + kObjectRangesAt + 8 * i);
    object.parent = model_U32(p + kObjectParentAt);
    for (uint32_t i = 0; i < 3; ++i) {
        object.offset[i] = model_I32(p + kObjectOffsetAt + 4 * i);
        object.position[i] = model_I32(p + kObjectPositionAt + 4 * i);
    }
    return object;
}

void model_PutObject(uint8_t* p, const ModelObject& object) {
    model_PutU32(p, object.flags);
    const ModelRange* ranges[] = {&object.vertices, &object.faces, &object.array4, &object.array2, &object.array8};
    for (uint32_t i = 0; i < 5; ++i) putRange(p + kObjectRangesAt + 8 * i, *ranges[i]);
    model_PutU32(p + kObjectParentAt, object.parent);
    for (uint32_t i = 0; i < 3; ++i) {
        // Signed offsets and positions are stored through unsigned casts, which writes their
        // two's-complement bits unchanged.
        model_PutU32(p + kObjectOffsetAt + 4 * i, static_cast<uint32_t>(object.offset[i]));
        model_PutU32(p + kObjectPositionAt + 4 * i, static_cast<uint32_t>(object.position[i]));
    }
}

ModelRange model_GetArray8Range(const uint8_t* p) { return getRange(p + kArray8RangeAt); }
void model_PutArray8Range(uint8_t* p, const ModelRange& range) { putRange(p + kArray8RangeAt, range); }

ModelMaterial model_GetMaterial(const uint8_t* p) {
    ModelMaterial m;
    m.flags = model_U32(p + kMaterialFlagsAt);
    m.texture_slot = model_U16(p + kMaterialSlotAt);
    m.value = model_I16(p + kMaterialValueAt);
    // The factor byte is signed, so a stored 0xFF reads back as -1.
    m.factor = static_cast<int8_t>(p[kMaterialFactorAt]);
    m.kind = p[kMaterialKindAt];
    m.width_log2 = model_U16(p + kMaterialLog2At);
    m.height_log2 = model_U16(p + kMaterialLog2At + 2);
    m.width_mask = model_U16(p + kMaterialMaskAt);
    m.height_mask = model_U16(p + kMaterialMaskAt + 2);
    m.texture_number = p[kMaterialNumberAt];
    m.alt_texture_number = p[kMaterialAltNumberAt];
    m.texture = model_U32(p + kMaterialTextureAt);
    m.texture_value = model_U32(p + kMaterialTextureValueAt);
    return m;
}

void model_PutMaterial(uint8_t* p, const ModelMaterial& m) {
    model_PutU32(p + kMaterialFlagsAt, m.flags);
    model_PutU16(p + kMaterialSlotAt, m.texture_slot);
    model_PutU16(p + kMaterialValueAt, static_cast<uint16_t>(m.value));
    p[kMaterialFactorAt] = static_cast<uint8_t>(m.factor);
    p[kMaterialKindAt] = m.kind;
    model_PutU16(p + kMaterialLog2At, m.width_log2);
    model_PutU16(p + kMaterialLog2At + 2, m.height_log2);
    model_PutU16(p + kMaterialMaskAt, m.width_mask);
    model_PutU16(p + kMaterialMaskAt + 2, m.height_mask);
    p[kMaterialNumberAt] = m.texture_number;
    p[kMaterialAltNumberAt] = m.alt_texture_number;
    model_PutU32(p + kMaterialTextureAt, m.texture);
    model_PutU32(p + kMaterialTextureValueAt, m.texture_value);
}

ModelTexture model_GetTexture(const uint8_t* p) {
    ModelTexture t;
    t.name = model_Field(p + kTextureNameAt, kTextureNameWidth);
    t.alt_name = model_Field(p + kTextureAltNameAt, kTextureNameWidth);
    t.number = model_I16(p + kTextureNumberAt);
    t.flags = p[kTextureFlagsAt];
    // Width and height are signed 16-bit values; bindMaterial turns them into power-of-two
    // exponents and masks.
    t.width = model_I16(p + kTextureWidthAt);
    t.height = model_I16(p + kTextureHeightAt);
    t.value = model_U32(p + kTextureValueAt);
    t.data = model_U32(p + kTextureDataAt);
    return t;
}

void model_PutTexture(uint8_t* p, const ModelTexture& t) {
    putField(p + kTextureNameAt, kTextureNameWidth, t.name);
    putField(p + kTextureAltNameAt, kTextureNameWidth, t.alt_name);
    model_PutU16(p + kTextureNumberAt, static_cast<uint16_t>(t.number));
    p[kTextureFlagsAt] = t.flags;
    model_PutU16(p + kTextureWidthAt, static_cast<uint16_t>(t.width));
    model_PutU16(p + kTextureHeightAt, static_cast<uint16_t>(t.height));
    model_PutU32(p + kTextureValueAt, t.value);
    model_PutU32(p + kTextureDataAt, t.data);
}
