/*
 * Checks trn_Load, which fills a TerrainDef from <name>.trn after first resetting it to the
 * defaults. A missing or empty file therefore gives the defaults and still returns 1, while a null
 * record returns 0. Numeric keywords are converted, some to fixed point. A keyword short of its
 * values changes nothing. Text fields get a default extension when none is given and are cut to
 * their field size. Ground colours need exactly five tokens and stop at 100. Unknown keywords are
 * skipped and reading goes on. trn_Reset gives the shared g_terrain the same defaults.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/gamedata_fixture.h"
#include "gamedata/terrain_def.h"

namespace gamedata_test {
namespace {

class TerrainDefTest : public GameDataTest {
protected:
    // Writes the lines as desert.trn and loads them into a record filled with junk, expecting
    // success.
    TerrainDef Load(const std::vector<std::string>& lines) {
        WriteFile("desert.trn", Lines(lines));
        TerrainDef record;
        std::memset(&record, 0x5A, sizeof record);  // stale contents must not survive
        EXPECT_EQ(trn_Load("desert", &record), 1);
        return record;
    }
};

// The defaults every load starts from: horizon 65536 is 1.0 in the same 65536 scale used by
// horizon 0.25, and fog_color holds 0xC0 in all four bytes.
void ExpectDefaults(const TerrainDef& t) {
    EXPECT_EQ(t.camouflage, 0u);
    EXPECT_EQ(t.sky_height, 1236);
    EXPECT_EQ(t.sun_slope, 60);
    EXPECT_EQ(t.water_height, 0);
    EXPECT_EQ(t.water_opacity, 0);
    EXPECT_EQ(t.filter[0] | t.filter[1] | t.filter[2], 0);
    EXPECT_EQ(t.saturation, 0);
    EXPECT_EQ(t.gamma, 0);
    EXPECT_EQ(t.horizon, 65536);
    EXPECT_EQ(t.turbidity[0], 23);
    EXPECT_EQ(t.turbidity[1], 8);
    EXPECT_EQ(t.turbidity[2], 4);
    EXPECT_EQ(t.ground_color_count, 0);
    EXPECT_EQ(t.scale_bits, 0);
    EXPECT_EQ(t.fog_color, 0xC0C0C0C0u);
    EXPECT_EQ(t.fog_level, 0);
    EXPECT_STREQ(t.terrain_name, "");
    EXPECT_STREQ(t.color_map, "");
    EXPECT_STREQ(t.detail_map, "");
    EXPECT_STREQ(t.star_field, "");
    const GroundColor zero{};
    // Only the first ground colour slot is checked to be zeroed.
    EXPECT_EQ(std::memcmp(&t.ground_colors[0], &zero, sizeof zero), 0);
}

TEST_F(TerrainDefTest, MissingFileGivesTheDefaults) {
    TerrainDef record;
    std::memset(&record, 0x5A, sizeof record);
    // A missing file is not a failure; the record still gets the defaults.
    EXPECT_EQ(trn_Load("nowhere", &record), 1);
    ExpectDefaults(record);
}

TEST_F(TerrainDefTest, EmptyFileGivesTheDefaults) { ExpectDefaults(Load({})); }

TEST_F(TerrainDefTest, NullRecordFails) {
    WriteFile("desert.trn", Lines({"sky_height 5"}));
    // Fails on a null record even though the file exists.
    EXPECT_EQ(trn_Load("desert", nullptr), 0);
}

struct NameCase {
    const char* terrain;
    const char* file;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.terrain; }

class TerrainNameTest : public TerrainDefTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TerrainNameTest, ExtensionIsReplacedByTrn) {
    // Everything from the first dot of the terrain name is replaced by ".trn"; DESERT keeps its
    // capitals and gets a lower-case extension.
    WriteFile(GetParam().file, Lines({"sky_height 777"}));
    TerrainDef record;
    EXPECT_EQ(trn_Load(GetParam().terrain, &record), 1);
    EXPECT_EQ(record.sky_height, 777) << GetParam().terrain;
}

INSTANTIATE_TEST_SUITE_P(Names, TerrainNameTest,
                         ::testing::Values(NameCase{"desert", "desert.trn"}, NameCase{"desert.pcx", "desert.trn"},
                                           NameCase{"desert.map.old", "desert.trn"},
                                           NameCase{"DESERT", "DESERT.trn"}));

struct KeywordCase {
    const char* what;
    std::vector<std::string> lines;
    // Reads the field under test as int64_t, so fields of any integer type compare against one
    // expected number.
    std::function<int64_t(const TerrainDef&)> field;
    int64_t expected;
};
void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.what; }

class TerrainKeywordTest : public TerrainDefTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(TerrainKeywordTest, StoresTheConvertedValue) {
    const KeywordCase& c = GetParam();
    TerrainDef record = Load(c.lines);
    EXPECT_EQ(c.field(record), c.expected) << c.what;
    EXPECT_TRUE(platform.shown.empty());
}

// Wraps an expression over t into a lambda that reads one field.
#define FIELD(expr) [](const TerrainDef& t) -> int64_t { return expr; }

INSTANTIATE_TEST_SUITE_P(
    Keywords, TerrainKeywordTest,
    ::testing::Values(
        KeywordCase{"saturation", {"saturation -5"}, FIELD(t.saturation), -5},
        KeywordCase{"gamma", {"GAMMA 7"}, FIELD(t.gamma), 7},
        KeywordCase{"sun_slope", {"sun_slope 45"}, FIELD(t.sun_slope), 45},
        KeywordCase{"sky_height", {"sky_height 2000"}, FIELD(t.sky_height), 2000},
        KeywordCase{"sky_height without value keeps the default", {"sky_height"}, FIELD(t.sky_height), 1236},
        KeywordCase{"water_height 2", {"water_height 2"}, FIELD(t.water_height), 65536},
        KeywordCase{"water_height -1", {"water_height -1"}, FIELD(t.water_height), -32768},
        KeywordCase{"water_opacity", {"water_opacity 0.5"}, FIELD(t.water_opacity), 32768},
        KeywordCase{"camouflage brown", {"camouflage brown"}, FIELD(t.camouflage), 1},
        KeywordCase{"camouflage white", {"camouflage WHITE"}, FIELD(t.camouflage), 2},
        KeywordCase{"camouflage green after brown", {"camouflage brown", "camouflage green"}, FIELD(t.camouflage), 0},
        KeywordCase{"camouflage other word changes nothing", {"camouflage brown", "camouflage purple"},
                    FIELD(t.camouflage), 1},
        KeywordCase{"filter", {"filter 1 2 3"}, FIELD(t.filter[0] * 10000 + t.filter[1] * 100 + t.filter[2]), 10203},
        KeywordCase{"filter short of values", {"filter 1 2"}, FIELD(t.filter[0]), 0},
        KeywordCase{"fog_level", {"fog_level 12"}, FIELD(t.fog_level), 12},
        KeywordCase{"fog_color", {"fog_color 255 128 0"}, FIELD(t.fog_color), 0x00FF8000},
        KeywordCase{"fog_color short of values", {"fog_color 255 128"}, FIELD(t.fog_color), 0xC0C0C0C0},
        KeywordCase{"turbidity", {"turbidity 2.9 5 6"},
                    FIELD(t.turbidity[0] * 10000 + t.turbidity[1] * 100 + t.turbidity[2]), 20506},
        KeywordCase{"turbidity negative fraction truncates toward zero", {"turbidity -2.9 5 6"},
                    FIELD(t.turbidity[0]), -2},
        KeywordCase{"turbidity short of values", {"turbidity 2.9 5"}, FIELD(t.turbidity[0]), 23},
        KeywordCase{"horizon", {"horizon 0.25"}, FIELD(t.horizon), 16384},
        KeywordCase{"scale_bits", {"scale_bits 3"}, FIELD(t.scale_bits), 3},
        KeywordCase{"unknown keyword is ignored", {"weather rain", "sky_height 9"}, FIELD(t.sky_height), 9}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return "case" + std::to_string(info.index); });

struct TextCase {
    const char* line;
    // Reads the text field under test, so one check covers every text keyword.
    std::function<const char*(const TerrainDef&)> field;
    const char* expected;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.line; }

class TerrainTextTest : public TerrainDefTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TerrainTextTest, StoresTheTextCutToItsField) {
    const TextCase& c = GetParam();
    TerrainDef record = Load({c.line});
    EXPECT_STREQ(c.field(record), c.expected) << c.line;
}

// Wraps a field name into a lambda that returns that text field.
#define TEXT(name) [](const TerrainDef& t) -> const char* { return t.name; }

INSTANTIATE_TEST_SUITE_P(
    Keywords, TerrainTextTest,
    ::testing::Values(
        TextCase{"terrain_name \"Desert Storm\"", TEXT(terrain_name), "Desert Storm"},
        TextCase{"terrain_creator Someone", TEXT(terrain_creator), "Someone"},
        TextCase{"color_map desert", TEXT(color_map), "desert.tga"},
        TextCase{"color_map desert.bmp", TEXT(color_map), "desert.bmp"},
        TextCase{"elev_map desert", TEXT(elev_map), "desert.pcx"},
        TextCase{"detail_map desert", TEXT(detail_map), "desert.pcx"},
        TextCase{"detail_color desert", TEXT(detail_color), "desert.tga"},
        TextCase{"detail_elev desert", TEXT(detail_elev), "desert.pcx"},
        TextCase{"detail_shade desert", TEXT(detail_shade), "desert.pcx"},
        TextCase{"char_data desert", TEXT(char_data), "desert.txt"},
        TextCase{"sky_map sky", TEXT(sky_map), "sky.pcx"},
        TextCase{"sky_palette skypal", TEXT(sky_palette), "skypal.pcx"},
        TextCase{"water_map water", TEXT(water_map), "water.pcx"},
        TextCase{"water_palette waterpal", TEXT(water_palette), "waterpal.pcx"},
        TextCase{"moon_sun_object moon", TEXT(moon_sun_object), "moon.3do"},
        TextCase{"STAR_FIELD stars", TEXT(star_field), "stars.sky"},
        TextCase{"color_map abcdefghijklmnopqrst", TEXT(color_map), "abcdefghijklmno"},
        TextCase{"color_map abcdefghijkl", TEXT(color_map), "abcdefghijkl.tg"},
        TextCase{"color_map", TEXT(color_map), ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return "case" + std::to_string(info.index); });

// terrain_name holds 79 characters and terrain_creator 35.
TEST_F(TerrainDefTest, LongNamesAreCutToTheirFields) {
    TerrainDef record = Load({"terrain_name " + std::string(100, 'n'), "terrain_creator " + std::string(50, 'c')});
    EXPECT_EQ(std::string(record.terrain_name), std::string(79, 'n'));
    EXPECT_EQ(std::string(record.terrain_creator), std::string(35, 'c'));
}

TEST_F(TerrainDefTest, GroundColoursNeedExactlyFiveTokens) {
    // Lines with four or six tokens are skipped, so seven of nine count. Colour values keep their
    // low 8 bits, so 300, -1, 256 give 44, 255, 0. Kind names match regardless of case, and an
    // unknown kind such as lava becomes the other kind.
    TerrainDef record = Load({"type 10 20 30 grass", "type 1 2 3", "type 300 -1 256 PACKED_DIRT", "type 4 5 6 lava",
                              "type 7 8 9 dirt extra", "type 1 1 1 snow", "type 2 2 2 cement", "type 3 3 3 sand",
                              "type 4 4 4 dirt"});
    ASSERT_EQ(record.ground_color_count, 7);
    struct Expected {
        uint8_t r, g, b, kind;
    };
    const Expected expected[7] = {{10, 20, 30, kGroundGrass}, {44, 255, 0, kGroundPackedDirt}, {4, 5, 6, kGroundOther},
                                  {1, 1, 1, kGroundSnow},     {2, 2, 2, kGroundCement},       {3, 3, 3, kGroundSand},
                                  {4, 4, 4, kGroundDirt}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(record.ground_colors[i].red, expected[i].r) << i;
        EXPECT_EQ(record.ground_colors[i].green, expected[i].g) << i;
        EXPECT_EQ(record.ground_colors[i].blue, expected[i].b) << i;
        EXPECT_EQ(record.ground_colors[i].kind, expected[i].kind) << i;
    }
}

TEST_F(TerrainDefTest, HundredAndFirstGroundColourIsIgnored) {
    std::vector<std::string> lines;
    // 101 colour lines, one more than the 100 that fit.
    for (int i = 0; i < 101; ++i) lines.push_back("type " + std::to_string(i) + " 0 0 sand");
    lines.push_back("sky_height 3");
    TerrainDef record = Load(lines);
    // The 101st line is dropped without stopping the read.
    EXPECT_EQ(record.ground_color_count, 100);
    EXPECT_EQ(record.ground_colors[99].red, 99);
    EXPECT_EQ(record.sky_height, 3);  // reading went on
}

TEST_F(TerrainDefTest, EachLoadStartsFromTheDefaults) {
    TerrainDef record = Load({"sky_height 5", "color_map a", "type 1 2 3 dirt", "fog_color 1 2 3"});
    ASSERT_EQ(record.sky_height, 5);
    WriteFile("plain.trn", Lines({"sun_slope 10"}));
    // A second load into the same record must drop the first file's values.
    EXPECT_EQ(trn_Load("plain", &record), 1);
    EXPECT_EQ(record.sun_slope, 10);
    // Put back to its default so the whole record can be compared with the defaults.
    record.sun_slope = 60;
    ExpectDefaults(record);
}

TEST_F(TerrainDefTest, ResetGivesTheSharedRecordItsDefaults) {
    // Fills the shared record with junk first, so the reset must set every field it checks.
    std::memset(&g_terrain, 0x11, sizeof g_terrain);
    trn_Reset();
    ExpectDefaults(g_terrain);
}

}  // namespace
}  // namespace gamedata_test
