#pragma once
#include <cstdint>

// Sky and light presets ("sunsets.def"), read once at start-up. Missions
// store a preset's id; the general information dialog lists them by name.
struct TextTable;

inline constexpr int kMaxSunsets = 64;
inline constexpr const char* kSunsetsFile = "sunsets.def";

struct SunsetDef {
    char name[64];      // display name once sunsets_LoadNames ran
    char skygrad[16];
    char clouds[16];
    int32_t skyheight;
    int32_t horizon;    // 16.16
    uint8_t id;
    uint8_t gamma;
    uint8_t sat;
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

struct SunsetTable {
    SunsetDef defs[kMaxSunsets];
    int32_t count;      // completed definitions, 0..kMaxSunsets
};
extern SunsetTable g_sunsets;

// Empties the table.
void sunsets_Reset();
// Reads "sunsets.def" (disk or archive). 1 when read to the end, 0 when the
// file is missing or a bad line or a 65th definition stopped the reading
// (the reader then has shown its parse-failure message); the definitions
// completed before the stop stay.
int32_t sunsets_Load();
// sunsets_Load, then each preset's name replaced by its display name from
// section "SunSettings" of names (null: names stay). Returns sunsets_Load's result.
int32_t sunsets_LoadNames(const TextTable* names);
