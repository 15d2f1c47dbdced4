/*
 * Drives items_Load on items.def files written in the scratch directory and checks the table it
 * leaves in g_items, along with the message boxes the headless platform recorded. Parameterised
 * suites cover each keyword's conversion and each text field's cut. The remaining tests cover
 * record boundaries, reloads, scrambled files, memory failures and the error log, then
 * items_LoadNames and the lookup functions working on a loaded table. Every load goes through the
 * fixture, so each test starts with empty game data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/errorlog.h"
#include "foundation/mem.h"
#include "foundation/textread.h"
#include "gamedata/gamedata_fixture.h"
#include "gamedata/items.h"

namespace gamedata_test {
namespace {

// Caption expected on every box raised for a keyword the loader does not know.
constexpr const char* kUnknownCaption = "Unrecognized Token in ITEMS.DEF.  Notify Tools Programmer";

class ItemsLoadTest : public GameDataTest {
protected:
    // Writes items.def with these lines and loads it with key 0.
    void Load(const std::vector<std::string>& lines) {
        WriteFile("items.def", Lines(lines));
        // items_Load returns 1 on success; a failed load marks the test failed here.
        ASSERT_EQ(items_Load("items.def", 0), 1);
    }
};

struct NumberCase {
    const char* what;
    std::vector<std::string> lines;  // inside one begin ... end
    // Pulls one field out of the record, widened to int64_t so that fields of any integer width,
    // and combinations of two fields, fit one type.
    std::function<int64_t(const ItemDef&)> field;
    int64_t expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.what; }

class ItemsNumberTest : public ItemsLoadTest, public ::testing::WithParamInterface<NumberCase> {};

// Wraps the case lines in one begin ... end so that exactly one record is built. It also requires
// that no box was shown, which proves each keyword is known.
TEST_P(ItemsNumberTest, StoresTheConvertedValue) {
    const NumberCase& c = GetParam();
    std::vector<std::string> lines = {"begin thing"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back("end");
    Load(lines);
    ASSERT_EQ(g_items.count, 1);
    EXPECT_EQ(c.field(g_items.defs[0]), c.expected) << c.what;
    EXPECT_TRUE(platform.shown.empty());
}

// The stored id is the file value minus 100000: "ID 100042" gives 42 and 99999 gives -1. Text with
// no digits reads as 0 and gives -100000. A bare "id" with no value leaves the earlier id in
// place. At INT32_MIN the subtraction is expected to wrap the way unsigned arithmetic does.
const auto kId = [](const ItemDef& d) -> int64_t { return d.id; };
// Attribute names are matched without regard to case, unknown names are skipped, and each attrib
// line ORs its bits into what earlier lines set. A quoted name is compared with its spaces, so "
// DV   " and " DV    " are different names, and a bare DV matches neither.
const auto kAttrib = [](const ItemDef& d) -> int64_t { return d.attributes; };
// An unknown type word leaves the earlier category in place, and a record that never names a type
// keeps category 0.
const auto kCategory = [](const ItemDef& d) -> int64_t { return d.category; };
// The expected values scale degrees by 1024 per 360, so 90 gives 256 and 1 gives 2 (2.84 cut
// down). However, -1 gives -3, not -2, so negative results round down rather than toward zero.
const auto kTurn = [](const ItemDef& d) -> int64_t { return d.turn_rate; };
// Scale uses the 65536 fixed-point conversion with truncation and saturation: 1.5 gives 98304,
// 1e20 clamps to INT32_MAX, and non-numeric text gives 0.
const auto kScale = [](const ItemDef& d) -> int64_t { return d.scale; };

// axle_dist is also scaled by 65536, and acceleration by 1024. hp takes an optional second value,
// and the extractor folds both into hp × 1000 + hp2. So "hp 50 7" reads as 50007, and a later "hp
// 60" changes only the first value, giving 60007. shadow, door_type and foliagedebris are accepted
// but store nothing. Test names use the case index because the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Keywords, ItemsNumberTest,
    ::testing::Values(
        NumberCase{"id in capitals", {"ID 100042"}, kId, 42},
        NumberCase{"id below the base", {"id 99999"}, kId, -1},
        NumberCase{"id not a number", {"id abc"}, kId, -100000},
        NumberCase{"id with trailing text", {"id 100007xyz"}, kId, 7},
        NumberCase{"id without its value is ignored", {"id 100005", "id"}, kId, 5},
        NumberCase{"id at the bottom of the range wraps, no overflow", {"id -2147483648"}, kId,
                   static_cast<int32_t>(static_cast<uint32_t>(INT32_MIN) - 100000u)},
        NumberCase{"attrib good NoAK train", {"attrib: good NoAK train"}, kAttrib, 0x881},
        NumberCase{"attrib names ignore case", {"ATTRIB: GOOD noak"}, kAttrib, 0x81},
        NumberCase{"attrib unknown names ignored", {"attrib: evil bogus S&D"}, kAttrib, 0x1002},
        NumberCase{"attrib quoted DV with three spaces", {"attrib: \" DV   \""}, kAttrib, 0x100},
        NumberCase{"attrib quoted DV with four spaces", {"attrib: \" DV    \""}, kAttrib, 0x2000},
        NumberCase{"attrib bare DV matches neither", {"attrib: DV"}, kAttrib, 0},
        NumberCase{"attrib across lines accumulates", {"attrib: fo", "attrib: snap pfoil"}, kAttrib, 0x608},
        NumberCase{"attrib every name", {"attrib: good evil aidata fo movecb powerup flesh NoAK snap pfoil train S&D"},
                   kAttrib, 0x1eff},
        NumberCase{"type effect", {"type effect"}, kCategory, 8},
        NumberCase{"type person", {"type person"}, kCategory, 3},
        NumberCase{"type vehicle in capitals", {"type VEHICLE"}, kCategory, 1},
        NumberCase{"type building", {"type building"}, kCategory, 5},
        NumberCase{"type decoration", {"type decoration"}, kCategory, 2},
        NumberCase{"type marker", {"type marker"}, kCategory, 4},
        NumberCase{"type object", {"type object"}, kCategory, 6},
        NumberCase{"type unknown word leaves it unchanged", {"type effect", "type spaceship"}, kCategory, 8},
        NumberCase{"type never given", {"id 100001"}, kCategory, 0},
        NumberCase{"turn_rate 90", {"turn_rate 90"}, kTurn, 256},
        NumberCase{"turn_rate 360", {"turn_rate 360"}, kTurn, 1024},
        NumberCase{"turn_rate -90", {"turn_rate -90"}, kTurn, -256},
        NumberCase{"turn_rate -1 truncates then shifts with sign", {"turn_rate -1"}, kTurn, -3},
        NumberCase{"turn_rate 1", {"turn_rate 1"}, kTurn, 2},
        NumberCase{"scale 1.5", {"scale 1.5"}, kScale, 98304},
        NumberCase{"scale truncates toward zero", {"scale -0.00001"}, kScale, 0},
        NumberCase{"scale negative fraction", {"scale -1.5"}, kScale, -98304},
        NumberCase{"scale beyond the range saturates", {"scale 1e20"}, kScale, INT32_MAX},
        NumberCase{"scale not a number", {"scale big"}, kScale, 0},
        NumberCase{"axle_dist 2", {"axle_dist 2"}, [](const ItemDef& d) -> int64_t { return d.axle_dist; }, 131072},
        NumberCase{"acceleration 3", {"acceleration 3"},
                   [](const ItemDef& d) -> int64_t { return d.acceleration; }, 3072},
        NumberCase{"hp alone", {"hp 50"}, [](const ItemDef& d) -> int64_t { return d.hp * 1000 + d.hp2; }, 50000},
        NumberCase{"hp with second value", {"hp 50 7"},
                   [](const ItemDef& d) -> int64_t { return d.hp * 1000 + d.hp2; }, 50007},
        NumberCase{"hp alone keeps the earlier second value", {"hp 50 7", "hp 60"},
                   [](const ItemDef& d) -> int64_t { return d.hp * 1000 + d.hp2; }, 60007},
        NumberCase{"phrase_set", {"phrase_set 5"}, [](const ItemDef& d) -> int64_t { return d.phrase_set; }, 5},
        NumberCase{"face_set", {"Face_Set 6"}, [](const ItemDef& d) -> int64_t { return d.face_set; }, 6},
        NumberCase{"interrupt_sound_id", {"interrupt_sound_id -7"},
                   [](const ItemDef& d) -> int64_t { return d.interrupt_sound_id; }, -7},
        NumberCase{"extra", {"extra 8"}, [](const ItemDef& d) -> int64_t { return d.extra; }, 8},
        NumberCase{"af3type", {"af3type 9"}, [](const ItemDef& d) -> int64_t { return d.af3type; }, 9},
        NumberCase{"random_size", {"random_size 10"}, [](const ItemDef& d) -> int64_t { return d.random_size; }, 10},
        NumberCase{"ignored keywords store nothing", {"shadow 5", "door_type 3", "foliagedebris 1"},
                   [](const ItemDef& d) -> int64_t { return d.extra + d.hp + d.af3type; }, 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return "case" + std::to_string(info.index); });

struct TextCase {
    const char* what;
    std::string line;
    std::function<const char*(const ItemDef&)> field;
    std::string expected;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class ItemsTextTest : public ItemsLoadTest, public ::testing::WithParamInterface<TextCase> {};

// Puts one line inside a single record. The expected strings show each field's capacity, such as
// 15 characters for graphic and 11 for ai_function, with the rest dropped.
TEST_P(ItemsTextTest, StoresTheTextCutToItsField) {
    const TextCase& c = GetParam();
    Load({"begin thing", c.line, "end"});
    ASSERT_EQ(g_items.count, 1);
    EXPECT_EQ(std::string(c.field(g_items.defs[0])), c.expected) << c.what;
}

// 70 characters, longer than the 62 that a begin name keeps.
const std::string k70(70, 'n');

// A quoted value keeps its inner spaces and loses the quotes.
INSTANTIATE_TEST_SUITE_P(
    Keywords, ItemsTextTest,
    ::testing::Values(
        TextCase{"graphic", "graphic m1tank", [](const ItemDef& d) { return d.graphic; }, "m1tank"},
        TextCase{"graphic cut to 15", "GRAPHIC abcdefghijklmnopqrstuvwxyz", [](const ItemDef& d) { return d.graphic; },
                 "abcdefghijklmno"},
        TextCase{"husk", "husk wreck", [](const ItemDef& d) { return d.husk; }, "wreck"},
        TextCase{"chr_file", "chr_file soldier.chr", [](const ItemDef& d) { return d.chr_file; }, "soldier.chr"},
        TextCase{"anim_def", "anim_def walk", [](const ItemDef& d) { return d.anim_def; }, "walk"},
        TextCase{"ai_function cut to 11", "ai_function patrol_and_guard", [](const ItemDef& d) { return d.ai_function; },
                 "patrol_and_"},
        TextCase{"move_function", "move_function tracked", [](const ItemDef& d) { return d.move_function; }, "tracked"},
        TextCase{"quoted value keeps its spaces", "husk \"burnt out\"", [](const ItemDef& d) { return d.husk; },
                 "burnt out"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ItemsLoadTest, BeginNameKeepsAtMost62Characters) {
    Load({"begin " + k70, "end"});
    ASSERT_EQ(g_items.count, 1);
    EXPECT_EQ(std::string(g_items.defs[0].name), std::string(62, 'n'));
}

// Each ambient line fills the next free slot. A missing number stores 0, names are cut to 11
// characters ("engine_soun"), and a fifth line is dropped because there are only four slots.
TEST_F(ItemsLoadTest, AmbientFillsFourSlotsInOrderAndIgnoresTheFifth) {
    Load({"begin thing", "ambient wind 3", "ambient birds", "ambient engine_sound_long 12", "ambient rain",
          "ambient fifth 99", "end"});
    const ItemDef& d = g_items.defs[0];
    const char* names[4] = {"wind", "birds", "engine_soun", "rain"};
    const int32_t values[4] = {3, 0, 12, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(d.ambient_names[i], names[i]) << i;
        EXPECT_EQ(d.ambient_values[i], values[i]) << i;
    }
}

// Two begin lines make two records, and the comment line is skipped. The extra ends after the
// second record find no slot left. The id 100077 is overwritten by the second record's own id
// line, while "graphic between" stays.
TEST_F(ItemsLoadTest, RecordsFollowBeginAndEndInFileOrder) {
    Load({"// a comment", "begin first", "id 100001", "end", "id 100077", "graphic between", "begin second",
          "id 100002", "end", "id 100003", "end", "end"});
    ASSERT_EQ(g_items.count, 2);
    EXPECT_STREQ(g_items.defs[0].name, "first");
    EXPECT_EQ(g_items.defs[0].id, 1);
    // Keywords between "end" and the next "begin" belong to the next record.
    EXPECT_STREQ(g_items.defs[1].name, "second");
    EXPECT_STREQ(g_items.defs[1].graphic, "between");
    EXPECT_EQ(g_items.defs[1].id, 2);
}

// Together with the previous test, this shows that the record count comes from the begin lines
// while each end moves to the next slot. Here two ends pass the only slot before "begin late" is
// read, so its lines have nowhere to go and record 0 stays blank.
TEST_F(ItemsLoadTest, LinesBeyondTheCountedRecordsChangeNothing) {
    Load({"end", "end", "begin late", "id 100009", "end"});
    ASSERT_EQ(g_items.count, 1);
    EXPECT_STREQ(g_items.defs[0].name, "");
    EXPECT_EQ(g_items.defs[0].id, 0);
}

// A missing file is not an error: the table stays empty with a null pointer, and no box is shown.
TEST_F(ItemsLoadTest, MissingFileGivesAnEmptyTableAndSuccess) {
    EXPECT_EQ(items_Load("items.def", 0), 1);
    EXPECT_EQ(g_items.count, 0);
    EXPECT_EQ(g_items.defs, nullptr);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ItemsLoadTest, ReloadReplacesThePreviousTable) {
    Load({"begin a", "end", "begin b", "end"});
    ASSERT_EQ(g_items.count, 2);
    Load({"begin c", "end"});
    ASSERT_EQ(g_items.count, 1);
    EXPECT_STREQ(g_items.defs[0].name, "c");
    // The block is tagged "Item Defs" and 16-byte aligned. The guard keeps a null tag from
    // building a std::string out of a null pointer.
    EXPECT_EQ(mem_BlockTag(g_items.defs) ? std::string(mem_BlockTag(g_items.defs)) : "", "Item Defs");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g_items.defs) % 16, 0u);
}

// "shadow" is a known keyword and raises no box. Each unknown word, inside or outside a record,
// raises its own box, whose text is just the keyword without its value.
TEST_F(ItemsLoadTest, UnknownKeywordShowsOneBoxPerLine) {
    Load({"begin thing", "bogus_keyword 1", "shadow 3", "hp 10", "Another", "end", "bogus_keyword"});
    ASSERT_EQ(platform.shown.size(), 3u);
    const char* texts[3] = {"bogus_keyword", "Another", "bogus_keyword"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(platform.shown[i].text, texts[i]);
        EXPECT_EQ(platform.shown[i].caption, kUnknownCaption);
        EXPECT_EQ(platform.shown[i].buttons, MbButtons::Ok);
        EXPECT_FALSE(platform.shown[i].owner_is_main);
    }
    // Parsing went on after each of them.
    EXPECT_EQ(g_items.defs[0].hp, 10);
}

TEST_F(ItemsLoadTest, ScrambledFileIsReadWithTheKey) {
    std::string plain = Lines({"begin scrambled", "id 100321", "attrib: good", "end"});
    // Scrambled with the key the loader will be given, then prefixed with kScrambleMarker. The
    // next test shows that a file without the marker is read as plain text even when a key is
    // passed.
    text_Scramble(reinterpret_cast<uint8_t*>(plain.data()), plain.size(), g_data_keys.items_key);
    WriteFile("items.def", std::string(kScrambleMarker, sizeof kScrambleMarker) + plain);
    ASSERT_EQ(items_Load("items.def", g_data_keys.items_key), 1);
    ASSERT_EQ(g_items.count, 1);
    EXPECT_STREQ(g_items.defs[0].name, "scrambled");
    EXPECT_EQ(g_items.defs[0].id, 321);
    EXPECT_EQ(g_items.defs[0].attributes, kItemGood);
}

TEST_F(ItemsLoadTest, PlainFileIsReadEvenWithAKey) {
    WriteFile("items.def", Lines({"begin plain", "id 100004", "end"}));
    ASSERT_EQ(items_Load("items.def", g_data_keys.items_key), 1);
    ASSERT_EQ(g_items.count, 1);
    EXPECT_EQ(g_items.defs[0].id, 4);
}

// A main arena too small for the table but large enough for the file.
TEST_F(ItemsLoadTest, NoMemoryForTheTableLogsAndFails) {
    mem_Reset();
    mem_SetSizeSetting(MemArena::Main, 256 * 1024);
    ASSERT_EQ(mem_Init(), 0);
    log_SetEnabled(true);
    // 2000 lines of "begin x" plus CR LF are 18000 bytes, which fit the 256 KB arena, while 2000
    // ItemDef records are expected not to fit.
    std::vector<std::string> lines(2000, "begin x");
    WriteFile("items.def", Lines(lines));
    EXPECT_EQ(items_Load("items.def", 0), 0);
    EXPECT_EQ(g_items.count, 0);
    EXPECT_EQ(g_items.defs, nullptr);
    const std::string text = scratch_ReadFile(kErrorLogFile);
    // rfind at position 0 checks that the log text starts with this prefix.
    EXPECT_EQ(text.rfind("Item Defs - Out of Memory! - ", 0), 0u) << text;
}

// A file that is there but cannot be read is a failure, not an empty table.
TEST_F(ItemsLoadTest, FileTooLargeToReadFails) {
    mem_Reset();
    mem_SetSizeSetting(MemArena::Main, 16 * 1024);
    ASSERT_EQ(mem_Init(), 0);
    // 4000 lines of 9 bytes are 36000 bytes, more than the 16 KB arena holds, so the file itself
    // cannot be read.
    std::vector<std::string> lines(4000, "begin x");
    WriteFile("items.def", Lines(lines));
    EXPECT_EQ(items_Load("items.def", 0), 0);
    EXPECT_EQ(g_items.count, 0);
}

// Same shortage as the out-of-memory test, but log_SetEnabled is not called, so no log file may
// appear.
TEST_F(ItemsLoadTest, ErrorLogStaysSilentWhenSwitchedOff) {
    mem_Reset();
    mem_SetSizeSetting(MemArena::Main, 256 * 1024);
    ASSERT_EQ(mem_Init(), 0);
    std::vector<std::string> lines(2000, "begin x");
    WriteFile("items.def", Lines(lines));
    EXPECT_EQ(items_Load("items.def", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(kErrorLogFile));
}

struct NameCase {
    const char* what;
    int32_t id;
    std::vector<TableKey> keys;
    std::string expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class ItemsNamesTest : public ItemsLoadTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ItemsNamesTest, DisplayNameReplacesTheBeginName) {
    const NameCase& c = GetParam();
    // 100000 is added back so that the stored id equals c.id, and int64_t keeps that sum from
    // overflowing.
    Load({"begin defname", "id " + std::to_string(int64_t{c.id} + 100000), "end"});
    // The same key in the "Other" section shows that only "VO3 Item Names" is searched.
    const TextTable* names = MakeTable({{"Other", {{"STR_ITM0042", "Wrong section"}}}, {"VO3 Item Names", c.keys}});
    items_LoadNames(names);
    EXPECT_EQ(std::string(g_items.defs[0].name), c.expected) << c.what;
}

// The key is STR_ITM followed by the id, padded to at least four characters with the sign counted
// in that width: 42 gives "0042", 12345 stays five digits, and -42 gives "-042". Keys match
// without regard to case, an empty text still replaces the name, and a display name keeps up to 63
// characters.
INSTANTIATE_TEST_SUITE_P(
    Keys, ItemsNamesTest,
    ::testing::Values(NameCase{"four digits", 42, {{"STR_ITM0042", "Rifleman"}}, "Rifleman"},
                      NameCase{"key compared without case", 42, {{"str_itm0042", "Rifleman"}}, "Rifleman"},
                      NameCase{"no key keeps the begin name", 42, {{"STR_ITM0043", "Other"}}, "defname"},
                      NameCase{"not padded wrongly", 42, {{"STR_ITM42", "Short"}}, "defname"},
                      NameCase{"five digits", 12345, {{"STR_ITM12345", "Big"}}, "Big"},
                      NameCase{"negative id prints its sign", -42, {{"STR_ITM-042", "Negative"}}, "Negative"},
                      NameCase{"empty text is a found text", 42, {{"STR_ITM0042", ""}}, ""},
                      NameCase{"display name cut to 63", 42, {{"STR_ITM0042", std::string(80, 'd')}},
                               std::string(63, 'd')}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ItemsLoadTest, LoadNamesWithoutTableOrItemsChangesNothing) {
    // Called before anything is loaded, and again after a load with a null table; neither call may
    // change a record.
    items_LoadNames(MakeTable({{"VO3 Item Names", {{"STR_ITM0001", "x"}}}}));  // no table loaded: no crash
    Load({"begin keep", "id 100001", "end"});
    items_LoadNames(nullptr);
    EXPECT_STREQ(g_items.defs[0].name, "keep");
}

// The lookups work on what the loader built, display names included.
TEST_F(ItemsLoadTest, LookupsFindLoadedRecordsByDisplayName) {
    Load({"begin alpha", "id 100010", "end", "begin bravo", "id 100020", "end", "begin charlie", "id 100030", "end"});
    items_LoadNames(MakeTable({{"VO3 Item Names", {{"STR_ITM0020", "Bravo Team"}}}}));
    struct Case {
        const char* name;
        int32_t index;
    };
    // Names match without regard to case and against the display name, so the replaced begin name
    // "bravo" is no longer found. An unknown name gives 0, the same as the first record's index.
    const Case cases[] = {{"alpha", 0}, {"BRAVO TEAM", 1}, {"charlie", 2}, {"bravo", 0}, {"unknown", 0}};
    for (const Case& c : cases) EXPECT_EQ(items_FindByName(c.name), c.index) << c.name;
    // Lookups by id use the stored id, which is the file value minus 100000.
    EXPECT_EQ(items_FindIndexById(30), 2);
    ASSERT_NE(items_FindById(20), nullptr);
    EXPECT_STREQ(items_FindById(20)->name, "Bravo Team");
    // FindById returns nullptr for an id that no record has.
    EXPECT_EQ(items_FindById(40), nullptr);
}

}  // namespace
}  // namespace gamedata_test
