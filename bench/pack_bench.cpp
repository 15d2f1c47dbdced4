// The editor's work on the sample data pack: start-up (archives, tables, item
// definitions, sunsets), reading the two sample missions with their terrains
// (Glen Moor: JPEG colour map and R16 heights; Valeford: TGA colour map and
// smoothed PCX heights, 5000 items and 256 events), exporting and saving the
// stress mission, loading every model of the mission's types.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "gamedata/items.h"
#include "gamedata/models.h"
#include "gamedata/startup.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"
#include "mission/export_binary.h"
#include "mission/metafile.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder linked to the pack's files: the working directory, so that
// nothing written lands in the pack.
struct PackFolder {
    std::string path;
};
PackFolder g_folder;

void startUp() {
    gamedata_Reset();
    models_Reset();
    terrain_Reset();
    items_Reset();
    sunsets_Reset();
    file_Reset();
    mem_Reset();
    if (!gamedata_StartUp()) std::fprintf(stderr, "pack_bench: start-up failed in %s\n", g_folder.path.c_str());
}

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

int main(int argc, char** argv) {
    char pattern[] = "/tmp/missed-pack-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    g_folder.path = pattern;
    for (const auto& entry : fs::directory_iterator(MISSED_DATA_DIR))
        fs::create_symlink(entry.path(), fs::path(g_folder.path) / entry.path().filename());
    fs::current_path(g_folder.path);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    startUp();
    gamedata_Reset();
    fs::current_path("/");
    fs::remove_all(g_folder.path);
    return 0;
}
