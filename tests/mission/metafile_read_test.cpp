/*
 * Checks what metafile_Load stores for each keyword and block it accepts, loading text through the
 * shared base's loadText. Small builders wrap lines in a general_information block, or in an item
 * block that its num_items line makes live. FieldCase tables pair one line with a reader and the
 * number it must yield, packing several fields into one number where needed. Later tests cover the
 * page being cleared before each load, CR LF files, wind zone lists and briefing text. They also
 * cover item id and category completion, and when the post-load terrain hook runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "mission/metafile.h"
#include "mission/metafile_test_support.h"

namespace {

class MetafileRead : public ::testing::Test, protected MetafileTestBase {};

// Wraps lines in a general_information block closed by "end general_information"; each line passed
// in must end in '\n' itself.
std::string generalBlock(const std::string& lines) {
    return "begin general_information\n" + lines + "end general_information\n";
}

// Declares num_items as slot + 1 so the item block falls inside the live count; slot 3 gives
// num_items 4 and begin item 3. An item outside the count is stored but skipped by the post-load
// steps.
std::string itemFile(const std::string& lines, int32_t slot = 0) {
    return generalBlock("  num_items " + std::to_string(slot + 1) + "\n") + "begin item " + std::to_string(slot) +
           "\n" + lines + "end item\n";
}

// What the post-load terrain hook saw: the page it got, the terrain text at that moment and item
// 0's category then. A null page marks a hook that never ran.
struct TerrainProbe {
    MissionDoc* page = nullptr;
    std::string terrain;
    int32_t first_item_category = -1;
};
// Global because the hook lambda set below captures nothing; each use resets it first.
TerrainProbe g_terrain_probe;

using Field = std::function<int64_t(const MissionDoc&)>;

// One line to load, a reader for the field it should set, and the value expected. int64_t lets a
// reader return unsigned 32-bit fields and packed multi-field numbers unchanged.
struct FieldCase {
    std::string line;
    Field field;
    int64_t expected;
};

}  // namespace

TEST_F(MetafileRead, FileOfCommentsAndBlankLinesLoadsAsAnEmptyPage) {
    // Set first, so the empty terrain afterwards shows that the load cleared the page, not that
    // the field was already empty.
    doc->info.terrain[0] = 'x';
    // Lines starting with a single '/' are comments too, as is a commented-out begin line;
    // whitespace-only lines count as blank.
    EXPECT_EQ(loadText("// mission metafile\n\n   \n/ also a comment\n//begin item 3\n"), 1);
    EXPECT_STREQ(doc->info.terrain, "");
    EXPECT_EQ(doc->num_items, 0);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(MetafileRead, PathIsRecordedAndCutToTheField) {
    auto path = scratch("recorded.mis");
    // An empty file loads as an empty page and still records the path it was given.
    metafileTest_WriteFile(path, "", false);
    ASSERT_EQ(metafile_Load(*doc, path.c_str()), 1);
    EXPECT_EQ(std::string(doc->info.file_path), path);

    // A 401-character path that does not exist.
    std::string long_path(400, 'p');
    // The load fails, yet the path is still copied, cut to the field's size less one byte for the
    // terminator, so it is recorded even when opening fails.
    EXPECT_EQ(metafile_Load(*doc, ("/" + long_path).c_str()), 0);
    EXPECT_EQ(std::strlen(doc->info.file_path), sizeof doc->info.file_path - 1);
}

TEST_F(MetafileRead, MissingFileClearsThePageAndFailsSilently) {
    // Fields set before the failed load show that the load cleared the page first.
    doc->num_items = 3;
    doc->info.name[0] = 'n';
    EXPECT_EQ(metafile_Load(*doc, scratch("absent.mis").c_str()), 0);
    EXPECT_EQ(doc->num_items, 0);
    EXPECT_STREQ(doc->info.name, "");
    // Cleared means the defaults are back, not only zero.
    EXPECT_NE(doc->groups[1].description[0], '\0');
    // A missing file shows no message, unlike a rejected line.
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(MetafileRead, GeneralKeywordsStoreTheirFields) {
    // Keywords match in any case (NUM_ITEMS), and attrib is unsigned, so -2147483648 reads as
    // 0x80000000. subgoals_win 300 reads as 44, which is 300 - 256, so each goal keeps 8 bits.
    // Unknown keywords such as mapkey_circle, attribA and default_equipment are skipped without a
    // message, leaving attrib 0 and primary[0] at its cleared 2. wp_names_red with three values
    // leaves index 3 at 0.
    const std::vector<FieldCase> cases = {
        {"terrain_color 3", [](const MissionDoc& d) { return d.info.terrain_color; }, 3},
        {"attrib -2147483648", [](const MissionDoc& d) { return d.info.attrib; }, 0x80000000u},
        {"attrib 4294967295", [](const MissionDoc& d) { return d.info.attrib; }, 0xFFFFFFFFu},
        {"visible_if 6", [](const MissionDoc& d) { return d.info.visible_if; }, 6},
        {"notvisible_if 10", [](const MissionDoc& d) { return d.info.notvisible_if; }, 10},
        {"arty 4", [](const MissionDoc& d) { return d.info.arty; }, 4},
        {"water_level -12", [](const MissionDoc& d) { return d.info.water_level; }, -12},
        {"fog_level 7", [](const MissionDoc& d) { return d.info.fog_level; }, 7},
        {"fog_color 16711935", [](const MissionDoc& d) { return d.info.fog_color; }, 0xFF00FF},
        {"weather_type 2", [](const MissionDoc& d) { return d.info.weather_type; }, 2},
        {"sunset 1001", [](const MissionDoc& d) { return d.info.sunset; }, 1001},
        {"lowest_elev -300", [](const MissionDoc& d) { return d.info.lowest_elev; }, -300},
        {"NUM_ITEMS 12", [](const MissionDoc& d) { return d.num_items; }, 12},
        {"num_events 256", [](const MissionDoc& d) { return d.num_events; }, 256},
        {"num_items 5000", [](const MissionDoc& d) { return d.num_items; }, 5000},
        {"tank_loadout 9", [](const MissionDoc& d) { return d.tank_loadout; }, 9},
        {"time_limit 1800", [](const MissionDoc& d) { return d.time_limit; }, 1800},
        {"loadout 1 2 3 4 5 6", [](const MissionDoc& d) { return d.loadout[0] * 10 + d.loadout[5]; }, 16},
        {"loadout 1 2 3 4 5 6", [](const MissionDoc& d) { return d.loadout[2] * 10 + d.loadout[3]; }, 34},
        {"subgoals_win 1 2 -1 300", [](const MissionDoc& d) { return d.subgoals_win[2]; }, -1},
        {"subgoals_win 1 2 -1 300", [](const MissionDoc& d) { return d.subgoals_win[3]; }, 44},
        {"subgoals_lose 5 6 7 8", [](const MissionDoc& d) { return d.subgoals_lose[0] * 10 + d.subgoals_lose[3]; }, 58},
        {"teammate 3 4", [](const MissionDoc& d) { return d.info.teammate[0] * 10 + d.info.teammate[1]; }, 34},
        {"wind 45 270", [](const MissionDoc& d) { return d.info.wind[0] * 1000 + d.info.wind[1]; }, 45270},
        {"default_loadout 4 11 12 13 14 15",
         [](const MissionDoc& d) { return d.info.primary[4] * 100 + d.info.secondary[4]; }, 1112},
        {"default_loadout 4 11 12 13 14 15",
         [](const MissionDoc& d) { return d.info.sidearm[4] * 10000 + d.info.explosives[4] * 100 + d.info.auxiliary[4]; },
         131415},
        // Another class keeps its cleared defaults.
        {"default_loadout 4 11 12 13 14 15", [](const MissionDoc& d) { return d.info.sidearm[3]; }, 5},
        {"wp_names_blue 1 2 3 4 5 6 7 8",
         [](const MissionDoc& d) { return d.info.wp_names_blue[0] * 10 + d.info.wp_names_blue[7]; }, 18},
        {"wp_names_red 9 8 7", [](const MissionDoc& d) { return d.info.wp_names_red[2] * 10 + d.info.wp_names_red[3]; },
         70},
        // Eight values and the empty token a trailing separator leaves.
        {"wp_names_red 1 2 3 4 5 6 7 8,", [](const MissionDoc& d) { return d.info.wp_names_red[7]; }, 8},
        {"mapkey_circle 1 2", [](const MissionDoc& d) { return d.info.attrib; }, 0},
        {"attribA 5", [](const MissionDoc& d) { return d.info.attrib; }, 0},
        {"default_equipment a b c", [](const MissionDoc& d) { return d.info.primary[0]; }, 2},
    };
    // Each case loads its own file into the same page and relies on the load clearing it, so no
    // earlier case leaks into a later expectation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(loadText(generalBlock("  " + c.line + "\n")), 1);
        EXPECT_EQ(c.field(*doc), c.expected);
    }
    // Checked once after all cases: no accepted line may raise a message.
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(MetafileRead, GeneralTextsAreCopiedAndCutToTheirFields) {
    struct TextCase {
        std::string keyword;
        std::function<const char*(const MissionDoc&)> field;
        size_t width;
    };
    const std::vector<TextCase> cases = {
        {"name", [](const MissionDoc& d) { return d.info.name; }, 80},
        {"designer", [](const MissionDoc& d) { return d.info.designer; }, 80},
        {"terrain", [](const MissionDoc& d) { return d.info.terrain; }, 16},
        {"cnv_file", [](const MissionDoc& d) { return d.info.cnv_file; }, 16},
        {"tt_file", [](const MissionDoc& d) { return d.info.tt_file; }, 16},
    };
    // 121 characters with a space inside the quotes, longer than every field here. Each field
    // keeps its first width - 1 characters, e.g. 15 for terrain, since the last byte holds the
    // terminator.
    const std::string long_text = "\"" + std::string(60, 'a') + " " + std::string(60, 'b') + "\"";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The quotes keep "Two words" as one token, space included.
        ASSERT_EQ(loadText(generalBlock("  " + c.keyword + " \"Two words\"\n")), 1);
        EXPECT_STREQ(c.field(*doc), "Two words");
        ASSERT_EQ(loadText(generalBlock("  " + c.keyword + " " + long_text + "\n")), 1);
        std::string expected = (std::string(60, 'a') + " " + std::string(60, 'b')).substr(0, c.width - 1);
        EXPECT_EQ(std::string(c.field(*doc)), expected);
        // An empty quoted string stores an empty text and replaces the long one from the previous
        // load.
        ASSERT_EQ(loadText(generalBlock("  " + c.keyword + " \"\"\n")), 1);
        EXPECT_STREQ(c.field(*doc), "");
    }
}

TEST_F(MetafileRead, ItemKeywordsStoreTheirFields) {
    // name, ai_name and value are accepted without touching type_id, which stays 0. alignment
    // stores into team, and blink_group and blink_parent into the _a fields. A facing line with
    // one value leaves facing[0] at 0. grenades 255 reads as -1 and wpgoal3 260 as 4, keeping 8
    // bits each. waccuracy, perception and perfectionist take a fraction times 100, truncated
    // toward zero (-0.339 gives -33). Their 2-suffixed forms take the whole number as it stands.
    const std::vector<FieldCase> cases = {
        {"type_id 200", [](const MissionDoc& d) { return d.items[0].type_id; }, 200},
        {"id 77", [](const MissionDoc& d) { return d.items[0].id; }, 77},
        {"position 100 -200 300",
         [](const MissionDoc& d) { return d.items[0].position[0] + d.items[0].position[1] * 1000; }, 100 - 200000},
        {"position 100 -200 300", [](const MissionDoc& d) { return d.items[0].position[2]; }, 300},
        {"facing 90 -5", [](const MissionDoc& d) { return d.items[0].facing[0] * 100 + d.items[0].facing[1]; }, 8995},
        {"facing 90", [](const MissionDoc& d) { return d.items[0].facing[0]; }, 0},
        {"team 2", [](const MissionDoc& d) { return d.items[0].team; }, 2},
        {"alignment 1", [](const MissionDoc& d) { return d.items[0].team; }, 1},
        {"name \"Rifleman\"", [](const MissionDoc& d) { return d.items[0].type_id; }, 0},
        {"ai_name \"x\"", [](const MissionDoc& d) { return d.items[0].type_id; }, 0},
        {"value 4", [](const MissionDoc& d) { return d.items[0].type_id; }, 0},
        {"name_index 17", [](const MissionDoc& d) { return d.items[0].name_index; }, 17},
        {"map_symbol 5", [](const MissionDoc& d) { return d.items[0].map_symbol; }, 5},
        {"bmsi_attributes 1025", [](const MissionDoc& d) { return d.items[0].bmsi_attributes; }, 1025},
        {"nolessthan 2", [](const MissionDoc& d) { return d.items[0].nolessthan; }, 2},
        {"nomorethan 8", [](const MissionDoc& d) { return d.items[0].nomorethan; }, 8},
        {"weapon_type 14", [](const MissionDoc& d) { return d.items[0].weapon_type; }, 14},
        {"sweapon_type 15", [](const MissionDoc& d) { return d.items[0].sweapon_type; }, 15},
        {"grenades 3", [](const MissionDoc& d) { return d.items[0].grenades; }, 3},
        {"grenades 255", [](const MissionDoc& d) { return d.items[0].grenades; }, -1},
        {"group_id 5", [](const MissionDoc& d) { return d.items[0].group_id; }, 5},
        {"group_rel 2", [](const MissionDoc& d) { return d.items[0].group_rel; }, 2},
        {"waypoint_id 7", [](const MissionDoc& d) { return d.items[0].waypoint_id; }, 7},
        {"wpnumber 31", [](const MissionDoc& d) { return d.items[0].wpnumber; }, 31},
        {"wpdistance 4", [](const MissionDoc& d) { return d.items[0].wpdistance; }, 4},
        {"wpgoal0 1", [](const MissionDoc& d) { return d.items[0].wpgoal0; }, 1},
        {"wpgoal1 -2", [](const MissionDoc& d) { return d.items[0].wpgoal1; }, -2},
        {"wpgoal2 3", [](const MissionDoc& d) { return d.items[0].wpgoal2; }, 3},
        {"wpgoal3 260", [](const MissionDoc& d) { return d.items[0].wpgoal3; }, 4},
        {"ttoolindex 12", [](const MissionDoc& d) { return d.items[0].ttoolindex; }, 12},
        {"fov 120", [](const MissionDoc& d) { return d.items[0].fov; }, 120},
        {"alert_state 2", [](const MissionDoc& d) { return d.items[0].alert_state; }, 2},
        {"obliqueness 15", [](const MissionDoc& d) { return d.items[0].obliqueness; }, 15},
        {"waccuracy 0.75", [](const MissionDoc& d) { return d.items[0].waccuracy; }, 75},
        {"waccuracy2 75", [](const MissionDoc& d) { return d.items[0].waccuracy; }, 75},
        {"waccuracy -0.339", [](const MissionDoc& d) { return d.items[0].waccuracy; }, -33},
        {"perception 1.5", [](const MissionDoc& d) { return d.items[0].perception; }, 150},
        {"perception2 40", [](const MissionDoc& d) { return d.items[0].perception; }, 40},
        {"perfectionist .25", [](const MissionDoc& d) { return d.items[0].perfectionist; }, 25},
        {"perfectionist2 60", [](const MissionDoc& d) { return d.items[0].perfectionist; }, 60},
        {"movetimer 6", [](const MissionDoc& d) { return d.items[0].movetimer; }, 6},
        {"crouchtimer 4", [](const MissionDoc& d) { return d.items[0].crouchtimer; }, 4},
        {"shoottimer 5", [](const MissionDoc& d) { return d.items[0].shoottimer; }, 5},
        {"attention 30", [](const MissionDoc& d) { return d.items[0].attention; }, 30},
        {"advancetimer 10", [](const MissionDoc& d) { return d.items[0].advancetimer; }, 10},
        {"edistances 16 1024",
         [](const MissionDoc& d) { return d.items[0].edistances[0] * 10000 + d.items[0].edistances[1]; }, 161024},
        {"attributes 9", [](const MissionDoc& d) { return d.items[0].attributes; }, 9},
        {"layer 3", [](const MissionDoc& d) { return d.items[0].layer; }, 3},
        {"loadout 1 2 3 4 5", [](const MissionDoc& d) { return d.items[0].loadout[0] * 10 + d.items[0].loadout[4]; },
         15},
        {"camo_type 2", [](const MissionDoc& d) { return d.items[0].camo_type; }, 2},
        {"speed 11", [](const MissionDoc& d) { return d.items[0].speed; }, 11},
        {"ai 3", [](const MissionDoc& d) { return d.items[0].ai; }, 3},
        {"advance 4", [](const MissionDoc& d) { return d.items[0].advance; }, 4},
        {"formation 5", [](const MissionDoc& d) { return d.items[0].formation; }, 5},
        {"icon_value 6", [](const MissionDoc& d) { return d.items[0].icon_value; }, 6},
        {"ammo_50_cal 100", [](const MissionDoc& d) { return d.items[0].ammo_50_cal; }, 100},
        {"ammo_tow 8", [](const MissionDoc& d) { return d.items[0].ammo_tow; }, 8},
        {"ammo_stinger 9", [](const MissionDoc& d) { return d.items[0].ammo_stinger; }, 9},
        {"ammo_grenade 10", [](const MissionDoc& d) { return d.items[0].ammo_grenade; }, 10},
        {"delay 12", [](const MissionDoc& d) { return d.items[0].delay; }, 12},
        {"smoke_time 13", [](const MissionDoc& d) { return d.items[0].smoke_time; }, 13},
        {"blink_group_a 3", [](const MissionDoc& d) { return d.items[0].blink_group_a; }, 3},
        {"blink_group 4", [](const MissionDoc& d) { return d.items[0].blink_group_a; }, 4},
        {"blink_group_b 5", [](const MissionDoc& d) { return d.items[0].blink_group_b; }, 5},
        {"blink_parent_a 6", [](const MissionDoc& d) { return d.items[0].blink_parent_a; }, 6},
        {"blink_parent 7", [](const MissionDoc& d) { return d.items[0].blink_parent_a; }, 7},
        {"blink_parent_b -8", [](const MissionDoc& d) { return d.items[0].blink_parent_b; }, -8},
        {"Type_ID 100", [](const MissionDoc& d) { return d.items[0].type_id; }, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Every file starts with an id 1 line; in the id case the later id 77 line wins.
        ASSERT_EQ(loadText(itemFile("  id 1\n  " + c.line + "\n")), 1);
        EXPECT_EQ(c.field(*doc), c.expected);
    }
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(MetafileRead, LegacyItemTextsKeepAtMostThreeCharactersAndTheTerminator) {
    // Both legacy texts keep at most three characters plus the terminator, so XYZW becomes XYZ.
    // Quoted and bare tokens are read alike.
    ASSERT_EQ(loadText(itemFile("  bumper \"AB\"\n  name_override XYZW\n")), 1);
    EXPECT_STREQ(doc->items[0].bumper, "AB");
    EXPECT_STREQ(doc->items[0].name_override, "XYZ");
    // Seven bare characters are cut to ABC in the same way.
    ASSERT_EQ(loadText(itemFile("  bumper ABCDEFG\n")), 1);
    EXPECT_STREQ(doc->items[0].bumper, "ABC");
}

TEST_F(MetafileRead, MoveTimerOfAWaypointMarkerDependsOnFileVersionAndTypeReadBefore) {
    struct Case {
        const char* version_line;  // empty: no file_version line
        const char* item_lines;
        int32_t expected;
    };
    // For type 6005, movetimer reads as 0 when there is no file_version line or the version is 0
    // or 1, and it is kept from version 2. The last file_version line wins. The check uses the
    // type_id read so far in the block, so a movetimer before type_id, or after type_id changes to
    // 100, is kept.
    const std::vector<Case> cases = {
        {"", "  type_id 6005\n  movetimer 9\n", 0},
        {"  file_version 0\n", "  type_id 6005\n  movetimer 9\n", 0},
        {"  file_version 1\n", "  type_id 6005\n  movetimer 9\n", 0},
        {"  file_version 2\n", "  type_id 6005\n  movetimer 9\n", 9},
        {"  file_version 3\n", "  type_id 6005\n  movetimer 9\n", 9},
        {"  file_version 2\n  file_version 1\n", "  type_id 6005\n  movetimer 9\n", 0},
        // Other types keep the timer in every version.
        {"", "  type_id 100\n  movetimer 9\n", 9},
        {"  file_version 1\n", "  type_id 6013\n  movetimer 9\n", 9},
        // The rule looks at the type read so far.
        {"  file_version 1\n", "  movetimer 9\n  type_id 6005\n", 9},
        {"  file_version 1\n", "  type_id 6005\n  type_id 100\n  movetimer 9\n", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version_line) + c.item_lines);
        // The version line, if any, comes before num_items inside the general block, so it is read
        // before the item block.
        std::string text =
            generalBlock(std::string(c.version_line) + "  num_items 1\n") + "begin item 0\n" + c.item_lines + "end item\n";
        ASSERT_EQ(loadText(text), 1);
        EXPECT_EQ(doc->items[0].movetimer, c.expected);
    }
}

TEST_F(MetafileRead, ItemBlockFillsItsSlotButOnlyTheCountMakesItLive) {
    // Block and keyword lines in upper case are accepted.
    std::string text = generalBlock("  num_items 5\n") + "BEGIN ITEM 7\n  TYPE_ID 200\n  ID 40\nEND ITEM\n";
    ASSERT_EQ(loadText(text), 1);
    EXPECT_EQ(doc->num_items, 5);
    // Slot 7 lies past num_items 5, yet its values are stored.
    EXPECT_EQ(doc->items[7].type_id, 200);
    EXPECT_EQ(doc->items[7].id, 40);
    // Not live: the post-load steps leave it alone.
    EXPECT_EQ(doc->items[7].category, 0);
}

TEST_F(MetafileRead, LiveItemsGetTheirCategoryAndMissingIds) {
    struct Case {
        std::vector<int32_t> ids;  // 0: the block has no id line
        std::vector<int32_t> expected;
    };
    // A missing id becomes one more than the highest id among all live items, later ones included.
    // {4, 0, 2, 0} has highest 4, so the gaps become 5 and 6. In {0, 1}, item 0 gets 2 because
    // item 1 already holds 1. Each new id also raises the highest, so {0, 0, 0} gives 1, 2 and 3.
    const std::vector<Case> cases = {
        {{0}, {1}},
        {{4, 9, 0}, {4, 9, 10}},
        {{4, 0, 2, 0}, {4, 5, 2, 6}},
        // Later items count too, so no id is given twice.
        {{0, 1}, {2, 1}},
        {{0, 0, 0}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::string text = generalBlock("  num_items " + std::to_string(c.ids.size()) + "\n");
        for (size_t i = 0; i < c.ids.size(); ++i) {
            // Every item has kTestPersonType, so all expect the person category.
            text += "begin item " + std::to_string(i) + "\n  type_id " + std::to_string(kTestPersonType) + "\n";
            if (c.ids[i] != 0) text += "  id " + std::to_string(c.ids[i]) + "\n";
            text += "end item\n";
        }
        ASSERT_EQ(loadText(text), 1);
        for (size_t i = 0; i < c.ids.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(doc->items[i].id, c.expected[i]);
            EXPECT_EQ(doc->items[i].category, static_cast<int32_t>(kCategoryPerson));
            // Every item of kTestPersonType expects the same type handle, 3.
            EXPECT_EQ(doc->items[i].type_handle, 3);
        }
    }
}

TEST_F(MetafileRead, UnknownItemTypeResolvesToDefinitionZero) {
    // The load still succeeds for a type the definitions lack.
    ASSERT_EQ(loadText(itemFile("  type_id 4242\n  id 3\n")), 1);
    EXPECT_EQ(doc->items[0].type_id, 4242);
    // That type keeps its type_id but gets handle 0 and category 0.
    EXPECT_EQ(doc->items[0].type_handle, 0);
    EXPECT_EQ(doc->items[0].category, 0);
}

TEST_F(MetafileRead, RecordBlocksStoreTheirFields) {
    // Readers return -1 when a text check fails, so a wrong description cannot pass on the number
    // alone. attrib 6 followed by noloop 1 and speed 9 must read back as attrib 1. A quoted layer
    // colour "9" reads as the number 9. An empty group description replaces group 1's non-empty
    // cleared default.
    const std::vector<FieldCase> cases = {
        {"begin waypoint 127\n description \"Patrol route\"\n color 5\n attrib 6\nend waypoint\n",
         [](const MissionDoc& d) {
             return std::string(d.waypoint_lists[127].description) == "Patrol route" ? d.waypoint_lists[127].color : -1;
         },
         5},
        {"begin waypoint 3\n attrib 6\nend waypoint\n", [](const MissionDoc& d) { return d.waypoint_lists[3].attrib; },
         6},
        {"begin waypoint 3\n attrib 6\n noloop 1\n speed 9\nend waypoint\n",
         [](const MissionDoc& d) { return d.waypoint_lists[3].attrib; }, 1},
        {"begin group 63\n description \"Alpha\"\n attrib 3\n color 7\n commander 2\nend group\n",
         [](const MissionDoc& d) {
             const GroupRecord& g = d.groups[63];
             return std::string(g.description) == "Alpha" ? g.attrib * 100 + g.color * 10 + g.commander : -1;
         },
         372},
        {"begin group 1\n description \"\"\nend group\n",
         [](const MissionDoc& d) { return static_cast<int64_t>(std::strlen(d.groups[1].description)); }, 0},
        {"begin wav_list 31\n description \"Radio\"\n file_name \"radio1.wav\"\nend wav_list\n",
         [](const MissionDoc& d) {
             // The bool result equals 1 only when both texts match.
             return std::string(d.wav_lists[31].description) == "Radio" &&
                    std::string(d.wav_lists[31].file_name) == "radio1.wav";
         },
         1},
        {"begin layer 31\n description \"Top\"\n color \"9\"\nend layer\n",
         [](const MissionDoc& d) {
             return std::string(d.layers[31].description) == "Top" ? d.layers[31].color : -1;
         },
         9},
        {"begin areatrig 99\n description \"Bridge\"\n color 4\n attrib 2\nend areatrig\n",
         [](const MissionDoc& d) {
             const AreaTriggerRecord& a = d.area_triggers[99];
             return std::string(a.description) == "Bridge" ? a.color * 10 + a.attrib : -1;
         },
         42},
        {"begin waypoint 0\n color 1\nend waypoint\n", [](const MissionDoc& d) { return d.waypoint_lists[0].color; },
         1},
        {"begin wav_list 0\n file_name x.wav\nend wav_list\n",
         [](const MissionDoc& d) { return std::string(d.wav_lists[0].file_name) == "x.wav"; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(loadText(c.line), 1);
        EXPECT_EQ(c.field(*doc), c.expected);
    }
}

TEST_F(MetafileRead, RecordTextsAreCutToTheirFields) {
    struct Case {
        std::string block;
        std::string keyword;
        std::function<const char*(const MissionDoc&)> field;
        size_t width;
    };
    // Widths are the field sizes; each stored text must be the first width - 1 characters of the
    // 600-character sample. The wind reader returns "" when no zone was made, which fails the
    // comparison.
    const std::vector<Case> cases = {
        {"group 4", "description", [](const MissionDoc& d) { return d.groups[4].description; }, 256},
        {"wav_list 2", "description", [](const MissionDoc& d) { return d.wav_lists[2].description; }, 256},
        {"wav_list 2", "file_name", [](const MissionDoc& d) { return d.wav_lists[2].file_name; }, 40},
        {"layer 5", "description", [](const MissionDoc& d) { return d.layers[5].description; }, 256},
        {"areatrig 5", "description", [](const MissionDoc& d) { return d.area_triggers[5].description; }, 256},
        {"event 0", "name", [](const MissionDoc& d) { return d.events[0].name; }, 64},
        {"wind 1", "name", [](const MissionDoc& d) { return d.wind_zones.empty() ? "" : d.wind_zones[0].name; }, 24},
    };
    std::string long_text;
    // Cycling through a to z makes a cut at the wrong place visible, which a run of one letter
    // would not.
    for (int i = 0; i < 600; ++i) long_text += static_cast<char>('a' + i % 26);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block + " " + c.keyword);
        ASSERT_EQ(loadText("begin " + c.block + "\n " + c.keyword + " \"" + long_text + "\"\nend\n"), 1);
        EXPECT_EQ(std::string(c.field(*doc)), long_text.substr(0, c.width - 1));
    }
    // The waypoint description is wider than any line the reader hands over.
    ASSERT_EQ(loadText("begin waypoint 9\n description \"" + long_text + "\"\nend\n"), 1);
    // All 600 characters come back, uncut.
    EXPECT_EQ(std::string(doc->waypoint_lists[9].description), long_text);
}

TEST_F(MetafileRead, EventBlockWithTriggersAndActions) {
    std::string text = generalBlock("  num_events 2\n") +
                       "begin event 1\n"
                       "  name \"Reinforcements\"\n"
                       "  attrib 5\n"
                       "  reset_value 30\n"
                       "  delay_value 12\n"
                       "  begin triggers 3\n"
                       "    1 2 3 4 5 6 7 8\n"
                       "    9 10 11 12 13 14 15\n"
                       "  end triggers\n"
                       "  begin actions 2\n"
                       "    0 12 5 -1 -1 -1 3 0\n"
                       "    7 8 1 2 3 4\n"
                       "  end actions\n"
                       "end event\n";
    // num_events 2 makes events 0 and 1 live; only event 1 is filled.
    ASSERT_EQ(loadText(text), 1);
    const EventRecord& event = doc->events[1];
    EXPECT_EQ(doc->num_events, 2);
    EXPECT_STREQ(event.name, "Reinforcements");
    EXPECT_EQ(event.attrib, 5u);
    EXPECT_EQ(event.reset_value, 30);
    EXPECT_EQ(event.delay_value, 12);
    // The counts are stored as written, whatever the number of lines.
    EXPECT_EQ(event.trigger_count, 3);
    EXPECT_EQ(event.action_count, 2);

    // The second trigger line has seven numbers, so word 8 reads as 0. The third declared trigger
    // has no line and is not checked.
    const TriggerRecord expected_triggers[] = {{{1, 2, 3, 4, 5, 6, 7, 8}}, {{9, 10, 11, 12, 13, 14, 15, 0}}};
    for (int i = 0; i < 2; ++i)
        for (int w = 0; w < 8; ++w) EXPECT_EQ(event.triggers[i].w[w], expected_triggers[i].w[w]) << i << "/" << w;
    // Action lines store file numbers 1, 2, 7, 3, 4, 5, 6 and 8 in words 1 to 8. In "0 12 5 -1 -1
    // -1 3 0", the seventh number, 3, lands in word 3. The six-number line "7 8 1 2 3 4" leaves
    // words 3 and 8 at 0.
    const ActionRecord expected_actions[] = {{{0, 12, 3, 5, -1, -1, -1, 0}}, {{7, 8, 0, 1, 2, 3, 4, 0}}};
    for (int i = 0; i < 2; ++i)
        for (int w = 0; w < 8; ++w) EXPECT_EQ(event.actions[i].w[w], expected_actions[i].w[w]) << i << "/" << w;
}

TEST_F(MetafileRead, ActionLineWordOrder) {
    struct Case {
        std::string numbers;
        ActionRecord expected;
    };
    // Commas separate numbers like spaces do, and a trailing comma adds nothing.
    const std::vector<Case> cases = {
        {"0 12 5 -1 -1 -1 3 0", {{0, 12, 3, 5, -1, -1, -1, 0}}},
        {"1 2 4 5 6 7 3 8", {{1, 2, 3, 4, 5, 6, 7, 8}}},
        // Seven numbers: the subtype is read, word 8 is 0.
        {"1 2 4 5 6 7 3", {{1, 2, 3, 4, 5, 6, 7, 0}}},
        // Six numbers: no subtype.
        {"1 2 4 5 6 7", {{1, 2, 0, 4, 5, 6, 7, 0}}},
        {"1,2,4,5,6,7,3,8,", {{1, 2, 3, 4, 5, 6, 7, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers);
        ASSERT_EQ(loadText("begin event 0\n begin actions 1\n  " + c.numbers + "\n end actions\nend event\n"), 1);
        // Word numbers in the failure text count from 1, matching the file's column order in the
        // comments above.
        for (int w = 0; w < 8; ++w) EXPECT_EQ(doc->events[0].actions[0].w[w], c.expected.w[w]) << "word " << w + 1;
    }
}

TEST_F(MetafileRead, TenTriggersAndTenActionsFitAnEvent) {
    // There is no general block: event slot 255, the last one, is filled without a num_events
    // line.
    std::string text = "begin event 255\n begin triggers 10\n";
    for (int i = 0; i < 10; ++i) text += "  " + std::to_string(i) + " 0 0 0 0 0 0 " + std::to_string(100 + i) + "\n";
    text += " end\n begin actions 10\n";
    // Each action line's seventh number is 50 + i, which the reader puts in word 3, hence the
    // check on w[2] below.
    for (int i = 0; i < 10; ++i) text += "  " + std::to_string(i) + " 0 0 0 0 0 " + std::to_string(50 + i) + " 0\n";
    text += " end\nend\n";
    ASSERT_EQ(loadText(text), 1);
    const EventRecord& event = doc->events[255];
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(event.triggers[i].w[0], i);
        EXPECT_EQ(event.triggers[i].w[7], 100 + i);
        EXPECT_EQ(event.actions[i].w[0], i);
        EXPECT_EQ(event.actions[i].w[2], 50 + i);
    }
}

TEST_F(MetafileRead, SecondTriggerSubBlockStartsAgainAtSlotZero) {
    // The first sub-block writes two lines even though it declares one.
    ASSERT_EQ(loadText("begin event 0\n begin triggers 1\n  1 1 1 1 1 1 1 1\n  2 2 2 2 2 2 2 2\n end\n"
                       " begin triggers 1\n  3 3 3 3 3 3 3 3\n end\nend\n"),
              1);
    // The second sub-block restarts at slot 0, so its count 1 replaces the first, and its line
    // overwrites slot 0 with 3.
    EXPECT_EQ(doc->events[0].trigger_count, 1);
    EXPECT_EQ(doc->events[0].triggers[0].w[0], 3);
    // Slot 1 keeps the 2 from the first sub-block, since nothing clears it.
    EXPECT_EQ(doc->events[0].triggers[1].w[0], 2);
}

TEST_F(MetafileRead, BriefingLinesAppendTheirSecondTokenAndBarsBecomeLineBreaks) {
    // Each briefing line adds its second token whatever its first word, even end; the blank line
    // adds nothing.
    ASSERT_EQ(loadText("begin briefing\n\n  brief \"Take the hill.|Hold it \"\n  anything \"until dawn.\"\n"
                       "  end \"|Good luck\"\nendbriefing\n"),
              1);
    // Every '|' becomes a newline, and the pieces join with no separator of their own.
    EXPECT_STREQ(doc->briefing, "Take the hill.\nHold it until dawn.\nGood luck");
}

TEST_F(MetafileRead, BriefingIsCutAt255Characters) {
    // Three 100-character pieces make 300 characters.
    std::string piece(100, 'x');
    ASSERT_EQ(loadText("begin briefing\n brief \"" + piece + "\"\n brief \"" + piece + "\"\n brief \"" + piece +
                       "\"\n brief \"more\"\nendbriefing\n"),
              1);
    // Only 255 are kept; the rest and the later "more" line are dropped.
    EXPECT_EQ(std::string(doc->briefing), std::string(255, 'x'));
}

TEST_F(MetafileRead, WindZonesFormAListStartedByZoneOne) {
    struct Case {
        std::vector<int> numbers;
        std::vector<std::string> expected_names;
    };
    // Zone 1 starts a new list and discards the one before. In {1, 2, 1, 5}, the second zone 1
    // drops z1 and z2, leaving z1 and z5. Before any zone 1 the list grows from the first zone
    // read, and {3, 1} ends with z1 only.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {"z1", "z2", "z3"}},
        {{1, 2, 1, 5}, {"z1", "z5"}},
        // A list that does not start with zone 1 starts with its first zone.
        {{4, 2}, {"z4", "z2"}},
        {{3, 1}, {"z1"}},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int n : c.numbers)
            text += "begin wind " + std::to_string(n) + "\n name z" + std::to_string(n) + "\n start " +
                    std::to_string(n * 10) + "\nend wind\n";
        ASSERT_EQ(loadText(text), 1);
        ASSERT_EQ(doc->wind_zones.size(), c.expected_names.size());
        for (size_t i = 0; i < c.expected_names.size(); ++i) {
            EXPECT_EQ(std::string(doc->wind_zones[i].name), c.expected_names[i]);
            // Each zone's start was written as ten times its number, so this ties each start value
            // to the right zone.
            EXPECT_EQ(doc->wind_zones[i].start, std::stoi(c.expected_names[i].substr(1)) * 10);
        }
    }
}

TEST_F(MetafileRead, WindZoneFieldsAndIgnoredKeywords) {
    // heading and speed keep 16 bits: 70000 reads as 70000 - 65536 = 4464, and 65537 reads as 1.
    // reserved and gustiness are skipped without a message, so reserved stays 0.
    ASSERT_EQ(loadText("begin wind 1\n name \"North gusts\"\n start 10\n stop 20\n heading 70000\n speed 65537\n"
                       " gustiness 4\n reserved 9\nend wind\n"),
              1);
    ASSERT_EQ(doc->wind_zones.size(), 1u);
    const WindZoneRecord& zone = doc->wind_zones[0];
    EXPECT_STREQ(zone.name, "North gusts");
    EXPECT_EQ(zone.start, 10);
    EXPECT_EQ(zone.stop, 20);
    EXPECT_EQ(zone.heading, 70000 - 65536);
    EXPECT_EQ(zone.speed, 1);
    EXPECT_EQ(zone.reserved, 0);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(MetafileRead, LoadingStartsFromAClearedPage) {
    // The first load leaves one wind zone and an item in slot 3.
    ASSERT_EQ(loadText("begin wind 1\nend\n" + itemFile("  type_id 100\n", 3)), 1);
    ASSERT_EQ(doc->wind_zones.size(), 1u);
    // An empty text loads successfully, and the checks below show both are gone.
    ASSERT_EQ(loadText(""), 1);
    EXPECT_TRUE(doc->wind_zones.empty());
    EXPECT_EQ(doc->items[3].type_id, 0);
    EXPECT_EQ(doc->num_items, 0);
}

TEST_F(MetafileRead, CrLfAndLfFilesLoadAlike) {
    std::string text = "// saved\n\n" + generalBlock("  file_version 2\n  name \"Dawn\"\n  terrain dunes\n") +
                       "begin briefing\n\n  brief \"One|Two\"\nendbriefing\n\n" +
                       itemFile("  type_id 200\n  id 4\n  position 1 2 3\n  waccuracy 0.5\n") +
                       "begin layer 2\n description \"Trees\"\n color \"6\"\nend layer\n";
    // First load with CR LF line ends.
    ASSERT_EQ(loadText(text, true), 1);
    // Snapshot of the MissionData part of the CR LF load, taken before the LF load replaces the
    // page.
    auto crlf = std::make_unique<MissionData>();
    std::memcpy(crlf.get(), static_cast<const MissionData*>(doc.get()), sizeof(MissionData));
    ASSERT_EQ(loadText(text, false), 1);

    EXPECT_STREQ(crlf->info.name, "Dawn");
    EXPECT_STREQ(crlf->info.terrain, "dunes");
    EXPECT_STREQ(crlf->briefing, "One\nTwo");
    EXPECT_STREQ(crlf->layers[2].description, "Trees");
    EXPECT_EQ(crlf->layers[2].color, 6);
    // waccuracy 0.5 stores 50, by the same times-100 rule.
    EXPECT_EQ(crlf->items[0].waccuracy, 50);
    // The two loads must yield identical bytes in every MissionData field.
    EXPECT_EQ(std::memcmp(crlf.get(), static_cast<const MissionData*>(doc.get()), sizeof(MissionData)), 0);
}

TEST_F(MetafileRead, PostLoadTerrainStepRunsAfterACompleteReadOnly) {
    g_terrain_probe = TerrainProbe{};
    // Installs a hook that records the page, the terrain text and item 0's category at the moment
    // it runs.
    g_metafile_post_load.load_terrain = [](MissionDoc& page) {
        g_terrain_probe.page = &page;
        g_terrain_probe.terrain = page.info.terrain;
        // Runs before the items are completed.
        g_terrain_probe.first_item_category = page.items[0].category;
    };
    // The item block comes before the general block, yet the hook sees terrain hills, so it runs
    // after the whole file is read.
    ASSERT_EQ(loadText(itemFile("  type_id 100\n") + generalBlock("  terrain hills\n")), 1);
    EXPECT_EQ(g_terrain_probe.page, doc.get());
    EXPECT_EQ(g_terrain_probe.terrain, "hills");
    // At that moment item 0's category is still 0; it becomes the person category only afterwards.
    EXPECT_EQ(g_terrain_probe.first_item_category, 0);
    EXPECT_EQ(doc->items[0].category, static_cast<int32_t>(kCategoryPerson));

    g_terrain_probe = TerrainProbe{};
    // A rejected line stops the load before the hook runs.
    EXPECT_EQ(loadText(generalBlock("  terrain hills\n  bogus 1\n")), 0);
    EXPECT_EQ(g_terrain_probe.page, nullptr);
    // So does a file that ends inside a block.
    EXPECT_EQ(loadText("begin general_information\n  terrain hills\n"), 0);
    EXPECT_EQ(g_terrain_probe.page, nullptr);
}

TEST_F(MetafileRead, FailedLoadKeepsWhatWasReadButCompletesNoItem) {
    // Item 0 is complete and live; the second item block's bogus line then fails the load.
    std::string text = itemFile("  type_id 100\n") + "begin item 1\n  bogus\nend item\n";
    EXPECT_EQ(loadText(text), 0);
    EXPECT_EQ(doc->num_items, 1);
    EXPECT_EQ(doc->items[0].type_id, 100);
    // No id is generated and no category is set, so the completion step did not run, though the
    // stored type_id remains.
    EXPECT_EQ(doc->items[0].id, 0);
    EXPECT_EQ(doc->items[0].category, 0);
}
