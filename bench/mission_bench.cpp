// Saving, loading and exporting a full-sized mission: 5,000 items, 127
// waypoint lists, 63 groups and 256 events of 10 triggers and 10 actions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/items.h"
#include "mission/doc.h"
#include "mission/export_binary.h"
#include "mission/metafile.h"

namespace {

// Shared by all three benchmarks and built once; g_items points into defs, so the vector must not
// grow after setUp, while scratch receives loads and rebuilt exports so page stays untouched.
struct BenchState {
    std::vector<ItemDef> defs;
    std::unique_ptr<MissionDoc> page;
    std::unique_ptr<MissionDoc> scratch;
    std::string folder;
};
BenchState g_bench;

void addDef(const char* name, int32_t id, uint32_t category) {
    ItemDef def{};
    // The zero-initialised def plus copying at most size minus one bytes keeps the name terminated
    // even when it is too long.
    std::strncpy(def.name, name, sizeof def.name - 1);
    def.id = id;
    def.category = category;
    g_bench.defs.push_back(def);
}

void fillText(char* field, size_t size, const std::string& text) {
    // snprintf truncates to the field and always terminates it, unlike a plain copy.
    std::snprintf(field, size, "%s", text.c_str());
}

void buildMission(MissionDoc& doc) {
    doc_Clear(doc);
    fillText(doc.info.name, sizeof doc.info.name, "Benchmark mission");
    fillText(doc.info.terrain, sizeof doc.info.terrain, "hills");
    fillText(doc.briefing, sizeof doc.briefing, std::string(200, 'b') + "\n" + std::string(50, 'c'));
    const int32_t kinds[] = {1001, 1002, 2001, 2002, 2501, 3001, 3002, 6001, 8001};
    int32_t marker = 0;
    for (int32_t i = 0; i < kMaxItems; ++i) {
        // Marker numbers run 0 to 253; list id is 1 + marker / 2 and wpnumber alternates 0, 1, so
        // marker 5 lands in list 3 as its second point.
        bool waypoint = i < 254;  // two markers in each of the 127 lists
        int32_t type = waypoint ? kWaypointMarkerType : kinds[i % 9];
        // Multiplying by a prime and wrapping at 65536 scatters the items; item 1 goes to x = 7919
        // * 256 and y = 39193 * 256.
        int32_t index = doc_AddItem(doc, type, (i * 7919) % 65536 * 256, (i * 104729) % 65536 * 256, i % 50);
        ItemRecord& item = doc.items[index];
        item.facing[0] = i % 360;
        if (waypoint) {
            item.waypoint_id = 1 + marker / 2;
            item.wpnumber = marker % 2;
            ++marker;
        } else if (type == 3001 || type == 3002) {
            item.group_id = 1 + i % 63;
            item.team = 1 + i % 2;
            item.weapon_type = i % 20;
        }
    }
    for (int n = 1; n < kWaypointLists; ++n) {
        fillText(doc.waypoint_lists[n].description, sizeof doc.waypoint_lists[n].description,
                 "Patrol route " + std::to_string(n));
        doc.waypoint_lists[n].color = n % 23;
    }
    for (int n = 1; n < kGroups; ++n) {
        fillText(doc.groups[n].description, sizeof doc.groups[n].description, "Squad " + std::to_string(n));
        doc.groups[n].commander = n % 4;
    }
    // Every event slot is filled, each with all its trigger and action slots in use.
    doc.num_events = kMaxEvents;
    for (int e = 0; e < kMaxEvents; ++e) {
        EventRecord& event = doc.events[e];
        fillText(event.name, sizeof event.name, "Event " + std::to_string(e));
        event.reset_value = e % 60;
        event.trigger_count = kEventSlots;
        event.action_count = kEventSlots;
        for (int s = 0; s < kEventSlots; ++s)
            for (int w = 0; w < 8; ++w) {
                // Triggers hold positive and actions negated values, so each word differs; event
                // 2, slot 1, word 3 gives 211 and -211.
                event.triggers[s].w[w] = e * 100 + s * 8 + w;
                event.actions[s].w[w] = -(e * 100 + s * 8 + w);
            }
    }
}

void setUp() {
    // The page being built marks set-up as done, so later benchmarks reuse the same definitions,
    // folder and mission.
    if (g_bench.page) return;
    const char* kind_names[] = {"Jeep", "Truck", "Tree", "Bush", "House", "Rifleman", "Medic", "Flag", "Fire"};
    const int32_t kind_ids[] = {1001, 1002, 2001, 2002, 2501, 3001, 3002, 6001, 8001};
    const uint32_t kind_categories[] = {kCategoryVehicle, kCategoryVehicle,  kCategoryDecoration,
                                        kCategoryDecoration, kCategoryBuilding, kCategoryPerson,
                                        kCategoryPerson, kCategoryMarker, kCategoryEffect};
    addDef("Crate", 100, kCategoryObject);
    for (int k = 0; k < 9; ++k) addDef(kind_names[k], kind_ids[k], kind_categories[k]);
    addDef("Waypoint", kWaypointMarkerType, kCategoryMarker);
    addDef("Area Marker", kAreaMarkerType, kCategoryMarker);
    g_items.defs = g_bench.defs.data();
    g_items.count = static_cast<int32_t>(g_bench.defs.size());

    // mkdtemp replaces the X's in place; if it fails, folder stays empty and main skips the
    // clean-up.
    char folder[] = "/tmp/missed-bench-XXXXXX";
    if (mkdtemp(folder)) g_bench.folder = folder;
    g_bench.page = std::make_unique<MissionDoc>();
    g_bench.scratch = std::make_unique<MissionDoc>();
    buildMission(*g_bench.page);
}

std::string benchPath(const char* name) { return g_bench.folder + "/" + name; }

void BM_MetafileSave(benchmark::State& state) {
    setUp();
    std::string path = benchPath("bench.mis");
    for (auto _ : state)
        if (metafile_Save(*g_bench.page, path.c_str()) != 1) state.SkipWithError("save failed");
}
BENCHMARK(BM_MetafileSave)->Unit(benchmark::kMillisecond);

void BM_MetafileLoad(benchmark::State& state) {
    setUp();
    std::string path = benchPath("bench_load.mis");
    // The file is written once, before the timed loop, so only reading it is measured.
    if (metafile_Save(*g_bench.page, path.c_str()) != 1) state.SkipWithError("save failed");
    for (auto _ : state)
        if (metafile_Load(*g_bench.scratch, path.c_str()) != 1) state.SkipWithError("load failed");
}
BENCHMARK(BM_MetafileLoad)->Unit(benchmark::kMillisecond);

void BM_ExportBinary(benchmark::State& state) {
    setUp();
    std::string path = benchPath("bench.bms");
    for (auto _ : state) {
        // Each round exports the page as the user left it, not an already sorted one.
        state.PauseTiming();
        buildMission(*g_bench.scratch);
        state.ResumeTiming();
        if (mission_ExportBinary(*g_bench.scratch, path.c_str()) != 1) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportBinary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_bench.folder.empty()) {
        for (const char* name : {"bench.mis", "bench_load.mis", "bench.bms"}) unlink(benchPath(name).c_str());
        rmdir(g_bench.folder.c_str());
    }
    // Resetting the table leaves g_items no longer pointing into g_bench.defs, which is destroyed
    // when the program exits.
    g_items = ItemTable{};
    return 0;
}
