#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Little-endian byte building and reading, independent of the host's order.

struct LeWriter {
    std::string bytes;

    void u8(uint32_t v) { bytes += static_cast<char>(v & 0xFF); }
    void u16(uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void zeros(size_t count) { bytes.append(count, '\0'); }
    // A text field of width bytes: the text (cut to the width, without a
    // terminator when it fills the field), padded with zeros.
    void text(std::string_view value, size_t width) {
        size_t n = value.size() < width ? value.size() : width;
        bytes.append(value.data(), n);
        zeros(width - n);
    }
    size_t size() const { return bytes.size(); }
};

// Reads at fixed offsets; the caller checks offset + width against the length.
inline uint32_t le_U8(const uint8_t* p) { return p[0]; }
inline uint32_t le_U16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
inline uint32_t le_U32(const uint8_t* p) { return le_U16(p) | le_U16(p + 2) << 16; }
inline int32_t le_I32(const uint8_t* p) { return static_cast<int32_t>(le_U32(p)); }
inline int8_t le_I8(const uint8_t* p) { return static_cast<int8_t>(p[0]); }
