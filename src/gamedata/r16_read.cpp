/*
 * Loads an "R16a" file of little-endian 16-bit samples into a 32-bit pixel buffer. r16_Read checks
 * the 12-byte header and the file length, then converts each sample in one of two ways, chosen by
 * g_switches.sixteen_bit: through r16_FalseColour, or by keeping the sample's high byte in the
 * green position.
 */
#include <cstring>
#include <vector>

#include "foundation/switches.h"
#include "gamedata/image_io.h"

uint32_t r16_FalseColour(uint16_t sample) {
    // The top 11 bits pick a band of 192 values, and each band ramps one or two channels. Example:
    // sample 0x3000 gives v 384, the third band, so blue and green are both 64 and the result is
    // 0x004040.
    const int v = sample >> 5;  // 0 to 2047
    auto byte = [](int x) { return static_cast<uint32_t>(x & 0xFF); };
    auto half = [&](int x) { return byte(x) / 2; };
    uint32_t blue = 0, green = 0, red = 0;
    if (v < 192) blue = byte(v + 64);
    else if (v < 384) blue = byte(v - 128), green = half(v - 128);
    else if (v < 576) blue = byte(v - 320), green = byte(v - 320);
    else if (v < 768) blue = half(v - 512), green = byte(v - 512);
    else if (v < 960) green = byte(v + 64);
    else if (v < 1152) green = byte(v - 896), red = half(v - 896);
    else if (v < 1344) green = byte(v - 1088), red = byte(v - 1088);
    else if (v < 1536) green = half(v % 256), red = byte(v % 256);
    else if (v < 1728) red = byte(v + 64);
    else if (v < 1920) blue = half(v - 1664), red = byte(v - 1664);
    else blue = byte(v - 1856), red = byte(v - 1856);
    return red << 16 | green << 8 | blue;
}

int r16_Read(ImageDesc& image, const char* name) {
    std::vector<uint8_t> file;
    if (int result = image_ReadFile(name, file); result != kImageOk) return result;
    image_SetName(image, name);
    // The name is set before the checks, so it is kept even when the format is rejected.
    if (file.size() < 12 || std::memcmp(file.data(), "R16a", 4) != 0) return kImageBadFormat;
    const uint32_t width = image_Le32(file.data() + 4), height = image_Le32(file.data() + 8);
    // Capping each side at 32767 fits the int16_t fields and keeps width times height times 4
    // within 32 bits.
    if (width > 32767 || height > 32767) return kImageBadFormat;
    const uint32_t count = width * height;
    if ((file.size() - 12) / 2 < count) return kImageBadFormat;  // shorter than its samples

    image.width = static_cast<int16_t>(width);
    image.height = static_cast<int16_t>(height);
    image.pixel_count = count;
    uint8_t* pixels = image_TakePixels(image, count * 4);
    if (!pixels) return kImageNoMemory;
    auto* out = reinterpret_cast<uint32_t*>(pixels);
    const uint8_t* samples = file.data() + 12;
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t s = image_Le16(samples + static_cast<size_t>(i) * 2);
        out[i] = g_switches.sixteen_bit ? r16_FalseColour(s) : static_cast<uint32_t>(s & 0xFF00);
    }
    return kImageOk;
}
