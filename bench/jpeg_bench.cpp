/*
 * Times the project's jpeg_Decode against libjpeg-turbo's tjDecompress2 on the same JPEG bytes.
 * Both benchmarks fetch the picture through colourMap(), whose function-local static builds and
 * encodes it on first use, so the encode happens before any timed loop and both decoders see
 * identical input.
 */
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "gamedata/jpeg.h"

// A 1024 x 1024 colour map, 4:2:0, quality 90, encoded once by libjpeg-turbo.
namespace {

std::vector<uint8_t> makeColourMap() {
    const int side = 1024;
    std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double h = std::sin(x * 0.013) * std::cos(y * 0.011) + 0.3 * std::sin((x + y) * 0.05);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * side + static_cast<size_t>(x)) * 3];
            // h stays within about ±1.3, so red spans roughly 12 to 184, green 29 to 221 and blue
            // 8 to 112, and none of the casts wraps; the modulo terms add small repeating steps on
            // top of the smooth waves.
            p[0] = static_cast<uint8_t>(90 + 60 * h + (x * 7 + y * 13) % 17);
            p[1] = static_cast<uint8_t>(120 + 70 * h + (x * 3 + y * 5) % 11);
            p[2] = static_cast<uint8_t>(60 + 40 * h);
        }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj, rgb.data(), side, 0, side, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0) != 0)
        throw std::runtime_error(tjGetErrorStr2(tj));
    // The encoded bytes are copied out of turbojpeg's buffer so that tjFree can release it before
    // returning.
    std::vector<uint8_t> jpeg(out, out + size);
    tjFree(out);
    tjDestroy(tj);
    return jpeg;
}

const std::vector<uint8_t>& colourMap() {
    static const std::vector<uint8_t> jpeg = makeColourMap();
    return jpeg;
}

void BM_JpegDecode_Ours(benchmark::State& state) {
    const auto& jpeg = colourMap();
    for (auto _ : state) {
        JpegImage image;
        if (jpeg_Decode(jpeg, image) != JpegResult::Ok) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void BM_JpegDecode_LibjpegTurbo(benchmark::State& state) {
    const auto& jpeg = colourMap();
    tjhandle tj = tjInitDecompress();
    // Four bytes per pixel to match TJPF_BGRX; the pitch of 0 passed below lets turbojpeg take the
    // row length from the width.
    std::vector<uint8_t> out(1024 * 1024 * 4);
    for (auto _ : state) {
        // TJFLAG_ACCURATEDCT selects libjpeg-turbo's accurate inverse DCT instead of its fast one.
        if (tjDecompress2(tj, jpeg.data(), jpeg.size(), out.data(), 1024, 0, 1024, TJPF_BGRX, TJFLAG_ACCURATEDCT) != 0)
            state.SkipWithError("libjpeg-turbo decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    tjDestroy(tj);
}

}  // namespace

BENCHMARK(BM_JpegDecode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode_LibjpegTurbo)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
