/*
 * Round-trips a mission page through mission_ExportBinary and the BMS reader, checking every
 * header field, item section, table and event record that comes back. The fixture builds one rich
 * page and exports it to bytes. The cut and damage suites then truncate that export or overwrite
 * one little-endian u32 in it, and they require bms_Parse to return 0 with a non-empty error. The
 * size and offset constants are derived from the rich page's counts, so a change to richPage needs
 * matching changes there. Trailing bytes and a missing file must fail the same way.
 */
#include "mission/bms_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/export_binary.h"
#include "platform/headless/headless.h"
#include "support/mission_fixture.h"
#include "support/save_faults.h"
#include "support/scratch.h"

namespace {

// SetUp installs the headless platform and TearDown removes it again, so the global is never left
// pointing at a platform the fixture has destroyed.
class BmsRead : public ::testing::Test {
protected:
    void SetUp() override { ui_SetPlatform(&platform); }
    void TearDown() override { ui_SetPlatform(nullptr); }

    // A page with something in every part of the file.
    std::unique_ptr<MissionDoc> richPage() {
        auto page = blankPage();
        MissionDoc& doc = *page;
        setText(doc.info.name, "Round Trip");
        setText(doc.info.designer, "Tester");
        setText(doc.info.terrain, "hills");
        doc.info.attrib = kAttribNight | kAttribCooperative;
        doc.info.fog_color = 0x123456;
        doc.info.primary[4] = 14;
        doc.info.wind[0] = 20;
        doc.info.wind[1] = -90;
        doc.info.teammate[1] = 5;
        doc.subgoals_lose[2] = -3;
        setText(doc.briefing, "Go\nnow");

        // The jeep gets id 10 at 1, -2, 3, and its y comes back from the file as -512, at 256
        // units per metre.
        ItemRecord& jeep = addRawItem(doc, kTestJeep, 10, 1, -2, 3);
        jeep.facing[0] = -30;
        jeep.facing[1] = 4;
        jeep.group_id = 2;
        jeep.wpgoal3 = -1;
        addRawItem(doc, kTestTree, 11, 5, 5, 0);
        ItemRecord& man = addRawItem(doc, kTestRifleman, 12, 7, 8, 9);
        man.team = 2;
        man.blink_group_b = -4;
        // These are two markers of list 6 with numbers 1 and 2, and in the file they become
        // members 0 and 1 of that list.
        for (int n = 1; n <= 2; ++n) {
            ItemRecord& wp = addRawItem(doc, kWaypointMarkerType, 12 + n, n, n, 0);
            wp.waypoint_id = 6;
            wp.wpnumber = n;
        }
        doc.waypoint_lists[6].attrib = kWaypointRedTeam;
        doc.groups[2].attrib = 1;
        doc.groups[2].commander = 1;
        setText(doc.wav_lists[5].file_name, "boom.wav");

        // The file keeps triggers and actions in one flat list each. Event 0 has 2 triggers and 1
        // action and event 1 has 1 trigger and 3 actions, so the totals are 3 and 4, and event 1
        // starts at trigger 2 and action 1.
        doc.num_events = 2;
        doc.events[0].trigger_count = 2;
        doc.events[0].triggers[1] = TriggerRecord{{3, 1, 4, 1, 5, 9, 2, 6}};
        doc.events[0].action_count = 1;
        doc.events[0].actions[0] = ActionRecord{{2, 7, 1, 8, 2, 8, 1, 8}};
        // These values come back from the file multiplied by 50: 7 gives 350 and 3 gives 150.
        doc.events[1].reset_value = 7;
        doc.events[1].delay_value = 3;
        doc.events[1].trigger_count = 1;
        doc.events[1].action_count = 3;
        doc.events[1].actions[2] = ActionRecord{{-1, -2, -3, -4, -5, -6, -7, -8}};
        doc_ResolveTypes(doc);
        return page;
    }

    // The export must report 1. The bytes are read back from the scratch file so that a test can
    // cut or damage them.
    std::string exported(MissionDoc& doc) {
        std::string path = dir / "round.bms";
        EXPECT_EQ(mission_ExportBinary(doc, path.c_str()), 1);
        return scratch_ReadFile(path);
    }

    // Views the string's bytes as unsigned bytes without copying them; the function is static
    // because it needs no fixture state.
    static int32_t parse(const std::string& bytes, BinaryMission& out, std::string& error) {
        return bms_Parse(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), out, error);
    }

    HeadlessPlatform platform;
    TestItemDefs defs;
    ScratchDir dir;
};

// This test reads the file back through bms_Load, while the cut and damage tests hand bytes
// straight to bms_Parse.
TEST_F(BmsRead, ReadsBackEverythingTheExportWrote) {
    auto page = richPage();
    std::string path = dir / "round.bms";
    ASSERT_EQ(mission_ExportBinary(*page, path.c_str()), 1);
    const MissionDoc& doc = *page;

    BinaryMission bms;
    std::string error;
    // If loading fails, the reader's error text is streamed into the failure message.
    ASSERT_EQ(bms_Load(path.c_str(), bms, error), 1) << error;

    const BmsHeader& h = bms.header;
    EXPECT_STREQ(h.name, "Round Trip");
    EXPECT_STREQ(h.designer, "Tester");
    EXPECT_STREQ(h.terrain, "hills");
    EXPECT_EQ(h.attrib, kAttribNight | kAttribCooperative);
    EXPECT_EQ(h.fog_color, 0x123456u);
    EXPECT_EQ(h.primary[4], 14);
    EXPECT_EQ(h.wind_speed, 20);
    EXPECT_EQ(h.wind_direction, -90);
    EXPECT_EQ(h.teammate[1], 5);
    EXPECT_EQ(h.subgoals_lose[2], -3);
    EXPECT_STREQ(h.briefing, "Go\nnow");
    EXPECT_EQ(h.num_events, 2);
    // Items are split into sections by kind: the jeep, the tree, the two waypoint markers and the
    // rifleman give counts of 1, 1, 2 and 1.
    EXPECT_EQ(h.section_count[0], 1);
    EXPECT_EQ(h.section_count[1], 1);
    EXPECT_EQ(h.section_count[2], 2);
    EXPECT_EQ(h.section_count[3], 1);

    ASSERT_EQ(bms.sections[0].size(), 1u);
    const BmsItem& jeep = bms.sections[0][0];
    EXPECT_EQ(jeep.type_id, kTestJeep);
    EXPECT_EQ(jeep.id, 10);
    EXPECT_EQ(jeep.position[1], -512);
    EXPECT_EQ(jeep.heading, -30);
    EXPECT_EQ(jeep.pitch, 4);
    EXPECT_EQ(jeep.group_id, 2);
    EXPECT_EQ(jeep.wpgoal[3], -1);
    ASSERT_EQ(bms.sections[3].size(), 1u);
    EXPECT_EQ(bms.sections[3][0].team, 2);
    EXPECT_EQ(bms.sections[3][0].blink_group_b, -4);
    ASSERT_EQ(bms.sections[2].size(), 2u);
    EXPECT_EQ(bms.sections[2][1].wpnumber, 2);

    EXPECT_EQ(bms.waypoint_lists[6].attrib, kWaypointRedTeam);
    EXPECT_EQ(bms.waypoint_lists[6].member_count, 2);
    EXPECT_EQ(bms.waypoint_lists[6].members[0], 0);
    EXPECT_EQ(bms.waypoint_lists[6].members[1], 1);
    EXPECT_EQ(bms.groups[2].flags, 1u);
    EXPECT_EQ(bms.groups[2].commander, 1);
    EXPECT_EQ(bms.groups[0].constant, 10);
    EXPECT_STREQ(bms.wav_lists[5].file_name, "boom.wav");

    ASSERT_EQ(bms.events.size(), 2u);
    EXPECT_EQ(bms.events[1].first_trigger, 2);
    EXPECT_EQ(bms.events[1].first_action, 1);
    EXPECT_EQ(bms.events[1].reset_value, 350);
    EXPECT_EQ(bms.events[1].delay_value, 150);
    ASSERT_EQ(bms.triggers.size(), 3u);
    ASSERT_EQ(bms.actions.size(), 4u);
    for (int w = 0; w < 8; ++w) {
        EXPECT_EQ(bms.triggers[1].w[w], doc.events[0].triggers[1].w[w]);
        EXPECT_EQ(bms.actions[0].w[w], doc.events[0].actions[0].w[w]);
        EXPECT_EQ(bms.actions[3].w[w], doc.events[1].actions[2].w[w]);
    }
}

// Offsets of a rich page's export, for the cut and damage cases.
constexpr uint32_t kRichItems = 5;
// This is the byte offset of the three event counts: the header, then the five items, then
// fixed-size tables whose sizes are used as they stand.
constexpr uint32_t kRichEventCounts = kBmsHeaderSize + kRichItems * kBmsItemSize + 128 * 136 + 64 * 32 + 32 * 20;
// The counts take 12 bytes, then come two events of 24 bytes, and three triggers and four actions
// of 32 bytes each (eight four-byte words). That makes 12 + 48 + 96 + 128 = 284 bytes.
constexpr uint32_t kRichSize = kRichEventCounts + 12 + 2 * 24 + 3 * 32 + 4 * 32;

struct CutCase {
    const char* label;
    int64_t length;  // negative: from the end
};

class BmsReadCut : public BmsRead, public ::testing::WithParamInterface<CutCase> {};

TEST_P(BmsReadCut, ACutFileIsRejected) {
    auto page = richPage();
    std::string bytes = exported(*page);
    ASSERT_EQ(bytes.size(), kRichSize);
    // A negative length counts from the end, so -1 keeps all but the last byte.
    int64_t length = GetParam().length < 0 ? int64_t(bytes.size()) + GetParam().length : GetParam().length;
    bytes.resize(static_cast<size_t>(length));

    BinaryMission bms;
    std::string error;
    EXPECT_EQ(parse(bytes, bms, error), 0);
    EXPECT_FALSE(error.empty());
}

// The cuts fall on the boundaries and inside each region the offsets mark, from an empty file to
// one byte short.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmsReadCut,
    ::testing::Values(CutCase{"empty", 0}, CutCase{"magic_only", 4}, CutCase{"header_less_one", kBmsHeaderSize - 1},
                      CutCase{"header_only", kBmsHeaderSize},
                      CutCase{"inside_the_items", kBmsHeaderSize + 2 * kBmsItemSize + 17},
                      CutCase{"inside_the_waypoint_lists", kBmsHeaderSize + kRichItems * kBmsItemSize + 500},
                      CutCase{"before_the_event_counts", kRichEventCounts},
                      CutCase{"inside_the_event_counts", kRichEventCounts + 8},
                      CutCase{"inside_the_events", kRichEventCounts + 12 + 30},
                      CutCase{"inside_the_triggers", kRichEventCounts + 12 + 48 + 40},
                      CutCase{"last_byte_missing", -1}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.label); });

// A damaged byte range: the u32 at offset is replaced by value.
struct DamageCase {
    const char* label;
    uint32_t offset;
    uint32_t value;
};

class BmsReadDamage : public BmsRead, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BmsReadDamage, ADamagedFileIsRejected) {
    auto page = richPage();
    std::string bytes = exported(*page);
    ASSERT_EQ(bytes.size(), kRichSize);
    // Writes the value low byte first, as a little-endian u32.
    for (int i = 0; i < 4; ++i) bytes[GetParam().offset + i] = static_cast<char>(GetParam().value >> (8 * i));

    BinaryMission bms;
    std::string error;
    EXPECT_EQ(parse(bytes, bms, error), 0);
    EXPECT_FALSE(error.empty());
}

// This is the start of the event records, just past the 12 bytes of counts.
constexpr uint32_t kRichEvents = kRichEventCounts + 12;

// The totals must match the sum of the events' counts, so a trigger total of 2 is one short of 3.
// 0x08000000 actions of 32 bytes make exactly 2^32 bytes. Event 1 has one trigger and three
// actions, so a first trigger of 3 or a first action of 2 runs past the 3 triggers or 4 actions.
// Those fields sit at +4 and +8 within the second 24-byte event.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmsReadDamage,
    ::testing::Values(DamageCase{"wrong_magic", 0, 0x0E534D42u},
                      DamageCase{"text_instead_of_magic", 0, 0x69676562u},
                      DamageCase{"items_count_one_more", 0x0B0, 2},
                      DamageCase{"items_count_negative", 0x0B0, 0xFFFFFFFFu},
                      DamageCase{"markers_count_huge", 0x0B8, 0x7FFFFFFFu},
                      DamageCase{"header_events_differ", 0x0C0, 3},
                      DamageCase{"event_count_huge", kRichEventCounts, 0xFFFFFFFFu},
                      DamageCase{"trigger_total_one_less", kRichEventCounts + 4, 2},
                      DamageCase{"action_total_huge", kRichEventCounts + 8, 0x08000000u},
                      DamageCase{"first_trigger_past_the_records", kRichEvents + 24 + 4, 3},
                      DamageCase{"first_trigger_negative", kRichEvents + 4, 0xFFFFFFFFu},
                      DamageCase{"first_action_past_the_records", kRichEvents + 24 + 8, 2}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

// A single zero byte more than the counts account for must be rejected with exactly this message.
TEST_F(BmsRead, ExtraBytesAfterTheLastRecordAreRejected) {
    auto page = richPage();
    std::string bytes = exported(*page) + std::string(1, '\0');

    BinaryMission bms;
    std::string error;
    EXPECT_EQ(parse(bytes, bms, error), 0);
    EXPECT_EQ(error, "longer than its counts say");
}

TEST_F(BmsRead, AMissingFileIsRejected) {
    BinaryMission bms;
    std::string error;
    EXPECT_EQ(bms_Load((dir / "absent.bms").c_str(), bms, error), 0);
    EXPECT_FALSE(error.empty());
}

}  // namespace
