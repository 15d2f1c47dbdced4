/*
 * Reads a ".trn" terrain definition into a TerrainDef, starting from defaults so any keyword the
 * file omits keeps its default. trn_Load forces the extension, resets the record and feeds each
 * non-empty line to parseLine. parseLine matches the keyword case-insensitively against fixed
 * names and against tables of member pointers for file names and numbers. Lines never stop the
 * reading. A missing file returns 1 with defaults, and only a non-zero result from the text reader
 * makes trn_Load return 0. g_terrain is the shared record that trn_Reset restores to defaults.
 */
#include "gamedata/terrain_def.h"

#include <array>
#include <cstring>

#include "foundation/file.h"
#include "foundation/textcmp.h"
#include "foundation/textread.h"
#include "gamedata/defparse.h"

TerrainDef g_terrain;

namespace {

constexpr size_t kNameBufferSize = 260;

struct TextKeyword {
    const char* keyword;
    char (TerrainDef::*field)[16];
    const char* default_extension;
};
constexpr std::array<TextKeyword, 13> kFileKeywords = {{
    {"color_map", &TerrainDef::color_map, "tga"},
    {"elev_map", &TerrainDef::elev_map, "pcx"},
    {"detail_map", &TerrainDef::detail_map, "pcx"},
    {"detail_color", &TerrainDef::detail_color, "tga"},
    {"char_data", &TerrainDef::char_data, "txt"},
    {"detail_elev", &TerrainDef::detail_elev, "pcx"},
    {"detail_shade", &TerrainDef::detail_shade, "pcx"},
    {"sky_map", &TerrainDef::sky_map, "pcx"},
    {"sky_palette", &TerrainDef::sky_palette, "pcx"},
    {"water_map", &TerrainDef::water_map, "pcx"},
    {"water_palette", &TerrainDef::water_palette, "pcx"},
    {"moon_sun_object", &TerrainDef::moon_sun_object, "3do"},
    {"star_field", &TerrainDef::star_field, "sky"},
}};

struct NumberKeyword {
    const char* keyword;
    int32_t TerrainDef::*field;
};
constexpr std::array<NumberKeyword, 6> kNumberKeywords = {{
    {"saturation", &TerrainDef::saturation},
    {"gamma", &TerrainDef::gamma},
    {"sun_slope", &TerrainDef::sun_slope},
    {"sky_height", &TerrainDef::sky_height},
    {"fog_level", &TerrainDef::fog_level},
    {"scale_bits", &TerrainDef::scale_bits},
}};

struct NamedValue {
    const char* name;
    uint32_t value;
};
constexpr std::array<NamedValue, 3> kCamouflageNames = {{
    {"green", kCamouflageGreen}, {"brown", kCamouflageBrown}, {"white", kCamouflageWhite},
}};
constexpr std::array<NamedValue, 6> kGroundKindNames = {{
    {"dirt", kGroundDirt}, {"grass", kGroundGrass}, {"snow", kGroundSnow},
    {"cement", kGroundCement}, {"sand", kGroundSand}, {"packed_dirt", kGroundPackedDirt},
}};

// Linear, case-insensitive lookup; returns null when no entry matches.
template <size_t N>
const NamedValue* findName(const std::array<NamedValue, N>& table, const char* word) {
    for (const auto& entry : table)
        if (text_EqualNoCase(entry.name, word)) return &entry;
    return nullptr;
}

// A file name gets its default extension when it has no dot; the result is
// cut to the field like any text.
void storeFileName(char (&field)[16], const char* value, const char* extension) {
    def_CopyText(field, sizeof field, value);
    // The dot test runs on the already-cut text. Example: elev_map hills becomes hills.pcx. When a
    // name already fills the field, the copy back cuts off part or all of the extension.
    if (std::strchr(field, '.')) return;
    size_t length = std::strlen(field);
    // Eight spare bytes hold the dot, a three-letter extension and the terminator beyond the
    // field's text.
    char with_extension[sizeof field + 8];
    std::memcpy(with_extension, field, length);
    with_extension[length] = '.';
    std::strcpy(with_extension + length + 1, extension);
    def_CopyText(field, sizeof field, with_extension);
}

void storeGroundColor(TerrainDef& record, const TokenRecord& t) {
    // Only a five-token line (type, red, green, blue, kind) is stored, and only while fewer than
    // kMaxGroundColors are held; extra lines are dropped.
    if (t.count != 5 || record.ground_color_count < 0 || record.ground_color_count >= kMaxGroundColors) return;
    GroundColor& color = record.ground_colors[record.ground_color_count++];
    color.red = static_cast<uint8_t>(def_Number(t.tokens[1]));
    color.green = static_cast<uint8_t>(def_Number(t.tokens[2]));
    color.blue = static_cast<uint8_t>(def_Number(t.tokens[3]));
    const NamedValue* kind = findName(kGroundKindNames, t.tokens[4]);
    // An unrecognised kind becomes kGroundOther rather than rejecting the line.
    color.kind = kind ? static_cast<uint8_t>(kind->value) : uint8_t{kGroundOther};
}

// One line of a terrain definition. Unknown keywords and lines short of
// their values are ignored; no line stops the reading.
void parseLine(TerrainDef& record, const TokenRecord& t) {
    const char* keyword = t.tokens[0];
    const char* value = t.count >= 2 ? t.tokens[1] : nullptr;
    // The keyword plus three values. With fewer, filter, fog_color and turbidity keep their
    // earlier values.
    const bool three_values = t.count >= 4;

    if (text_EqualNoCase(keyword, "terrain_name")) {
        if (value) def_CopyText(record.terrain_name, sizeof record.terrain_name, value);
        return;
    }
    if (text_EqualNoCase(keyword, "terrain_creator")) {
        if (value) def_CopyText(record.terrain_creator, sizeof record.terrain_creator, value);
        return;
    }
    for (const auto& entry : kNumberKeywords) {
        if (!text_EqualNoCase(keyword, entry.keyword)) continue;
        if (value) record.*entry.field = def_Number(value);
        return;
    }
    if (text_EqualNoCase(keyword, "water_height")) {
        // The number is shifted left 15 bits as unsigned; example: 2 gives 65536.
        if (value) record.water_height = static_cast<int32_t>(static_cast<uint32_t>(def_Number(value)) << 15);
        return;
    }
    if (text_EqualNoCase(keyword, "water_opacity")) {
        if (value) record.water_opacity = def_Fixed16(value);
        return;
    }
    for (const auto& entry : kFileKeywords) {
        if (!text_EqualNoCase(keyword, entry.keyword)) continue;
        if (value) storeFileName(record.*entry.field, value, entry.default_extension);
        return;
    }
    if (text_EqualNoCase(keyword, "camouflage")) {
        // An unknown camouflage name leaves the current value, which is green by default.
        if (const NamedValue* camouflage = value ? findName(kCamouflageNames, value) : nullptr)
            record.camouflage = camouflage->value;
        return;
    }
    if (text_EqualNoCase(keyword, "filter")) {
        if (three_values)
            for (int i = 0; i < 3; ++i) record.filter[i] = def_Number(t.tokens[1 + i]);
        return;
    }
    if (text_EqualNoCase(keyword, "fog_color")) {
        // Packs red, green and blue as 0xRRGGBB; example: 128 64 32 gives 0x804020.
        if (three_values)
            record.fog_color = static_cast<uint32_t>(def_Number(t.tokens[1])) * 65536u +
                               static_cast<uint32_t>(def_Number(t.tokens[2])) * 256u +
                               static_cast<uint32_t>(def_Number(t.tokens[3]));
        return;
    }
    if (text_EqualNoCase(keyword, "turbidity")) {
        if (three_values) {
            // Only the first value goes through def_Fraction and def_Truncate; the other two are
            // plain numbers.
            record.turbidity[0] = def_Truncate(def_Fraction(t.tokens[1]));
            record.turbidity[1] = def_Number(t.tokens[2]);
            record.turbidity[2] = def_Number(t.tokens[3]);
        }
        return;
    }
    if (text_EqualNoCase(keyword, "horizon")) {
        if (value) record.horizon = def_Fixed16(value);
        return;
    }
    if (text_EqualNoCase(keyword, "type")) storeGroundColor(record, t);
}

}  // namespace

void trn_SetDefaults(TerrainDef& record) {
    // Starts from a value-initialised TerrainDef, then overrides the fields that have defaults of
    // their own.
    record = TerrainDef{};
    record.camouflage = kCamouflageGreen;
    record.sky_height = kTerrainDefaultSkyHeight;
    record.sun_slope = kTerrainDefaultSunSlope;
    record.horizon = kTerrainDefaultHorizon;
    for (int i = 0; i < 3; ++i) record.turbidity[i] = kTerrainDefaultTurbidity[i];
    record.fog_color = kTerrainDefaultFogColor;
}

void trn_Reset() { trn_SetDefaults(g_terrain); }

int32_t trn_Load(const char* terrain_name, TerrainDef* record) {
    if (!record) return 0;
    char name[kNameBufferSize];
    // Works on a copy in a 260-byte buffer, so text_SetExtension can apply "trn" without touching
    // the caller's string.
    def_CopyText(name, sizeof name, terrain_name);
    text_SetExtension(name, sizeof name, "trn");
    trn_SetDefaults(*record);
    // Defaults are applied before the existence check, so a missing file still leaves a usable
    // record and counts as success.
    if (!file_Exists(name)) return 1;
    uint32_t result = text_ReadBuffer(
        name,
        [record](const TokenRecord* t, uint32_t) -> uint32_t {
            if (t && t->count > 0) parseLine(*record, *t);
            // Always 0, so no line stops the reader.
            return 0;
        },
        0);
    return result == 0 ? 1 : 0;
}
