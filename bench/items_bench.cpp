// Drawing the stress mission's 5,000 items, its waypoint paths and area
// triggers on a 1920 x 1080 map surface, as the render does after the terrain
// picture: zoomed out (every item on screen at its coarsest outline), at the
// editor's start zoom, and zoomed in (most items culled).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "gamedata/models.h"
#include "mapview/camera.h"
#include "mapview/draw_items.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "mission/metafile.h"
#include "pack_folder.h"

namespace {

const PackFolder* g_pack = nullptr;

bool loadStress() {
    g_pack->startUp();
    if (!metafile_Load(doc_Page(0), "missions/stress.mis")) return false;
    models_LoadAll({});
    view_Reset();
    g_view.show_flags = kShowFlagsInitial;
    return surface_CreateSized(1920, 1080);
}

void drawItems(const MissionDoc& doc) {
    for (int32_t i = 0; i < doc.num_items && i < kMaxItems; ++i)
        if (item_IsVisible(doc, doc.items[i])) draw_item(doc, i, false);
}

void BM_DrawStressItems(benchmark::State& state) {
    if (!loadStress()) {
        state.SkipWithError("stress mission not loaded");
        return;
    }
    g_view.zoom = static_cast<float>(state.range(0)) / 100000.0f;
    camera_Snapshot();
    MissionDoc& doc = doc_Page(0);
    for (auto _ : state) {
        drawItems(doc);
        draw_WaypointPaths(doc);
        draw_AreaTriggers(doc);
        benchmark::DoNotOptimize(g_surface.pixels[0]);
    }
    int64_t lit = 0;
    for (int64_t p = 0; p < int64_t{1920} * 1080; ++p) lit += g_surface.pixels[p] != 0;
    state.counters["lit_pixels"] = static_cast<double>(lit);
}
// Zoom x 100000: 0.0003 (the whole terrain), 0.001 (the start zoom), 0.02.
BENCHMARK(BM_DrawStressItems)->Arg(30)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int code = pack_RunBenchmarks(argc, argv, g_pack);
    surface_Release();
    return code;
}
