/*
 * Checks metafile_Save against exact text. Each test fills a page, saves it into a scratch folder
 * and reads the file back. bodyOf then checks the dated header and strips it, and the rest is
 * compared with lines joined by CR LF. The cases cover the full block layout, a cleared page and
 * the order of optional item fields. They also cover value pairs written as one line, briefings
 * cut into 100-character pieces, and failed saves that must leave the folder and any older file as
 * they were.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "mission/metafile.h"
#include "support/mission_fixture.h"
#include "support/save_faults.h"
#include "support/scratch.h"

namespace {

// The header carries a date and time: month 1-12, day 1-31, a four-digit year and hour 0-23.
// Minutes below ten are padded with a space (" 5") instead of a zero. One blank line follows.
const std::regex kHeaderLine(R"(// mission metafile, saved on ([1-9]|1[0-2])/([1-9]|[12][0-9]|3[01])/[0-9]{4}, ([0-9]|1[0-9]|2[0-3]):( [0-9]|[1-5][0-9])\r\n\r\n)");

// The text of a saved file with the header checked and taken off.
std::string bodyOf(const std::string& file) {
    // The first blank line ends the header. Without one, the whole file is returned, so the later
    // comparison fails and shows the text.
    size_t end = file.find("\r\n\r\n");
    EXPECT_NE(end, std::string::npos);
    if (end == std::string::npos) return file;
    // The header keeps both CR LF pairs because the pattern demands them.
    std::string header = file.substr(0, end + 4);
    EXPECT_TRUE(std::regex_match(header, kHeaderLine)) << header;
    return file.substr(end + 4);
}

// Lines given without their ends, joined with CR LF.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    // Every line gets CR LF, the last one too. An empty string in the list becomes a blank line.
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::string saveAndRead(MissionDoc& doc, const ScratchDir& dir) {
    std::string path = dir / "page.mis";
    // Save reports success as 1. The check does not stop the test, so after a failed save whatever
    // file is there is still read back.
    EXPECT_EQ(metafile_Save(doc, path.c_str()), 1);
    return scratch_ReadFile(path);
}

// The block of "begin item N" up to and including its end line.
std::string itemBlock(const std::string& body, int n) {
    // Matching the CR LF after the number keeps "begin item 1" from matching the start of "begin
    // item 10".
    std::string begin = "begin item " + std::to_string(n) + "\r\n";
    size_t at = body.find(begin);
    if (at == std::string::npos) return "";
    size_t end = body.find("end item\r\n", at);
    // 10 is the length of "end item\r\n", so the block includes its end line. A missing begin line
    // gives an empty string.
    return body.substr(at, end + 10 - at);
}

// Every test gets its own item definitions, the player texts as the text tool, and a scratch
// folder for the saved file.
class MetafileWrite : public ::testing::Test {
protected:
    TestItemDefs defs;
    TestTextTool texts{test_PlayerTexts()};
    ScratchDir dir;
};

// Fills one of each record kind, including some that only items refer to, and checks the complete
// text. The field values are all different, so a value written under the wrong key or in the wrong
// column shows up.
TEST_F(MetafileWrite, WritesEveryBlockInItsFixedLayout) {
    auto page = blankPage();
    MissionDoc& doc = *page;
    GeneralInfo& g = doc.info;
    setText(g.name, "Night Raid");
    setText(g.designer, "J. Doe");
    setText(g.terrain, "valley");
    setText(g.cnv_file, "raid.dbf");
    setText(g.tt_file, "raid.rc");
    // The file path belongs to the page but never appears among the written lines.
    setText(g.file_path, "/not/written.mis");
    g.terrain_color = 1;
    // Written as a signed number: 0x80000001 read as int32 is -2^31 + 1 = -2147483647.
    g.attrib = 0x80000001u;
    g.visible_if = 6;
    g.arty = 2;
    g.water_level = -5;
    g.fog_level = 3;
    // 0xFF8000 is 255*65536 + 128*256 = 16744448, the decimal written for fog_color.
    g.fog_color = 0xFF8000u;
    g.weather_type = 1;
    g.lowest_elev = -12;
    g.sunset = 4;
    // Column c of the five arrays becomes row c of default_loadout. For example, row 2 is 12 22 32
    // 42 52.
    for (int c = 0; c < 5; ++c) {
        g.primary[c] = 10 + c;
        g.secondary[c] = 20 + c;
        g.sidearm[c] = 30 + c;
        g.explosives[c] = 40 + c;
        g.auxiliary[c] = 50 + c;
    }
    g.teammate[0] = 1;
    g.teammate[1] = 3;
    g.wind[0] = 12;
    g.wind[1] = 270;
    g.hidden_layers = 0xF0;
    g.default_layer = 3;
    for (int i = 0; i < 8; ++i) {
        g.wp_names_blue[i] = i + 1;
        g.wp_names_red[i] = i + 11;
    }
    doc.subgoals_win[0] = 1;
    doc.subgoals_win[1] = 2;
    // Index 2 stays zero and index 3 is -1; both are written as stored.
    doc.subgoals_win[3] = -1;
    doc.subgoals_lose[0] = 3;
    setText(doc.briefing, "Cross the river.\nHold the bridge.");

    setText(doc.area_triggers[9].description, "Bridge");
    doc.area_triggers[9].color = 3;
    doc.area_triggers[9].attrib = 1;
    doc.area_triggers[20].color = 4;  // no description, no marker: not written

    setText(doc.waypoint_lists[8].description, "Patrol");
    doc.waypoint_lists[8].color = 2;
    doc.waypoint_lists[8].attrib = 5;
    doc.waypoint_lists[30].color = 6;  // no description, no member: not written

    setText(doc.groups[2].description, "Red team");
    doc.groups[2].attrib = 3;
    doc.groups[2].color = 5;
    doc.groups[2].commander = 3;

    setText(doc.wav_lists[0].description, "Radio");
    setText(doc.wav_lists[0].file_name, "radio1.wav");
    // A wav list that has only a file name is still written, with an empty description.
    setText(doc.wav_lists[3].file_name, "x.wav");

    setText(doc.layers[0].description, "Default");
    // The layer colour is written in quotes, unlike every other colour line.
    doc.layers[0].color = 16;
    doc.layers[2].color = 3;  // no name: not written

    doc.num_events = 2;
    EventRecord& start = doc.events[0];
    // The comma stays inside the quoted name.
    setText(start.name, "Start, then wait");
    start.attrib = 2;
    start.delay_value = 5;
    start.trigger_count = 2;
    // Trigger rows are written in stored order with their columns unchanged.
    start.triggers[0] = TriggerRecord{{1, 2, 3, 4, 5, 6, 7, 8}};
    start.triggers[1] = TriggerRecord{{-1, 0, 0, 0, 0, 0, 0, 9}};
    start.action_count = 2;
    // Action rows move the third value to the seventh column: 10 20 30 40 50 60 70 80 is written
    // as 10 20 40 50 60 70 30 80.
    start.actions[0] = ActionRecord{{10, 20, 30, 40, 50, 60, 70, 80}};
    start.actions[1] = ActionRecord{{0, 12, 3, 5, -1, -1, -1, 0}};
    EventRecord& quiet = doc.events[1];
    quiet.reset_value = 30;
    doc.events[2].trigger_count = 1;  // beyond num_events: not written

    // The arguments are type, id and the x y z position, as the id and position lines show.
    // Waypoint 5, area 7 and group 4 are named only by these items, yet each still gets a block
    // with an empty description.
    ItemRecord& wp = addRawItem(doc, kWaypointMarkerType, 1, 100, 200, 0);
    wp.waypoint_id = 5;
    wp.wpnumber = 1;
    ItemRecord& area = addRawItem(doc, kAreaMarkerType, 2, 300, 400, 5);
    area.wpnumber = 7;
    // Of the rifleman's fields, hidden and flags are not written at all. waccuracy goes out under
    // the key waccuracy2.
    ItemRecord& man = addRawItem(doc, kTestRifleman, 3, -10, 20, 30);
    man.facing[0] = 90;
    man.team = 2;
    man.group_id = 4;
    man.fov = 180;
    man.layer = 1;
    man.waccuracy = 75;
    man.edistances[0] = 16;
    man.edistances[1] = 1024;
    man.blink_group_a = -2;
    man.hidden = 1;
    man.flags = kItemFlagSelected;
    man.speed = 44;         // legacy: not written
    man.loadout[0] = 9;     // legacy: not written
    // The item of type 9999 is written with the name "(null)" and only its nonzero fields.
    ItemRecord& odd = addRawItem(doc, 9999, 0);
    odd.grenades = -1;
    odd.wpgoal2 = 4;
    odd.ttoolindex = 9;
    // The blink lines, here and for the rifleman, are indented by one space instead of two.
    odd.blink_parent_b = 1;
    // Types are resolved after the items are added and before saving, as in each test here that
    // adds items.
    doc_ResolveTypes(doc);

    // Blocks come in a fixed order: general, briefing, area triggers, waypoints, groups, wav
    // lists, layers, events, then items. Each block is followed by a blank line, and blocks of one
    // kind appear in index order.
    std::string expected = crlf({
        "begin general_information",
        "  file_version 2",
        "  name \"Night Raid\"",
        "  designer \"J. Doe\"",
        "  terrain valley",
        "  cnv_file raid.dbf",
        "  tt_file raid.rc",
        "  terrain_color 1",
        "  attrib -2147483647",
        "  visible_if 6",
        "  notvisible_if 0",
        "  arty 2",
        "  water_level -5",
        "  fog_level 3",
        "  fog_color 16744448",
        "  weather_type 1",
        "  lowest_elev -12",
        "  num_items 4",
        "  num_events 2",
        "  subgoals_win 1 2 0 -1",
        "  subgoals_lose 3 0 0 0",
        "  sunset 4",
        "  default_loadout 0 10 20 30 40 50",
        "  default_loadout 1 11 21 31 41 51",
        "  default_loadout 2 12 22 32 42 52",
        "  default_loadout 3 13 23 33 43 53",
        "  default_loadout 4 14 24 34 44 54",
        "  teammate 1 3",
        "  wind 12 270",
        "  wp_names_blue 1 2 3 4 5 6 7 8",
        "  wp_names_red 11 12 13 14 15 16 17 18",
        "end general_information",
        "",
        "begin briefing",
        "",
        "  brief \"Cross the river.|Hold the bridge.\"",
        "endbriefing",
        "",
        "begin areatrig 7",
        "  description \"\"",
        "end areatrig",
        "",
        "begin areatrig 9",
        "  description \"Bridge\"",
        "  color 3",
        "  attrib 1",
        "end areatrig",
        "",
        "begin waypoint 5",
        "  description \"\"",
        "end waypoint",
        "",
        "begin waypoint 8",
        "  description \"Patrol\"",
        "  color 2",
        "  attrib 5",
        "end waypoint",
        "",
        "begin group 2",
        "  description \"Red team\"",
        "  attrib 3",
        "  color 5",
        "  commander 3",
        "end group",
        "",
        "begin group 4",
        "  description \"\"",
        "end group",
        "",
        "begin wav_list 0",
        "  description \"Radio\"",
        "  file_name \"radio1.wav\"",
        "end wav_list",
        "",
        "begin wav_list 3",
        "  description \"\"",
        "  file_name \"x.wav\"",
        "end wav_list",
        "",
        "begin layer 0",
        "  description \"Default\"",
        "  color \"16\"",
        "end layer",
        "",
        "begin event 0",
        "  name \"Start, then wait\"",
        "  attrib 2",
        "  delay_value 5",
        "  begin triggers 2",
        "    1 2 3 4 5 6 7 8",
        "    -1 0 0 0 0 0 0 9",
        "  end triggers",
        "  begin actions 2",
        "    10 20 40 50 60 70 30 80",
        "    0 12 5 -1 -1 -1 3 0",
        "  end actions",
        "end event",
        "",
        "begin event 1",
        "  name \"\"",
        "  reset_value 30",
        "end event",
        "",
        "begin item 0",
        "  type_id 6005",
        "  name \"Waypoint\"",
        "  id 1",
        "  position 100 200 0",
        "  waypoint_id 5",
        "  wpnumber 1",
        "end item",
        "",
        "begin item 1",
        "  type_id 6013",
        "  name \"Area Marker\"",
        "  id 2",
        "  position 300 400 5",
        "  wpnumber 7",
        "end item",
        "",
        "begin item 2",
        "  type_id 3001",
        "  name \"Rifleman\"",
        "  id 3",
        "  position -10 20 30",
        "  facing 90 0",
        "  team 2",
        "  group_id 4",
        "  fov 180",
        "  layer 1",
        "  waccuracy2 75",
        "  edistances 16 1024",
        " blink_group_a -2",
        "end item",
        "",
        "begin item 3",
        "  type_id 9999",
        "  name \"(null)\"",
        "  id 0",
        "  position 0 0 0",
        "  grenades -1",
        "  wpgoal2 4",
        "  ttoolindex 9",
        " blink_parent_b 1",
        "end item",
        "",
    });
    EXPECT_EQ(bodyOf(saveAndRead(doc, dir)), expected);

    // The derived data was rebuilt; nothing else of the page changed.
    EXPECT_EQ(doc.waypoint_lists[5].member_count, 1);
    EXPECT_EQ(doc.groups[4].member_count, 1);
    // The area trigger's in_use is expected to equal its own number, 7.
    EXPECT_EQ(doc.area_triggers[7].in_use, 7);
    EXPECT_EQ(doc.num_items, 4);
    EXPECT_EQ(doc.items[2].type_id, kTestRifleman);
}

// A page after doc_Clear saves only the general block and groups 1 and 2, named for the players.
// The default loadouts are nonzero. The text fields are written empty, and the unquoted ones have
// nothing after the space.
TEST_F(MetafileWrite, AClearedPageIsTheGeneralBlockAndThePlayerGroups) {
    auto page = blankPage();
    doc_Clear(*page);

    std::string file = saveAndRead(*page, dir);

    std::string expected = crlf({
        "begin general_information",
        "  file_version 2",
        "  name \"\"",
        "  designer \"\"",
        "  terrain ",
        "  cnv_file ",
        "  tt_file ",
        "  terrain_color 0",
        "  attrib 0",
        "  visible_if 0",
        "  notvisible_if 0",
        "  arty 0",
        "  water_level 0",
        "  fog_level 0",
        "  fog_color 0",
        "  weather_type 0",
        "  lowest_elev 0",
        "  num_items 0",
        "  num_events 0",
        "  subgoals_win 0 0 0 0",
        "  subgoals_lose 0 0 0 0",
        "  sunset 0",
        "  default_loadout 0 2 15 5 23 31",
        "  default_loadout 1 8 15 5 23 31",
        "  default_loadout 2 14 15 6 23 31",
        "  default_loadout 3 14 15 5 23 31",
        "  default_loadout 4 14 15 5 23 31",
        "  teammate 0 0",
        "  wind 0 0",
        "  wp_names_blue 0 0 0 0 0 0 0 0",
        "  wp_names_red 0 0 0 0 0 0 0 0",
        "end general_information",
        "",
        "begin group 1",
        "  description \"Blue Players\"",
        "end group",
        "",
        "begin group 2",
        "  description \"Red Players\"",
        "end group",
        "",
    });
    EXPECT_EQ(bodyOf(file), expected);
    // Every line ends in CR LF: no bare line feed anywhere.
    for (size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && file[at - 1] == '\r') << "bare LF at byte " << at;
}

// Values 1 to 31 go to the int32 fields in list order and -1 to -9 to the int8 fields, so each
// written number shows its source field. The written order differs from the order of assignment:
// grenades comes right after sweapon_type, and the wpgoal lines come after wpdistance.
TEST_F(MetafileWrite, AnItemWithEveryOptionalFieldSetWritesThemInOrder) {
    auto page = blankPage();
    ItemRecord& item = addRawItem(*page, kTestJeep, 12, 1, 2, 3);
    int32_t v = 1;
    for (int32_t* field :
         {&item.facing[0], &item.facing[1], &item.team, &item.map_symbol, &item.name_index, &item.bmsi_attributes,
          &item.nolessthan, &item.nomorethan, &item.weapon_type, &item.sweapon_type, &item.group_id, &item.group_rel,
          &item.waypoint_id, &item.wpnumber, &item.wpdistance, &item.ttoolindex, &item.fov, &item.attributes,
          &item.layer, &item.alert_state, &item.obliqueness, &item.waccuracy, &item.perception, &item.perfectionist,
          &item.movetimer, &item.crouchtimer, &item.shoottimer, &item.attention, &item.advancetimer,
          &item.edistances[0], &item.edistances[1]})
        *field = v++;
    int8_t b = -1;
    for (int8_t* field : {&item.grenades, &item.wpgoal0, &item.wpgoal1, &item.wpgoal2, &item.wpgoal3,
                          &item.blink_group_a, &item.blink_group_b, &item.blink_parent_a, &item.blink_parent_b})
        *field = b--;
    item.group_id = 0;     // a group number would also write a group block; keep to the item
    // Clearing these two drops 11 and 13 from the expected lines. A waypoint_id would also add a
    // waypoint block, as the first test shows for waypoint 5.
    item.waypoint_id = 0;
    doc_ResolveTypes(*page);

    std::string expected = crlf({
        "begin item 0",
        "  type_id 1001",
        "  name \"Jeep\"",
        "  id 12",
        "  position 1 2 3",
        "  facing 1 2",
        "  team 3",
        "  map_symbol 4",
        "  name_index 5",
        "  bmsi_attributes 6",
        "  nolessthan 7",
        "  nomorethan 8",
        "  weapon_type 9",
        "  sweapon_type 10",
        "  grenades -1",
        "  group_rel 12",
        "  wpnumber 14",
        "  wpdistance 15",
        "  wpgoal0 -2",
        "  wpgoal1 -3",
        "  wpgoal2 -4",
        "  wpgoal3 -5",
        "  ttoolindex 16",
        "  fov 17",
        "  attributes 18",
        "  layer 19",
        "  alert_state 20",
        "  obliqueness 21",
        "  waccuracy2 22",
        "  perception2 23",
        "  perfectionist2 24",
        "  movetimer 25",
        "  crouchtimer 26",
        "  shoottimer 27",
        "  attention 28",
        "  advancetimer 29",
        "  edistances 30 31",
        " blink_group_a -6",
        " blink_group_b -7",
        " blink_parent_a -8",
        " blink_parent_b -9",
        "end item",
    });
    EXPECT_EQ(itemBlock(bodyOf(saveAndRead(*page, dir)), 0), expected);
}

// Pairs of values where either one being set writes the whole line.
struct PairCase {
    const char* label;
    int32_t facing[2];
    int32_t edistances[2];
    std::vector<std::string> lines;  // between "position" and "end item"
};

class MetafileWritePairs : public MetafileWrite, public ::testing::WithParamInterface<PairCase> {};

// Each case sets one value of a pair, and the line must carry both, the unset one as 0. A pair
// that is all zero writes no line.
TEST_P(MetafileWritePairs, AreWrittenWhenEitherValueIsSet) {
    const PairCase& c = GetParam();
    auto page = blankPage();
    // A crate with id 1 at the origin, so only the facing and edistances lines can vary.
    ItemRecord& item = addRawItem(*page, kTestCrate, 1);
    item.facing[0] = c.facing[0];
    item.facing[1] = c.facing[1];
    item.edistances[0] = c.edistances[0];
    item.edistances[1] = c.edistances[1];
    doc_ResolveTypes(*page);

    std::vector<std::string> lines = {"begin item 0", "  type_id 100", "  name \"Crate\"", "  id 1",
                                      "  position 0 0 0"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back("end item");
    EXPECT_EQ(itemBlock(bodyOf(saveAndRead(*page, dir)), 0), crlf(lines));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetafileWritePairs,
    ::testing::Values(PairCase{"none", {0, 0}, {0, 0}, {}},
                      PairCase{"heading_only", {-45, 0}, {0, 0}, {"  facing -45 0"}},
                      PairCase{"pitch_only", {0, 7}, {0, 0}, {"  facing 0 7"}},
                      PairCase{"near_distance_only", {0, 0}, {16, 0}, {"  edistances 16 0"}},
                      PairCase{"far_distance_only", {0, 0}, {0, 1024}, {"  edistances 0 1024"}},
                      PairCase{"both", {360, 1}, {-1, 2}, {"  facing 360 1", "  edistances -1 2"}}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.label); });

struct BriefingCase {
    const char* label;
    std::string briefing;
    std::vector<std::string> pieces;  // the quoted values of the brief lines
};

class MetafileWriteBriefing : public MetafileWrite, public ::testing::WithParamInterface<BriefingCase> {};

// A briefing is cut into quoted brief lines of at most 100 characters, counted after each line
// feed has become a bar. An empty briefing writes no briefing block.
TEST_P(MetafileWriteBriefing, IsWrittenInPiecesOfAHundredCharacters) {
    const BriefingCase& c = GetParam();
    auto page = blankPage();
    setText(page->briefing, c.briefing);

    std::string body = bodyOf(saveAndRead(*page, dir));

    size_t general_end = body.find("end general_information\r\n\r\n");
    ASSERT_NE(general_end, std::string::npos);
    // 27 is the length of the general block's end line plus its blank line, so after holds
    // everything saved after the general block.
    std::string after = body.substr(general_end + 27);
    if (c.pieces.empty()) {
        EXPECT_EQ(after, "");
        return;
    }
    std::vector<std::string> lines = {"begin briefing", ""};
    for (const auto& piece : c.pieces) lines.push_back("  brief \"" + piece + "\"");
    lines.push_back("endbriefing");
    lines.push_back("");
    EXPECT_EQ(after, crlf(lines));
}

const std::string kA100(100, 'a');
const std::string kB100(100, 'b');

// Worked cuts: 101 characters give pieces of 100 and 1, and 255 give 100, 100 and 55. 99 letters
// and a line feed fill the first piece as 99 letters and a bar. A carriage return is kept, and
// only the line feed turns into a bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetafileWriteBriefing,
    ::testing::Values(
        BriefingCase{"empty", "", {}},
        BriefingCase{"one_character", "G", {"G"}},
        BriefingCase{"line_breaks_become_bars", "One\nTwo\n\nThree", {"One|Two||Three"}},
        BriefingCase{"exactly_one_hundred", kA100, {kA100}},
        BriefingCase{"one_hundred_and_one", kA100 + "z", {kA100, "z"}},
        BriefingCase{"one_hundred_and_fifty", kA100 + std::string(50, 'b'), {kA100, std::string(50, 'b')}},
        BriefingCase{"line_break_at_the_cut", std::string(99, 'a') + "\n" + "next", {std::string(99, 'a') + "|", "next"}},
        BriefingCase{"line_break_after_the_cut", kA100 + "\nnext", {kA100, "|next"}},
        BriefingCase{"full_255", kA100 + kB100 + std::string(55, 'c'), {kA100, kB100, std::string(55, 'c')}},
        BriefingCase{"carriage_return_kept", "Go\r\nNow", {"Go\r|Now"}}),
    [](const ::testing::TestParamInfo<BriefingCase>& info) { return std::string(info.param.label); });

// A path through folders that do not exist makes the save return 0, and the scratch folder stays
// empty: no folder or partial file is created.
TEST_F(MetafileWrite, FailsWithoutCreatingAnythingWhenTheFolderIsMissing) {
    auto page = blankPage();
    std::string path = dir / "no/such/folder/page.mis";

    EXPECT_EQ(metafile_Save(*page, path.c_str()), 0);
    EXPECT_TRUE(folderEntries(dir.path()).empty());
}

// 2000 items under a 64 KiB file size limit make the write fail. The old content must survive, and
// no other entry may be left beside it.
TEST_F(MetafileWrite, AFailedWriteKeepsTheOldFile) {
    auto page = blankPage();
    for (int i = 0; i < 2000; ++i) addRawItem(*page, kTestTree, i + 1, i, i, 0);
    doc_ResolveTypes(*page);
    std::string path = dir / "page.mis";
    scratch_WriteFile(path, "the old mission");

    int32_t result;
    {
        // The limit holds only inside this block, so the file is read back without it.
        FileSizeLimit full_disk(64 * 1024);
        result = metafile_Save(*page, path.c_str());
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(scratch_ReadFile(path), "the old mission");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"page.mis"});
}

// An older, much longer file is replaced, not written over in place. No x from it remains, and the
// file ends with the general block's closing lines.
TEST_F(MetafileWrite, ReplacesAnOlderFileCompletely) {
    auto page = blankPage();
    std::string path = dir / "page.mis";
    scratch_WriteFile(path, std::string(100000, 'x'));

    ASSERT_EQ(metafile_Save(*page, path.c_str()), 1);

    std::string file = scratch_ReadFile(path);
    EXPECT_EQ(file.find('x'), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 27), "end general_information\r\n\r\n");
}

}  // namespace
