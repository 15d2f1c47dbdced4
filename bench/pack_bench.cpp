// The editor's work on the sample data pack: start-up (archives, tables, item
// definitions, sunsets), reading the two sample missions with their terrains
// (Glen Moor: JPEG colour map and R16 heights; Valeford: TGA colour map and
// smoothed PCX heights, 5000 items and 256 events), exporting and saving the
// stress mission, loading every model of the mission's types.
#include <benchmark/benchmark.h>

#include "gamedata/models.h"
#include "mission/doc.h"
#include "mission/export_binary.h"
#include "mission/metafile.h"
#include "pack_folder.h"

namespace {

const PackFolder* g_pack = nullptr;

void startUp() { g_pack->startUp(); }

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) startUp();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void loadBench(benchmark::State& state, const char* mission) {
    startUp();
    for (auto _ : state) benchmark::DoNotOptimize(metafile_Load(doc_Page(0), mission));
}
void BM_LoadKestrelWithGlenMoor(benchmark::State& state) { loadBench(state, "missions/kestrel.mis"); }
void BM_LoadStressWithValeford(benchmark::State& state) { loadBench(state, "missions/stress.mis"); }
BENCHMARK(BM_LoadKestrelWithGlenMoor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStressWithValeford)->Unit(benchmark::kMillisecond);

void BM_ExportStress(benchmark::State& state) {
    startUp();
    metafile_Load(doc_Page(0), "missions/stress.mis");
    for (auto _ : state) benchmark::DoNotOptimize(mission_ExportBinary(doc_Page(0), "stress.bms"));
}
BENCHMARK(BM_ExportStress)->Unit(benchmark::kMillisecond);

void BM_SaveStress(benchmark::State& state) {
    startUp();
    metafile_Load(doc_Page(0), "missions/stress.mis");
    for (auto _ : state) benchmark::DoNotOptimize(metafile_Save(doc_Page(0), "stress.mis"));
}
BENCHMARK(BM_SaveStress)->Unit(benchmark::kMillisecond);

void BM_LoadKestrelModels(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        startUp();
        metafile_Load(doc_Page(0), "missions/kestrel.mis");
        state.ResumeTiming();
        models_LoadAll({});
    }
}
BENCHMARK(BM_LoadKestrelModels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return pack_RunBenchmarks(argc, argv, g_pack); }
