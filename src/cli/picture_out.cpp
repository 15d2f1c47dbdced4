/*
 * Writes 0x00RRGGBB pixels as a picture file: PNG when the path ends in .png, binary PPM for .ppm
 * or .pnm, with the extension matched regardless of letter case. The file is encoded fully in
 * memory, through libpng for PNG, and saved in one call to safefile_WriteWhole.
 */
#include "cli/picture_out.h"

#include <png.h>
#include <strings.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/safefile.h"

namespace {

bool endsWith(const std::string& path, const char* extension) {
    const size_t n = std::strlen(extension);
    // "OUT.PNG" matches ".png"; a path shorter than the extension never matches.
    return path.size() >= n && strcasecmp(path.c_str() + path.size() - n, extension) == 0;
}

std::vector<uint8_t> rgbRow(const uint32_t* row, int width) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        // Red comes from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; the top byte is
        // ignored.
        out[static_cast<size_t>(x) * 3 + 0] = static_cast<uint8_t>(row[x] >> 16);
        out[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(row[x] >> 8);
        out[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(row[x]);
    }
    return out;
}

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    // libpng hands its output here; the io pointer is the string given to png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

bool encodePng(const uint32_t* pixels, int width, int height, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, which frees both structures and returns false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToString, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row = rgbRow(pixels + static_cast<size_t>(y) * static_cast<size_t>(width), width);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool cli_WritePicture(const std::string& path, const uint32_t* pixels, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the picture is empty";
        return false;
    }
    std::string bytes;
    if (endsWith(path, ".png")) {
        if (!encodePng(pixels, width, height, bytes)) {
            error = "PNG encoding failed";
            return false;
        }
    } else if (endsWith(path, ".ppm") || endsWith(path, ".pnm")) {
        // For a 2 x 1 picture the header holds P6, then 2 and 1, then 255, each on its own line,
        // followed by 6 bytes of rows with the top row first.
        bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        for (int y = 0; y < height; ++y) {
            std::vector<uint8_t> row = rgbRow(pixels + static_cast<size_t>(y) * static_cast<size_t>(width), width);
            bytes.append(reinterpret_cast<const char*>(row.data()), row.size());
        }
    } else {
        error = "unknown picture extension (use .png or .ppm)";
        return false;
    }
    if (!safefile_WriteWhole(path.c_str(), bytes)) {
        error = "cannot write the file";
        return false;
    }
    return true;
}
