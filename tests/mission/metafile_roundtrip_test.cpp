// Writing a page and reading the file back gives the same page, apart from
// what the metafile does not carry.
#include <gtest/gtest.h>

#include <string>

#include "mission/export_binary.h"
#include "mission/metafile.h"
#include "platform/headless/headless.h"
#include "support/mission_fixture.h"
#include "support/save_faults.h"
#include "support/scratch.h"

namespace {

// Every value is followed by one space, e.g. {1, -2} gives "1 -2 ". This keeps numbers joined from
// different fields apart.
std::string join(std::initializer_list<int64_t> values) {
    std::string text;
    for (int64_t v : values) text += std::to_string(v) + " ";
    return text;
}

// Every saved field of each record, as text, so a difference names itself.
std::string describeGeneral(const MissionDoc& d) {
    const GeneralInfo& g = d.info;
    // The three short file-name fields are measured with strnlen limited to 16, so a field filled
    // to 16 characters without a terminator is still read within bounds.
    std::string text = std::string(g.name) + "|" + g.designer + "|" + std::string(g.terrain, strnlen(g.terrain, 16)) +
                       "|" + std::string(g.cnv_file, strnlen(g.cnv_file, 16)) + "|" +
                       std::string(g.tt_file, strnlen(g.tt_file, 16)) + "|";
    // The item and event counts are part of the description, so a page that comes back with a
    // different count fails here as well.
    text += join({g.terrain_color, g.attrib, g.visible_if, g.notvisible_if, g.arty, g.water_level, g.fog_level,
                  g.fog_color, g.weather_type, g.sunset, g.teammate[0], g.teammate[1], g.wind[0], g.wind[1],
                  g.lowest_elev, d.num_items, d.num_events});
    for (int c = 0; c < 5; ++c)
        text += join({g.sidearm[c], g.primary[c], g.secondary[c], g.explosives[c], g.auxiliary[c]});
    for (int i = 0; i < 8; ++i) text += join({g.wp_names_blue[i], g.wp_names_red[i]});
    for (int i = 0; i < 4; ++i) text += join({d.subgoals_win[i], d.subgoals_lose[i]});
    return text + "|" + d.briefing;
}

std::string describeItem(const ItemRecord& i) {
    return join({i.type_id, i.id, i.position[0], i.position[1], i.position[2], i.facing[0], i.facing[1], i.team,
                 i.map_symbol, i.bmsi_attributes, i.nolessthan, i.nomorethan, i.name_index, i.weapon_type,
                 i.sweapon_type, i.group_id, i.waypoint_id, i.wpnumber, i.wpdistance, i.fov, i.alert_state,
                 i.obliqueness, i.movetimer, i.crouchtimer, i.shoottimer, i.attention, i.advancetimer, i.waccuracy,
                 i.perception, i.perfectionist, i.edistances[0], i.edistances[1], i.blink_parent_a, i.blink_parent_b,
                 i.blink_group_a, i.blink_group_b, i.grenades, i.wpgoal0, i.wpgoal1, i.wpgoal2, i.wpgoal3,
                 i.attributes, i.layer, i.group_rel, i.ttoolindex});
}

std::string describeEvent(const EventRecord& e) {
    std::string text = std::string(e.name) + "|" +
                       join({e.attrib, e.reset_value, e.delay_value, e.trigger_count, e.action_count});
    // Only the first trigger_count triggers and action_count actions are compared; slots beyond
    // those counts do not take part.
    for (int s = 0; s < e.trigger_count; ++s)
        for (int32_t w : e.triggers[s].w) text += std::to_string(w) + " ";
    for (int s = 0; s < e.action_count; ++s)
        for (int32_t w : e.actions[s].w) text += std::to_string(w) + " ";
    return text;
}

class MetafileRoundTrip : public ::testing::Test {
protected:
    // Installing the headless platform lets the test see anything save or load shows the user
    // through platform.shown. TearDown removes it so a later test doesn't reach a platform that no
    // longer exists.
    void SetUp() override { ui_SetPlatform(&platform); }
    void TearDown() override { ui_SetPlatform(nullptr); }

    HeadlessPlatform platform;
    TestItemDefs defs;
    TestTextTool texts{test_PlayerTexts()};
    ScratchDir dir;
};

TEST_F(MetafileRoundTrip, ReadingTheSavedFileGivesTheSamePage) {
    auto source = blankPage();
    MissionDoc& doc = *source;
    doc_Clear(doc);
    // Text with a comma checks that separators inside a value survive the write and the read.
    setText(doc.info.name, "Round trip, with a comma");
    setText(doc.info.designer, "Designer Two");
    setText(doc.info.terrain, "hills");
    setText(doc.info.cnv_file, "talk.dbf");
    setText(doc.info.tt_file, "talk.rc");
    // The high bits are set, and 0x7FFFFFFE sits just below the top of the signed range, so sign
    // or width handling of the flag fields shows up.
    doc.info.attrib = 0xC0000005u;
    doc.info.visible_if = 0x7FFFFFFEu;
    doc.info.notvisible_if = 8;
    doc.info.fog_color = 0x00FFFFFFu;
    doc.info.sunset = 9;
    doc.info.primary[3] = 17;
    doc.info.auxiliary[0] = -1;
    doc.info.teammate[0] = 5;
    doc.info.wind[1] = 359;
    doc.info.wp_names_red[7] = 44;
    doc.info.lowest_elev = -300;
    // -128 and 127 are the two ends of a signed byte range.
    doc.subgoals_win[1] = -128;
    doc.subgoals_lose[3] = 127;
    // The briefing is over 120 characters and spans three lines with commas, so it must come back
    // as one value with its line breaks kept.
    setText(doc.briefing, std::string(120, 'x') + "\nsecond line\nthird, with commas");
    setText(doc.area_triggers[3].description, "Ford");
    doc.area_triggers[3].color = 7;
    doc.area_triggers[3].attrib = 2;
    // Slots at high indices are filled so the whole table is written and read, not just its first
    // entries.
    setText(doc.waypoint_lists[127].description, "Last list");
    doc.waypoint_lists[127].color = 22;
    doc.waypoint_lists[127].attrib = 6;
    setText(doc.groups[63].description, "Last group");
    doc.groups[63].attrib = 3;
    doc.groups[63].color = 9;
    doc.groups[63].commander = 2;
    setText(doc.wav_lists[31].description, "Last wav");
    setText(doc.wav_lists[31].file_name, "last.wav");
    setText(doc.layers[31].description, "Top layer");
    doc.layers[31].color = 21;
    doc.num_events = 2;
    setText(doc.events[0].name, "Alarm");
    doc.events[0].attrib = 7;
    doc.events[0].reset_value = 60;
    doc.events[0].delay_value = -1;
    // All slots of event 0 are in use, so each trigger and action slot is written.
    doc.events[0].trigger_count = 10;
    doc.events[0].action_count = 10;
    for (int s = 0; s < kEventSlots; ++s)
        for (int w = 0; w < 8; ++w) {
            // Each word gets a distinct value, from -40 at slot 0 word 0 upward, while actions
            // count down from 1000, e.g. slot 1 word 2 gives 990. A shifted or swapped word
            // therefore changes the description.
            doc.events[0].triggers[s].w[w] = s * 8 + w - 40;
            doc.events[0].actions[s].w[w] = 1000 - (s * 8 + w);
        }
    // Event 1 has a single action and no triggers, checking a partly used event next to a full
    // one.
    doc.events[1].action_count = 1;
    doc.events[1].actions[0] = ActionRecord{{1, 2, 3, 4, 5, 6, 7, 8}};

    ItemRecord& wp = addRawItem(doc, kWaypointMarkerType, 5, 1000, 2000, 0);
    wp.waypoint_id = 127;
    wp.wpnumber = 31;
    wp.movetimer = 9;  // kept: the file is written as version 2
    ItemRecord& man = addRawItem(doc, kTestRifleman, 6, -1, -2, -3);
    int32_t v = 1;
    // v runs from 1 to 27, and even values are negated: facing[0] = 1, facing[1] = -2, team = 3,
    // and so on. Every field gets its own value with alternating sign, so fields that trade places
    // or lose their sign don't compare equal.
    for (int32_t* field : {&man.facing[0], &man.facing[1], &man.team, &man.map_symbol, &man.name_index,
                           &man.bmsi_attributes, &man.nolessthan, &man.nomorethan, &man.weapon_type,
                           &man.sweapon_type, &man.group_rel, &man.wpdistance, &man.ttoolindex, &man.fov,
                           &man.attributes, &man.alert_state, &man.obliqueness, &man.waccuracy, &man.perception,
                           &man.perfectionist, &man.movetimer, &man.crouchtimer, &man.shoottimer, &man.attention,
                           &man.advancetimer, &man.edistances[0], &man.edistances[1]})
    {
        *field = v % 2 ? v : -v;
        ++v;
    }
    man.group_id = 63;
    man.layer = 31;
    man.grenades = -128;
    man.wpgoal0 = 1;
    man.wpgoal1 = 2;
    man.wpgoal2 = 3;
    man.wpgoal3 = 127;
    man.blink_parent_a = 4;
    man.blink_parent_b = -5;
    man.blink_group_a = 6;
    man.blink_group_b = -7;
    addRawItem(doc, 4242, 7);  // a type the definitions lack
    // Types are resolved after all items are added, so the page is saved with each item's type
    // looked up.
    doc_ResolveTypes(doc);

    std::string path = dir / "round.mis";
    ASSERT_EQ(metafile_Save(doc, path.c_str()), 1);
    auto copy = blankPage();
    // The file is loaded into a fresh blank page, so every compared value must come from the file
    // and not from the source page.
    ASSERT_EQ(metafile_Load(*copy, path.c_str()), 1);
    const MissionDoc& back = *copy;

    // Neither save nor load may show any message for this page.
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(describeGeneral(back), describeGeneral(doc));
    for (int i = 0; i < doc.num_items; ++i)
        EXPECT_EQ(describeItem(back.items[i]), describeItem(doc.items[i])) << "item " << i;
    // Every event slot is compared, not just the first num_events, so unused events must also come
    // back unchanged.
    for (int n = 0; n < kMaxEvents; ++n)
        EXPECT_EQ(describeEvent(back.events[n]), describeEvent(doc.events[n])) << "event " << n;
    for (int n = 0; n < kWaypointLists; ++n) {
        const WaypointListRecord& a = back.waypoint_lists[n];
        const WaypointListRecord& b = doc.waypoint_lists[n];
        EXPECT_EQ(std::string(a.description) + join({a.attrib, a.color}),
                  std::string(b.description) + join({b.attrib, b.color}))
            << "waypoint list " << n;
    }
    for (int n = 0; n < kGroups; ++n) {
        const GroupRecord& a = back.groups[n];
        const GroupRecord& b = doc.groups[n];
        EXPECT_EQ(std::string(a.description) + join({a.attrib, a.color, a.commander}),
                  std::string(b.description) + join({b.attrib, b.color, b.commander}))
            << "group " << n;
    }
    for (int n = 0; n < kWavLists; ++n)
        EXPECT_EQ(std::string(back.wav_lists[n].description) + "|" + back.wav_lists[n].file_name,
                  std::string(doc.wav_lists[n].description) + "|" + doc.wav_lists[n].file_name)
            << "wav list " << n;
    for (int n = 0; n < kLayers; ++n)
        EXPECT_EQ(std::string(back.layers[n].description) + join({back.layers[n].color}),
                  std::string(doc.layers[n].description) + join({doc.layers[n].color}))
            << "layer " << n;
    for (int n = 0; n < kAreaTriggers; ++n) {
        const AreaTriggerRecord& a = back.area_triggers[n];
        const AreaTriggerRecord& b = doc.area_triggers[n];
        EXPECT_EQ(std::string(a.description) + join({a.attrib, a.color}),
                  std::string(b.description) + join({b.attrib, b.color}))
            << "area trigger " << n;
    }
}

// Items are added as tree, jeep, waypoint marker, crate. After the binary export, the saved file
// is expected to list them in the order crate, jeep, tree, marker rather than in the order they
// were added.
TEST_F(MetafileRoundTrip, AfterAnExportTheSavedFileListsTheItemsInSortedOrder) {
    auto page = blankPage();
    const int32_t types[] = {kTestTree, kTestJeep, kWaypointMarkerType, kTestCrate};
    int32_t id = 1;
    for (int32_t t : types) addRawItem(*page, t, id++);
    doc_ResolveTypes(*page);
    // The export runs before the save, and the order checked below depends on it.
    ASSERT_EQ(mission_ExportBinary(*page, (dir / "sorted.bms").c_str()), 1);

    std::string path = dir / "sorted.mis";
    ASSERT_EQ(metafile_Save(*page, path.c_str()), 1);
    auto back = blankPage();
    ASSERT_EQ(metafile_Load(*back, path.c_str()), 1);

    std::vector<int32_t> order;
    // Only type ids are collected, which is enough to tell the order because each item in this
    // page has a different type.
    for (int i = 0; i < back->num_items; ++i) order.push_back(back->items[i].type_id);
    EXPECT_EQ(order, (std::vector<int32_t>{kTestCrate, kTestJeep, kTestTree, kWaypointMarkerType}));
}

}  // namespace
