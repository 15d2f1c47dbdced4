/*
 * Checks the pack's two sample missions, kestrel.mis and stress.mis, as the editor reads them.
 * Each fixture test loads a mission through load, which expects a successful read and no message
 * box. It then inspects the document's blocks, events, items against the loaded terrain, binary
 * export or a save-and-read round trip. expectEditableEvents and offered test every trigger and
 * action word against the layout the event catalog gives for its type and condition, so a stored
 * value outside what a selector offers fails. The last two tests drive the batch tool through
 * runCli on the built pack folder instead of calling editor functions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "events/catalog.h"
#include "gamedata/items.h"
#include "gamedata/terrain_pictures.h"
#include "mission/bms_read.h"
#include "mission/export_binary.h"
#include "mission/metafile.h"
#include "support/pack.h"
#include "support/cli_run.h"
#include "support/scratch.h"

namespace {

// The sample missions of the pack, read by the editor's metafile reader
// after its start-up on the pack.
class PackMission : public ::testing::Test {
protected:
    // Built afresh for each test as a fixture member; SetUp checks its started flag before any
    // test body runs.
    PackSession pack;
    // Holds the files the tests write, such as the exported .bms and the saved copy of a mission.
    ScratchDir scratch;

    // A fatal failure in SetUp skips the test body, so no test inspects a pack whose start-up did
    // not report 1.
    void SetUp() override { ASSERT_EQ(pack.started, 1); }

    // Loads missions/<name> into the document of the given page and returns that document, so a
    // test can hold two missions at once on pages 0 and 1. The checks are EXPECTs, so a failed
    // load still returns the document and the test carries on with whatever it holds.
    MissionDoc& load(const char* name, int page = 0) {
        MissionDoc& doc = doc_Page(page);
        EXPECT_EQ(metafile_Load(doc, (std::string("missions/") + name).c_str()), 1) << name;
        // Any message box raised by the load fails the test; the streamed text is evaluated only
        // when the check fails, so front() is never reached on an empty list.
        EXPECT_TRUE(pack.platform.shown.empty()) << pack.platform.shown.front().text;
        return doc;
    }
};

// A value the variable's selector can offer; -1 where the layout has none.
bool offered(const Selector& selector, int32_t value) {
    // Maps each selector kind to the range the editor offers. Index kinds run from 0 up to their
    // table sizes, Number uses the selector's own inclusive lo..hi, and None accepts only -1. For
    // example a Number selector with lo 1 and hi 10 accepts 1 and 10 but rejects 0 and 11.
    switch (selector.kind) {
        case SelectorKind::None: return value == -1;
        case SelectorKind::Group: return value >= 0 && value < kGroups;
        case SelectorKind::WaypointList: return value >= 0 && value < kWaypointLists;
        case SelectorKind::Area: return value >= 0 && value < kAreaTriggers;
        case SelectorKind::Event: return value >= 0 && value < kMaxEvents;
        case SelectorKind::CampaignVariable:
        // Campaign variables and waypoint numbers share the inclusive range 0..31.
        case SelectorKind::WaypointNumber: return value >= 0 && value <= 31;
        case SelectorKind::Number: return value >= selector.lo && value <= selector.hi;
        case SelectorKind::Weapon: return value >= 0 && value <= 46;
        case SelectorKind::Team: return value >= 0 && value <= 2;
        case SelectorKind::WinCondition:
        // Win and lose conditions share the inclusive range 1..4.
        case SelectorKind::LoseCondition: return value >= 1 && value <= 4;
    }
    // A kind the switch does not list falls through to here, so it is never offered.
    return false;
}

// Every stored trigger and action is one the events editor could have made.
void expectEditableEvents(const MissionDoc& doc) {
    // Walks the first num_events records; each trigger and action is a row of int32 words indexed
    // by the k* constants.
    for (int32_t e = 0; e < doc.num_events; ++e) {
        const EventRecord& event = doc.events[e];
        SCOPED_TRACE(event.name);
        // The counts are checked against the kEventSlots capacity before serving as loop bounds
        // below.
        ASSERT_GE(event.trigger_count, 0);
        ASSERT_LE(event.trigger_count, kEventSlots);
        ASSERT_LE(event.action_count, kEventSlots);
        for (int32_t t = 0; t < event.trigger_count; ++t) {
            const int32_t* w = event.triggers[t].w;
            // ASSERT in this void helper returns from the whole check, not just this event,
            // because the type is what selects the layout.
            ASSERT_TRUE(w[kTrigType] >= 0 && w[kTrigType] < kTriggerTypeCount) << w[kTrigType];
            // The layout depends on both the trigger type and its condition word.
            VariableLayout layout = catalog_TriggerLayout(w[kTrigType], w[kTrigCondition]);
            // When the layout disables the condition box the stored condition has to be 0.
            if (!layout.box_enabled) {
                EXPECT_EQ(w[kTrigCondition], 0);
            }
            // Each of the kEventVariables words starting at kVar1 must be a value its matching
            // selector offers.
            for (int v = 0; v < kEventVariables; ++v)
                EXPECT_TRUE(offered(layout.selectors[v], w[kVar1 + v])) << "trigger " << t << " var " << v + 1;
        }
        // Actions get the same checks, with the subtype word playing the part of the condition.
        for (int32_t a = 0; a < event.action_count; ++a) {
            const int32_t* w = event.actions[a].w;
            ASSERT_TRUE(w[kActType] >= 0 && w[kActType] < kActionTypeCount) << w[kActType];
            VariableLayout layout = catalog_ActionLayout(w[kActType], w[kActSubtype]);
            if (!layout.box_enabled) {
                EXPECT_EQ(w[kActSubtype], 0);
            }
            for (int v = 0; v < kEventVariables; ++v)
                EXPECT_TRUE(offered(layout.selectors[v], w[kVar1 + v])) << "action " << a << " var " << v + 1;
        }
    }
}

// Requires kestrel.mis to fill every metafile block: info strings and colours, a multi-line
// briefing, area triggers, waypoint lists, groups with commanders, wav lists, layers, three wind
// zones, exactly 20 events and 280 to 400 items.
TEST_F(PackMission, KestrelUsesEveryBlockOfTheMetafile) {
    MissionDoc& doc = load("kestrel.mis");
    EXPECT_STREQ(doc.info.name, "Operation Kestrel");
    EXPECT_STREQ(doc.info.terrain, "glenmoor");
    EXPECT_NE(doc.info.cnv_file[0], '\0');
    EXPECT_NE(doc.info.tt_file[0], '\0');
    EXPECT_NE(doc.info.attrib, 0u);
    EXPECT_NE(doc.info.visible_if, 0u);
    EXPECT_NE(doc.info.fog_color, 0u);
    EXPECT_NE(doc.briefing[0], '\0');
    EXPECT_NE(std::string(doc.briefing).find('\n'), std::string::npos) << "the briefing has line breaks";

    // The three derived tables are rebuilt from the loaded document before they are counted.
    doc_RebuildAreaTriggers(doc);
    doc_RebuildWaypointLists(doc);
    doc_CountGroupMembers(doc);
    int areas = 0, lists = 0, groups = 0, commanded = 0, wavs = 0, layers = 0;
    // Slot 0 of each table is skipped; an area trigger counts only when in_use holds its own
    // index, so slot 3 counts only if in_use is 3.
    for (int k = 1; k < kAreaTriggers; ++k) areas += doc.area_triggers[k].in_use == k;
    // A waypoint list counts once it has three or more members.
    for (int k = 1; k < kWaypointLists; ++k) lists += doc.waypoint_lists[k].member_count >= 3;
    for (int k = 1; k < kGroups; ++k) {
        groups += doc.groups[k].member_count > 0;
        commanded += doc.groups[k].commander != 0;
    }
    for (const WavListRecord& w : doc.wav_lists) wavs += w.file_name[0] != '\0';
    for (const LayerRecord& l : doc.layers) layers += l.description[0] != '\0';
    EXPECT_GE(areas, 5);
    EXPECT_GE(lists, 5);
    EXPECT_GE(groups, 10);
    EXPECT_GT(commanded, 0);
    EXPECT_GT(wavs, 0);
    EXPECT_GT(layers, 1);
    EXPECT_EQ(doc.wind_zones.size(), 3u);
    EXPECT_EQ(doc.num_events, 20);
    EXPECT_GE(doc.num_items, 280);
    EXPECT_LE(doc.num_items, 400);
}

// Gathers trigger types, the conditions of group triggers only, and action types across all
// events. Each set must reach its full catalog count, and at least one trigger must be negated and
// one OR-joined.
TEST_F(PackMission, KestrelEventsUseEveryTriggerTypeConditionAndActionType) {
    MissionDoc& doc = load("kestrel.mis");
    std::set<int32_t> types, conditions, actions;
    bool negated = false, joined_or = false;
    for (int32_t e = 0; e < doc.num_events; ++e) {
        const EventRecord& event = doc.events[e];
        for (int32_t t = 0; t < event.trigger_count; ++t) {
            const int32_t* w = event.triggers[t].w;
            types.insert(w[kTrigType]);
            if (w[kTrigType] == kTriggerGroup) conditions.insert(w[kTrigCondition]);
            // kTrigLogic is a bit field; negation and OR are separate bits, so a single trigger
            // can set both.
            negated |= (w[kTrigLogic] & kLogicNegated) != 0;
            joined_or |= (w[kTrigLogic] & kLogicOr) != 0;
        }
        for (int32_t a = 0; a < event.action_count; ++a) actions.insert(event.actions[a].w[kActType]);
    }
    EXPECT_EQ(types.size(), static_cast<size_t>(kTriggerTypeCount));
    EXPECT_EQ(conditions.size(), static_cast<size_t>(kGroupConditionCount));
    EXPECT_EQ(actions.size(), static_cast<size_t>(kActionTypeCount));
    EXPECT_TRUE(negated);
    EXPECT_TRUE(joined_or);
    // Besides covering every kind, the same events must also be ones the events editor could have
    // made.
    expectEditableEvents(doc);
}

TEST_F(PackMission, KestrelItemsStandOnDryLandWithTypesOfEveryCategory) {
    MissionDoc& doc = load("kestrel.mis");
    // The mission load is expected to have filled page 0's terrain pictures, with a depth map of
    // kTerrainSamples samples.
    const PageTerrain& terrain = g_page_terrain[0];
    ASSERT_EQ(terrain.depth_map.size(), kTerrainSamples) << "the terrain loaded with the mission";
    const int32_t water = doc.info.terrain_water_level;
    ASSERT_GT(water, 0);
    // Types that belong on or over the water.
    const std::set<int32_t> afloat = {3204, 5009, 7007, 7008, 7009};
    std::set<int32_t> categories;
    std::set<int32_t> teams;
    for (int32_t i = 0; i < doc.num_items; ++i) {
        const ItemRecord& item = doc.items[i];
        ASSERT_NE(items_FindById(item.type_id), nullptr) << "item " << i << " has an unknown type " << item.type_id;
        categories.insert(item.category);
        if (item.category == kCategoryPerson) teams.insert(item.team);
        // A position maps onto the 1024 by 1024 depth map by dropping its low 8 bits and wrapping
        // to 0..1023, with y negated for the row. For position (0x12345, -0x20000), column is
        // 0x123 = 291 and row is 0x200 = 512.
        int col = (item.position[0] >> 8) & 1023, row = (-item.position[1] >> 8) & 1023;
        // The ground height is bits 8..15 of the depth sample, compared against the mission's
        // water level.
        int ground = (terrain.depth_map[static_cast<size_t>(row) * 1024 + col] >> 8) & 0xFF;
        if (!afloat.count(item.type_id)) {
            EXPECT_GT(ground, water) << "item " << i << " (type " << item.type_id << ") stands in the water";
        }
    }
    EXPECT_EQ(categories.size(), 7u);
    // Persons must appear on each of the teams 0, 1 and 2.
    EXPECT_EQ(teams, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(terrain.detail_flag, 1u);
}

// Exports to a scratch .bms and reads it back. Every one of the kBmsSections sections must hold
// data, and the waypoint lists, groups, wav lists, 20 events with more than 20 triggers and
// actions, the briefing and the clouds must all carry over.
TEST_F(PackMission, KestrelExportsWithEverySectionFilledAndNoWarning) {
    MissionDoc& doc = load("kestrel.mis");
    const std::string path = scratch / "kestrel.bms";
    ASSERT_EQ(mission_ExportBinary(doc, path.c_str()), 1);
    // The export must not raise any message box.
    EXPECT_TRUE(pack.platform.shown.empty());
    BinaryMission bms;
    std::string error;
    ASSERT_EQ(bms_Load(path.c_str(), bms, error), 1) << error;
    for (int s = 0; s < kBmsSections; ++s) EXPECT_GT(bms.sections[s].size(), 0u) << "section " << s;
    int lists = 0, groups = 0, wavs = 0;
    for (const BmsWaypointList& l : bms.waypoint_lists) lists += l.member_count > 0;
    // A group counts as used when it has a commander or any flag set.
    for (const BmsGroup& g : bms.groups) groups += g.commander != 0 || g.flags != 0;
    for (const BmsWavList& w : bms.wav_lists) wavs += w.file_name[0] != '\0';
    EXPECT_GT(lists, 0);
    EXPECT_GT(groups, 0);
    EXPECT_GT(wavs, 0);
    EXPECT_EQ(bms.events.size(), 20u);
    EXPECT_GT(bms.triggers.size(), 20u);
    EXPECT_GT(bms.actions.size(), 20u);
    EXPECT_NE(bms.header.briefing[0], '\0');
    EXPECT_NE(bms.header.clouds[0], '\0') << "the sky of the mission's sunset";
}

// stress.mis fills the item and event tables to kMaxItems and kMaxEvents. After the rebuilds every
// waypoint list from 1 up has exactly four members, and every area trigger slot is in use under
// its own index.
TEST_F(PackMission, StressMissionFillsThePage) {
    MissionDoc& doc = load("stress.mis");
    EXPECT_EQ(doc.num_items, kMaxItems);
    EXPECT_EQ(doc.num_events, kMaxEvents);
    std::set<int32_t> categories;
    for (int32_t i = 0; i < doc.num_items; ++i) categories.insert(doc.items[i].category);
    EXPECT_EQ(categories.size(), 7u);
    doc_RebuildWaypointLists(doc);
    doc_RebuildAreaTriggers(doc);
    for (int k = 1; k < kWaypointLists; ++k) EXPECT_EQ(doc.waypoint_lists[k].member_count, 4) << k;
    for (int k = 1; k < kAreaTriggers; ++k) EXPECT_EQ(doc.area_triggers[k].in_use, k);
    expectEditableEvents(doc);
}

// Each mission is loaded on page 0, saved to a scratch copy and read back onto page 1, so both
// documents are live for the comparison. Items are compared on type, position and group only.
TEST_F(PackMission, BothMissionsSurviveASaveAndAReadBack) {
    for (const char* name : {"kestrel.mis", "stress.mis"}) {
        SCOPED_TRACE(name);
        MissionDoc& first = load(name, 0);
        const std::string copy = scratch / "copy.mis";
        ASSERT_EQ(metafile_Save(first, copy.c_str()), 1);
        MissionDoc& second = doc_Page(1);
        ASSERT_EQ(metafile_Load(second, copy.c_str()), 1);
        ASSERT_EQ(second.num_items, first.num_items);
        ASSERT_EQ(second.num_events, first.num_events);
        for (int32_t i = 0; i < first.num_items; ++i) {
            EXPECT_EQ(second.items[i].type_id, first.items[i].type_id);
            EXPECT_EQ(second.items[i].position[0], first.items[i].position[0]);
            EXPECT_EQ(second.items[i].position[1], first.items[i].position[1]);
            EXPECT_EQ(second.items[i].group_id, first.items[i].group_id);
        }
        // memcmp compares each whole EventRecord byte for byte, so any change in an event across
        // the save and the read fails.
        for (int32_t e = 0; e < first.num_events; ++e)
            EXPECT_EQ(0, std::memcmp(&second.events[e], &first.events[e], sizeof(EventRecord))) << e;
    }
}

}  // namespace

namespace {

// The batch tool's check finds nothing in the hand-made mission, and only the
// overfull sections in the stress mission.
TEST(PackMissionCli, CheckPassesOnKestrelAndNamesTheFullSectionsOfTheStressMission) {
    ScratchDir scratch;
    const std::string pack = MISSED_DATA_DIR;
    // Both runs pass the scratch folder to runCli and point the tool at the built pack through
    // --data.
    CliRun kestrel = runCli(scratch.path(), {"--data", pack, "check", pack + "/missions/kestrel.mis"});
    EXPECT_EQ(kestrel.code, 0) << kestrel.out << kestrel.err;
    EXPECT_NE(kestrel.out.find("no problems found"), std::string::npos) << kestrel.out;
    CliRun stress = runCli(scratch.path(), {"--data", pack, "check", pack + "/missions/stress.mis"});
    // Exit code 1 means problems were found; the output must also name each of the four full
    // sections listed below.
    EXPECT_EQ(stress.code, 1);
    EXPECT_NE(stress.out.find("4 problems found"), std::string::npos) << stress.out;
    for (const char* section : {"section items:", "section decor:", "section markers:", "section organics:"})
        EXPECT_NE(stress.out.find(section), std::string::npos) << section;
}

// What a designer runs: the batch tool on the pack exports the mission and
// dumps the binary with every section holding records.
TEST(PackMissionCli, ExportAndDumpOfKestrelShowEverySectionFilled) {
    ScratchDir scratch;
    const std::string pack = MISSED_DATA_DIR;
    // The export writes k.bms by a relative name and bms-dump reads it by the same name, so both
    // runs must share the scratch folder.
    CliRun exported = runCli(scratch.path(), {"--data", pack, "export", pack + "/missions/kestrel.mis", "k.bms"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    // Any stderr output counts as a warning and fails the test.
    EXPECT_EQ(exported.err, "") << "no warning";
    CliRun dump = runCli(scratch.path(), {"--data", pack, "bms-dump", "k.bms", "--names"});
    ASSERT_EQ(dump.code, 0) << dump.err;
    for (const char* section : {"items section (", "decor section (", "markers section (", "organics section ("}) {
        size_t at = dump.out.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        // Reads the two characters after the section's opening parenthesis: a count of 0 reads
        // "0)", while counts such as 3 or 10 read "3)" or "10".
        EXPECT_NE(dump.out.substr(at + std::strlen(section), 2), "0)") << section << " is empty";
    }
    EXPECT_NE(dump.out.find("events 20, triggers "), std::string::npos);
    // With --names the dump names item types from the pack's definitions.
    EXPECT_NE(dump.out.find("(Rifleman (blue))"), std::string::npos) << "item types are named from the pack";
}

}  // namespace
