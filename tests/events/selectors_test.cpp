/*
 * Checks how selector_Fill turns each selector kind into a list of text and value entries for a
 * choice control. The kinds covered are numbered page records, the 256 event slots, fixed number
 * ranges, the team and weapon lists, and the page's win and lose conditions. SelectorTest installs
 * a small mission string table with win and lose condition texts, so condition entries can be
 * compared with it. Names always come from the current page.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/code_tables.h"
#include "events/events_fixture.h"
#include "events/selectors.h"
#include "foundation/missionstrings.h"

namespace {

std::vector<SelectorEntry> fill(Selector selector) {
    // The stray entry is there so every size check below also shows that selector_Fill clears the
    // list before filling it.
    std::vector<SelectorEntry> list{{"left over", 99}};
    selector_Fill(selector, list);
    return list;
}

void expectEntry(const std::vector<SelectorEntry>& list, size_t index, const std::string& text, int32_t value) {
    // A failed ASSERT only leaves this helper; the caller's later expectations still run.
    ASSERT_LT(index, list.size());
    EXPECT_EQ(list[index].text, text) << "entry " << index;
    EXPECT_EQ(list[index].value, value) << "entry " << index;
}

class SelectorTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // Subgoal values select keys by number: 7 finds STRWINCOND007 and 0 finds STRWINCOND000.
        MissionStrings_Set(compile(
            "[WinConditions]\nSTRWINCOND000 = \"Hold the bridge\"\nSTRWINCOND007 = \"Rescue the pilot\"\n"
            "[LoseConditions]\nSTRLOSECOND002 = \"Pilot killed\"\n"));
    }
};

TEST_F(SelectorTest, NumberedRecordsStartWithNullThenNumberAndDescription) {
    std::strcpy(page().groups[5].description, "Alpha");
    std::strcpy(page().groups[63].description, "Last");
    std::strcpy(page().waypoint_lists[127].description, "Patrol");
    std::strcpy(page().area_triggers[1].description, "Village");

    struct Case {
        Selector selector;
        size_t size;
        std::vector<std::pair<size_t, std::pair<std::string, int32_t>>> entries;
    };
    // Each list has NULL at 0 and then one entry per record, numbered to at least two columns:
    // waypoint list 1 prints as " 1" but 127 as "127".
    const Case cases[] = {
        {{SelectorKind::Group}, 64, {{0, {"NULL", 0}}, {5, {" 5 - Alpha", 5}}, {12, {"12 - ", 12}}, {63, {"63 - Last", 63}}}},
        {{SelectorKind::WaypointList}, 128, {{0, {"NULL", 0}}, {1, {" 1 - ", 1}}, {127, {"127 - Patrol", 127}}}},
        {{SelectorKind::Area}, 100, {{0, {"NULL", 0}}, {1, {" 1 - Village", 1}}, {99, {"99 - ", 99}}}},
    };
    for (const Case& c : cases) {
        std::vector<SelectorEntry> list = fill(c.selector);
        EXPECT_EQ(list.size(), c.size);
        for (const auto& [index, entry] : c.entries) expectEntry(list, index, entry.first, entry.second);
    }
}

// The event list has no NULL entry and always holds 256 slots, each valued by its index and
// written as "(n) name".
TEST_F(SelectorTest, EventSelectorListsAll256SlotsBeyondTheEventCount) {
    page().num_events = 2;
    std::strcpy(page().events[0].name, "Start");
    std::strcpy(page().events[1].name, "Ambush");
    std::vector<SelectorEntry> list = fill({SelectorKind::Event});
    ASSERT_EQ(list.size(), 256u);
    expectEntry(list, 0, "(0) Start", 0);
    expectEntry(list, 1, "(1) Ambush", 1);
    expectEntry(list, 2, "(2) ", 2);
    expectEntry(list, 255, "(255) ", 255);
}

TEST_F(SelectorTest, FixedListsAndNumberRanges) {
    struct Case {
        const char* what;
        Selector selector;
        size_t size;
        std::vector<std::pair<size_t, std::pair<std::string, int32_t>>> entries;
    };
    // A Number selector's range includes both bounds, so 0 to 359 gives 360 entries; None gives an
    // empty list.
    const Case cases[] = {
        {"campaign variables", {SelectorKind::CampaignVariable}, 32,
         {{0, {"NULL", 0}}, {1, {"Campaign variable 1", 1}}, {31, {"Campaign variable 31", 31}}}},
        {"waypoint numbers", {SelectorKind::WaypointNumber}, 32, {{0, {"NULL", 0}}, {1, {"1", 1}}, {31, {"31", 31}}}},
        {"bit", {SelectorKind::Number, 0, 1}, 2, {{0, {"0", 0}}, {1, {"1", 1}}}},
        {"degrees", {SelectorKind::Number, 0, 359}, 360, {{0, {"0", 0}}, {359, {"359", 359}}}},
        {"seconds", {SelectorKind::Number, 0, 999}, 1000, {{999, {"999", 999}}}},
        {"teams", {SelectorKind::Team}, 3, {{0, {"Neutral", 0}}, {1, {"Good", 1}}, {2, {"Evil", 2}}}},
        {"none", {SelectorKind::None}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<SelectorEntry> list = fill(c.selector);
        EXPECT_EQ(list.size(), c.size) << c.what;
        for (const auto& [index, entry] : c.entries) expectEntry(list, index, entry.first, entry.second);
    }
}

TEST_F(SelectorTest, WeaponSelectorFollowsTheWeaponTableWithEveryNameInTheSampleTexts) {
    std::vector<SelectorEntry> list = fill({SelectorKind::Weapon});
    // The entries follow the weapon table's order and codes, not sorted by code: entry 1 carries
    // code 43.
    std::span<const CodeName> rows = weapon_Table();
    ASSERT_EQ(list.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(list[i].value, rows[i].code);
        // Every weapon key must resolve in the sample texts rather than fall back to
        // kBadTextToolString.
        EXPECT_NE(list[i].text, kBadTextToolString) << rows[i].key;
    }
    expectEntry(list, 0, "None", 0);
    expectEntry(list, 1, "Knife", 43);
    expectEntry(list, 35, "Sniper rifle", 3);
    expectEntry(list, 45, "Special grenade", 46);
}

TEST_F(SelectorTest, WinAndLoseConditionsOfThePage) {
    // Stored 7 gives "Rescue the pilot", -1 gives "NULL", 0 gives "Hold the bridge", and 99 has no
    // key so it gives the fallback text.
    const int8_t win[4] = {7, -1, 0, 99};
    const int8_t lose[4] = {-1, 2, -1, -7};
    std::memcpy(page().subgoals_win, win, 4);
    std::memcpy(page().subgoals_lose, lose, 4);

    std::vector<SelectorEntry> list = fill({SelectorKind::WinCondition});
    ASSERT_EQ(list.size(), 4u);
    // Each entry is valued by its position plus one, not by the stored subgoal.
    expectEntry(list, 0, "1 - Rescue the pilot", 1);
    expectEntry(list, 1, "2 - NULL", 2);
    expectEntry(list, 2, "3 - Hold the bridge", 3);
    expectEntry(list, 3, std::string("4 - ") + kBadTextToolString, 4);

    list = fill({SelectorKind::LoseCondition});
    ASSERT_EQ(list.size(), 4u);
    expectEntry(list, 0, "1 - NULL", 1);
    expectEntry(list, 1, "2 - Pilot killed", 2);
    // Any negative value other than -1, such as -7, also shows the fallback text.
    expectEntry(list, 3, std::string("4 - ") + kBadTextToolString, 4);
}

TEST_F(SelectorTest, ConditionsWithoutAMissionStringTableShowTheFallbackText) {
    // Without a mission string table, even a valid index shows the fallback text, while -1 still
    // shows "NULL".
    MissionStrings_Set(nullptr);
    page().subgoals_win[0] = 3;
    page().subgoals_win[1] = -1;
    std::vector<SelectorEntry> list = fill({SelectorKind::WinCondition});
    expectEntry(list, 0, std::string("1 - ") + kBadTextToolString, 1);
    expectEntry(list, 1, "2 - NULL", 2);
}

TEST_F(SelectorTest, NamesComeFromTheCurrentPage) {
    std::strcpy(doc_Page(0).groups[1].description, "on page 1");
    std::strcpy(doc_Page(1).groups[1].description, "on page 2");
    // The selector reads the page chosen by doc_SetCurrentPageIndex, not always page 0.
    doc_SetCurrentPageIndex(1);
    expectEntry(fill({SelectorKind::Group}), 1, " 1 - on page 2", 1);
    doc_SetCurrentPageIndex(0);
    expectEntry(fill({SelectorKind::Group}), 1, " 1 - on page 1", 1);
}

TEST_F(SelectorTest, UnterminatedTextFieldsAreReadToTheirWidthOnly) {
    // These fields get no terminating zero, so a correct read must stop at the field's size.
    std::memset(page().events[3].name, 'e', sizeof page().events[3].name);
    std::memset(page().events[4].name, 0, sizeof page().events[4].name);
    std::memset(page().groups[2].description, 'g', sizeof page().groups[2].description);
    expectEntry(fill({SelectorKind::Event}), 3, "(3) " + std::string(sizeof page().events[3].name, 'e'), 3);
    expectEntry(fill({SelectorKind::Group}), 2, " 2 - " + std::string(sizeof page().groups[2].description, 'g'), 2);
}

}  // namespace
