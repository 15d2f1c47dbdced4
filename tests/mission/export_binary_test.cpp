/*
 * Tests of mission_ExportBinary, which sorts a page, splits its items into four sections by
 * category and writes a little-endian file. The file holds a 544-byte header, the item sections,
 * then fixed-size tables for 128 waypoint lists, 64 groups and 32 sound lists. Three event counts
 * and the event, trigger and action records follow. The ExportBinary fixture installs a headless
 * platform that records message boxes, a text tool holding the warning texts, test item
 * definitions and an empty sunset table, and restores the platform and sunsets afterwards. Tests
 * build a page with blankPage and addRawItem, usually call doc_ResolveTypes so categories are set,
 * export into a scratch folder and read fields back at fixed offsets.
 */
#include "mission/export_binary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/lebytes.h"
#include "gamedata/sunsets.h"
#include "platform/headless/headless.h"
#include "support/mission_fixture.h"
#include "support/save_faults.h"
#include "support/scratch.h"

namespace {

// Size of a page with no items and no events: 544 + 17408 + 2048 + 640 + 12 = 20652 bytes.
constexpr uint32_t kEmptyExportSize = 544 + 128 * 136 + 64 * 32 + 32 * 20 + 12;

// Offsets of the tables that follow the item sections.
uint32_t waypointTableAt(uint32_t items) { return kBmsHeaderSize + items * kBmsItemSize; }
// Each table starts where the one before ends: waypoint lists take 136 bytes each, groups 32 and
// sound lists 20. With no items, for example, the group table is at 544 + 17408 = 17952.
uint32_t groupTableAt(uint32_t items) { return waypointTableAt(items) + 128 * 136; }
uint32_t wavTableAt(uint32_t items) { return groupTableAt(items) + 64 * 32; }
uint32_t eventCountsAt(uint32_t items) { return wavTableAt(items) + 32 * 20; }

class ExportBinary : public ::testing::Test {
protected:
    // Sunset presets are global. The fixture copies them and empties the table so each test adds
    // only the presets it needs, and TearDown copies them back.
    void SetUp() override {
        ui_SetPlatform(&platform);
        saved_sunsets = std::make_unique<SunsetTable>(g_sunsets);
        g_sunsets = SunsetTable{};
    }
    void TearDown() override {
        ui_SetPlatform(nullptr);
        g_sunsets = *saved_sunsets;
    }

    // Exports and returns the file's bytes.
    std::string exportPage(MissionDoc& doc) {
        // Every test writes the same file name inside its own scratch folder, and the export must
        // return 1.
        std::string path = dir / "page.bms";
        EXPECT_EQ(mission_ExportBinary(doc, path.c_str()), 1);
        return scratch_ReadFile(path);
    }

    // Appends a preset whose five colour bytes run from base to base + 4, so the bytes of
    // different presets can be told apart in the file.
    static void addSky(const char* clouds, const char* skygrad, uint8_t id, int32_t skyheight, int32_t horizon,
                       uint8_t base) {
        SunsetDef& def = g_sunsets.defs[g_sunsets.count++];
        setText(def.clouds, clouds);
        setText(def.skygrad, skygrad);
        def.id = id;
        def.skyheight = skyheight;
        def.horizon = horizon;
        def.gamma = base;
        def.sat = static_cast<uint8_t>(base + 1);
        def.r = static_cast<uint8_t>(base + 2);
        def.g = static_cast<uint8_t>(base + 3);
        def.b = static_cast<uint8_t>(base + 4);
    }

    // Collects the message boxes the export shows, read back through platform.shown.
    HeadlessPlatform platform;
    TestItemDefs defs;
    // Each warning text takes the count found and then the limit.
    TestTextTool texts{{{"Dialog Message",
                         {{"WARNING", "Warning"},
                          {"TOO_MANY_ITEMS", "%d items, only %d are exported"},
                          {"TOO_MANY_DECOR", "%d decorations, only %d are exported"},
                          {"TOO_MANY_MARKERS", "%d markers, only %d are exported"},
                          {"TOO_MANY_ORGANICS", "%d people, only %d are exported"}}}}};
    ScratchDir dir;
    std::unique_ptr<SunsetTable> saved_sunsets;
};

// Readers of little-endian values at a byte offset, with no bounds check of their own.
uint32_t u8At(const std::string& b, uint32_t at) { return le_U8(reinterpret_cast<const uint8_t*>(b.data()) + at); }
uint32_t u16At(const std::string& b, uint32_t at) { return le_U16(reinterpret_cast<const uint8_t*>(b.data()) + at); }
uint32_t u32At(const std::string& b, uint32_t at) { return le_U32(reinterpret_cast<const uint8_t*>(b.data()) + at); }
int32_t i32At(const std::string& b, uint32_t at) { return le_I32(reinterpret_cast<const uint8_t*>(b.data()) + at); }

// A field expected at an offset: width 1, 2 or 4 bytes (unsigned), or a text
// field compared byte for byte (padding included).
struct Field {
    uint32_t offset;
    uint32_t width;
    uint32_t value;
    std::string bytes = {};
};

// For each field, first asserts that the bytes lie inside the file, then compares either the raw
// bytes or the number. A field with bytes uses their length, otherwise width picks a 1-, 2- or
// 4-byte read.
void expectFields(const std::string& file, uint32_t base, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        uint32_t at = base + f.offset;
        ASSERT_LE(at + (f.bytes.empty() ? f.width : f.bytes.size()), file.size()) << "offset 0x" << std::hex << f.offset;
        if (!f.bytes.empty()) {
            EXPECT_EQ(file.substr(at, f.bytes.size()), f.bytes) << "offset 0x" << std::hex << f.offset;
        } else {
            uint32_t got = f.width == 1 ? u8At(file, at) : f.width == 2 ? u16At(file, at) : u32At(file, at);
            EXPECT_EQ(got, f.value) << "offset 0x" << std::hex << f.offset;
        }
    }
}

// Cuts text to width and pads it with NULs, the form of the fixed-width text fields; a text
// exactly width long keeps no terminator.
std::string padded(const std::string& text, size_t width) {
    std::string bytes = text.substr(0, width);
    bytes.resize(width, '\0');
    return bytes;
}

// A blank page writes only the fixed parts. All five counts from 0x0B0 to 0x0C0 are zero, every
// group record carries 10 at offset 12, the event counts and everything after them are zero, and
// no warning is shown.
TEST_F(ExportBinary, AnEmptyPageGivesTheFixedTablesOnly) {
    auto page = blankPage();

    std::string file = exportPage(*page);

    ASSERT_EQ(file.size(), 20652u);
    ASSERT_EQ(kEmptyExportSize, 20652u);
    // The file starts with a four-byte signature.
    EXPECT_EQ(file.substr(0, 4), std::string("BMS\x0F", 4));
    for (uint32_t count_at : {0x0B0u, 0x0B4u, 0x0B8u, 0x0BCu, 0x0C0u}) EXPECT_EQ(u32At(file, count_at), 0u);
    for (int g = 0; g < 64; ++g) EXPECT_EQ(i32At(file, groupTableAt(0) + g * 32 + 12), 10) << "group " << g;
    for (uint32_t at = eventCountsAt(0); at < file.size(); at += 4) EXPECT_EQ(u32At(file, at), 0u);
    EXPECT_TRUE(platform.shown.empty());
}

// Sets each header field to a distinct value and checks where it lands. Texts are cut to their
// field, so the name keeps 32 bytes. The five loadout arrays become one byte per column, storing
// the auxiliary 296 as 0x28. The subgoals become signed bytes (-2 as 0xFE), and the second
// teammate value 0x105 keeps only 0x05.
TEST_F(ExportBinary, HeaderFieldsStandAtTheirOffsets) {
    auto page = blankPage();
    MissionDoc& doc = *page;
    GeneralInfo& g = doc.info;
    setText(g.name, "Operation with a name longer than thirty-two");
    setText(g.designer, "Designer");
    setText(g.terrain, "sixteen_chars_tr");
    setText(g.cnv_file, "raid.dbf");
    setText(g.tt_file, "raid.rc");
    g.terrain_color = 2;
    g.attrib = 0x80000011u;
    g.visible_if = 0x6;
    g.notvisible_if = 0x18;
    g.arty = 3;
    g.water_level = -7;
    g.fog_level = 5;
    g.fog_color = 0x00A0B0C0u;
    g.weather_type = 2;
    g.sunset = 7;
    for (int c = 0; c < 5; ++c) {
        g.sidearm[c] = 1 + c;
        g.primary[c] = 10 + c;
        g.secondary[c] = 20 + c;
        g.explosives[c] = 30 + c;
        g.auxiliary[c] = 256 + 40 + c;  // low byte only
    }
    g.wind[0] = 45;
    g.wind[1] = 300;
    g.teammate[0] = 2;
    g.teammate[1] = 0x105;
    doc.subgoals_win[0] = 1;
    doc.subgoals_win[3] = -2;
    doc.subgoals_lose[1] = 4;
    setText(doc.briefing, "Line one\nLine two");
    doc.num_events = 1;
    // The page's sunset 7 selects the second preset, so the storm values must appear rather than
    // those added first.
    addSky("clouds0", "grad0", 3, 100, 65536, 10);
    addSky("storm", "darkgrad", 7, 250, 3 * 65536, 20);

    std::string file = exportPage(doc);

    // Zero pads sit between some fields: three bytes after the loadouts and after the sky colours,
    // and 22 after the teammates.
    expectFields(file, 0, {
        {0x004, 32, 0, padded("Operation with a name longer than thirty-two", 32)},
        {0x024, 32, 0, padded("Designer", 32)},
        {0x044, 16, 0, "sixteen_chars_tr"},
        {0x054, 16, 0, padded("raid.dbf", 16)},
        {0x064, 16, 0, padded("raid.rc", 16)},
        {0x074, 4, 2},
        {0x078, 4, 0x80000011u},
        {0x07C, 4, 0x6},
        {0x080, 4, 0x18},
        {0x084, 4, 3},
        {0x088, 4, static_cast<uint32_t>(-7)},
        {0x08C, 4, 5},
        {0x090, 4, 0x00A0B0C0u},
        {0x094, 5, 0, std::string("\x01\x02\x03\x04\x05", 5)},
        {0x099, 5, 0, std::string("\x0A\x0B\x0C\x0D\x0E", 5)},
        {0x09E, 5, 0, std::string("\x14\x15\x16\x17\x18", 5)},
        {0x0A3, 5, 0, std::string("\x1E\x1F\x20\x21\x22", 5)},
        {0x0A8, 5, 0, std::string("\x28\x29\x2A\x2B\x2C", 5)},
        {0x0AD, 3, 0, std::string(3, '\0')},
        {0x0C0, 4, 1},
        {0x0C4, 4, 2},
        {0x0C8, 4, 0, std::string("\x01\x00\x00\xFE", 4)},
        {0x0CC, 4, 0, std::string("\x00\x04\x00\x00", 4)},
        {0x0D0, 16, 0, padded("storm", 16)},
        {0x0E0, 16, 0, padded("darkgrad", 16)},
        {0x0F0, 4, 250},
        {0x0F4, 4, 3 * 65536},
        {0x0F8, 5, 0, std::string("\x14\x15\x16\x17\x18", 5)},
        {0x0FD, 3, 0, std::string(3, '\0')},
        {0x100, 4, 45},
        {0x104, 4, 300},
        {0x108, 2, 0, std::string("\x02\x05", 2)},
        {0x10A, 22, 0, std::string(22, '\0')},
        {0x120, 256, 0, padded("Line one\nLine two", 256)},
    });
}

struct SkyCase {
    const char* label;
    int sunsets;        // presets in the table: ids 3, 7, 9 in this order
    int32_t page_sunset;
    std::string clouds; // expected at 0x0D0
};

class ExportBinarySky : public ExportBinary, public ::testing::WithParamInterface<SkyCase> {};

// The sky block at 0x0D0 comes from the preset whose id equals the page's sunset, otherwise from
// the first preset; with no presets it is all zero. The id is compared in full, so 263 does not
// match 7 even though its low byte does. The expected skyheight follows from the chosen preset's
// position: the third gives 30.
TEST_P(ExportBinarySky, ComesFromThePresetWithThePagesSunsetOrTheFirst) {
    const SkyCase& c = GetParam();
    const char* clouds[] = {"first", "second", "third"};
    const uint8_t ids[] = {3, 7, 9};
    for (int i = 0; i < c.sunsets; ++i) addSky(clouds[i], "grad", ids[i], 10 * (i + 1), 0, 0);
    auto page = blankPage();
    page->info.sunset = c.page_sunset;

    std::string file = exportPage(*page);

    EXPECT_EQ(file.substr(0x0D0, 16), padded(c.clouds, 16));
    int index = 0;
    while (index < c.sunsets && clouds[index] != c.clouds) ++index;
    EXPECT_EQ(u32At(file, 0x0F0), c.clouds.empty() ? 0u : 10u * (index + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportBinarySky,
                         ::testing::Values(SkyCase{"matching_id", 3, 9, "third"},
                                           SkyCase{"no_match_takes_the_first", 3, 5, "first"},
                                           SkyCase{"id_wider_than_a_byte_does_not_match", 3, 256 + 7, "first"},
                                           SkyCase{"empty_table_gives_zeros", 0, 3, ""}),
                         [](const ::testing::TestParamInfo<SkyCase>& info) { return std::string(info.param.label); });

// Exports one item with every exported field set. Positions are written times 256, so 10, 20 and 5
// become 2560, 5120 and 1280. Facings are 16-bit: 450 is stored as 90 and -3 as 0xFFFD. The small
// fields are packed as single bytes keeping the low byte, so group_id 300 becomes 0x2C and -7
// becomes 0xF9.
TEST_F(ExportBinary, AnItemRecordHoldsItsFieldsAtTheirOffsets) {
    auto page = blankPage();
    ItemRecord& item = addRawItem(*page, kTestJeep, 77, 10, 20, 5);
    item.name_index = 12;
    item.bmsi_attributes = 0x40000003;
    item.wpdistance = 4;
    item.waccuracy = 75;
    item.perception = 80;
    item.perfectionist = 90;
    item.edistances[0] = 16;
    item.edistances[1] = 1024;
    item.facing[0] = 450;
    item.facing[1] = -3;
    item.fov = 180;
    item.movetimer = 3;
    item.crouchtimer = 4;
    item.shoottimer = 5;
    item.attention = 30;
    item.alert_state = 2;
    item.team = 1;
    item.nomorethan = 8;
    item.nolessthan = 1;
    item.weapon_type = 6;
    item.sweapon_type = 9;
    item.group_id = 300;  // low byte: 44
    item.waypoint_id = 3;
    item.wpnumber = 2;
    item.obliqueness = 15;
    item.map_symbol = 5;
    item.group_rel = -1;
    item.advancetimer = 10;
    item.ttoolindex = 1234;
    item.blink_parent_a = 1;
    item.blink_parent_b = -1;
    item.blink_group_a = 2;
    item.blink_group_b = -2;
    item.grenades = 3;
    item.wpgoal0 = 4;
    item.wpgoal1 = 5;
    item.wpgoal2 = 6;
    item.wpgoal3 = -7;
    item.attributes = 0x7FFF;  // none of these are exported
    item.layer = 9;
    item.hidden = 1;
    item.speed = 99;
    doc_ResolveTypes(*page);

    std::string file = exportPage(*page);

    // One item adds exactly one record of kBmsItemSize bytes; its offset 0 holds the type id and
    // offset 8 the item id.
    ASSERT_EQ(file.size(), kEmptyExportSize + kBmsItemSize);
    ASSERT_EQ(u32At(file, 0x0B0), 1u);
    expectFields(file, kBmsHeaderSize, {
        {0x00, 4, 1001},
        {0x04, 4, 12},
        {0x08, 4, 77},
        {0x0C, 4, 0x40000003},
        {0x10, 4, 2560},
        {0x14, 4, 5120},
        {0x18, 4, 1280},
        {0x1C, 4, 4},
        {0x20, 4, 75},
        {0x24, 4, 80},
        {0x28, 4, 90},
        {0x2C, 4, 16},
        {0x30, 4, 1024},
        {0x34, 2, 90},
        {0x36, 2, 0xFFFD},
        {0x38, 2, 180},
        {0x3A, 2, 3},
        {0x3C, 2, 4},
        {0x3E, 2, 5},
        {0x40, 2, 30},
        {0x42, 11, 0, std::string("\x02\x01\x08\x01\x06\x09\x2C\x03\x02\x0F\x05", 11)},
        {0x4D, 3, 0, std::string(3, '\0')},
        {0x50, 4, 0xFFFFFFFFu},
        {0x54, 4, 10},
        {0x58, 4, 1234},
        {0x5C, 9, 0, std::string("\x01\xFF\x02\xFE\x03\x04\x05\x06\xF9", 9)},
        {0x65, 63, 0, std::string(63, '\0')},
    });
}

struct HeadingCase {
    int32_t heading;
    uint32_t stored;
};

class ExportBinaryHeading : public ExportBinary, public ::testing::WithParamInterface<HeadingCase> {};

// The stored heading is the C++ remainder, keeping the sign: -450 % 360 is -90, written as the
// 16-bit 0xFFA6, and 725 gives 5.
TEST_P(ExportBinaryHeading, IsTheRemainderOfDivisionBy360WithTheHeadingsSign) {
    auto page = blankPage();
    addRawItem(*page, kTestJeep, 1).facing[0] = GetParam().heading;
    doc_ResolveTypes(*page);

    std::string file = exportPage(*page);

    EXPECT_EQ(u16At(file, kBmsHeaderSize + 0x34), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportBinaryHeading,
                         ::testing::Values(HeadingCase{0, 0}, HeadingCase{359, 359}, HeadingCase{360, 0},
                                           HeadingCase{450, 90}, HeadingCase{-90, 0xFFA6},
                                           HeadingCase{-450, 0xFFA6}, HeadingCase{725, 5}));

// The export reorders the page itself, by type and then by wpnumber within a type, so the three
// waypoint markers end up as numbers 1, 2 and 3 (ids 4, 7 and 2). Because the selection list holds
// indices, the export must remap it: id 5 moves from index 4 to 3 and is still the first entry.
TEST_F(ExportBinary, SortsThePageByTypeThenWaypointNumberAndTheSelectionFollows) {
    auto page = blankPage();
    MissionDoc& doc = *page;
    struct Start {
        int32_t type_id, wpnumber, id;
    } start[] = {{kTestTree, 0, 1}, {kWaypointMarkerType, 3, 2}, {kTestJeep, 0, 3},
                 {kWaypointMarkerType, 1, 4}, {kTestTree, 0, 5}, {kTestCrate, 9, 6}, {kWaypointMarkerType, 2, 7}};
    for (const Start& s : start) addRawItem(doc, s.type_id, s.id).wpnumber = s.wpnumber;
    doc_ResolveTypes(doc);
    doc_SelectAdd(doc, 4);  // id 5
    doc_SelectAdd(doc, 1);  // id 2

    exportPage(doc);

    std::vector<int32_t> ids;
    for (int i = 0; i < doc.num_items; ++i) ids.push_back(doc.items[i].id);
    EXPECT_EQ(ids, (std::vector<int32_t>{6, 3, 1, 5, 4, 7, 2}));
    ASSERT_EQ(doc.num_selected, 2);
    EXPECT_EQ(doc.items[doc.selected[0]].id, 5);
    EXPECT_EQ(doc.items[doc.selected[1]].id, 2);
}

// Exports one item of each category. In the file the items section comes first, then decoration,
// markers and organics, each in sorted order, and the counts from 0x0B0 to 0x0BC give each
// section's size. Type 4242, which has no definition, lands in the items section.
TEST_F(ExportBinary, ItemsGoToTheirSectionsInSectionOrder) {
    auto page = blankPage();
    // One of each category, each type id unique so the sort order is known.
    int32_t types[] = {kTestFire, kTestRifleman, kTestFlag, kTestHouse, kTestTree, kTestJeep, kTestCrate, 4242};
    for (int32_t t : types) addRawItem(*page, t, t);
    doc_ResolveTypes(*page);

    std::string file = exportPage(*page);

    // items: crate, jeep, fire, unknown type; decor: tree, house; markers: flag; organics: rifleman.
    EXPECT_EQ(u32At(file, 0x0B0), 4u);
    EXPECT_EQ(u32At(file, 0x0B4), 2u);
    EXPECT_EQ(u32At(file, 0x0B8), 1u);
    EXPECT_EQ(u32At(file, 0x0BC), 1u);
    std::vector<int32_t> order;
    for (int r = 0; r < 8; ++r) order.push_back(i32At(file, kBmsHeaderSize + r * kBmsItemSize));
    EXPECT_EQ(order, (std::vector<int32_t>{kTestCrate, kTestJeep, 4242, kTestFire, kTestTree, kTestHouse,
                                           kTestFlag, kTestRifleman}));
    EXPECT_EQ(file.size(), kEmptyExportSize + 8 * kBmsItemSize);
}

struct LimitCase {
    const char* label;
    int32_t type_id;
    int32_t count;
    uint32_t count_offset;
    int32_t limit;
    std::string message;  // empty: no warning
};

class ExportBinaryLimits : public ExportBinary, public ::testing::WithParamInterface<LimitCase> {};

// Builds one section of count items whose ids and waypoint numbers run downward, so sorting puts
// id 1 first. The export keeps the first limit records, which must be ids 1 to kept. Going over
// the limit shows exactly one Ok box captioned Warning and owned by the main window, while
// reaching the limit exactly shows none.
TEST_P(ExportBinaryLimits, ASectionOverItsLimitIsReportedAndCut) {
    const LimitCase& c = GetParam();
    auto page = blankPage();
    // Descending ids, so the cut keeps the first items in sorted order, not
    // the first ones added.
    for (int32_t i = 0; i < c.count; ++i) addRawItem(*page, c.type_id, c.count - i).wpnumber = c.count - i;
    doc_ResolveTypes(*page);

    std::string file = exportPage(*page);

    int32_t kept = std::min(c.count, c.limit);
    if (c.message.empty()) {
        EXPECT_TRUE(platform.shown.empty());
    } else {
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text, c.message);
        EXPECT_EQ(platform.shown[0].caption, "Warning");
        EXPECT_EQ(platform.shown[0].buttons, MbButtons::Ok);
        EXPECT_TRUE(platform.shown[0].owner_is_main);
    }
    EXPECT_EQ(i32At(file, c.count_offset), kept);
    ASSERT_EQ(file.size(), kEmptyExportSize + uint32_t(kept) * kBmsItemSize);
    EXPECT_EQ(i32At(file, kBmsHeaderSize + 8), 1);
    EXPECT_EQ(i32At(file, kBmsHeaderSize + (kept - 1) * kBmsItemSize + 8), kept);
    EXPECT_EQ(page->num_items, c.count);  // the page keeps every item
}

// The limits are 1024 each for items and decor, 512 for markers and 256 for organics; buildings
// count against the decor limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportBinaryLimits,
    ::testing::Values(LimitCase{"items_at_limit", kTestJeep, 1024, 0x0B0, 1024, ""},
                      LimitCase{"items_over", kTestJeep, 1025, 0x0B0, 1024, "1025 items, only 1024 are exported"},
                      LimitCase{"decor_at_limit", kTestTree, 1024, 0x0B4, 1024, ""},
                      LimitCase{"decor_over", kTestTree, 1100, 0x0B4, 1024, "1100 decorations, only 1024 are exported"},
                      LimitCase{"buildings_are_decor", kTestHouse, 1025, 0x0B4, 1024,
                                "1025 decorations, only 1024 are exported"},
                      LimitCase{"markers_at_limit", kTestFlag, 512, 0x0B8, 512, ""},
                      LimitCase{"markers_over", kTestFlag, 513, 0x0B8, 512, "513 markers, only 512 are exported"},
                      LimitCase{"organics_at_limit", kTestRifleman, 256, 0x0BC, 256, ""},
                      LimitCase{"organics_over", kTestRifleman, 300, 0x0BC, 256, "300 people, only 256 are exported"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.label); });

// With every section over its limit, one warning per section is shown, decor first and items last.
// The file holds exactly the limit of each, 1024 + 1024 + 512 + 256 records.
TEST_F(ExportBinary, EverySectionOverItsLimitIsReportedOnceInDecorMarkersOrganicsItemsOrder) {
    auto page = blankPage();
    for (int i = 0; i < 1030; ++i) addRawItem(*page, kTestJeep, 1 + i);
    for (int i = 0; i < 1030; ++i) addRawItem(*page, kTestTree, 2000 + i);
    for (int i = 0; i < 520; ++i) addRawItem(*page, kTestFlag, 4000 + i);
    for (int i = 0; i < 260; ++i) addRawItem(*page, kTestRifleman, 5000 + i);
    doc_ResolveTypes(*page);

    std::string file = exportPage(*page);

    std::vector<std::string> texts;
    for (const auto& box : platform.shown) texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1030 decorations, only 1024 are exported",
                                               "520 markers, only 512 are exported",
                                               "260 people, only 256 are exported",
                                               "1030 items, only 1024 are exported"}));
    EXPECT_EQ(file.size(), kEmptyExportSize + (1024 + 1024 + 512 + 256) * kBmsItemSize);
}

// The waypoint table records, for each list, the positions of its markers inside the markers
// section, not page indices. The two flags take marker positions 0 and 1, so list 3 (numbers 1 and
// 5) gets 2 and 6, and list 9 (numbers 2 to 4) gets 3, 4 and 5. A list record holds the attrib
// word, a count and then the positions.
TEST_F(ExportBinary, WaypointMembersBecomePositionsInTheMarkersSection) {
    auto page = blankPage();
    MissionDoc& doc = *page;
    // After sorting: two jeeps (not markers), two flags (markers 0 and 1),
    // then the waypoint markers by number: list 3 #1 (marker 2), list 9 #2,
    // #3, #4 (markers 3..5), list 3 #5 (marker 6).
    struct Start {
        int32_t type_id, list, wpnumber;
    } start[] = {{kWaypointMarkerType, 3, 5}, {kTestFlag, 0, 0}, {kWaypointMarkerType, 9, 3},
                 {kTestJeep, 0, 0},          {kWaypointMarkerType, 9, 2}, {kTestFlag, 0, 0},
                 {kWaypointMarkerType, 3, 1}, {kTestJeep, 0, 0},         {kWaypointMarkerType, 9, 4}};
    int32_t id = 1;
    for (const Start& s : start) {
        ItemRecord& item = addRawItem(doc, s.type_id, id++);
        item.waypoint_id = s.list;
        item.wpnumber = s.wpnumber;
    }
    // The list's attrib is copied unchanged into its record.
    doc.waypoint_lists[3].attrib = kWaypointNoLoop | kWaypointBlueTeam;
    doc_ResolveTypes(doc);

    std::string file = exportPage(doc);

    uint32_t items = 9;
    ASSERT_EQ(u32At(file, 0x0B8), 7u);
    uint32_t list3 = waypointTableAt(items) + 3 * 136;
    EXPECT_EQ(u32At(file, list3), kWaypointNoLoop | kWaypointBlueTeam);
    EXPECT_EQ(i32At(file, list3 + 4), 2);
    EXPECT_EQ(i32At(file, list3 + 8), 2);
    EXPECT_EQ(i32At(file, list3 + 12), 6);
    uint32_t list9 = waypointTableAt(items) + 9 * 136;
    EXPECT_EQ(i32At(file, list9 + 4), 3);
    EXPECT_EQ(i32At(file, list9 + 8), 3);
    EXPECT_EQ(i32At(file, list9 + 12), 4);
    EXPECT_EQ(i32At(file, list9 + 16), 5);
    // List 4 has no markers, so its count is 0.
    EXPECT_EQ(i32At(file, waypointTableAt(items) + 4 * 136 + 4), 0);
}

// A list record has room for 32 positions (8 + 32 * 4 = 136 bytes). Of 40 markers, only the first
// 32, positions 0 to 31, are written and the count says 32. The record of list 5, right after,
// must stay zero.
TEST_F(ExportBinary, AListOfMoreThan32MarkersCarriesItsFirst32) {
    auto page = blankPage();
    for (int n = 0; n < 40; ++n) {
        ItemRecord& item = addRawItem(*page, kWaypointMarkerType, n + 1);
        item.waypoint_id = 4;
        item.wpnumber = n;
    }
    doc_ResolveTypes(*page);

    std::string file = exportPage(*page);

    uint32_t list = waypointTableAt(40) + 4 * 136;
    EXPECT_EQ(i32At(file, list + 4), 32);
    for (int slot = 0; slot < 32; ++slot) EXPECT_EQ(i32At(file, list + 8 + slot * 4), slot);
    EXPECT_EQ(u32At(file, list + 136), 0u);  // list 5 follows unchanged
}

// A group record holds two flag bits from attrib (all ones gives 3, 0x2 gives 2), a zero word, the
// commander (-1 as 0xFFFFFFFF), the constant 10 and 16 zero bytes; the description is not written.
TEST_F(ExportBinary, GroupsCarryTheirTwoFlagBitsCommanderAndTheConstant) {
    auto page = blankPage();
    page->groups[1].attrib = 0xFFFFFFFFu;
    page->groups[1].commander = 4;
    page->groups[63].attrib = 0x2;
    page->groups[63].commander = -1;
    setText(page->groups[63].description, "not exported");

    std::string file = exportPage(*page);

    std::string zeros16(16, '\0');
    expectFields(file, groupTableAt(0) + 32, {{0, 4, 3}, {4, 4, 0}, {8, 4, 4}, {12, 4, 10}, {16, 16, 0, zeros16}});
    expectFields(file, groupTableAt(0) + 63 * 32,
                 {{0, 4, 2}, {4, 4, 0}, {8, 4, 0xFFFFFFFFu}, {12, 4, 10}, {16, 16, 0, zeros16}});
}

// A sound-list record holds a zero word and the file name cut to 16 bytes with no terminator; the
// description is not written.
TEST_F(ExportBinary, WavListsCarryTheirFileNameCutToSixteen) {
    auto page = blankPage();
    setText(page->wav_lists[0].file_name, "radio.wav");
    setText(page->wav_lists[31].file_name, "a_long_sound_file_name.wav");
    setText(page->wav_lists[31].description, "not exported");

    std::string file = exportPage(*page);

    expectFields(file, wavTableAt(0), {{0, 4, 0}, {4, 16, 0, padded("radio.wav", 16)}});
    expectFields(file, wavTableAt(0) + 31 * 20, {{0, 4, 0}, {4, 16, 0, "a_long_sound_fil"}});
}

// Each event record stores the index of its first trigger and first action as running totals of
// the counts before it. Event 1 therefore starts at trigger 3 and action 1, and event 2 at trigger
// 3 and action 3. Reset and delay are written times 50 (2 to 100, 10 to 500) in 16-bit fields, and
// the counts as single bytes. Only the first trigger_count and action_count slots of each event
// are written, as 32-byte records of eight words, with all triggers before all actions.
TEST_F(ExportBinary, EventsCarryRunningFirstIndicesScaledTimesAndTheirRecords) {
    auto page = blankPage();
    MissionDoc& doc = *page;
    doc.num_events = 3;
    doc.events[0].attrib = kEventReset;
    doc.events[0].reset_value = 2;
    doc.events[0].delay_value = 10;
    doc.events[0].trigger_count = 3;
    doc.events[0].action_count = 1;
    doc.events[1].trigger_count = 0;
    doc.events[1].action_count = 2;
    doc.events[2].attrib = kEventPostMission;
    doc.events[2].trigger_count = 2;
    doc.events[2].action_count = 1;
    for (int e = 0; e < 3; ++e)
        for (int s = 0; s < kEventSlots; ++s)
            for (int w = 0; w < 8; ++w) {
                doc.events[e].triggers[s].w[w] = 1000 * e + 10 * s + w;
                doc.events[e].actions[s].w[w] = -(1000 * e + 10 * s + w);
            }

    std::string file = exportPage(doc);

    uint32_t at = eventCountsAt(0);
    ASSERT_EQ(file.size(), kEmptyExportSize + 3 * 24 + 5 * 32 + 4 * 32);
    EXPECT_EQ(u32At(file, 0x0C0), 3u);
    // The totals are 3 events, 3 + 0 + 2 = 5 triggers and 1 + 2 + 1 = 4 actions.
    expectFields(file, at, {{0, 4, 3}, {4, 4, 5}, {8, 4, 4}});
    at += 12;
    struct EventExpect {
        uint32_t attrib, first_trigger, first_action, reset, delay, triggers, actions;
    } events[] = {{kEventReset, 0, 0, 100, 500, 3, 1}, {0, 3, 1, 0, 0, 0, 2}, {kEventPostMission, 3, 3, 0, 0, 2, 1}};
    for (const EventExpect& e : events) {
        expectFields(file, at, {{0, 4, e.attrib}, {4, 4, e.first_trigger}, {8, 4, e.first_action}, {12, 2, 0},
                                {14, 2, e.reset}, {16, 2, 0}, {18, 2, e.delay}, {20, 1, 0}, {21, 1, e.triggers},
                                {22, 1, e.actions}, {23, 1, 0}});
        at += 24;
    }
    // Triggers of event 0 (slots 0..2), then of event 2 (slots 0..1); words in order.
    std::vector<int32_t> trigger_words, action_words;
    // Word 1 of each trigger record: 1, 11 and 21 from event 0, then 2001 and 2011 from event 2;
    // event 1 has none.
    for (int r = 0; r < 5; ++r) trigger_words.push_back(i32At(file, at + r * 32 + 4));
    EXPECT_EQ(trigger_words, (std::vector<int32_t>{1, 11, 21, 2001, 2011}));
    // Word 7 of the first trigger record shows that all eight words are copied in order.
    EXPECT_EQ(i32At(file, at + 7 * 4), 7);
    at += 5 * 32;
    // Word 2 of each action record; the values are negative so actions cannot be mistaken for
    // triggers.
    for (int r = 0; r < 4; ++r) action_words.push_back(i32At(file, at + r * 32 + 2 * 4));
    EXPECT_EQ(action_words, (std::vector<int32_t>{-2, -1002, -1012, -2002}));
    // The running indices are also stored back into the page's events.
    EXPECT_EQ(doc.events[2].first_trigger, 3);
    EXPECT_EQ(doc.events[2].first_action, 3);
}

// A path inside a folder that does not exist makes the export return 0 and leaves the scratch
// folder empty.
TEST_F(ExportBinary, FailsWithoutCreatingAnythingWhenTheFolderIsMissing) {
    auto page = blankPage();
    std::string path = dir / "missing/page.bms";

    EXPECT_EQ(mission_ExportBinary(*page, path.c_str()), 0);
    EXPECT_TRUE(folderEntries(dir.path()).empty());
}

// A size limit of 10000 bytes, below the 20652 the export needs, makes the write fail. The call
// returns 0, the earlier file keeps its content and no other file is left beside it.
TEST_F(ExportBinary, AFailedWriteKeepsTheOldFile) {
    auto page = blankPage();
    std::string path = dir / "page.bms";
    scratch_WriteFile(path, "the old export");

    int32_t result;
    {
        FileSizeLimit full_disk(10000);
        result = mission_ExportBinary(*page, path.c_str());
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(scratch_ReadFile(path), "the old export");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"page.bms"});
}

}  // namespace
