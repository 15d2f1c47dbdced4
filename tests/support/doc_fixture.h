#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/items.h"
#include "mission/doc.h"
#include "support/scoped_item_table.h"
#include "support/put_item.h"

// Definitions for document tests. Record 0 is neither the first id nor a
// plain type, so that falling back to it is visible.
inline std::vector<ItemDef> test_DocItemDefs() {
    return {
        test_ItemDef("Sniper", 1, kCategoryPerson, kItemEvil),
        test_ItemDef("Rifleman", 10, kCategoryPerson, kItemGood),
        test_ItemDef("Insurgent", 11, kCategoryPerson, kItemEvil),
        test_ItemDef("Double Agent", 12, kCategoryPerson, kItemGood | kItemEvil),
        test_ItemDef("Truck", 20, kCategoryVehicle),
        test_ItemDef("Waypoint", kWaypointMarkerType, kCategoryMarker),
        test_ItemDef("Area", kAreaMarkerType, kCategoryMarker),
        test_ItemDef("Crate", 30, kCategoryObject, kItemNoAK),
    };
}

inline constexpr int32_t kTruckType = 20;

// Page 1 cleared, with the definitions above in force. The page is one of the
// static records: a MissionDoc is too large for the stack.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override { doc_Clear(doc); }
    void TearDown() override { doc_Clear(doc); }

    // Appends an item directly (no defaults), for tests of the other operations.
    int32_t put(int32_t type_id, int32_t x = 0, int32_t y = 0) { return test_PutItem(doc, type_id, x, y); }

    ScopedItemTable table{test_DocItemDefs()};
    MissionDoc& doc = doc_Page(0);
};
