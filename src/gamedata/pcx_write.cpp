/*
 * Builds an 8-bit run-length PCX image in memory and writes it to a file. pcx_Encode8 fills a
 * 128-byte header, appends each row through encodeRow, then adds the palette tail: marker 12
 * followed by the 768 palette bytes. pcx_Write8 checks its pointers and size, wraps them as spans
 * and hands the bytes to safefile_WriteWhole, returning 1 on success and 0 otherwise.
 */
#include <vector>

#include "foundation/safefile.h"
#include "gamedata/image.h"

namespace {

void put16(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// One row: runs of at most 63 equal bytes. A single byte below 0xC0 stands for
// itself except in the row's last run, which always carries its length byte.
void encodeRow(std::vector<uint8_t>& out, const uint8_t* row, int width) {
    int x = 0;
    while (x < width) {
        const uint8_t value = row[x];
        int run = 1;
        while (x + run < width && row[x + run] == value && run < 63) ++run;
        x += run;
        const bool last = x >= width;
        // A lone byte of 0xC0 or more must be written as C1 value, or a reader would take it as a
        // run marker. Example: row 5 5 5 7 gives C3 05, then C1 07, because 7 is the last run.
        if (run == 1 && value < 0xC0 && !last) {
            out.push_back(value);
        } else {
            out.push_back(static_cast<uint8_t>(0xC0 | run));
            out.push_back(value);
        }
    }
}

}  // namespace

std::vector<uint8_t> pcx_Encode8(std::span<const uint8_t> pixels, std::span<const uint8_t, 768> palette, int width,
                                 int height) {
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel
    // xmin and ymin stay 0 from the zero-filled header, so the maxima are width - 1 and height -
    // 1. Bytes per line equals width.
    put16(out, 8, width - 1);
    put16(out, 10, height - 1);
    out[65] = 1;  // planes
    put16(out, 66, width);
    put16(out, 68, 1);  // palette information
    // When the size is not positive or the pixel span is too short, only the header and palette
    // are written.
    if (width > 0 && height > 0 && pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height))
        for (int y = 0; y < height; ++y) encodeRow(out, pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), width);
    out.push_back(12);
    out.insert(out.end(), palette.begin(), palette.end());
    return out;
}

int pcx_Write8(const uint8_t* pixels, const uint8_t* palette, const char* name, int width, int height) {
    if (!pixels || !palette || width <= 0 || height <= 0) return 0;
    const std::vector<uint8_t> bytes =
        pcx_Encode8({pixels, static_cast<size_t>(width) * static_cast<size_t>(height)},
                    std::span<const uint8_t, 768>(palette, 768), width, height);
    return safefile_WriteWhole(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}) ? 1 : 0;
}
