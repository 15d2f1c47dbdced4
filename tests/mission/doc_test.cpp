/*
 * Tests of the mission document record itself. They cover doc_Clear resetting a record to its
 * defaults, doc_Page and docs_Reset over the global set of records, and doc_AddItem appending
 * items. They also cover doc_NextItemId choosing ids, and doc_SetItemDefaults and doc_ResolveTypes
 * filling item fields from the item definitions. The results of doc_AddItem match those two: ids
 * one above the largest, and the handle, category, team and timers the type defaults give. Player
 * group names come from the global text tool, which several tests replace for their duration with
 * ScopedTextTool or TextTool_Set.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/texttable.h"
#include "mission/colors.h"
#include "mission/doc.h"
#include "support/doc_fixture.h"
#include "support/scoped_text_tool.h"

namespace {

// Builds a text table whose Players section names the blue and red player groups.
std::vector<TextTableSection> playerNames(const std::string& blue, const std::string& red) {
    return {
        {"Colors", {{"RED", "Red"}}},
        {"Players", {{"BLUEPLAYERS", blue}, {"REDPLAYERS", red}}},
    };
}

// Puts a non-default value into one field of each part of the record. This includes items[4999],
// past the twelve live items, and layer 20, so a clear that touched only live items or only the
// first layers would be caught.
void dirty(MissionDoc& doc) {
    doc.num_items = 12;
    doc.items[4999].id = 77;
    doc.items[3].flags = kItemFlagSelected;
    doc.num_selected = 3;
    doc.selected[2] = 8;
    std::strcpy(doc.info.name, "Old mission");
    doc.info.default_layer = 4;
    doc.info.sidearm[2] = 99;
    std::strcpy(doc.groups[1].description, "Old blue");
    std::strcpy(doc.groups[5].description, "Old group");
    doc.waypoint_lists[3].member_count = 5;
    doc.num_events = 9;
    doc.layers[20].color = 9;
    doc.layers[0].color = 3;
    doc.area_triggers[4].in_use = 4;
    std::strcpy(doc.briefing, "Old briefing");
    doc.subgoals_lose[3] = 2;
    doc.wind_zones.resize(2);
}

// Byte-wise check that a whole array was zeroed, padding included.
bool allZero(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

using DocClear = DocFixture;

// Clear must zero the whole record, then set what a new mission starts with. Groups 1 and 2 are
// named from the text tool, the first 17 layers get colour table indices, and each of five loadout
// columns gets fixed values.
TEST_F(DocClear, ZeroesTheRecordAndSetsPlayerGroupsLayerColoursAndLoadouts) {
    ScopedTextTool text(playerNames("Blue Force", "Red Force"));
    ASSERT_TRUE(text.loaded());
    dirty(doc);

    doc_Clear(doc);

    EXPECT_EQ(doc.num_items, 0);
    EXPECT_TRUE(allZero(doc.items, sizeof doc.items));
    EXPECT_EQ(doc.num_selected, 0);
    EXPECT_TRUE(allZero(doc.selected, sizeof doc.selected));
    EXPECT_TRUE(allZero(doc.waypoint_lists, sizeof doc.waypoint_lists));
    EXPECT_EQ(doc.num_events, 0);
    EXPECT_TRUE(allZero(doc.area_triggers, sizeof doc.area_triggers));
    EXPECT_STREQ(doc.info.name, "");
    EXPECT_EQ(doc.info.default_layer, 0);
    EXPECT_STREQ(doc.briefing, "");
    EXPECT_EQ(doc.subgoals_lose[3], 0);
    EXPECT_TRUE(doc.wind_zones.empty());

    // Only groups 1 and 2 take player names; groups 0, 3, 5 and the last, 63, stay empty.
    EXPECT_STREQ(doc.groups[1].description, "Blue Force");
    EXPECT_STREQ(doc.groups[2].description, "Red Force");
    for (int g : {0, 3, 5, 63}) {
        SCOPED_TRACE(g);
        EXPECT_STREQ(doc.groups[g].description, "");
    }

    const char* const layer_colors[17] = {"WHITE", "YELLOW",  "RED",    "ORANGE",   "GREEN",     "CYAN",
                                          "VIOLET", "PINK",   "MAGENTA", "BLUE",    "GRAY",      "DARKRED",
                                          "PURPLE", "DARKBLUE", "DARKGREEN", "TEAL", "BLACK"};
    // Each layer's index is also looked up in g_color_table to confirm it names the expected
    // colour; layers 17 and up get index 0.
    const int32_t layer_indices[17] = {16, 2, 3, 0, 4, 9, 17, 18, 19, 5, 6, 15, 8, 20, 21, 14, 1};
    for (int layer = 0; layer < kLayers; ++layer) {
        SCOPED_TRACE(layer);
        if (layer < 17) {
            EXPECT_EQ(doc.layers[layer].color, layer_indices[layer]);
            EXPECT_STREQ(g_color_table[doc.layers[layer].color].name, layer_colors[layer]);
        } else {
            EXPECT_EQ(doc.layers[layer].color, 0);
        }
        EXPECT_STREQ(doc.layers[layer].description, "");
    }

    // Sidearm and primary differ by column, while secondary, explosives and auxiliary are the same
    // in all five.
    const int32_t sidearm[5] = {5, 5, 6, 5, 5};
    const int32_t primary[5] = {2, 8, 14, 14, 14};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(doc.info.sidearm[c], sidearm[c]);
        EXPECT_EQ(doc.info.primary[c], primary[c]);
        EXPECT_EQ(doc.info.secondary[c], 15);
        EXPECT_EQ(doc.info.explosives[c], 23);
        EXPECT_EQ(doc.info.auxiliary[c], 31);
    }
}

// A 300-character name must be cut to one less than the field size, leaving room for the
// terminator.
TEST_F(DocClear, PlayerNamesAreCutToTheDescriptionField) {
    const std::string long_name(300, 'B');
    ScopedTextTool text(playerNames(long_name, "R"));
    ASSERT_TRUE(text.loaded());

    doc_Clear(doc);

    EXPECT_EQ(std::string(doc.groups[1].description), long_name.substr(0, sizeof doc.groups[1].description - 1));
    EXPECT_STREQ(doc.groups[2].description, "R");
}

// With no text tool loaded, both player groups get kBadTextToolString; the saved table is put back
// right after the call, before the checks.
TEST_F(DocClear, WithoutATextToolThePlayerGroupsGetThePlaceholder) {
    const TextTable* saved = TextTool_Table();
    TextTool_Set(nullptr);
    doc_Clear(doc);
    TextTool_Set(saved);

    EXPECT_STREQ(doc.groups[1].description, kBadTextToolString);
    EXPECT_STREQ(doc.groups[2].description, kBadTextToolString);
}

// Page 1 is cleared once, then the fixture's record is dirtied. After a second clear of page 1,
// the fixture's record must still hold every dirty value.
TEST_F(DocClear, ActsOnTheGivenRecordOnly) {
    MissionDoc& other = doc_Page(1);
    doc_Clear(other);
    dirty(doc);

    doc_Clear(other);

    EXPECT_EQ(doc.num_items, 12);
    EXPECT_STREQ(doc.briefing, "Old briefing");
    EXPECT_EQ(doc.wind_zones.size(), 2u);
}

// Only index 1 selects the second page; every other value, negative or huge, falls back to the
// first instead of indexing out of range.
TEST(DocPages, IndexOneIsTheSecondPageAndAnythingElseTheFirst) {
    EXPECT_EQ(&doc_Page(0), &g_docs.pages[0]);
    EXPECT_EQ(&doc_Page(1), &g_docs.pages[1]);
    for (int index : {-1, 2, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(&doc_Page(index), &g_docs.pages[0]);
    }
}

// The two pages, the clipboard and the copy buffer all get the same defaults as doc_Clear, such as
// primary[1] of 8 and layer 0 colour 16.
TEST(DocPages, ResetClearsAllFourRecords) {
    MissionDoc* records[] = {&g_docs.pages[0], &g_docs.pages[1], &g_docs.clipboard, &g_docs.copy_buffer};
    for (MissionDoc* record : records) {
        dirty(*record);
    }
    docs_Reset();
    for (MissionDoc* record : records) {
        EXPECT_EQ(record->num_items, 0);
        EXPECT_EQ(record->num_selected, 0);
        EXPECT_STREQ(record->briefing, "");
        EXPECT_TRUE(record->wind_zones.empty());
        EXPECT_EQ(record->info.primary[1], 8);
        EXPECT_EQ(record->layers[0].color, 16);
        // Compared with whatever the current text tool returns, so the check holds with any table
        // loaded.
        EXPECT_STREQ(record->groups[1].description, TextTool_Get("Players", "BLUEPLAYERS"));
    }
}

using DocAddItem = DocFixture;

// The first add gets index 0 and id 1, the second index 1 and id 2. The position comes from the
// arguments and the layer from info.default_layer. Handle, category, team and movetimer come from
// the type's defaults: the marker keeps the zeroed slot's movetimer of 0, while the type-10 item
// gets 3.
TEST_F(DocAddItem, AppendsAnItemWithANewIdDefaultsPositionAndLayer) {
    doc.info.default_layer = 7;
    // The slot is zeroed first: nothing of an earlier occupant survives.
    doc.items[0].hidden = 1;
    doc.items[0].flags = kItemFlagSelected;
    doc.items[0].group_id = 5;
    doc.items[0].movetimer = 99;

    EXPECT_EQ(doc_AddItem(doc, kWaypointMarkerType, 100, -200, 300), 0);
    EXPECT_EQ(doc_AddItem(doc, 10, 1, 2, 3), 1);

    ASSERT_EQ(doc.num_items, 2);
    const ItemRecord& marker = doc.items[0];
    EXPECT_EQ(marker.type_id, kWaypointMarkerType);
    EXPECT_EQ(marker.id, 1);
    EXPECT_EQ(marker.position[0], 100);
    EXPECT_EQ(marker.position[1], -200);
    EXPECT_EQ(marker.position[2], 300);
    EXPECT_EQ(marker.layer, 7);
    EXPECT_EQ(marker.type_handle, 5);
    EXPECT_EQ(marker.category, static_cast<int32_t>(kCategoryMarker));
    EXPECT_EQ(marker.hidden, 0);
    EXPECT_EQ(marker.flags, 0);
    EXPECT_EQ(marker.group_id, 0);
    EXPECT_EQ(marker.movetimer, 0);
    EXPECT_EQ(marker.fov, 180);

    const ItemRecord& rifleman = doc.items[1];
    EXPECT_EQ(rifleman.id, 2);
    EXPECT_EQ(rifleman.team, 1);
    EXPECT_EQ(rifleman.movetimer, 3);
}

// A default layer from 0 to 31 is used as is; 32, 40, -1 and INT_MIN all give layer 0.
TEST_F(DocAddItem, ADefaultLayerOutsideTheTableGivesLayerZero) {
    struct Case {
        int32_t default_layer;
        int32_t layer;
    };
    const Case cases[] = {{0, 0}, {7, 7}, {31, 31}, {32, 0}, {40, 0}, {-1, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.default_layer);
        doc.info.default_layer = c.default_layer;
        const int32_t index = doc_AddItem(doc, kTruckType, 0, 0, 0);
        ASSERT_GE(index, 0);
        EXPECT_EQ(doc.items[index].layer, c.layer);
    }
}

// Adds fill indices 0 to kMaxItems - 1 with ids 1 to kMaxItems. One more returns -1 and leaves the
// last record as it was.
TEST_F(DocAddItem, TheFiveThousandthItemIsAddedAndTheNextRefused) {
    for (int32_t i = 0; i < kMaxItems; ++i) {
        ASSERT_EQ(doc_AddItem(doc, kTruckType, i, 0, 0), i);
    }
    EXPECT_EQ(doc.num_items, kMaxItems);
    EXPECT_EQ(doc.items[kMaxItems - 1].id, kMaxItems);
    EXPECT_EQ(doc.items[kMaxItems - 1].position[0], kMaxItems - 1);

    EXPECT_EQ(doc_AddItem(doc, 10, 7, 7, 7), -1);
    EXPECT_EQ(doc.num_items, kMaxItems);
    EXPECT_EQ(doc.items[kMaxItems - 1].type_id, kTruckType);
    EXPECT_EQ(doc.items[kMaxItems - 1].position[0], kMaxItems - 1);
}

// A count of 6000, above the table, refuses the add. A count of -4 is treated as 0, so the item
// lands at index 0 and the count becomes 1.
TEST_F(DocAddItem, ADamagedItemCountIsNeverUsedAsAnIndex) {
    doc.num_items = 6000;
    EXPECT_EQ(doc_AddItem(doc, kTruckType, 0, 0, 0), -1);
    doc.num_items = -4;
    EXPECT_EQ(doc_AddItem(doc, kTruckType, 5, 0, 0), 0);
    EXPECT_EQ(doc.num_items, 1);
    EXPECT_EQ(doc.items[0].position[0], 5);
}

using DocNextItemId = DocFixture;

// The next id is one above the largest live id, and never below 1. When the largest is INT_MAX,
// adding one would overflow, so the smallest positive id not in use is taken instead: {INT_MAX, 1,
// 2} gives 3 and {1, 3, INT_MAX} gives 2.
TEST_F(DocNextItemId, IsOneMoreThanTheLargestLiveIdAndAtLeastOne) {
    struct Case {
        std::vector<int32_t> ids;
        int32_t next;
    };
    const Case cases[] = {
        {{}, 1},
        {{4, 9, 2}, 10},
        {{1}, 2},
        {{0, 0}, 1},
        {{-5, -1}, 1},
        // No larger id exists: the smallest free positive one is used.
        {{INT_MAX}, 1},
        {{INT_MAX, 1, 2}, 3},
        {{1, 3, INT_MAX}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        doc_Clear(doc);
        for (int32_t id : c.ids) {
            doc.items[put(kTruckType)].id = id;
        }
        // Id 500 sits in the first dead slot; counting it would give 501.
        doc.items[doc.num_items].id = 500;  // past the live items: not counted
        EXPECT_EQ(doc_NextItemId(doc), c.next);
    }
}

// Ids 1 to kMaxItems - 1 plus INT_MAX fill the table. The free-id search must still find
// kMaxItems, the only free id from 1 up to the table size.
TEST_F(DocNextItemId, StaysFreeWhenAllIdsUpToTheTableSizeAreTaken) {
    for (int32_t i = 0; i < kMaxItems - 1; ++i) {
        doc.items[put(kTruckType)].id = i + 1;
    }
    doc.items[put(kTruckType)].id = INT_MAX;
    EXPECT_EQ(doc_NextItemId(doc), kMaxItems);
}

using DocItemDefaults = DocFixture;

// Each type id maps to a definition that gives handle, category and side. A good side gives team
// 1, evil gives 2 and wins over good, and neither gives 0. Unknown type 999 and type 1 both get
// handle 0, person category and team 2. Movetimer becomes 3 except for waypoint markers, which
// keep their own. The other fields get fixed values whatever they held, and group_id is left
// alone.
TEST_F(DocItemDefaults, TakeHandleCategoryAndTeamFromTheDefinition) {
    struct Case {
        int32_t type_id;
        int32_t handle;
        uint32_t category;
        int32_t team;
        int32_t movetimer;
    };
    const Case cases[] = {
        {10, 1, kCategoryPerson, 1, 3},                // good
        {11, 2, kCategoryPerson, 2, 3},                // evil
        {12, 3, kCategoryPerson, 2, 3},                // good and evil: evil wins
        {kTruckType, 4, kCategoryVehicle, 0, 3},       // neither
        {kWaypointMarkerType, 5, kCategoryMarker, 0, 77},  // movetimer kept
        {kAreaMarkerType, 6, kCategoryMarker, 0, 3},
        {999, 0, kCategoryPerson, 2, 3},               // unknown: definition 0
        {1, 0, kCategoryPerson, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type_id);
        ItemRecord item{};
        item.type_id = c.type_id;
        item.team = 4;
        item.movetimer = 77;
        item.type_handle = -9;
        item.group_id = 12;

        doc_SetItemDefaults(item);

        EXPECT_EQ(item.type_handle, c.handle);
        EXPECT_EQ(item.category, static_cast<int32_t>(c.category));
        EXPECT_EQ(item.team, c.team);
        EXPECT_EQ(item.movetimer, c.movetimer);
        EXPECT_EQ(item.waccuracy, 100);
        EXPECT_EQ(item.perception, 100);
        EXPECT_EQ(item.perfectionist, 100);
        EXPECT_EQ(item.edistances[0], 16);
        EXPECT_EQ(item.edistances[1], 1024);
        EXPECT_EQ(item.obliqueness, 15);
        EXPECT_EQ(item.crouchtimer, 3);
        EXPECT_EQ(item.shoottimer, 5);
        EXPECT_EQ(item.attention, 30);
        EXPECT_EQ(item.advancetimer, 10);
        EXPECT_EQ(item.fov, 180);
        EXPECT_EQ(item.wpdistance, 4);
        EXPECT_EQ(item.group_id, 12);  // not a default: untouched
    }
}

// With an empty definition table nothing can be looked up, so handle, category and team become 0,
// while fixed defaults such as fov still apply.
TEST(DocItemDefaultsWithoutDefinitions, GiveCategoryAndTeamZero) {
    ScopedItemTable empty({});
    ItemRecord item{};
    item.type_id = 10;
    item.category = 9;
    item.team = 3;
    item.type_handle = 4;

    doc_SetItemDefaults(item);

    EXPECT_EQ(item.type_handle, 0);
    EXPECT_EQ(item.category, 0);
    EXPECT_EQ(item.team, 0);
    EXPECT_EQ(item.fov, 180);
}

using DocResolveTypes = DocFixture;

// Resolving sets handle and category from the definitions but leaves team as it was, and skips the
// slot past the live items.
TEST_F(DocResolveTypes, SetsHandleAndCategoryOfEveryLiveItem) {
    struct Expect {
        int32_t type_id;
        int32_t handle;
        uint32_t category;
    };
    const Expect expected[] = {
        {30, 7, kCategoryObject}, {kTruckType, 4, kCategoryVehicle}, {999, 0, kCategoryPerson},
        {kAreaMarkerType, 6, kCategoryMarker},
    };
    for (const Expect& e : expected) {
        const int32_t index = put(e.type_id);
        doc.items[index].type_handle = -3;
        doc.items[index].category = 99;
        doc.items[index].team = 4;
    }
    doc.items[doc.num_items].type_id = 10;
    doc.items[doc.num_items].type_handle = -3;

    doc_ResolveTypes(doc);

    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.items[i].type_handle, expected[i].handle);
        EXPECT_EQ(doc.items[i].category, static_cast<int32_t>(expected[i].category));
        EXPECT_EQ(doc.items[i].team, 4);
    }
    EXPECT_EQ(doc.items[doc.num_items].type_handle, -3);
}

// The empty table is installed after the items are added, so only the resolve step sees it; every
// item gets handle and category 0.
TEST_F(DocResolveTypes, WithoutDefinitionsEveryItemGetsHandleAndCategoryZero) {
    put(10);
    put(kTruckType);
    doc.items[0].category = 3;
    doc.items[1].type_handle = 4;
    ScopedItemTable empty({});

    doc_ResolveTypes(doc);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(doc.items[i].type_handle, 0);
        EXPECT_EQ(doc.items[i].category, 0);
    }
}

}  // namespace
