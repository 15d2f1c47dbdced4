/*
 * Shared support of the picture readers around an ImageDesc, whose single arena block holds the
 * pixels and, for 8-bit pictures, the palette behind them. Releasing frees that block and clears
 * the descriptor; the other helpers derive the picture's name, recognise power-of-two sides,
 * replace the block and read whole files through the file layer.
 */
#include <cstring>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "gamedata/image_io.h"

void image_Clear(ImageDesc& image) { std::memset(&image, 0, sizeof image); }

void image_Release(ImageDesc& image) {
    if (image.pixels) mem_FreeMem(image.pixels);
    image_Clear(image);
}

void image_SetName(ImageDesc& image, const char* file_name) {
    const char* base = file_name;
    // The base starts after the last '/', '\\' or ':', so "C:\\art\\sky.pcx" gives "sky".
    for (const char* p = file_name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    size_t length = 0;
    while (base[length] && base[length] != '.' && length < 8) ++length;
    std::memset(image.name, 0, sizeof image.name);
    std::memcpy(image.name, base, length);
}

uint16_t image_Log2(int side) {
    for (uint16_t k = 1; k <= 14; ++k)
        if (side == (1 << k)) return k;
    return 0;
}

uint8_t* image_TakePixels(ImageDesc& image, uint32_t bytes) {
    if (image.pixels) {
        mem_FreeMem(image.pixels);
        image.pixels = nullptr;
        // The palette lies inside the freed block, so its pointer is cleared together with the
        // pixels.
        image.palette = nullptr;
    }
    image.pixels = static_cast<uint8_t*>(mem_GetMemEx(bytes, 32, 0, nullptr));
    return image.pixels;
}

int image_ReadFile(const char* name, std::vector<uint8_t>& out) {
    int32_t size = file_FileSizeEx(name);
    if (size < 0) return kImageMissing;
    if (file_OpenEx(name) < 0) return kImageMissing;
    out.resize(static_cast<size_t>(size));
    // An empty file reads nothing and still counts as fully read.
    int32_t got = size ? file_Read(out.data(), static_cast<uint32_t>(size)) : 0;
    file_Close();
    return got == size ? kImageOk : kImageBadFormat;
}

void image_PaletteRgb(const ImageDesc& image, uint8_t* rgb768) {
    for (size_t i = 0; i < 256; ++i) {
        // Each stored blue, green, red, 0 entry becomes red, green, blue; without a palette every
        // entry is black.
        rgb768[i * 3 + 0] = image.palette ? image.palette[i * 4 + 2] : 0;
        rgb768[i * 3 + 1] = image.palette ? image.palette[i * 4 + 1] : 0;
        rgb768[i * 3 + 2] = image.palette ? image.palette[i * 4 + 0] : 0;
    }
}
