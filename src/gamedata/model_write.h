#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/models.h"

// Model files ("3di") built in memory, in the layout models.h describes: the
// sample data pack and the tests make their models with this.
//
//   ModelSpec spec;
//   spec.name = "crate";                        // the items' graphic name
//   spec.textures.push_back({.name = "WOOD", .number = 1, .width = 64, .height = 64});
//   ModelLevelSpec& level = spec.levels.emplace_back();
//   level.size = 512;                           // level 0: the model's radius
//   level.vertices = {{0, 0, 0, 0}, {256, 0, 0, 0}, {0, 256, 0, 0}};
//   level.materials = {{.flags = kMaterialTexture, .texture_number = 1}};
//   level.faces = {{.vertex = {0, 1, 2}, .material = 0}};
//   level.objects = {{.vertices = {0, 3}, .faces = {0, 1}}};
//   model_WriteFile(spec, "crate.3di");
//
// Counts, the data length and the level count come from the vectors. The
// loader computes the "first" fields of the ranges; the writer stores them as
// given. Fields the editor does not know are written as zeros.

struct ModelLevelSpec {
    uint8_t flags = 0;       // block header byte 16 (kLevelRelativePositions)
    uint32_t size = 0;       // block header u32 at 36
    std::vector<ModelVertex> vertices;     // array 1
    std::vector<ModelFace> faces;          // array 3
    std::vector<ModelObject> objects;      // array 5
    std::vector<ModelRange> array8;        // array 8: each element's range of array 7
    std::vector<ModelMaterial> materials;  // array 9
    // Arrays the editor does not interpret, as raw bytes: whole elements of
    // 8 (array 2), 12 (arrays 4 and 6) and 8 (array 7) bytes.
    std::vector<uint8_t> array2;
    std::vector<uint8_t> array4;
    std::vector<uint8_t> array6;
    std::vector<uint8_t> array7;
    uint32_t padding = 0;    // zero bytes in the data block behind the arrays
};

struct ModelSpec {
    std::string name;                     // header name, at most 16 bytes
    int8_t version = kModelMinVersion;
    std::vector<std::array<uint8_t, kTextureRefSize>> texture_refs;
    std::vector<ModelTexture> textures;   // names at most 16 bytes
    std::vector<ModelLevelSpec> levels;   // the editor reads the first 4
};

// Where the pieces of an encoded file stand (byte offsets), so that a test
// can change a field.
struct ModelFileLayout {
    size_t texture_refs = 0;
    size_t texture_header_count = 0;     // the u32 before the texture headers
    std::vector<size_t> level_header;    // per level
    std::vector<size_t> level_data;      // per level
    size_t end = 0;                      // the file's length
};

// The file's bytes. False (out empty) when a raw array is not a whole number
// of elements or the file would not fit the format's 32-bit counts.
bool model_Encode(const ModelSpec& spec, std::vector<uint8_t>& out, ModelFileLayout* layout = nullptr);
// Encodes and writes the file (replacing it only when the write succeeds).
bool model_WriteFile(const ModelSpec& spec, const char* path);
// Byte offset in the encoded file of element index of an array of a level.
size_t model_ElementAt(const ModelSpec& spec, const ModelFileLayout& layout, size_t level, ModelArray array,
                       uint32_t index);
