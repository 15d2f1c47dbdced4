// The map picture on a 1920 x 1080 surface with the 5,000-item stress mission
// on Valeford, composed as the map panel does, in the views a designer uses:
// the whole terrain in view, one texel per pixel, zoomed in with the
// character overlay, and zoomed out to the start zoom where every item is a
// coarse model outline. Also the editor's start-up to its first picture.
#include <benchmark/benchmark.h>

#include "gamedata/models.h"
#include "mapview/render.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "mission/metafile.h"
#include "pack_folder.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kWholeTerrain = 1000.0f / 262144.0f;  // 1024 m in 1,000 pixels
constexpr float kOneTexelPerPixel = 1.0f / 256.0f;
constexpr float kFourPixelsPerTexel = 4.0f / 256.0f;
constexpr float kStartZoom = 0.001f;

const PackFolder* g_pack = nullptr;

void startView(float zoom, uint32_t extra_flags) {
    view_Reset();
    g_view.show_flags = kShowFlagsInitial | extra_flags;
    g_view.grid_size = kGridSizeStart;
    g_view.zoom = zoom;
}

void loadStress() {
    g_pack->startUp();
    metafile_Load(doc_Page(0), "missions/stress.mis");
    models_LoadAll({});
    surface_CreateSized(kWidth, kHeight);
}

void renderBench(benchmark::State& state, float zoom, uint32_t extra_flags) {
    loadStress();
    startView(zoom, extra_flags);
    for (auto _ : state) {
        render_Compose(doc_Page(0));
        benchmark::DoNotOptimize(g_surface.pixels[0]);
    }
    surface_Release();
}

void BM_RenderWholeTerrain(benchmark::State& state) { renderBench(state, kWholeTerrain, 0); }
void BM_RenderOneTexelPerPixel(benchmark::State& state) { renderBench(state, kOneTexelPerPixel, 0); }
void BM_RenderZoomedInWithCharacters(benchmark::State& state) {
    renderBench(state, kFourPixelsPerTexel, kShowCharacterOverlay);
}
void BM_RenderZoomedOutModelOutlines(benchmark::State& state) { renderBench(state, kStartZoom, 0); }
BENCHMARK(BM_RenderWholeTerrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOneTexelPerPixel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderZoomedInWithCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderZoomedOutModelOutlines)->Unit(benchmark::kMillisecond);

// What the editor does before its first picture, without the window system:
// start-up, the sample mission with its terrain, its models, one render.
void BM_StartUpToFirstPicture(benchmark::State& state) {
    for (auto _ : state) {
        g_pack->startUp();
        metafile_Load(doc_Page(0), "missions/kestrel.mis");
        models_LoadAll({});
        surface_CreateSized(kWidth, kHeight);
        startView(kStartZoom, 0);
        render_Compose(doc_Page(0));
        benchmark::DoNotOptimize(g_surface.pixels[0]);
    }
    surface_Release();
}
BENCHMARK(BM_StartUpToFirstPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return pack_RunBenchmarks(argc, argv, g_pack); }
