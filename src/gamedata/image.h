#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Pictures read from PCX, TGA and R16 files into a pixel block of the main
// arena: 8-bit indexed with a palette behind the pixels, or 32 bits per pixel
// stored as 0xXXRRGGBB.

enum ImageResult : int {
    kImageOk = 0,
    kImageMissing = 1,
    kImageNoMemory = 2,
    kImageBadFormat = 3,
};

inline constexpr uint32_t kImageHasIndexZero = 0x1;
inline constexpr uint32_t kImagePowerOfTwo = 0x10;

struct ImageDesc {
    char name[16];          // base name without directory and extension, at most 8 characters
    uint32_t pixel_count;
    uint32_t flags;
    uint32_t width_mask;
    uint32_t height_mask;
    int16_t width;
    int16_t height;
    uint16_t log2_width;
    uint16_t log2_height;
    uint8_t* pixels;        // rows top to bottom
    uint8_t* palette;       // 8-bit form: 256 x (blue, green, red, 0) directly behind the pixels
};

void image_Clear(ImageDesc& image);
// Frees the pixel block and clears the descriptor.
void image_Release(ImageDesc& image);

int pcx_Read8(ImageDesc& image, const char* name);
int pcx_ReadGreen(ImageDesc& image, const char* name);
int tga_Read(ImageDesc& image, const char* name);
int r16_Read(ImageDesc& image, const char* name);

// The palette of an 8-bit picture as 256 x (red, green, blue), the order of
// PCX files and of the character palette.
void image_PaletteRgb(const ImageDesc& image, uint8_t* rgb768);

// The run-length coded file of an 8-bit picture (header, rows, marker, palette).
std::vector<uint8_t> pcx_Encode8(std::span<const uint8_t> pixels, std::span<const uint8_t, 768> palette,
                                 int width, int height);
// 1 written, 0 the file could not be written (an existing file is kept then).
int pcx_Write8(const uint8_t* pixels, const uint8_t* palette, const char* name, int width, int height);

// The 32-bit pixel that the false-colour ramp gives a 16-bit height sample.
uint32_t r16_FalseColour(uint16_t sample);
