/*
 * Runs the JPEG frame scanner and then the decoder on the raw fuzz bytes; a decode reporting Ok
 * must hold exactly width times height pixels.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "gamedata/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    JpegFrameInfo info;
    jpeg_ScanFrame(bytes, info);
    JpegImage image;
    if (jpeg_Decode(bytes, image) == JpegResult::Ok && image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        __builtin_trap();
    return 0;
}
