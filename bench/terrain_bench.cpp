/*
 * Times terrain_LoadPage for page 0 on the terrain files that makeTerrain writes into a fresh
 * temporary directory. The benchmark makes that directory the working directory and names the
 * page's terrain bench, matching the bench.trn written there. Memory and file state are started
 * before the timed loop and reset after it, and the previous working directory is restored before
 * the directory is removed.
 */
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "gamedata/image.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"

// A whole terrain load of a page: JPEG colour map, PCX elevation, TGA detail
// texture with alpha and PCX character map, all 1024 x 1024, made once in a
// temporary directory.
namespace {

constexpr int kSide = 1024;

void writeFile(const std::string& name, const void* data, size_t size) {
    if (FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

double height(int x, int y) { return std::sin(x * 0.012) * std::cos(y * 0.009) + 0.4 * std::sin((x - y) * 0.03); }

void makeTerrain() {
    // Lines end in CR LF, one key and file name per line.
    const char* trn = "color_map bench.tga\r\nelev_map bench.pcx\r\ndetail_map chars.pcx\r\ndetail_color chars.tga\r\n";
    writeFile("bench.trn", trn, std::strlen(trn));

    std::vector<uint8_t> rgb(static_cast<size_t>(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 3];
            const double h = height(x, y);
            p[0] = static_cast<uint8_t>(100 + 50 * h), p[1] = static_cast<uint8_t>(130 + 60 * h), p[2] = 70;
        }
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, rgb.data(), kSide, 0, kSide, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    writeFile("bench.jpg", jpeg, size);
    tjFree(jpeg);
    tjDestroy(tj);

    std::array<uint8_t, 768> palette{};
    // Entry k holds k in all three channels, so each PCX index reads as that grey level.
    for (size_t i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i / 3);
    std::vector<uint8_t> grey(static_cast<size_t>(kSide) * kSide), chars(grey.size());
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            grey[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)] = static_cast<uint8_t>(128 + 100 * height(x, y));
            // Character indices step every 64 pixels in diagonal bands of 0 to 15; pixel (130, 70)
            // gives (2 + 1) % 16 = 3.
            chars[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)] = static_cast<uint8_t>((x / 64 + y / 64) % 16);
        }
    auto pcx = pcx_Encode8(grey, palette, kSide, kSide);
    writeFile("bench.pcx", pcx.data(), pcx.size());
    pcx = pcx_Encode8(chars, palette, kSide, kSide);
    writeFile("chars.pcx", pcx.data(), pcx.size());

    std::vector<uint8_t> tga(18, 0);
    // Byte 2 = 2 marks uncompressed true-colour; bytes 13 and 15 are the high bytes of width and
    // height (1024 gives 4, low bytes stay 0); byte 16 sets 32 bits per pixel.
    tga[2] = 2, tga[13] = kSide >> 8, tga[15] = kSide >> 8, tga[16] = 32;
    // Four bytes per pixel in TGA's blue, green, red, alpha order; blue takes the low byte of the
    // index and alpha the low byte of i >> 3.
    for (int i = 0; i < kSide * kSide; ++i) tga.insert(tga.end(), {static_cast<uint8_t>(i), 80, 60, static_cast<uint8_t>(i >> 3)});
    writeFile("chars.tga", tga.data(), tga.size());
}

void BM_TerrainLoadPage(benchmark::State& state) {
    char dir[] = "/tmp/missed-terrain-bench-XXXXXX";
    const std::filesystem::path previous = std::filesystem::current_path();
    // On failure nothing has been written and the working directory is unchanged.
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        state.SkipWithError("no temporary directory");
        return;
    }
    makeTerrain();
    mem_StartUp();
    file_Reset();
    std::strcpy(doc_Page(0).info.terrain, "bench");
    for (auto _ : state) {
        if (!terrain_LoadPage(0)) state.SkipWithError("terrain load failed");
        benchmark::DoNotOptimize(g_page_terrain[0].colour_map.data());
    }
    terrain_Reset();
    file_Reset();
    mem_Reset();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_TerrainLoadPage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
