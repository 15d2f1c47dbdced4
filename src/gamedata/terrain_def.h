#pragma once
#include <cstdint>

// The terrain definition ("<terrain>.trn"): image names, lighting, sky, water,
// fog and ground-type settings of one terrain. One process-wide record,
// refilled at every terrain load; it describes the terrain loaded last.

inline constexpr int kMaxGroundColors = 100;

enum GroundKind : uint8_t {
    kGroundOther = 0,
    kGroundDirt = 1,
    kGroundGrass = 2,
    kGroundSnow = 3,
    kGroundCement = 4,
    kGroundSand = 5,
    kGroundPackedDirt = 6,
};

enum Camouflage : uint32_t {
    kCamouflageGreen = 0,
    kCamouflageBrown = 1,
    kCamouflageWhite = 2,
};

struct GroundColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t kind;  // GroundKind
};

struct TerrainDef {
    GroundColor ground_colors[kMaxGroundColors];
    char terrain_name[80];
    char terrain_creator[36];
    char color_map[16];        // default extension "tga"
    char elev_map[16];         // "pcx"
    char detail_map[16];       // "pcx" (the character map)
    char detail_color[16];     // "tga"
    char detail_elev[16];      // "pcx"
    char detail_shade[16];     // "pcx"
    char char_data[16];        // "txt"
    char sky_map[16];          // "pcx"
    char sky_palette[16];      // "pcx"
    char water_map[16];        // "pcx"
    char water_palette[16];    // "pcx"
    char moon_sun_object[16];  // "3do"
    char star_field[16];       // "sky"
    uint32_t camouflage;
    int32_t sky_height;
    int32_t sun_slope;
    int32_t water_height;      // value × 32768
    int32_t water_opacity;     // 16.16
    int32_t filter[3];         // red, green, blue
    int32_t saturation;
    int32_t gamma;
    int32_t horizon;           // 16.16
    int32_t turbidity[3];
    int32_t ground_color_count;
    int32_t scale_bits;
    uint32_t fog_color;        // red × 65536 + green × 256 + blue
    int32_t fog_level;
};

inline constexpr int32_t kTerrainDefaultSkyHeight = 1236;
inline constexpr int32_t kTerrainDefaultSunSlope = 60;
inline constexpr int32_t kTerrainDefaultHorizon = 65536;
inline constexpr int32_t kTerrainDefaultTurbidity[3] = {23, 8, 4};
inline constexpr uint32_t kTerrainDefaultFogColor = 0xC0C0C0C0u;

// The record the terrain loading fills.
extern TerrainDef g_terrain;
void trn_Reset();  // g_terrain back to its defaults

// Clears record and gives it the defaults.
void trn_SetDefaults(TerrainDef& record);

// Reads "<name>.trn" (the name's extension replaced by "trn") from disk or an
// archive into record, over the defaults. 1 when read or when the file is
// missing (the defaults stand); 0 for a null record or when the file could
// not be read (no memory for it).
int32_t trn_Load(const char* terrain_name, TerrainDef* record);
