#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// 3-D models of the item types ("3di" files, little-endian), their levels of
// detail and the texture headers they refer to. Loaded on demand, kept for
// the rest of the run.
//
// File, in order:
//   header (160 bytes): "3DI", version byte (signed, at least 10), name at 4
//     (16 bytes; the model table is searched by it), level count u32 at 20
//     (at most 4 used), texture reference count u32 at 120
//   texture references: count x 20 bytes
//   texture header count u32, then that many 80-byte texture headers
//   per level: 232-byte block header (flags byte 16, data length u32 at 20,
//     size u32 at 36, array counts below), then its data block: the nine
//     arrays one after the other in ModelArray order
//
// In memory nothing holds a raw address. The game's loader writes 32-bit
// addresses into the records; here the record fields keep the same
// information as numbers:
// - Model and ModelLevel keep their file headers as read and carry the
//   loader's results (level pointers, data block, texture references) in
//   typed members.
// - Inside a level's data block the fix-ups write element numbers, not
//   addresses: an object's "first" fields hold the index of its first element
//   in each array, an array-8 element's first field the index of its first
//   array-7 element; a face's material field keeps the material number
//   (checked below the material count); a material's texture field holds the
//   bound header's table position plus one (0: no texture).
// Every count and index of a file is checked against what was read before it
// is used; a model that fails a check is refused as a whole.

inline constexpr uint32_t kModelCapacity = 500;
inline constexpr uint32_t kModelLevelCapacity = 600;
inline constexpr uint32_t kTextureHeaderCapacity = 2500;
inline constexpr uint32_t kModelMaxLevels = 4;
inline constexpr uint32_t kModelHeaderSize = 160;
inline constexpr uint32_t kModelLevelHeaderSize = 232;
inline constexpr uint32_t kTextureHeaderSize = 80;
inline constexpr uint32_t kTextureRefSize = 20;
inline constexpr int8_t kModelMinVersion = 10;

// The arrays of a level's data block, in their order in the block. Arrays the
// editor does not interpret are named by their number.
enum class ModelArray : uint8_t { Vertices, Array2, Faces, Array4, Objects, Array6, Array7, Array8, Materials };
inline constexpr size_t kModelArrays = 9;

struct ModelArrayInfo {
    uint32_t element_size;
    uint32_t count_at;  // in the block header; the u32 behind it is the game's address field
};
inline constexpr std::array<ModelArrayInfo, kModelArrays> kModelArrayInfo{{
    {8, 128}, {8, 136}, {80, 144}, {12, 152}, {120, 160}, {12, 168}, {8, 184}, {80, 192}, {128, 176},
}};

// Level block header fields.
inline constexpr uint32_t kLevelFlagsAt = 16;       // byte; bit 0: positions relative to the objects
inline constexpr uint32_t kLevelDataLengthAt = 20;  // u32
inline constexpr uint32_t kLevelSizeAt = 36;        // u32
inline constexpr uint8_t kLevelRelativePositions = 0x1;

// Element layouts. Fields not listed belong to the game and are kept as read.

// Vertex (8 bytes): i16 x, y, z at 0, 2, 4; i16 number of the owning object at 6.
struct ModelVertex {
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    int16_t object = 0;
};

// Face (80 bytes): u32 flags at 0 (bits 1, 2, 3 hide edges 0, 1, 2; edge e runs
// from vertex e to vertex e + 1, the third back to vertex 0); three u32 vertex
// numbers at 4, 8, 12, counted within the owning object's vertex range; u32
// material number at 76.
struct ModelFace {
    uint32_t flags = 0;
    std::array<uint32_t, 3> vertex{};
    uint32_t material = 0;
};

struct ModelRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

// Object (120 bytes): u32 flags at 0; pairs of u32 (count, first) for its
// consecutive ranges of the vertices (4, 8), faces (12, 16), array 4 (20, 24),
// array 2 (28, 32) and array 8 (36, 40), in object order; u32 number of the
// parent object at 44; i32 offset from the parent at 48, 52, 56 (set by the
// loader for relative positions); i32 position x, y, z at 60, 64, 68 in
// vertex units x 256.
inline constexpr uint32_t kObjectHasSpecialMaterial = 0x2;
struct ModelObject {
    uint32_t flags = 0;
    ModelRange vertices{};
    ModelRange faces{};
    ModelRange array4{};
    ModelRange array2{};
    ModelRange array8{};
    uint32_t parent = 0;
    std::array<int32_t, 3> offset{};
    std::array<int32_t, 3> position{};
};

// Array-8 element (80 bytes): (count, first) of its array-7 range at 72, 76.

// Material (128 bytes): u32 flags at 16 (byte 19 is bits 24..31); u16 table
// position of the bound texture header at 24; i16 value at 28, i8 factor at
// 30 and u8 kind at 31 (Model::largest_material_product); u16 width and
// height exponents at 32, 34 and masks at 36, 38; u32 texture at 68 (table
// position + 1, 0 none); texture numbers u8 at 52 (flag 0x1, which wins when
// both flags are set) and 55 (flag 0x8000); u32 copied from the texture header
// at 108. A material that asks for a texture and finds none in its model's
// range gets flag 0x800 and, like one that asks for none, texture 0 and 0 at 108.
inline constexpr uint32_t kMaterialTexture = 0x1;
inline constexpr uint32_t kMaterialNoTexture = 0x800;
inline constexpr uint32_t kMaterialTextureFlag20 = 0x200;
inline constexpr uint32_t kMaterialScaledValue = 0x4000;
inline constexpr uint32_t kMaterialAltTexture = 0x8000;
inline constexpr uint32_t kMaterialSpecial = 0x10000000;  // bit 0x10 of byte 19
struct ModelMaterial {
    uint32_t flags = 0;
    uint16_t texture_slot = 0;
    int16_t value = 0;
    int8_t factor = 0;
    uint8_t kind = 0;
    uint16_t width_log2 = 0;
    uint16_t height_log2 = 0;
    uint16_t width_mask = 0;
    uint16_t height_mask = 0;
    uint8_t texture_number = 0;
    uint8_t alt_texture_number = 0;
    uint32_t texture = 0;
    uint32_t texture_value = 0;
};

// Texture header (80 bytes): name at 0 (16 bytes; also the file of its
// external texture), second file name at 16 (16 bytes); i16 texture number at
// 40; flags byte at 42 (0x20: its materials get flag 0x200; 0x80: no external
// texture); i16 width and height at 44, 46; u32 value at 56 (copied into bound
// materials); u32 data at 60 (nonzero: the model file carries the pixels, so
// there is no external texture to check).
inline constexpr uint8_t kTextureFlag20 = 0x20;
inline constexpr uint8_t kTextureInternal = 0x80;
struct ModelTexture {
    std::string name;
    std::string alt_name;
    int16_t number = 0;
    uint8_t flags = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint32_t value = 0;
    uint32_t data = 0;
};

struct TextureHeader {
    uint8_t bytes[kTextureHeaderSize];
};

struct ModelArraySpan {
    uint32_t offset = 0;  // in bytes from the start of the data block
    uint32_t count = 0;
};

struct ModelLevel {
    uint8_t header[kModelLevelHeaderSize];  // as read; bytes 0..15 hold the level's name
    uint8_t* data;                          // main arena, tagged with the name
    uint32_t data_length;
    uint32_t data_serial;                   // the block's serial, to free only that block
    std::array<ModelArraySpan, kModelArrays> arrays;
};

struct Model {
    uint8_t header[kModelHeaderSize];  // the file's header as read
    char name[17];                     // the header's name, zero-terminated
    uint32_t level_count;              // levels read: 1..4
    // Null beyond the count, and for a level that found no place in the level
    // table or no room for its data; drawing code must allow for that.
    ModelLevel* levels[kModelMaxLevels];
    uint32_t size;                     // level 0's size value (the radius the map view uses)
    int16_t first_texture;             // the model's texture headers: [first, end) of the table
    int16_t end_texture;
    int32_t largest_material_product;  // factor x value over level 0's materials of kind 1..7; at least 0
    uint32_t texture_ref_count;
    uint8_t* texture_refs;             // count x 20 bytes, main arena, tag "3di"; null when none
    uint32_t texture_refs_serial;
};

struct ModelsState {
    std::array<Model, kModelCapacity> models;
    uint32_t model_count;
    std::array<ModelLevel, kModelLevelCapacity> levels;
    uint32_t level_count;
    std::array<TextureHeader, kTextureHeaderCapacity> textures;
    uint32_t texture_count;
    bool log_started;  // "modelbin.txt" was created in this run
};
extern ModelsState g_models;

// Empties the three tables (counts 0, records zero) and frees the blocks they
// hold. Call it before mem_Reset.
void models_Clear();
// models_Clear, and the log counts as not yet written in this run.
void models_Reset();

// The model of that name: an already loaded one (name compared without regard
// to case with the header's name; loaded 0), or the file name.3di read into
// the next record (loaded 1). Null when the table is full or the file is
// missing or damaged; a refused model leaves the tables and arenas as they were.
// No flag bits are defined; callers pass 0.
Model* model_Load(const char* name, uint32_t flags, int* loaded);

// Appends text to "modelbin.txt" in the working directory; the first write of
// a run creates the file with its banner.
void model_Log(std::string_view text);

// How models_LoadAll reports its progress: the shell connects these to the
// modeless status dialog (begin creates it from the template named by
// "Dialog Message"/"STATUSDIALOG" with text 3700, step sets text 3700, end
// destroys it). begin comes before the first load and end only after a begin;
// each text is already formatted. Empty functions are skipped.
struct ModelProgress {
    std::function<void(const std::string& text)> begin;
    std::function<void(const std::string& text)> step;
    std::function<void()> end;
};

struct ItemTable;
struct MissionData;
// For each item of the pages in order whose type (by its type handle) has no
// model yet, has a graphic name and is not a person: loads the model into the
// type's model field, reporting each load.
void models_LoadForPages(std::span<const MissionData* const> pages, ItemTable& items,
                         const ModelProgress& progress);
// models_LoadForPages over page 1 and page 2 and the item definitions.
void models_LoadAll(const ModelProgress& progress);

// Element access. model_Element is null when the index is outside the array.
const uint8_t* model_Element(const ModelLevel& level, ModelArray array, uint32_t index);
uint32_t model_ArrayCount(const ModelLevel& level, ModelArray array);
const char* model_LevelName(const ModelLevel& level);
uint8_t model_LevelFlags(const ModelLevel& level);
uint32_t model_LevelSize(const ModelLevel& level);
// The texture header a material is bound to, or null.
const TextureHeader* model_MaterialTexture(const ModelMaterial& material);

// Reading and writing the known fields of an element; put leaves the game's
// other bytes as they are.
ModelVertex model_GetVertex(const uint8_t* element);
void model_PutVertex(uint8_t* element, const ModelVertex& vertex);
ModelFace model_GetFace(const uint8_t* element);
void model_PutFace(uint8_t* element, const ModelFace& face);
ModelObject model_GetObject(const uint8_t* element);
void model_PutObject(uint8_t* element, const ModelObject& object);
ModelRange model_GetArray8Range(const uint8_t* element);
void model_PutArray8Range(uint8_t* element, const ModelRange& range);
ModelMaterial model_GetMaterial(const uint8_t* element);
void model_PutMaterial(uint8_t* element, const ModelMaterial& material);
ModelTexture model_GetTexture(const uint8_t* header);
void model_PutTexture(uint8_t* header, const ModelTexture& texture);
