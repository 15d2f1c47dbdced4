/*
 * Checks sunsets_Load, which reads sunsets.def into g_sunsets. "begin" opens a definition,
 * keywords are matched without regard to case, and a definition counts only once its "end" is
 * read. Numeric fields keep their low 8 bits, text fields are cut to their size, and horizon is
 * stored scaled by 65536. Up to 64 definitions fit, and the 65th "end" stops reading with a parse
 * error. Unknown keywords also stop with a parse error, and a missing file empties the table
 * without a message. sunsets_LoadNames also replaces each begin name with its entry from the
 * SunSettings section, when one exists.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/gamedata_fixture.h"
#include "gamedata/sunsets.h"

namespace gamedata_test {
namespace {

class SunsetsTest : public GameDataTest {};

// n complete definitions named sky0, sky1, ... with id = index.
std::vector<std::string> Definitions(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        lines.push_back("begin sky" + std::to_string(i));
        lines.push_back("id " + std::to_string(i));
        lines.push_back("end");
    }
    return lines;
}

TEST_F(SunsetsTest, EveryKeywordIsStored) {
    // The // line is skipped, and the upper-case BEGIN and Clouds show that keywords match
    // regardless of case.
    WriteFile("sunsets.def", Lines({"// dawn preset", "BEGIN dawn", "id 300", "gamma 12", "sat 257", "r -1", "g 128",
                                    "b 7", "skygrad dawngrad.pcx", "Clouds wisps_and_more_clouds", "skyheight 1500",
                                    "horizon 0.75", "end"}));
    EXPECT_EQ(sunsets_Load(), 1);
    ASSERT_EQ(g_sunsets.count, 1);
    const SunsetDef& s = g_sunsets.defs[0];
    EXPECT_STREQ(s.name, "dawn");
    EXPECT_EQ(s.id, 44);     // low 8 bits of 300
    EXPECT_EQ(s.gamma, 12);
    // 257 is 256 + 1, so its low 8 bits give 1.
    EXPECT_EQ(s.sat, 1);     // low 8 bits of 257
    EXPECT_EQ(s.r, 255);     // low 8 bits of -1
    EXPECT_EQ(s.g, 128);
    EXPECT_EQ(s.b, 7);
    EXPECT_STREQ(s.skygrad, "dawngrad.pcx");
    EXPECT_STREQ(s.clouds, "wisps_and_more_");  // cut to 15
    EXPECT_EQ(s.skyheight, 1500);
    // 0.75 times 65536 is 49152.
    EXPECT_EQ(s.horizon, 49152);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SunsetsTest, NameIsCutTo63Characters) {
    // The name on the begin line is cut to 63 characters.
    WriteFile("sunsets.def", Lines({"begin " + std::string(70, 's'), "end"}));
    EXPECT_EQ(sunsets_Load(), 1);
    EXPECT_EQ(std::string(g_sunsets.defs[0].name), std::string(63, 's'));
}

TEST_F(SunsetsTest, SixtyFourDefinitionsLoadAll) {
    WriteFile("sunsets.def", Lines(Definitions(64)));
    EXPECT_EQ(sunsets_Load(), 1);
    ASSERT_EQ(g_sunsets.count, 64);
    EXPECT_STREQ(g_sunsets.defs[63].name, "sky63");
    EXPECT_EQ(g_sunsets.defs[63].id, 63);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SunsetsTest, SixtyFifthDefinitionStopsTheReadingAtItsEnd) {
    InstallParseTexts();
    std::vector<std::string> lines = Definitions(65);
    // Never reached, since reading stops at the 65th "end".
    lines.push_back("begin after");
    WriteFile("sunsets.def", Lines(lines));
    EXPECT_EQ(sunsets_Load(), 0);
    // The first 64 definitions stay loaded even though the load reports failure.
    EXPECT_EQ(g_sunsets.count, 64);
    EXPECT_STREQ(g_sunsets.defs[63].name, "sky63");
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].caption, "Parse error");
    EXPECT_EQ(platform.shown[0].text, "Line 195: end");  // the 65th "end"
}

struct BadLineCase {
    const char* what;
    std::vector<std::string> lines;
    int32_t count;     // definitions that stay
    std::string text;  // the parse-failure message
};
void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.what; }

class SunsetsBadLineTest : public SunsetsTest, public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(SunsetsBadLineTest, StopsWithTheParseMessage) {
    const BadLineCase& c = GetParam();
    // Supplies the caption and the "Line N: text" form of the parse message.
    InstallParseTexts();
    WriteFile("sunsets.def", Lines(c.lines));
    EXPECT_EQ(sunsets_Load(), 0) << c.what;
    EXPECT_EQ(g_sunsets.count, c.count) << c.what;
    ASSERT_EQ(platform.shown.size(), 1u) << c.what;
    EXPECT_EQ(platform.shown[0].text, c.text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SunsetsBadLineTest,
    ::testing::Values(
        BadLineCase{"unknown keyword in the second definition",
                    {"begin a", "id 1", "end", "begin b", "fog 3", "end"}, 1, "Line 5: fog 3"},
        BadLineCase{"unknown keyword before any definition", {"colour red", "begin a", "end"}, 0, "Line 1: colour red"},
        BadLineCase{"a terrain keyword is not a sunset keyword", {"begin a", "end", "camouflage green"}, 1,
                    "Line 3: camouflage green"}));

TEST_F(SunsetsTest, DefinitionWithoutEndIsNotCounted) {
    // The last definition never reaches "end", so it is dropped without a message and the load
    // still succeeds.
    WriteFile("sunsets.def", Lines({"begin a", "end", "begin open", "id 4"}));
    EXPECT_EQ(sunsets_Load(), 1);
    EXPECT_EQ(g_sunsets.count, 1);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SunsetsTest, KeywordWithoutValueIsIgnored) {
    // A bare "id" leaves the 9 already read, and a bare "skygrad" leaves the text empty.
    WriteFile("sunsets.def", Lines({"begin a", "id 9", "id", "skygrad", "end"}));
    EXPECT_EQ(sunsets_Load(), 1);
    EXPECT_EQ(g_sunsets.defs[0].id, 9);
    EXPECT_STREQ(g_sunsets.defs[0].skygrad, "");
}

TEST_F(SunsetsTest, MissingFileLeavesAnEmptyTableWithoutMessage) {
    WriteFile("sunsets.def", Lines(Definitions(3)));
    ASSERT_EQ(sunsets_Load(), 1);
    ASSERT_EQ(g_sunsets.count, 3);
    // Reloading after the file is gone must clear the three definitions loaded before.
    std::remove("sunsets.def");
    EXPECT_EQ(sunsets_Load(), 0);
    EXPECT_EQ(g_sunsets.count, 0);
    // The first record's name is cleared as well, not just the count.
    EXPECT_STREQ(g_sunsets.defs[0].name, "");
    EXPECT_TRUE(platform.shown.empty());
}

// The SunSettings keys to install and the expected display names of dawn and dusk.
struct DisplayNameCase {
    const char* what;
    std::vector<TableKey> keys;
    std::string first;
    std::string second;
};
void PrintTo(const DisplayNameCase& c, std::ostream* os) { *os << c.what; }

class SunsetsNamesTest : public SunsetsTest, public ::testing::WithParamInterface<DisplayNameCase> {};

TEST_P(SunsetsNamesTest, DisplayNamesComeFromSunSettings) {
    const DisplayNameCase& c = GetParam();
    WriteFile("sunsets.def", Lines({"begin dawn", "id 1", "end", "begin dusk", "id 2", "end"}));
    // The same key "dusk" under a different section must be ignored: only SunSettings supplies
    // names.
    const TextTable* names = MakeTable({{"VO3 Item Names", {{"dusk", "Wrong section"}}}, {"SunSettings", c.keys}});
    EXPECT_EQ(sunsets_LoadNames(names), 1);
    ASSERT_EQ(g_sunsets.count, 2);
    EXPECT_EQ(std::string(g_sunsets.defs[0].name), c.first) << c.what;
    EXPECT_EQ(std::string(g_sunsets.defs[1].name), c.second) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SunsetsNamesTest,
    ::testing::Values(DisplayNameCase{"both named", {{"dawn", "Early Dawn"}, {"DUSK", "Late Dusk"}}, "Early Dawn",
                                      "Late Dusk"},
                      DisplayNameCase{"missing key keeps the begin name", {{"dawn", "Early Dawn"}}, "Early Dawn", "dusk"},
                      DisplayNameCase{"long display name cut to 63", {{"dusk", std::string(90, 'x')}}, "dawn",
                                      std::string(63, 'x')}),
    [](const ::testing::TestParamInfo<DisplayNameCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SunsetsTest, LoadNamesWithoutTableKeepsBeginNames) {
    WriteFile("sunsets.def", Lines({"begin dawn", "end"}));
    // With no table the file is still loaded, and each definition keeps its begin name.
    EXPECT_EQ(sunsets_LoadNames(nullptr), 1);
    ASSERT_EQ(g_sunsets.count, 1);
    EXPECT_STREQ(g_sunsets.defs[0].name, "dawn");
}

}  // namespace
}  // namespace gamedata_test
