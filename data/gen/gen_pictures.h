#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Picture files of the pack, built in memory. 32-bit pixels are 0xAARRGGBB;
// pictures are stored in rows from top to bottom.
struct GenImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    GenImage() = default;
    GenImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t gen_Rgb(int r, int g, int b);                // clamps each to 0..255, alpha 0
uint32_t gen_Rgba(int r, int g, int b, int a);

// Uncompressed true-colour TGA (type 2, 24 bits), rows stored bottom-up as
// the format's origin says; the alpha byte is dropped.
std::string gen_Tga24(const GenImage& image);
// Run-length coded TGA (type 10, 32 bits with 8 alpha bits), rows bottom-up.
std::string gen_Tga32Rle(const GenImage& image);
// Binary PPM (P6), the input of cjpeg.
std::string gen_Ppm(const GenImage& image);
// R16 height field: "R16a", width, height, then the samples low byte first.
std::string gen_R16(const std::vector<uint16_t>& samples, int width, int height);
// 8-bit PCX with the given palette (red, green, blue per colour).
std::string gen_Pcx8(const std::vector<uint8_t>& pixels, const std::array<uint8_t, 768>& palette, int width,
                     int height);
// Baseline JFIF file of the picture, encoded by the cjpeg program; the PPM is
// written to work_path first.
std::string gen_Jpeg(const GenImage& image, const std::string& cjpeg, const std::string& work_path);
