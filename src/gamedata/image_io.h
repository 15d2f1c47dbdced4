#pragma once
#include <cstdint>
#include <vector>

#include "gamedata/image.h"

// Shared pieces of the picture readers.

// The base name of a file (no directory, no extension), cut to 8 characters.
void image_SetName(ImageDesc& image, const char* file_name);
// k for side = 2^k with k from 1 to 14, else 0.
uint16_t image_Log2(int side);
// Takes a pixel block of bytes from the main arena (alignment 32), freeing the
// one the descriptor holds; null when the arena is full.
uint8_t* image_TakePixels(ImageDesc& image, uint32_t bytes);

// Reads a whole file through the file layer (disk or archive) into a buffer.
// kImageOk, kImageMissing, or kImageBadFormat when fewer bytes arrive than its size.
int image_ReadFile(const char* name, std::vector<uint8_t>& out);

inline uint16_t image_Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t image_Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
