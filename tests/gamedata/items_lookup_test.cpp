/*
 * Tests the item table lookups against a six-record sample table that ScopedItemTable puts in
 * place, which the tests then read back through g_items.defs. The tests pin down what each lookup
 * does when nothing matches: name lookup and index-by-id lookup answer 0, the same as a hit on
 * record 0, while the pointer lookups answer null. They also cover an empty table, a negative
 * count, a null array, and items_Reset giving its arena block back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/mem.h"
#include "gamedata/items.h"
#include "support/scoped_item_table.h"

namespace {

// Records 3 and 4 repeat record 1's name (in other case) and record 0... no, record 1's id 20, so
// the expected indices below show that the earliest record wins.
std::vector<ItemDef> sampleDefs() {
    return {
        test_ItemDef("Rifleman", 10, kCategoryPerson, kItemGood),
        test_ItemDef("Jeep", 20, kCategoryVehicle),
        test_ItemDef("Waypoint", 6005, kCategoryMarker),
        test_ItemDef("JEEP", 30, kCategoryVehicle),   // same name as record 1 apart from case
        test_ItemDef("Rifleman Two", 20, kCategoryPerson),  // same id as record 1
        test_ItemDef("Negative", -7, kCategoryObject),
    };
}

TEST(ItemsFindByName, MatchesTheFirstRecordWithoutRegardToCase) {
    ScopedItemTable table(sampleDefs());
    struct Case {
        const char* name;
        int32_t index;
    };
    // The trailing-space and prefix names must not match record 4 or any other record; they come
    // back as 0 only because 0 is also the no-match answer. "Unknown", empty and null names get
    // that same 0.
    const Case cases[] = {
        {"Rifleman", 0},     {"RIFLEMAN", 0}, {"jeep", 1},    {"JEEP", 1},     {"waypoint", 2},
        {"rifleman two", 4}, {"Rifleman ", 0}, {"Rifle", 0}, {"Unknown", 0}, {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(items_FindByName(c.name), c.index);
    }
}

TEST(ItemsFindById, GivesTheFirstRecordWithTheIdOrNothing) {
    ScopedItemTable table(sampleDefs());
    struct Case {
        int32_t id;
        int32_t index;  // -1: no record has the id
    };
    const Case cases[] = {
        {10, 0}, {20, 1}, {6005, 2}, {30, 3}, {-7, 5}, {0, -1}, {11, -1}, {INT_MIN, -1}, {INT_MAX, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Index lookup reports a missing id as 0, the index of record 0, so only items_FindById
        // below can tell absence apart.
        EXPECT_EQ(items_FindIndexById(c.id), c.index < 0 ? 0 : c.index);
        const ItemDef* found = items_FindById(c.id);
        if (c.index < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_EQ(found, &g_items.defs[c.index]);
        }
    }
}

TEST(ItemsAt, GivesRecordsInsideTheTableOnly) {
    ScopedItemTable table(sampleDefs());
    for (int32_t index : {0, 3, 5}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(items_At(index), &g_items.defs[index]);
    }
    // 6 is the count, one past the last record, and the INT extremes check that the bound test
    // does not overflow.
    for (int32_t index : {-1, 6, 7, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(items_At(index), nullptr);
    }
}

TEST(ItemLookups, AnEmptyTableFindsNothing) {
    ScopedItemTable table({});
    EXPECT_EQ(items_FindByName("Rifleman"), 0);
    EXPECT_EQ(items_FindIndexById(10), 0);
    EXPECT_EQ(items_FindById(10), nullptr);
    EXPECT_EQ(items_At(0), nullptr);
}

TEST(ItemLookups, ANegativeCountOrNullTableIsTreatedAsEmpty) {
    std::vector<ItemDef> defs = sampleDefs();
    // This test edits g_items directly instead of using ScopedItemTable, so it keeps a copy to put
    // back at the end.
    const ItemTable saved = g_items;
    g_items.defs = defs.data();
    g_items.count = -3;
    EXPECT_EQ(items_At(0), nullptr);
    EXPECT_EQ(items_FindById(10), nullptr);
    g_items.defs = nullptr;
    g_items.count = 4;
    EXPECT_EQ(items_At(0), nullptr);
    EXPECT_EQ(items_FindById(10), nullptr);
    EXPECT_EQ(items_FindByName("Jeep"), 0);
    g_items = saved;
}

TEST(ItemsReset, FreesTheArenaBlockAndEmptiesTheTable) {
    mem_Reset();
    ASSERT_EQ(mem_Init(), 0);
    const ItemTable saved = g_items;
    const uint32_t blocks_before = mem_LiveBlocks(MemArena::Main);
    // Room for three records at 16-byte alignment, taken from the main arena so that the
    // live-block count can show the release.
    void* block = mem_GetMemEx(3 * sizeof(ItemDef), 16, 0, "Item Defs");
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(mem_LiveBlocks(MemArena::Main), blocks_before + 1);
    g_items.defs = static_cast<ItemDef*>(block);
    g_items.count = 3;

    items_Reset();

    EXPECT_EQ(g_items.defs, nullptr);
    EXPECT_EQ(g_items.count, 0);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks_before);
    // The test expects a freed block's serial to read 0.
    EXPECT_EQ(mem_BlockSerial(block), 0u);
    EXPECT_EQ(items_At(0), nullptr);

    items_Reset();  // an empty table stays empty
    EXPECT_EQ(g_items.defs, nullptr);
    // g_items is put back and the arena cleared, so later tests start from what they expect.
    g_items = saved;
    mem_Reset();
}

}  // namespace
