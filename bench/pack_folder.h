#pragma once
// The sample data pack as a benchmark's working directory: a scratch folder
// of links to the pack's files, so that nothing written lands in the pack.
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

class PackFolder {
public:
    PackFolder() {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/missed-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        path_ = pattern;
        for (const auto& entry : fs::directory_iterator(MISSED_DATA_DIR))
            fs::create_symlink(entry.path(), fs::path(path_) / entry.path().filename());
        fs::current_path(path_);
    }
    ~PackFolder() {
        if (path_.empty()) return;
        startUp();
        gamedata_Reset();
        std::filesystem::current_path("/");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;
    bool ready() const { return !path_.empty(); }

    // The editor's start-up on the pack: archives, tables, item definitions, sunsets.
    void startUp() const {
        gamedata_Reset();
        models_Reset();
        terrain_Reset();
        items_Reset();
        sunsets_Reset();
        file_Reset();
        mem_Reset();
        if (!gamedata_StartUp()) std::fprintf(stderr, "bench: start-up failed in %s\n", path_.c_str());
    }

private:
    std::string path_;
};

#include <benchmark/benchmark.h>

// A benchmark program's main: runs the registered benchmarks with the pack
// as the working directory, `pack` pointing at it meanwhile.
inline int pack_RunBenchmarks(int argc, char** argv, const PackFolder*& pack) {
    const PackFolder folder;
    if (!folder.ready()) return 1;
    pack = &folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pack = nullptr;
    return 0;
}
