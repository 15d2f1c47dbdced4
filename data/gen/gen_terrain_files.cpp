/*
 * Turns a terrain definition into pack files. readTrn takes the picture names, the water height
 * and the type lines from the text. characterPalette checks the type lines against the ground
 * order and expands them into a 256-colour palette. gen_AddTerrain builds the terrain in the
 * recipe's style and appends the definition, then the colour map, the elevation, the character map
 * and the ground characters, each encoded in the format that the definition's extension calls for.
 * Any inconsistency is reported through gen_Fail before the file it concerns is added.
 */
#include "gen_terrain_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <strings.h>

#include "foundation/textread.h"
#include "gen_io.h"
#include "gen_terrain.h"

namespace {

// What the generator takes from a terrain definition.
struct TrnFacts {
    std::string color_map, elev_map, detail_map, detail_color;
    // It stays −1 until a water_height line is read, and readTrn accepts only 1..255.
    int water_height = -1;
    // type_colours and type_kinds run in parallel, one entry for each type line that has exactly
    // five tokens.
    std::vector<std::array<int, 3>> type_colours;
    std::vector<std::string> type_kinds;
};

// A name that contains a dot anywhere is left unchanged.
std::string withDefaultExtension(std::string name, const char* extension) {
    if (name.find('.') == std::string::npos) name += std::string(".") + extension;
    return name;
}

// Returns the text after the last dot in lower case, or an empty string when there is no dot:
// "Map.TGA" gives "tga".
std::string extensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

TrnFacts readTrn(const std::string& text, const std::string& path) {
    TrnFacts facts;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The carriage return is stripped so that the last token of a CRLF line does not carry it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TokenRecord tokens = text_Tokenize(line.c_str());
        // Lines with fewer than two tokens, and lines whose first token starts with '/', are
        // skipped.
        if (tokens.count < 2 || tokens.tokens[0][0] == '/') continue;
        auto is = [&](const char* keyword) { return strcasecmp(tokens.tokens[0], keyword) == 0; };
        std::string value = tokens.tokens[1];
        // Keywords are matched without regard to case, and a repeated keyword overwrites the
        // earlier value.
        if (is("color_map")) facts.color_map = withDefaultExtension(value, "tga");
        if (is("elev_map")) facts.elev_map = withDefaultExtension(value, "pcx");
        if (is("detail_map")) facts.detail_map = withDefaultExtension(value, "pcx");
        if (is("detail_color")) facts.detail_color = withDefaultExtension(value, "tga");
        if (is("water_height")) facts.water_height = std::atoi(value.c_str());
        if (is("type") && tokens.count == 5) {
            facts.type_colours.push_back(
                {std::atoi(tokens.tokens[1]), std::atoi(tokens.tokens[2]), std::atoi(tokens.tokens[3])});
            facts.type_kinds.push_back(tokens.tokens[4]);
        }
    }
    if (facts.color_map.empty() || facts.elev_map.empty() || facts.detail_map.empty() || facts.detail_color.empty())
        gen_Fail(path + ": a terrain of the pack names its colour, elevation, character and detail pictures");
    if (facts.water_height <= 0 || facts.water_height > 255) gen_Fail(path + ": water_height must be 1..255");
    return facts;
}

// The character map's palette from the definition's "type" lines: four shades
// per character group, in group order, each line's kind the group's ground.
std::array<uint8_t, 768> characterPalette(const TrnFacts& facts, const std::string& path) {
    // This order matches the Ground enum and its character groups.
    static const char* kKinds[kGroundGroups] = {"grass",  "dirt",        "sand", "snow",
                                                "cement", "packed_dirt", "rock", "mud"};
    constexpr int kShades = 4;
    if (facts.type_colours.size() != static_cast<size_t>(kGroundGroups * kShades))
        gen_Fail(path + ": expected " + std::to_string(kGroundGroups * kShades) +
                 " type lines, four shades per ground in character order");
    std::array<uint8_t, 768> palette{};
    for (int t = 0; t < kGroundGroups * kCharsPerGroup; ++t) {
        int group = t / kCharsPerGroup;
        int line = group * kShades + (t % kCharsPerGroup) / (kCharsPerGroup / kShades);
        // Every character rechecks its line's kind, so a line of the wrong kind fails with the
        // number it has in the file.
        if (facts.type_kinds[static_cast<size_t>(line)] != kKinds[group])
            gen_Fail(path + ": type line " + std::to_string(line + 1) + " should be of kind " + kKinds[group]);
        // Components outside 0..255 are clamped, not rejected.
        for (int c = 0; c < 3; ++c)
            palette[static_cast<size_t>(3 * t + c)] =
                static_cast<uint8_t>(std::clamp(facts.type_colours[static_cast<size_t>(line)][c], 0, 255));
    }
    return palette;
}

GenImage colourImage(const Terrain& terrain) {
    GenImage image(kSide, kSide);
    image.pixels = terrain.colour;
    return image;
}

// Names are compared without regard to case, so a ground-character picture named by several
// terrains is added once.
bool hasFile(const std::vector<GenPackFile>& files, const std::string& name) {
    return std::any_of(files.begin(), files.end(),
                       [&](const GenPackFile& f) { return strcasecmp(f.name.c_str(), name.c_str()) == 0; });
}

}  // namespace

Terrain gen_AddTerrain(const TerrainRecipe& recipe, const std::string& source_dir, const std::string& cjpeg,
                    const std::string& work_dir, std::vector<GenPackFile>& files) {
    const std::string path = source_dir + "/terrains/" + recipe.trn_name;
    const std::string trn = gen_CrLf(gen_ReadFile(path));
    // The definition and its palette are fully checked before any terrain is generated.
    const TrnFacts facts = readTrn(trn, path);
    const std::array<uint8_t, 768> palette = characterPalette(facts, path);

    const std::string elevation = extensionOf(facts.elev_map);
    if (elevation != "r16" && elevation != "pcx") gen_Fail(path + ": the elevation must be a .r16 or a .pcx");
    // The step is the height resolution of the elevation file: 1/512 m for r16, 0.5 m for pcx. The
    // builders quantize to it, so the colours follow the heights that the file stores.
    const float step = elevation == "r16" ? 1.0f / 512.0f : 0.5f;
    Terrain terrain;
    if (recipe.style == TerrainStyle::Glen) gen_MakeGlen(terrain, recipe.seed, facts.water_height, step);
    else gen_MakeVale(terrain, recipe.seed, facts.water_height, step);
    // The definition goes into the pack as it was read and passed through gen_CrLf.
    files.push_back({recipe.trn_name, trn, false});

    if (recipe.colour_format == ColourFormat::Jpeg) {
        // The name up to the first dot gets .jpg, so "glen.tga" becomes "glen.jpg".
        std::string jpg = facts.color_map.substr(0, facts.color_map.find('.')) + ".jpg";
        files.push_back({jpg, gen_Jpeg(colourImage(terrain), cjpeg, work_dir + "/" + jpg), false});
    } else {
        if (extensionOf(facts.color_map) != "tga") gen_Fail(path + ": the colour map must be a .tga");
        files.push_back({facts.color_map, gen_Tga24(colourImage(terrain)), false});
    }

    if (elevation == "r16") {
        // 512 samples per metre: the height byte is half metres.
        std::vector<uint16_t> samples(kSamples);
        for (size_t i = 0; i < kSamples; ++i)
            samples[i] = static_cast<uint16_t>(std::clamp(terrain.height[i] * 512.0f, 0.0f, 65535.0f));
        files.push_back({facts.elev_map, gen_R16(samples, kSide, kSide), false});
    } else {
        std::vector<uint8_t> grey(kSamples);
        for (size_t i = 0; i < kSamples; ++i)
            grey[i] = static_cast<uint8_t>(std::clamp(std::lround(terrain.height[i] * 2.0f), 0L, 255L));
        // An identity grey palette: index v maps to (v, v, v).
        std::array<uint8_t, 768> ramp{};
        for (int v = 0; v < 256; ++v)
            for (int c = 0; c < 3; ++c) ramp[static_cast<size_t>(3 * v + c)] = static_cast<uint8_t>(v);
        files.push_back({facts.elev_map, gen_Pcx8(grey, ramp, kSide, kSide), false});
    }

    if (extensionOf(facts.detail_map) != "pcx") gen_Fail(path + ": the character map must be a .pcx");
    files.push_back(
        {facts.detail_map, gen_Pcx8(gen_CharacterMap(terrain, recipe.seed + 1), palette, kSide, kSide), false});

    if (extensionOf(facts.detail_color) != "tga") gen_Fail(path + ": the ground characters must be a .tga");
    if (!hasFile(files, facts.detail_color))
        files.push_back({facts.detail_color, gen_Tga32Rle(gen_GroundCharacters(0x6C0A7E15u)), false});
    return terrain;
}
