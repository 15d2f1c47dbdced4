#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "mission/doc.h"
#include "support/scoped_item_table.h"
#include "support/text_table_bytes.h"

// Small in-memory game data for tests of the mission files: an item
// definition table and a text table, installed for the fixture's lifetime.

// Type ids of the test definitions. Definition 0 is a plain object, so an
// unknown id resolves to something that is neither marker.
inline constexpr int32_t kTestCrate = 100;        // object
inline constexpr int32_t kTestJeep = 1001;        // vehicle
inline constexpr int32_t kTestTree = 2001;        // decoration
inline constexpr int32_t kTestHouse = 2501;       // building
inline constexpr int32_t kTestRifleman = 3001;    // person
inline constexpr int32_t kTestFlag = 6001;        // marker
inline constexpr int32_t kTestFire = 8001;        // effect

inline std::vector<ItemDef> test_MissionItemDefs() {
    return {
        test_ItemDef("Crate", kTestCrate, kCategoryObject),
        test_ItemDef("Jeep", kTestJeep, kCategoryVehicle),
        test_ItemDef("Tree", kTestTree, kCategoryDecoration),
        test_ItemDef("House", kTestHouse, kCategoryBuilding),
        test_ItemDef("Rifleman", kTestRifleman, kCategoryPerson),
        test_ItemDef("Flag", kTestFlag, kCategoryMarker),
        test_ItemDef("Waypoint", kWaypointMarkerType, kCategoryMarker),
        test_ItemDef("Area Marker", kAreaMarkerType, kCategoryMarker),
        test_ItemDef("Fire", kTestFire, kCategoryEffect),
    };
}

class TestItemDefs : public ScopedItemTable {
public:
    TestItemDefs() : ScopedItemTable(test_MissionItemDefs()) {}
};

// Registers a text table made of the given sections as the TextTool for the
// fixture's lifetime.
class TestTextTool {
public:
    explicit TestTextTool(const std::vector<TextTableSection>& sections)
        : block_(test_TextTableBytes(sections)), saved_(TextTool_Table()) {
        table_ = table_FromBlock(block_.data(), static_cast<uint32_t>(block_.size()));
        TextTool_Set(table_);
    }
    ~TestTextTool() {
        TextTool_Set(saved_);
        if (table_) table_Free(table_);
    }
    TestTextTool(const TestTextTool&) = delete;
    TestTextTool& operator=(const TestTextTool&) = delete;

    bool loaded() const { return table_ != nullptr; }

private:
    std::vector<uint8_t> block_;
    const TextTable* saved_ = nullptr;
    const TextTable* table_ = nullptr;
};

// The player group names that doc_Clear gives groups 1 and 2.
inline std::vector<TextTableSection> test_PlayerTexts() {
    return {{"Players", {{"BLUEPLAYERS", "Blue Players"}, {"REDPLAYERS", "Red Players"}}}};
}

// A zero-filled page (no doc_Clear defaults), on the heap: the record is large.
inline std::unique_ptr<MissionDoc> blankPage() { return std::make_unique<MissionDoc>(); }

// Appends an item without the editor's defaults: only the given values are set.
inline ItemRecord& addRawItem(MissionDoc& doc, int32_t type_id, int32_t id, int32_t x = 0, int32_t y = 0,
                              int32_t z = 0) {
    ItemRecord& item = doc.items[doc.num_items++];
    item = ItemRecord{};
    item.type_id = type_id;
    item.id = id;
    item.position[0] = x;
    item.position[1] = y;
    item.position[2] = z;
    return item;
}

// Fills a fixed text field; a text as long as the field fills it without a
// terminator.
template <size_t N>
void setText(char (&field)[N], std::string_view text) {
    for (size_t i = 0; i < N; ++i) field[i] = i < text.size() ? text[i] : '\0';
}
