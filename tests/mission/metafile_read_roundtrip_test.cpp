/*
 * Checks that saving a page with metafile_Save and loading it back with metafile_Load reproduces
 * every field the file carries. buildPage fills a cleared page with non-default values in the
 * saved fields, reaching the last slot of several tables and including an item of an unknown type.
 * After the round trip, dropUnsaved zeroes on both pages the fields the file does not carry. The
 * pages are then compared byte for byte, record by record. A second test shows that skipped
 * records, legacy values and wind zones come back in their cleared state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mission/doc.h"
#include "mission/metafile.h"
#include "mission/metafile_read_detail.h"
#include "mission/metafile_test_support.h"

namespace {

class MetafileReadBack : public ::testing::Test, protected MetafileTestBase {};

// Copies through metafile_CopyText with the field's capacity. The template overload takes the
// capacity from the array size, so a caller cannot pass a wrong one.
void setText(char* field, size_t capacity, const std::string& text) { metafile_CopyText(field, capacity, text.c_str()); }
template <size_t N>
void setText(char (&field)[N], const std::string& text) {
    setText(field, N, text);
}

// Adds the item through the document API, then checks that it took the last live slot. This keeps
// the items in one run from 0, as the count implies.
ItemRecord& addItem(MissionDoc& page, int32_t type_id, int32_t x, int32_t y) {
    int32_t index = doc_AddItem(page, type_id, x, y, 0);
    EXPECT_EQ(index, page.num_items - 1);
    return page.items[index];
}

// A page that sets every saved field to something other than its default.
void buildPage(MissionDoc& page) {
    // Starts from the cleared defaults, so fields not set below hold the same values a freshly
    // cleared page holds.
    doc_Clear(page);
    GeneralInfo& info = page.info;
    setText(info.name, "Dawn at the river, part 2");
    setText(info.designer, "R. Designer");
    setText(info.terrain, "riverlands");
    setText(info.cnv_file, "dawn.dbf");
    setText(info.tt_file, "dawn.rc");
    info.terrain_color = 2;
    info.attrib = kAttribNight | kAttribSearchAndDestroy | kAttribFogLevelOverride;
    // Two bit masks with no bit in common, so a swap of visible_if and notvisible_if on reading
    // would show.
    info.visible_if = 0x6;
    info.notvisible_if = 0x18;
    info.arty = 3;
    info.water_level = -40;
    info.fog_level = 5;
    info.fog_color = 0x00A0B0C0;
    info.weather_type = 1;
    info.sunset = 1002;
    for (int c = 0; c < 5; ++c) {
        info.primary[c] = 20 + c;
        info.secondary[c] = 30 + c;
        info.sidearm[c] = 40 + c;
        info.explosives[c] = 50 + c;
        info.auxiliary[c] = 60 + c;
    }
    info.teammate[0] = 3;
    info.teammate[1] = 5;
    info.wind[0] = 45;
    info.wind[1] = 270;
    info.lowest_elev = -128;
    for (int i = 0; i < 8; ++i) {
        info.wp_names_blue[i] = i + 1;
        info.wp_names_red[i] = 100 - i;
    }
    // Index 3 gets -1 so a negative goal is also carried through.
    page.subgoals_win[0] = 3;
    page.subgoals_win[3] = -1;
    page.subgoals_lose[1] = 7;
    // The embedded newline must survive writing and reading.
    setText(page.briefing, "Cross the river at dawn.\nTake the mill, then hold the bridge until relieved.");

    // Index 99 here and 127, 63 and 31 below are the last slots of their tables, so the writer's
    // upper bounds are exercised.
    setText(page.area_triggers[4].description, "Mill");
    page.area_triggers[4].color = 3;
    page.area_triggers[4].attrib = 2;
    setText(page.area_triggers[99].description, "Far bank");

    setText(page.waypoint_lists[7].description, "River patrol, north side");
    page.waypoint_lists[7].color = 9;
    page.waypoint_lists[7].attrib = kWaypointNoLoop | kWaypointRedTeam;
    setText(page.waypoint_lists[127].description, "Last list");

    setText(page.groups[1].description, "Blue squad");
    page.groups[5].attrib = 3;
    page.groups[5].color = 5;
    page.groups[5].commander = 3;
    setText(page.groups[5].description, "Alpha");
    setText(page.groups[63].description, "Reserve");

    setText(page.wav_lists[0].description, "Radio");
    setText(page.wav_lists[0].file_name, "radio_01.wav");
    setText(page.wav_lists[31].file_name, "last.wav");

    setText(page.layers[0].description, "Ground");
    setText(page.layers[20].description, "Extras");
    page.layers[20].color = 12;

    // Three live events with events[1] left cleared; events[2] fills all ten trigger slots and all
    // ten action slots.
    page.num_events = 3;
    EventRecord& first = page.events[0];
    setText(first.name, "Start");
    first.attrib = kEventPreMission;
    first.trigger_count = 2;
    first.triggers[0] = {{1, 2, 3, 4, 5, 6, 7, 8}};
    first.triggers[1] = {{-1, 0, 9, 0, 0, 0, 0, 12}};
    first.action_count = 3;
    first.actions[0] = {{0, 12, 3, 5, -1, -1, -1, 0}};
    first.actions[1] = {{7, 1, 2, 3, 4, 5, 6, 8}};
    first.actions[2] = {{1, 0, 0, 0, 0, 0, 0, 0}};
    EventRecord& last = page.events[2];
    setText(last.name, "Reinforce");
    last.reset_value = 60;
    last.delay_value = 15;
    last.attrib = kEventReset;
    last.trigger_count = 10;
    // Word 8 is -i, so negative trigger words are covered in most lines.
    for (int i = 0; i < 10; ++i) last.triggers[i] = {{i, i + 1, 0, 0, 0, 0, 0, -i}};
    last.action_count = 10;
    for (int i = 0; i < 10; ++i) last.actions[i] = {{i, 2, 100 + i, 0, 0, 0, 0, i}};

    // A person item with every saved field set to a distinct non-default value, several of them
    // negative or zero.
    ItemRecord& rifleman = addItem(page, kTestPersonType, 1000, 2000);
    rifleman.position[2] = 300;
    rifleman.facing[0] = 270;
    rifleman.facing[1] = -5;
    rifleman.team = 2;
    rifleman.map_symbol = 5;
    rifleman.name_index = 12;
    rifleman.bmsi_attributes = 0x401;
    rifleman.nolessthan = 2;
    rifleman.nomorethan = 8;
    rifleman.weapon_type = 14;
    rifleman.sweapon_type = 15;
    rifleman.grenades = -3;
    rifleman.group_id = 5;
    rifleman.group_rel = 1;
    rifleman.waypoint_id = 7;
    rifleman.wpgoal0 = 1;
    rifleman.wpgoal1 = -1;
    rifleman.wpgoal2 = 2;
    rifleman.wpgoal3 = 127;
    rifleman.ttoolindex = 44;
    rifleman.fov = 120;
    rifleman.attributes = 0x30;
    rifleman.layer = 20;
    rifleman.alert_state = 2;
    rifleman.obliqueness = 0;
    rifleman.waccuracy = 75;
    rifleman.perception = 0;
    rifleman.perfectionist = 250;
    rifleman.movetimer = 0;
    rifleman.crouchtimer = 9;
    rifleman.shoottimer = 1;
    rifleman.attention = 0;
    rifleman.advancetimer = 11;
    rifleman.edistances[0] = 0;
    rifleman.edistances[1] = 2048;
    rifleman.blink_group_a = 1;
    rifleman.blink_group_b = -2;
    rifleman.blink_parent_a = 3;
    rifleman.blink_parent_b = 4;

    for (int n = 0; n < 3; ++n) {
        // Three markers on waypoint list 7 with descending wpnumber and distinct movetimer values,
        // so each marker's timer is checked separately.
        ItemRecord& marker = addItem(page, kWaypointMarkerType, 500 * n, 100);
        marker.waypoint_id = 7;
        marker.wpnumber = 3 - n;
        marker.wpdistance = 8;
        marker.movetimer = 6 + n;
    }
    ItemRecord& area = addItem(page, kAreaMarkerType, -300, 400);
    area.wpnumber = 4;
    addItem(page, kTestVehicleType, 7, 8).team = 1;
    // A type the definitions lack keeps its id and values.
    addItem(page, 4242, 9, 9).id = 900;
    // Called once, after every item has been added, so each item goes through it before the save.
    doc_ResolveTypes(page);
}

// Zeroes what a metafile does not carry: the editor-only state, the derived
// data, the legacy values and the wind zones.
void dropUnsaved(MissionDoc& page) {
    // The read page's path is the loaded file and the written page's is not set here. The path is
    // checked on its own in the test, then zeroed on both pages.
    std::memset(page.info.file_path, 0, sizeof page.info.file_path);
    page.info.hidden_layers = 0;
    page.info.default_layer = 0;
    page.info.terrain_water_level = 0;
    page.num_selected = 0;
    std::memset(page.selected, 0, sizeof page.selected);
    // Loops over the whole item table, live or not, so both pages match in every slot.
    for (ItemRecord& item : page.items) {
        std::memset(item.bumper, 0, sizeof item.bumper);
        std::memset(item.name_override, 0, sizeof item.name_override);
        item.camo_type = item.speed = item.ai = item.advance = item.formation = item.icon_value = 0;
        item.ammo_50_cal = item.ammo_tow = item.ammo_stinger = item.ammo_grenade = item.delay = item.smoke_time = 0;
        std::memset(item.loadout, 0, sizeof item.loadout);
        item.hidden = 0;
        item.flags = 0;
    }
    for (WaypointListRecord& list : page.waypoint_lists) {
        list.member_count = 0;
        std::memset(list.members, 0, sizeof list.members);
    }
    for (GroupRecord& group : page.groups) group.member_count = 0;
    for (AreaTriggerRecord& area : page.area_triggers)
        area.in_use = area.first_marker = area.min_x = area.max_y = area.max_x = area.min_y = 0;
    for (EventRecord& event : page.events) event.first_trigger = event.first_action = 0;
    std::memset(page.loadout, 0, sizeof page.loadout);
    // time_limit is one of the values the next test shows are never written, so it is zeroed here
    // as well.
    page.time_limit = page.tank_loadout = page.legacy_spare = 0;
    page.wind_zones.clear();
}

template <typename Record, size_t N>
void expectTableEqual(const Record (&written)[N], const Record (&read)[N], const char* what) {
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(std::memcmp(&written[i], &read[i], sizeof(Record)), 0) << what << " " << i;
}

}  // namespace

TEST_F(MetafileReadBack, EveryByteTheFileCarriesComesBackInTheOtherPage) {
    // The fixture's page is the one written; a separate page receives the load.
    MissionDoc& written = *doc;
    auto read = std::make_unique<MissionDoc>();
    buildPage(written);
    // These four values are not carried by the file; dropUnsaved zeroes them on both pages, and
    // the wind list must come back empty.
    written.wind_zones.push_back(WindZoneRecord{});
    written.info.hidden_layers = 0x10;
    written.loadout[2] = 5;
    written.items[0].speed = 3;

    auto path = scratch("roundtrip.mis");
    // ASSERT stops the test if saving or loading fails, since every comparison below would be
    // meaningless.
    ASSERT_EQ(metafile_Save(written, path.c_str()), 1);
    ASSERT_EQ(metafile_Load(*read, path.c_str()), 1);
    EXPECT_TRUE(platform.shown.empty());
    // The load records the path it was given; checked here because dropUnsaved erases it.
    EXPECT_EQ(std::string(read->info.file_path), path);
    // The briefing is compared as text before the raw comparison.
    EXPECT_STREQ(read->briefing, written.briefing);

    dropUnsaved(written);
    dropUnsaved(*read);
    // The general information is compared as one block of bytes after unsaved fields are zeroed on
    // both sides.
    EXPECT_EQ(std::memcmp(&written.info, &read->info, sizeof(GeneralInfo)), 0);
    EXPECT_EQ(read->num_items, written.num_items);
    EXPECT_EQ(read->num_events, written.num_events);
    expectTableEqual(written.items, read->items, "item");
    expectTableEqual(written.waypoint_lists, read->waypoint_lists, "waypoint list");
    expectTableEqual(written.groups, read->groups, "group");
    expectTableEqual(written.events, read->events, "event");
    expectTableEqual(written.wav_lists, read->wav_lists, "wav list");
    expectTableEqual(written.layers, read->layers, "layer");
    expectTableEqual(written.area_triggers, read->area_triggers, "area trigger");
    EXPECT_EQ(std::memcmp(written.briefing, read->briefing, sizeof written.briefing), 0);
    EXPECT_EQ(std::memcmp(written.subgoals_win, read->subgoals_win, sizeof written.subgoals_win), 0);
    EXPECT_EQ(std::memcmp(written.subgoals_lose, read->subgoals_lose, sizeof written.subgoals_lose), 0);
    EXPECT_TRUE(read->wind_zones.empty());
}

TEST_F(MetafileReadBack, RecordsTheWriterSkipsComeBackCleared) {
    MissionDoc& written = *doc;
    doc_Clear(written);
    // Neither described nor used: not written, so read back as cleared.
    written.area_triggers[6].color = 4;
    // Set on records that are otherwise empty; the writer leaves such records out, so nothing of
    // them returns.
    written.waypoint_lists[3].attrib = kWaypointBlueTeam;
    written.layers[25].color = 7;
    // Legacy values are read but never written.
    written.time_limit = 600;
    written.wind_zones.push_back(WindZoneRecord{});

    auto read = std::make_unique<MissionDoc>();
    auto path = scratch("skipped.mis");
    ASSERT_EQ(metafile_Save(written, path.c_str()), 1);
    ASSERT_EQ(metafile_Load(*read, path.c_str()), 1);
    EXPECT_EQ(read->area_triggers[6].color, 0);
    EXPECT_EQ(read->waypoint_lists[3].attrib, 0u);
    EXPECT_EQ(read->layers[25].color, 0);
    // The legacy value set above is not in the file, so the load leaves it at its cleared value,
    // 0.
    EXPECT_EQ(read->time_limit, 0);
    EXPECT_TRUE(read->wind_zones.empty());
    // The cleared page's defaults are there: player group names and layer colours.
    auto cleared = std::make_unique<MissionDoc>();
    doc_Clear(*cleared);
    EXPECT_STREQ(read->groups[1].description, cleared->groups[1].description);
    // Every layer colour must equal the cleared default, including layer 25, whose 7 was dropped.
    for (int layer = 0; layer < kLayers; ++layer) EXPECT_EQ(read->layers[layer].color, cleared->layers[layer].color);
}
