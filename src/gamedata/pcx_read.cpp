/*
 * Reads an 8-bit, single-plane, run-length PCX file into an ImageDesc, either as palette indices
 * followed by a 256-entry palette or, in the green-only form, as 4-byte pixels that hold just the
 * palette's green value. readPcx reads the whole file and lets pcxLayout check the header and
 * size. It then takes one pixel buffer from the image and runs pcxDecode with a per-pixel store
 * callback chosen by the mode. Name and geometry are set only after decoding succeeds, and the
 * palette always comes from the file's last 768 bytes.
 */
#include <cstring>
#include <vector>

#include "gamedata/image_io.h"

namespace {

constexpr size_t kPcxHeader = 128;
constexpr size_t kPcxPaletteTail = 769;  // marker byte + 256 x RGB

struct PcxLayout {
    int width = 0;
    int height = 0;
    size_t bytes_per_line = 0;
};

// Checks the header and that the file is long enough to hold rows and palette.
int pcxLayout(const std::vector<uint8_t>& file, PcxLayout& layout) {
    if (file.size() < kPcxHeader + kPcxPaletteTail) return kImageBadFormat;
    const uint8_t* h = file.data();
    if (h[3] != 8 || h[65] > 1) return kImageBadFormat;  // 8 bits, one plane
    auto xmin = static_cast<int16_t>(image_Le16(h + 4)), ymin = static_cast<int16_t>(image_Le16(h + 6));
    auto xmax = static_cast<int16_t>(image_Le16(h + 8)), ymax = static_cast<int16_t>(image_Le16(h + 10));
    layout.width = static_cast<int16_t>(xmax - xmin + 1);
    layout.height = static_cast<int16_t>(ymax - ymin + 1);
    layout.bytes_per_line = image_Le16(h + 66);
    if (layout.width <= 0 || layout.height <= 0) return kImageBadFormat;
    return kImageOk;
}

// Run-length decoding of every row into out (width values kept per row, the
// line padding dropped). Rows that run past the coded data fail the read.
bool pcxDecode(const std::vector<uint8_t>& file, const PcxLayout& layout, auto&& store) {
    size_t pos = kPcxHeader;
    const size_t end = file.size() - kPcxPaletteTail;
    for (int y = 0; y < layout.height; ++y) {
        size_t x = 0;
        while (x < layout.bytes_per_line) {
            if (pos >= end) return false;
            uint8_t byte = file[pos++];
            size_t count = 1;
            // Both top bits set marks a run: the low six bits give the count, 0 to 63, and the
            // next byte is the value. Any other byte is a single pixel. Example: C5 07 stores
            // value 7 five times.
            if ((byte & 0xC0) == 0xC0) {
                count = byte & 0x3F;
                if (pos >= end) return false;
                byte = file[pos++];
            }
            // A run is clamped to the row, so a run longer than what remains of bytes_per_line
            // loses its excess instead of spilling into the next row. Positions from width up to
            // bytes_per_line are padding and are never stored.
            for (size_t i = 0; i < count && x < layout.bytes_per_line; ++i, ++x)
                if (x < static_cast<size_t>(layout.width)) store(y, static_cast<int>(x), byte);
        }
    }
    return true;
}

void finishGeometry(ImageDesc& image, const char* name, const PcxLayout& layout) {
    image_SetName(image, name);
    image.width = static_cast<int16_t>(layout.width);
    image.height = static_cast<int16_t>(layout.height);
    image.pixel_count = static_cast<uint32_t>(layout.width) * static_cast<uint32_t>(layout.height);
    image.log2_width = image_Log2(layout.width);
    image.log2_height = image_Log2(layout.height);
    image.width_mask = image.log2_width ? (1u << image.log2_width) - 1 : 0;
    image.height_mask = image.log2_height ? (1u << image.log2_height) - 1 : 0;
    if (image.log2_width && image.log2_height) image.flags |= kImagePowerOfTwo;
}

int readPcx(ImageDesc& image, const char* name, bool green_only) {
    std::vector<uint8_t> file;
    if (int result = image_ReadFile(name, file); result != kImageOk) return result;
    PcxLayout layout;
    if (int result = pcxLayout(file, layout); result != kImageOk) return result;

    const uint32_t count = static_cast<uint32_t>(layout.width) * static_cast<uint32_t>(layout.height);
    // The green-only form uses four bytes per pixel. The indexed form puts count index bytes, then
    // a 1024-byte palette of four bytes per entry, in the same allocation. Example: 320 by 200
    // gives 256000 or 65024 bytes.
    const uint32_t bytes = green_only ? count * 4 : count + 1024;
    uint8_t* pixels = image_TakePixels(image, bytes);
    if (!pixels) return kImageNoMemory;
    // Zeroing matters in green-only mode: the store writes only byte 1 of each pixel, so the other
    // three bytes stay 0.
    std::memset(pixels, 0, bytes);
    image.flags = 0;
    const uint8_t* rgb = file.data() + file.size() - 768;

    bool ok;
    if (green_only) {
        image.palette = nullptr;
        ok = pcxDecode(file, layout, [&](int y, int x, uint8_t v) {
            size_t at = (static_cast<size_t>(y) * static_cast<size_t>(layout.width) + static_cast<size_t>(x)) * 4;
            pixels[at + 1] = rgb[v * 3 + 1];
        });
    } else {
        image.palette = pixels + count;
        for (int i = 0; i < 256; ++i) {
            // File palette entries are red, green, blue; the stored palette puts them in blue,
            // green, red order with a zero fourth byte.
            image.palette[i * 4 + 0] = rgb[i * 3 + 2];
            image.palette[i * 4 + 1] = rgb[i * 3 + 1];
            image.palette[i * 4 + 2] = rgb[i * 3 + 0];
            image.palette[i * 4 + 3] = 0;
        }
        ok = pcxDecode(file, layout, [&](int y, int x, uint8_t v) {
            pixels[static_cast<size_t>(y) * static_cast<size_t>(layout.width) + static_cast<size_t>(x)] = v;
        });
    }
    if (!ok) return kImageBadFormat;
    finishGeometry(image, name, layout);
    // Set when any pixel uses palette index 0; the green-only form never gets this flag.
    if (!green_only && std::memchr(pixels, 0, count)) image.flags |= kImageHasIndexZero;
    return kImageOk;
}

}  // namespace

int pcx_Read8(ImageDesc& image, const char* name) { return readPcx(image, name, false); }

int pcx_ReadGreen(ImageDesc& image, const char* name) { return readPcx(image, name, true); }
