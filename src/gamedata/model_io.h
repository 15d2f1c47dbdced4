#pragma once
#include <cstdint>
#include <cstring>

#include "gamedata/models.h"

// Pieces shared by the model reader's files.

inline uint16_t model_U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline int16_t model_I16(const uint8_t* p) { return static_cast<int16_t>(model_U16(p)); }
inline uint32_t model_U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t model_I32(const uint8_t* p) { return static_cast<int32_t>(model_U32(p)); }
inline void model_PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void model_PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A text field of a fixed width, not necessarily zero-terminated.
inline std::string model_Field(const uint8_t* p, size_t width) {
    const void* end = std::memchr(p, 0, width);
    return {reinterpret_cast<const char*>(p), end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - p) : width};
}

// Checks every count and index of a level whose header and data block are
// read, then lays out its arrays and applies the fix-ups and the material
// binding against the model's texture range. False when the level is damaged.
bool model_LayOutLevel(ModelLevel& level, const Model& model);

// Checks the external textures of the model's texture headers (log only).
void model_CheckExternalTextures(const Model& model);
