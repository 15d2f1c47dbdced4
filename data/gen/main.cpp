// missed-datagen: builds the sample game data pack from the readable sources.
//
//   missed-datagen --source DIR --tables DIR --out DIR [--cjpeg PATH] [--without-terrains]
//
// --source is the repository's data/ folder, --tables the folder of the
// compiled text tables, --out the pack folder (the editor's working folder).
// --without-terrains leaves out terrains.pff and the missions laid out on
// them, for quick runs while working on the other game files.
// The output depends only on the inputs: two runs write the same bytes.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gen_io.h"
#include "gen_missions.h"
#include "gen_models.h"
#include "gen_pack.h"
#include "gen_terrain_files.h"

namespace {

struct Options {
    std::string source;
    std::string tables;
    std::string out;
    std::string cjpeg = "cjpeg";
    bool terrains = true;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--without-terrains") {
            options.terrains = false;
            continue;
        }
        if (i + 1 >= argc) gen_Fail("option " + flag + " needs a value");
        std::string value = argv[++i];
        if (flag == "--source") options.source = value;
        else if (flag == "--tables") options.tables = value;
        else if (flag == "--out") options.out = value;
        else if (flag == "--cjpeg") options.cjpeg = value;
        else gen_Fail("unknown option " + flag);
    }
    if (options.source.empty() || options.tables.empty() || options.out.empty())
        gen_Fail("usage: missed-datagen --source DIR --tables DIR --out DIR [--cjpeg PATH] [--without-terrains]");
    return options;
}

// The pack folder is the generator's own: it is emptied before each run so no
// file of an earlier run stays behind. A folder that holds files but not the
// marker is not a pack and is left alone; empty subfolders do not count.
void preparePackFolder(const std::string& out) {
    namespace fs = std::filesystem;
    constexpr const char* kMarker = ".missed-data-pack";
    std::error_code error;
    bool holds_files = false;
    if (fs::exists(out, error))
        for (const auto& entry : fs::recursive_directory_iterator(out, error)) holds_files |= entry.is_regular_file();
    if (holds_files && !fs::exists(fs::path(out) / kMarker, error))
        gen_Fail(out + " holds files but is not a data pack folder (no " + kMarker + "); not touching it");
    for (const fs::directory_entry& entry : fs::directory_iterator(out, error)) fs::remove_all(entry.path(), error);
    gen_WriteFile(out + "/" + kMarker, "Built by missed-datagen; emptied by every run.\n");
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    const std::string& src = options.source;
    const std::string& out = options.out;
    preparePackFolder(out);

    const std::string items = gen_CrLf(gen_ReadFile(src + "/items.def"));
    gen_WriteFile(out + "/plain/items.def", items);

    std::vector<GenPackFile> kzqt = {
        {"text.bin", gen_ReadFile(options.tables + "/text.bin"), true},
        {"kzqtwpn.bin", gen_ReadFile(options.tables + "/kzqtwpn.bin"), false},
        {"vo3items.bin", gen_ReadFile(options.tables + "/vo3items.bin"), true},
        {"items.def", gen_ScrambleItems(items), false},
        {"sunsets.def", gen_CrLf(gen_ReadFile(src + "/sunsets.def")), false},
    };
    gen_AddModels(items, kzqt);
    gen_WritePack(out + "/kzqt.pff", kzqt);

    Terrain glen, vale;
    if (options.terrains) {
        const std::string work = out + "/.work";
        std::vector<GenPackFile> terrains;
        glen = gen_AddTerrain({"glenmoor.trn", TerrainStyle::Glen, ColourFormat::Jpeg, 0x61E4D001u}, src,
                              options.cjpeg, work, terrains);
        vale = gen_AddTerrain({"valeford.trn", TerrainStyle::Vale, ColourFormat::Tga, 0x7A1EF0D2u}, src,
                              options.cjpeg, work, terrains);
        gen_WritePack(out + "/terrains.pff", terrains);
        std::filesystem::remove_all(work);
    }

    // Loose files stand beside the archives and replace their entries of the
    // same name. All of them are text files of the game.
    std::vector<std::filesystem::path> loose;
    for (const auto& entry : std::filesystem::directory_iterator(src + "/loose")) loose.push_back(entry.path());
    std::sort(loose.begin(), loose.end());
    for (const auto& path : loose)
        gen_WriteFile(out + "/" + path.filename().string(), gen_CrLf(gen_ReadFile(path.string())));

    // The missions last: they are made by the editor's own start-up on the pack.
    if (options.terrains) gen_WriteMissions(out, glen, vale);
    return 0;
}
