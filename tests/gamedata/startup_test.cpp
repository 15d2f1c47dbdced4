/*
 * Checks gamedata_StartUp, which sets up the memory arenas, loads the text tables and reads the
 * item and sunset definitions from loose files or archives. text.bin is checked before
 * kzqtwpn.bin. If either is missing or unreadable, a single warning box is shown, 0 is returned
 * and nothing further is read. vo3items.bin is optional: when present, it supplies display names
 * for items and sunsets. Item definitions that cannot be loaded show the message taken from
 * text.bin, and start-up still goes on to the sunsets and returns 1.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/pff_write.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "gamedata/gamedata_fixture.h"
#include "gamedata/items.h"
#include "gamedata/startup.h"
#include "gamedata/sunsets.h"
#include "mission/doc.h"

namespace gamedata_test {
namespace {

class StartUpTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Start-up brings up the arenas itself.
        mem_Reset();
    }

    std::string UiText() const {
        return TableBytes({{"Dialog Message", {{"CANT_LOAD_ITEMS_DEF", "Item definitions could not be loaded"}}}});
    }
    std::string MissionStrings() const { return TableBytes({{"WPNames", {{"STRWPNAME000", "Alpha"}}}}); }
    // STR_ITM0042 names the item whose definition reads id 100042, and dawn names the sunset;
    // crate has no key and keeps its own name.
    std::string ItemTexts() const {
        return TableBytes({{"VO3 Item Names", {{"STR_ITM0042", "Rifleman"}}}, {"SunSettings", {{"dawn", "Early Dawn"}}}});
    }
    std::string ItemsDef() const { return Lines({"begin rifleman", "id 100042", "end", "begin crate", "id 100043", "end"}); }
    std::string SunsetsDef() const { return Lines({"begin dawn", "id 3", "end"}); }
};

// Which of the two required tables exist, and the warning expected as a result.
struct MissingTableCase {
    const char* what;
    bool text_bin;
    bool kzqtwpn_bin;
    std::string warning;
};
// Lets gtest print the case label instead of raw bytes when a parameter is reported.
void PrintTo(const MissingTableCase& c, std::ostream* os) { *os << c.what; }

class StartUpMissingTableTest : public StartUpTest, public ::testing::WithParamInterface<MissingTableCase> {};

TEST_P(StartUpMissingTableTest, WarnsAndFails) {
    const MissingTableCase& c = GetParam();
    // Both required tables are written or left out per case, while the item files are always
    // written, so only the tables can cause the failure.
    if (c.text_bin) WriteFile("text.bin", UiText());
    if (c.kzqtwpn_bin) WriteFile("kzqtwpn.bin", MissionStrings());
    WriteFile("vo3items.bin", ItemTexts());
    WriteFile("items.def", ItemsDef());

    EXPECT_EQ(gamedata_StartUp(), 0) << c.what;
    ASSERT_EQ(platform.shown.size(), 1u) << c.what;
    EXPECT_EQ(platform.shown[0].text, c.warning);
    EXPECT_EQ(platform.shown[0].caption, "");
    EXPECT_EQ(platform.shown[0].buttons, MbButtons::Ok);
    EXPECT_FALSE(platform.shown[0].owner_is_main);
    // Start-up ended there: no item definitions were read.
    EXPECT_EQ(g_items.count, 0);
    EXPECT_EQ(gamedata_MissionStrings(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StartUpMissingTableTest,
    ::testing::Values(
        MissingTableCase{"no text.bin", false, true, "Warning: Unable to load file text.bin"},
        MissingTableCase{"neither table", false, false, "Warning: Unable to load file text.bin"},
        MissingTableCase{"no kzqtwpn.bin", true, false, "Warning: Unable to load file kzqtwpn.bin"}));

TEST_F(StartUpTest, DamagedTextTableCountsAsMissing) {
    // Eight bytes that do not form a readable table; start-up gives the same warning as for a
    // missing file.
    WriteFile("text.bin", std::string("\x10\x00\x00\x00\xff\xff\xff\x7f", 8));
    WriteFile("kzqtwpn.bin", MissionStrings());
    EXPECT_EQ(gamedata_StartUp(), 0);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Warning: Unable to load file text.bin");
}

TEST_F(StartUpTest, LoadsEverythingFromLooseFiles) {
    WriteFile("text.bin", UiText());
    WriteFile("kzqtwpn.bin", MissionStrings());
    WriteFile("vo3items.bin", ItemTexts());
    WriteFile("items.def", ItemsDef());
    WriteFile("sunsets.def", SunsetsDef());
    // Nonzero counts on the first two document pages show that start-up resets them to zero.
    doc_Page(0).num_items = 3;
    doc_Page(1).num_items = 4;

    ASSERT_EQ(gamedata_StartUp(), 1);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_TRUE(mem_ArenaReady(MemArena::Main));
    EXPECT_TRUE(mem_ArenaReady(MemArena::Image));
    EXPECT_TRUE(mem_ArenaReady(MemArena::Archive));
    // The UI table is reached through TextTool_Get, while the other two tables are returned by
    // getters and searched with table_Find.
    EXPECT_STREQ(TextTool_Get("Dialog Message", "CANT_LOAD_ITEMS_DEF"), "Item definitions could not be loaded");
    EXPECT_STREQ(table_Find(gamedata_MissionStrings(), "WPNames", "STRWPNAME000"), "Alpha");
    EXPECT_STREQ(table_Find(gamedata_ItemTexts(), "VO3 Item Names", "STR_ITM0042"), "Rifleman");
    EXPECT_EQ(doc_Page(0).num_items, 0);
    EXPECT_EQ(doc_Page(1).num_items, 0);
    ASSERT_EQ(g_items.count, 2);
    EXPECT_STREQ(g_items.defs[0].name, "Rifleman");
    EXPECT_STREQ(g_items.defs[1].name, "crate");
    ASSERT_EQ(g_sunsets.count, 1);
    EXPECT_STREQ(g_sunsets.defs[0].name, "Early Dawn");
}

TEST_F(StartUpTest, WithoutItemTextsNamesStayAsDefined) {
    WriteFile("text.bin", UiText());
    WriteFile("kzqtwpn.bin", MissionStrings());
    WriteFile("items.def", ItemsDef());
    WriteFile("sunsets.def", SunsetsDef());
    ASSERT_EQ(gamedata_StartUp(), 1);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(gamedata_ItemTexts(), nullptr);
    ASSERT_EQ(g_items.count, 2);
    EXPECT_STREQ(g_items.defs[0].name, "rifleman");
    ASSERT_EQ(g_sunsets.count, 1);
    EXPECT_STREQ(g_sunsets.defs[0].name, "dawn");
}

TEST_F(StartUpTest, ReadsTheScrambledItemDefinitionsWithTheProcessKey) {
    WriteFile("text.bin", UiText());
    WriteFile("kzqtwpn.bin", MissionStrings());
    // A nonzero process key; the scrambled file can be read only with this same key.
    g_data_keys.items_key = 0x12345678u;
    std::string plain = ItemsDef();
    text_Scramble(reinterpret_cast<uint8_t*>(plain.data()), plain.size(), g_data_keys.items_key);
    // The marker in front tells the reader to unscramble the bytes that follow.
    WriteFile("items.def", std::string(kScrambleMarker, sizeof kScrambleMarker) + plain);
    EXPECT_EQ(gamedata_StartUp(), 1);
    // Restores the keys right away, so the changed key does not reach later tests.
    datakeys_Reset();
    ASSERT_EQ(g_items.count, 2);
    EXPECT_EQ(g_items.defs[1].id, 43);
}

// Tables in the first archive (one stored scrambled: tables are loaded whole,
// which unscrambles), definitions in the second: both archives are opened
// before anything is read.
TEST_F(StartUpTest, FindsGameFilesInBothArchives) {
    const std::string ui = UiText(), strings = MissionStrings(), texts = ItemTexts();
    const std::string items = ItemsDef(), sunsets = SunsetsDef();
    // The true on vo3items.bin stores that entry scrambled; loading the table whole unscrambles
    // it.
    const PffWriteEntry first[] = {{"text.bin", ui}, {"kzqtwpn.bin", strings}, {"vo3items.bin", texts, true}};
    // ITEMS.DEF is stored in capitals and is still found when start-up asks for items.def.
    const PffWriteEntry second[] = {{"ITEMS.DEF", items}, {"sunsets.def", sunsets}};
    ASSERT_EQ(pff_Write("kzqt.pff", first, g_data_keys.pff_seed).status, PffWriteStatus::Ok);
    ASSERT_EQ(pff_Write("terrains.pff", second, g_data_keys.pff_seed).status, PffWriteStatus::Ok);

    ASSERT_EQ(gamedata_StartUp(), 1);
    EXPECT_TRUE(platform.shown.empty());
    // Both archives were opened, which the definitions in the second one need.
    EXPECT_EQ(file_ArchiveCount(), 2);
    ASSERT_EQ(g_items.count, 2);
    EXPECT_STREQ(g_items.defs[0].name, "Rifleman");
    ASSERT_EQ(g_sunsets.count, 1);
    EXPECT_STREQ(g_sunsets.defs[0].name, "Early Dawn");
}

// More records than the 40 MiB main arena can hold.
TEST_F(StartUpTest, ItemDefinitionsThatDoNotFitShowCantLoadAndStartUpGoesOn) {
    WriteFile("text.bin", UiText());
    WriteFile("kzqtwpn.bin", MissionStrings());
    WriteFile("vo3items.bin", ItemTexts());
    WriteFile("sunsets.def", SunsetsDef());
    // One more than 1000 records past what the main arena can hold as ItemDef records.
    const size_t records = kMemMainArenaSize / sizeof(ItemDef) + 1000;
    std::string items;
    // Each "begin x\r\n" record is 9 bytes.
    items.reserve(records * 9);
    for (size_t i = 0; i < records; ++i) items += "begin x\r\n";
    WriteFile("items.def", items);

    EXPECT_EQ(gamedata_StartUp(), 1);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Item definitions could not be loaded");
    EXPECT_EQ(platform.shown[0].caption, "");
    // Unlike the table warning, this box is owned by the main window and its text comes from
    // text.bin.
    EXPECT_TRUE(platform.shown[0].owner_is_main);
    EXPECT_EQ(g_items.count, 0);
    ASSERT_EQ(g_sunsets.count, 1);
    EXPECT_STREQ(g_sunsets.defs[0].name, "Early Dawn");
}

}  // namespace
}  // namespace gamedata_test
