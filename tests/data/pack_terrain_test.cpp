/*
 * Checks the pack's two terrains from their definition text through to the pictures the editor
 * loads. trnLines parses a definition into keyword lines and value takes a keyword's first token.
 * These back the tests of keyword coverage, of the loose valeford.trn replacing the archived one,
 * and of the 32 type lines whose colours form the character map palette. heightBytes and colourMap
 * read elevation and colour pictures with the editor's readers, so the lake test can compare
 * height, character and colour pixel by pixel. The last test loads each terrain onto its own page
 * and compares the page's pictures with the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/textread.h"
#include "gamedata/image.h"
#include "gamedata/jpeg.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"
#include "support/pack.h"

namespace {

// The keywords of a terrain definition file.
const std::vector<std::string> kTrnKeywords = {
    "terrain_name", "terrain_creator", "saturation", "gamma", "sun_slope", "sky_height", "water_height",
    "water_opacity", "color_map", "elev_map", "detail_map", "detail_color", "char_data", "detail_elev",
    "detail_shade", "sky_map", "sky_palette", "water_map", "water_palette", "moon_sun_object", "star_field",
    "camouflage", "filter", "fog_level", "fog_color", "turbidity", "horizon", "type", "scale_bits"};

// A definition's lines by keyword (lower case), each line's tokens after the keyword.
std::multimap<std::string, std::vector<std::string>> trnLines(const std::string& text) {
    std::multimap<std::string, std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Stripping a trailing carriage return lets CRLF files parse like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TokenRecord tokens = text_Tokenize(line.c_str());
        // Blank lines and lines whose first token starts with '/' are skipped.
        if (tokens.count == 0 || tokens.tokens[0][0] == '/') continue;
        std::string keyword = tokens.tokens[0];
        // Keywords are lower-cased so that lookups do not depend on the file's letter case.
        for (char& c : keyword) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::vector<std::string> values;
        for (uint32_t i = 1; i < tokens.count; ++i)
            if (*tokens.tokens[i]) values.push_back(tokens.tokens[i]);
        // A multimap keeps repeated keywords, such as the 32 type lines, and equal_range yields
        // them in file order.
        lines.emplace(keyword, values);
    }
    return lines;
}

std::string value(const std::multimap<std::string, std::vector<std::string>>& lines, const std::string& keyword) {
    auto it = lines.find(keyword);
    // Returns "" when the keyword is missing or its line has no values, otherwise the first token
    // of the line found.
    return it == lines.end() || it->second.empty() ? "" : it->second.front();
}

struct Terrain {
    const char* trn;
    const char* colour;     // the file the colour map is read from
    const char* elevation;
    const char* characters;
};

// The order doubles as the page index in the last test: glenmoor on page 0, valeford on page 1.
const std::vector<Terrain> kTerrains = {
    {"glenmoor.trn", "glenmoor.jpg", "glenmoor.r16", "glenchar.pcx"},
    {"valeford.trn", "valeford.tga", "valeford.pcx", "valechar.pcx"},
};

class PackTerrain : public ::testing::Test {
protected:
    PackSession pack;
    void SetUp() override { ASSERT_EQ(pack.started, 1); }
};

TEST_F(PackTerrain, DefinitionsUseEveryKeywordAndNameThePicturesThePackHolds) {
    for (const Terrain& t : kTerrains) {
        SCOPED_TRACE(t.trn);
        auto lines = trnLines(pack_Load(t.trn));
        // Every listed keyword occurs exactly once except type, which has 32 lines; the next loop
        // rejects any keyword that is not in the list.
        for (const std::string& keyword : kTrnKeywords) EXPECT_EQ(lines.count(keyword), keyword == "type" ? 32u : 1u) << keyword;
        for (const auto& [keyword, values] : lines)
            EXPECT_NE(std::find(kTrnKeywords.begin(), kTrnKeywords.end(), keyword), kTrnKeywords.end()) << keyword;
        // The colour map is found under its own name or, as a JPEG, under .jpg.
        std::string colour = value(lines, "color_map");
        std::string colour_base = colour.substr(0, colour.find('.'));
        // A colour map name without an extension is looked for with .tga, otherwise under its own
        // name; the .jpg of its base name is accepted as well. A name glenmoor.tga passes when
        // either glenmoor.tga or glenmoor.jpg exists.
        EXPECT_TRUE(file_Exists((colour.find('.') == std::string::npos ? colour + ".tga" : colour).c_str()) ||
                    file_Exists((colour_base + ".jpg").c_str()))
            << colour;
        EXPECT_EQ(value(lines, "elev_map"), t.elevation);
        EXPECT_EQ(value(lines, "detail_map"), t.characters);
        for (const char* name : {t.colour, t.elevation, t.characters, value(lines, "detail_color").c_str()})
            EXPECT_TRUE(file_Exists(name)) << name;
    }
}

TEST_F(PackTerrain, TheLooseDefinitionReplacesTheArchivedOne) {
    // file_ArchiveAt(1) is the archive searched for terrain definitions in these tests.
    const PffArchive* terrains = file_ArchiveAt(1);
    ASSERT_NE(terrains, nullptr);
    const PffEntry* entry = pff_Find(terrains, "valeford.trn");
    ASSERT_NE(entry, nullptr);
    void* block = pff_LoadEntry(terrains, entry);
    ASSERT_NE(block, nullptr);
    // The text is copied by entry->length rather than by a terminator, and the block is freed
    // right after.
    std::string archived(static_cast<const char*>(block), entry->length);
    mem_FreeMem(block);
    // The archived copy says 30 and the loose one 32, so pack_Load must return the loose file.
    EXPECT_EQ(value(trnLines(archived), "water_height"), "30");
    EXPECT_EQ(value(trnLines(pack_Load("valeford.trn")), "water_height"), "32");
}

struct ImageCase {
    const char* name;
    int (*reader)(ImageDesc&, const char*);
    bool has_palette;
};

TEST_F(PackTerrain, PicturesReadWithTheEditorsReadersAtTheTerrainSize) {
    const std::vector<ImageCase> cases = {
        {"glenmoor.r16", r16_Read, false}, {"glenchar.pcx", pcx_Read8, true},  {"valeford.tga", tga_Read, false},
        {"valeford.pcx", pcx_Read8, true}, {"valechar.pcx", pcx_Read8, true}, {"ground.tga", tga_Read, false},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDesc image;
        image_Clear(image);
        // Each reader must succeed and yield a 1024 by 1024 picture; a palette must come back only
        // from the PCX readers.
        ASSERT_EQ(c.reader(image, c.name), kImageOk);
        EXPECT_EQ(image.width, 1024);
        EXPECT_EQ(image.height, 1024);
        EXPECT_EQ(image.palette != nullptr, c.has_palette);
        image_Release(image);
    }
    std::string jpeg = pack_Load("glenmoor.jpg");
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
    JpegFrameInfo info;
    // The scan must find a JFIF marker before the frame and a baseline encoding, and the full
    // decode must also be 1024 square.
    ASSERT_TRUE(jpeg_ScanFrame(bytes, info));
    EXPECT_TRUE(info.jfif_before_frame);
    EXPECT_TRUE(info.baseline);
    JpegImage decoded;
    ASSERT_EQ(jpeg_Decode(bytes, decoded), JpegResult::Ok);
    EXPECT_EQ(decoded.width, 1024);
    EXPECT_EQ(decoded.height, 1024);
}

// The height byte the map tints water by: the high byte of an R16 sample, the
// grey level of an 8-bit elevation.
std::vector<int> heightBytes(const char* elevation) {
    ImageDesc image;
    image_Clear(image);
    std::vector<int> heights;
    // The reader is chosen by whether the name contains ".r16"; a failed read returns an empty
    // vector, which the caller's size check catches.
    bool r16 = std::strstr(elevation, ".r16") != nullptr;
    if ((r16 ? r16_Read(image, elevation) : pcx_Read8(image, elevation)) != kImageOk) return heights;
    for (uint32_t i = 0; i < image.pixel_count; ++i)
        heights.push_back(r16 ? image.pixels[4 * i + 1] : image.pixels[i]);
    image_Release(image);
    return heights;
}

std::vector<uint32_t> colourMap(const char* name) {
    std::vector<uint32_t> pixels;
    // JPEG names are decoded with the editor's decoder and any other name is read as a TGA of
    // 32-bit pixels; a failure returns an empty vector.
    if (std::strstr(name, ".jpg")) {
        std::string jpeg = pack_Load(name);
        JpegImage decoded;
        if (jpeg_Decode({reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()}, decoded) == JpegResult::Ok)
            pixels = decoded.pixels;
        return pixels;
    }
    ImageDesc image;
    image_Clear(image);
    if (tga_Read(image, name) != kImageOk) return pixels;
    const uint32_t* p = reinterpret_cast<const uint32_t*>(image.pixels);
    pixels.assign(p, p + image.pixel_count);
    image_Release(image);
    return pixels;
}

TEST_F(PackTerrain, LakesLieBelowTheWaterHeightAndTheMapsAgreeOnThem) {
    for (const Terrain& t : kTerrains) {
        SCOPED_TRACE(t.trn);
        // The water height the pictures were made for: the archived definition's.
        const PffEntry* entry = pff_Find(file_ArchiveAt(1), t.trn);
        ASSERT_NE(entry, nullptr);
        void* block = pff_LoadEntry(file_ArchiveAt(1), entry);
        ASSERT_NE(block, nullptr);
        auto lines = trnLines(std::string(static_cast<const char*>(block), entry->length));
        mem_FreeMem(block);
        const int water = std::stoi(value(lines, "water_height"));
        std::vector<std::string> kinds;
        // The fourth token of each type line is its ground kind, kept in file order.
        for (auto [it, end] = lines.equal_range("type"); it != end; ++it) kinds.push_back(it->second.at(3));

        std::vector<int> heights = heightBytes(t.elevation);
        ASSERT_EQ(heights.size(), 1024u * 1024u);
        auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        // The lowest point must lie more than 4 below the water height, and the span between
        // lowest and highest must exceed 60.
        EXPECT_LT(*low, water - 4) << "the lake is deep enough to show";
        EXPECT_GT(*high - *low, 60) << "hills and valleys, not a plain";

        ImageDesc chars;
        image_Clear(chars);
        ASSERT_EQ(pcx_Read8(chars, t.characters), kImageOk);
        std::vector<uint32_t> colours = colourMap(t.colour);
        ASSERT_EQ(colours.size(), heights.size());
        size_t under = 0, muddy_under = 0, muddy_above = 0, blue_under = 0, dry = 0;
        for (size_t i = 0; i < heights.size(); ++i) {
            // The character group's kind, through the palette's shades of the type lines.
            int c = chars.pixels[i];
            const std::string& kind = kinds.at(static_cast<size_t>((c / 32) * 4 + (c % 32) / 8));
            uint32_t rgb = colours[i];
            // r is bits 16..23 and b the low byte; a pixel counts as blue when b exceeds r.
            int r = (rgb >> 16) & 0xFF, b = rgb & 0xFF;
            // Heights up to the water height are under water and heights more than 4 above are
            // dry; the band in between falls into neither count.
            if (heights[i] <= water) {
                ++under;
                muddy_under += kind == "mud";
                blue_under += b > r;
            } else if (heights[i] > water + 4) {
                ++dry;
                muddy_above += kind == "mud";
            }
        }
        image_Release(chars);
        // Between 1% and 25% of the map must be under water.
        double share = static_cast<double>(under) / static_cast<double>(heights.size());
        EXPECT_GT(share, 0.01);
        EXPECT_LT(share, 0.25);
        // More than 97% of under-water pixels must use mud characters and fewer than 0.1% of dry
        // ones may; integer division rounds down, so 10000 under-water pixels require more than
        // 9700 muddy ones.
        EXPECT_GT(muddy_under, under * 97 / 100) << "the character map follows the ground under water";
        EXPECT_LT(muddy_above, dry / 1000) << "no lake bed characters on dry land";
        EXPECT_GT(blue_under, under * 95 / 100) << "the colour map shows the water";
    }
}

TEST_F(PackTerrain, CharacterMapPaletteIsTheDefinitionsGroundColours) {
    for (const Terrain& t : kTerrains) {
        SCOPED_TRACE(t.trn);
        // Unlike the lake test, this one reads the definition through pack_Load, so the loose
        // valeford.trn is the one checked.
        auto lines = trnLines(pack_Load(t.trn));
        std::vector<std::vector<std::string>> types;
        for (auto [it, end] = lines.equal_range("type"); it != end; ++it) types.push_back(it->second);
        ASSERT_EQ(types.size(), 32u);
        ImageDesc chars;
        image_Clear(chars);
        ASSERT_EQ(pcx_Read8(chars, t.characters), kImageOk);
        for (int index = 0; index < 256; ++index) {
            // Uses the same index-to-line grouping as the lake test; a line's first three tokens
            // are compared against the palette's red, green and blue.
            const std::vector<std::string>& type = types[static_cast<size_t>((index / 32) * 4 + (index % 32) / 8)];
            const uint8_t* entry = chars.palette + 4 * index;  // blue, green, red, 0
            EXPECT_EQ(entry[2], std::stoi(type[0])) << index;
            EXPECT_EQ(entry[1], std::stoi(type[1])) << index;
            EXPECT_EQ(entry[0], std::stoi(type[2])) << index;
        }
        image_Release(chars);
    }
}

TEST_F(PackTerrain, GroundCharactersBlendAtTheirEdgesAndDifferByGround) {
    ImageDesc image;
    image_Clear(image);
    ASSERT_EQ(tga_Read(image, "ground.tga"), kImageOk);
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(image.pixels);
    std::vector<uint32_t> mean_green(8, 0);
    for (int t = 0; t < 256; ++t) {
        int transparent = 0;
        uint64_t green = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // ground.tga is taken as a 16 by 16 grid of 64-pixel characters in a picture 1024
                // wide, with character t at grid row t / 16 and column t % 16. For t = 35 the tile
                // starts at y 128, x 192.
                uint32_t p = pixels[static_cast<size_t>((t / 16) * 64 + y) * 1024 + (t % 16) * 64 + x];
                // A pixel counts as transparent when its top byte is below 128; green is taken
                // from bits 8..15.
                transparent += (p >> 24) < 128;
                green += (p >> 8) & 0xFF;
            }
        }
        // In each block of 32 characters the first 8 must be fully opaque, and the other 24 must
        // have more than a tenth of their 4096 pixels transparent.
        int variant = t % 32;
        if (variant < 8) EXPECT_EQ(transparent, 0) << "character " << t << " is opaque";
        else EXPECT_GT(transparent, 64 * 64 / 10) << "character " << t << " fades";
        // The first character of each of the 8 blocks stands for its ground; its mean green is
        // kept, and once sorted no two means may be equal.
        if (variant == 0) mean_green[static_cast<size_t>(t / 32)] = static_cast<uint32_t>(green / 4096);
    }
    image_Release(image);
    std::sort(mean_green.begin(), mean_green.end());
    // unique returns end only when no two adjacent sorted values are equal.
    EXPECT_EQ(std::unique(mean_green.begin(), mean_green.end()), mean_green.end()) << "two grounds look alike";
}

// The editor's own terrain loading on both pack terrains: the pictures the
// page shows are the pack's files.
TEST_F(PackTerrain, TheEditorLoadsEveryPictureOfBothTerrains) {
    // The page number also indexes kTerrains.
    for (int page = 0; page < 2; ++page) {
        const Terrain& t = kTerrains[static_cast<size_t>(page)];
        SCOPED_TRACE(t.trn);
        MissionDoc& doc = doc_Page(page);
        std::string name(t.trn);
        // The terrain's name without its extension goes into the page's mission info before
        // terrain_LoadPage reads it.
        std::snprintf(doc.info.terrain, sizeof doc.info.terrain, "%s", name.substr(0, name.find('.')).c_str());
        ASSERT_EQ(terrain_LoadPage(page), 1);
        const PageTerrain& pictures = g_page_terrain[static_cast<size_t>(page)];
        EXPECT_EQ(pictures.detail_flag, 1u) << "a TGA detail colour and a PCX character map";
        std::vector<uint32_t> colours = colourMap(t.colour);
        ASSERT_EQ(pictures.colour_map.size(), colours.size());
        size_t differing = 0;
        // Only the low 24 bits are compared, so the top byte may differ.
        for (size_t i = 0; i < colours.size(); ++i) differing += (pictures.colour_map[i] & 0xFFFFFF) != (colours[i] & 0xFFFFFF);
        EXPECT_EQ(differing, 0u);
        ImageDesc chars;
        image_Clear(chars);
        ASSERT_EQ(pcx_Read8(chars, t.characters), kImageOk);
        EXPECT_TRUE(std::equal(pictures.char_map.begin(), pictures.char_map.end(), chars.pixels));
        image_Release(chars);
        // More than a quarter of the first-order map's cells must be marked as edges.
        size_t edges = std::count(pictures.first_order.begin(), pictures.first_order.end(), kFirstOrderEdge);
        EXPECT_GT(edges, pictures.first_order.size() / 4) << "the first-order map shows the relief";
        EXPECT_GT(doc.info.terrain_water_level, 0);
        // Only Glen Moor's colour map comes from a JPEG (the terrain record is the last one loaded).
        EXPECT_EQ(jpeg_LoadColourMap(page), page == 0 ? 1 : 0);
    }
}

}  // namespace
