/*
 * Reads a TGA file into a buffer of 32-bit pixels laid out as 0x00RRGGBB, with the source's fourth
 * byte kept on top for 32-bit data. tga_Read checks the 18-byte header, allocates and zeroes width
 * x height pixels, and passes decode a cursor placed past the header and image ID. decode handles
 * colour-mapped, true-colour, greyscale and run-length true-colour data, writing pixels in file
 * order. The rows are flipped last.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "gamedata/image_io.h"

namespace {

constexpr size_t kTgaHeader = 18;

struct TgaSource {
    const std::vector<uint8_t>& file;
    size_t pos;
    bool take(size_t bytes, const uint8_t*& at) {
        // The first test keeps file.size() - pos from wrapping; a read that would pass the end
        // fails without moving pos.
        if (pos > file.size() || file.size() - pos < bytes) return false;
        at = file.data() + pos;
        pos += bytes;
        return true;
    }
};

uint32_t bgr(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
}
uint32_t pixelOf(const uint8_t* p, int depth) { return depth == 32 ? image_Le32(p) : bgr(p); }

// Decodes into out; false when the data runs past the end of the file. Image
// kinds this reader does not know leave out all zero.
bool decode(TgaSource src, int type, int depth, int map_length, int map_entry_bits, uint32_t* out, size_t count) {
    const uint8_t* at = nullptr;
    switch (type) {
    case 1: {
        // Only 24-bit map entries are decoded; the map is read right after the ID field, three
        // bytes per entry, and an index at or past map_length gives black.
        if (map_entry_bits != 24) return true;
        const uint8_t* map = nullptr;
        if (!src.take(static_cast<size_t>(map_length) * 3, map)) return false;
        if (!src.take(count, at)) return false;
        for (size_t i = 0; i < count; ++i) out[i] = at[i] < map_length ? bgr(map + at[i] * 3) : 0;
        return true;
    }
    case 2: {
        if (depth != 24 && depth != 32) return true;
        const size_t step = static_cast<size_t>(depth / 8);
        if (!src.take(count * step, at)) return false;
        for (size_t i = 0; i < count; ++i) out[i] = pixelOf(at + i * step, depth);
        return true;
    }
    case 3: {
        if (depth != 8) return true;
        if (!src.take(count, at)) return false;
        // A grey value fills blue, green and red alike: 0x80 becomes 0x808080.
        for (size_t i = 0; i < count; ++i) out[i] = at[i] * 0x010101u;
        return true;
    }
    case 10: {
        if (depth != 24 && depth != 32) return true;
        const size_t step = static_cast<size_t>(depth / 8);
        for (size_t i = 0; i < count;) {
            const uint8_t* header = nullptr;
            if (!src.take(1, header)) return false;
            // Bit 7 marks a repeated pixel and the low seven bits hold the count minus one, so
            // 0x83 repeats one pixel 4 times and 0x02 introduces 3 literal pixels.
            size_t run = (*header & 127u) + 1;
            // A packet overshooting the picture is cut to the pixels left, but a literal packet
            // still consumes all its bytes.
            size_t n = std::min(run, count - i);
            if (*header >= 128) {
                if (!src.take(step, at)) return false;
                std::fill_n(out + i, n, pixelOf(at, depth));
            } else {
                if (!src.take(run * step, at)) return false;
                for (size_t k = 0; k < n; ++k) out[i + k] = pixelOf(at + k * step, depth);
            }
            i += n;
        }
        return true;
    }
    default:
        return true;
    }
}

}  // namespace

int tga_Read(ImageDesc& image, const char* name) {
    std::vector<uint8_t> file;
    if (int result = image_ReadFile(name, file); result != kImageOk) return result;
    image_SetName(image, name);
    if (file.size() < kTgaHeader) return kImageBadFormat;
    const uint8_t* h = file.data();
    const int width = image_Le16(h + 12), height = image_Le16(h + 14);
    // Sides are read as unsigned 16-bit values; those above 32767 would not fit the image's int16
    // fields.
    if (width > 32767 || height > 32767) return kImageBadFormat;  // sides are kept as 16-bit signed values

    image.width = static_cast<int16_t>(width);
    image.height = static_cast<int16_t>(height);
    image.pixel_count = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    image.flags = 0;
    uint8_t* pixels = image_TakePixels(image, image.pixel_count * 4);
    if (!pixels) return kImageNoMemory;
    // Zeroing first leaves unknown image kinds and undecoded pixels black.
    std::memset(pixels, 0, static_cast<size_t>(image.pixel_count) * 4);

    auto* out = reinterpret_cast<uint32_t*>(pixels);
    // h[0] is the length of the image ID field that follows the 18-byte header.
    TgaSource src{file, kTgaHeader + h[0]};
    // h[2] is the image type, h[16] the pixel depth, bytes 5 and 6 the colour map length and h[7]
    // its entry size.
    if (!decode(src, h[2], h[16], image_Le16(h + 5), h[7], out, image.pixel_count)) return kImageBadFormat;

    // Every picture is turned upside down, whatever its origin bit says.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(out + static_cast<size_t>(y) * static_cast<size_t>(width),
                         out + static_cast<size_t>(y + 1) * static_cast<size_t>(width),
                         out + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width));
    return kImageOk;
}
