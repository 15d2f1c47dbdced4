#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen_pack.h"
#include "gen_terrain.h"

// A terrain of the pack as its definition file describes it. The definition
// (data/terrains/NAME.trn) is the recipe: its picture names and their
// extensions decide which files are made and in which format, its water
// height where the lakes lie, and its "type" lines the colours of the
// character map's palette.
enum class TerrainStyle { Glen, Vale };
enum class ColourFormat { Jpeg, Tga };

struct TerrainRecipe {
    std::string trn_name;  // "glenmoor.trn"
    TerrainStyle style;
    ColourFormat colour_format;
    uint32_t seed;
};

// Makes the terrain of the recipe from the definition in source_dir/terrains
// and appends its files (definition, colour map, elevation, character map,
// and the ground characters unless already there) to the archive's list.
// Returns the terrain, on which the sample missions are laid out.
Terrain gen_AddTerrain(const TerrainRecipe& recipe, const std::string& source_dir, const std::string& cjpeg,
                    const std::string& work_dir, std::vector<GenPackFile>& files);
