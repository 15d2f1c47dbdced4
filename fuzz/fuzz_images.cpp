#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/switches.h"
#include "gamedata/image.h"

// Every picture reader over the same bytes; the file sits in a private
// temporary directory so the readers find it through the file layer.
namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/fuzz-images-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
    g_path = "input.img";
    mem_StartUp();
    file_Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(g_path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ImageDesc image{};
    pcx_Read8(image, g_path.c_str());
    pcx_ReadGreen(image, g_path.c_str());
    tga_Read(image, g_path.c_str());
    g_switches.sixteen_bit = size % 2 == 1;
    r16_Read(image, g_path.c_str());
    image_Release(image);
    return 0;
}
