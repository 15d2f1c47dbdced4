#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "mission/doc.h"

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

class TestItemDefs {
public:
    TestItemDefs() {
        add("Crate", kTestCrate, kCategoryObject);
        add("Jeep", kTestJeep, kCategoryVehicle);
        add("Tree", kTestTree, kCategoryDecoration);
        add("House", kTestHouse, kCategoryBuilding);
        add("Rifleman", kTestRifleman, kCategoryPerson);
        add("Flag", kTestFlag, kCategoryMarker);
        add("Waypoint", kWaypointMarkerType, kCategoryMarker);
        add("Area Marker", kAreaMarkerType, kCategoryMarker);
        add("Fire", kTestFire, kCategoryEffect);
        saved_ = g_items;
        g_items.defs = defs_.data();
        g_items.count = static_cast<int32_t>(defs_.size());
    }
    ~TestItemDefs() { g_items = saved_; }
    TestItemDefs(const TestItemDefs&) = delete;
    TestItemDefs& operator=(const TestItemDefs&) = delete;

private:
    void add(const char* name, int32_t id, uint32_t category) {
        ItemDef def{};
        std::strncpy(def.name, name, sizeof def.name - 1);
        def.id = id;
        def.category = category;
        defs_.push_back(def);
    }
    std::vector<ItemDef> defs_;
    ItemTable saved_{};
};

// Builds a text table in the game's file format from (section, key, text)
// entries (sections in first-seen order) and registers it as the TextTool.
class TestTextTool {
public:
    using Entry = std::tuple<std::string, std::string, std::string>;

    explicit TestTextTool(const std::vector<Entry>& entries) {
        std::vector<std::string> sections;
        std::vector<std::vector<const Entry*>> keys;
        for (const Entry& e : entries) {
            size_t s = 0;
            while (s < sections.size() && sections[s] != std::get<0>(e)) ++s;
            if (s == sections.size()) {
                sections.push_back(std::get<0>(e));
                keys.emplace_back();
            }
            keys[s].push_back(&e);
        }
        std::vector<const Entry*> ordered;
        for (const auto& k : keys) ordered.insert(ordered.end(), k.begin(), k.end());

        std::string data;
        std::vector<uint32_t> text_offsets;
        for (const Entry* e : ordered) {
            text_offsets.push_back(static_cast<uint32_t>(data.size()));
            data += std::get<2>(*e);
            data += '\0';
        }
        // Directory: S, S records (key-name offset from the first record, K), names.
        std::string names_of_keys;
        std::vector<uint32_t> key_offsets;
        const uint32_t records_size = static_cast<uint32_t>(sections.size() * 8);
        std::string section_names;
        for (const auto& s : sections) section_names += s + '\0';
        for (const auto& k : keys) {
            key_offsets.push_back(records_size + static_cast<uint32_t>(section_names.size() + names_of_keys.size()));
            for (const Entry* e : k) names_of_keys += std::get<1>(*e) + '\0';
        }
        const uint32_t count = static_cast<uint32_t>(ordered.size());
        const uint32_t directory = 16 + 16 * count + static_cast<uint32_t>(data.size());
        put(0);
        put(directory);
        put(0);
        put(count);
        for (uint32_t offset : text_offsets) {
            put(offset);
            put(0);
            put(0);
            put(0);
        }
        block_.insert(block_.end(), data.begin(), data.end());
        put(static_cast<uint32_t>(sections.size()));
        for (size_t s = 0; s < sections.size(); ++s) {
            put(key_offsets[s]);
            put(static_cast<uint32_t>(keys[s].size()));
        }
        block_.insert(block_.end(), section_names.begin(), section_names.end());
        block_.insert(block_.end(), names_of_keys.begin(), names_of_keys.end());

        saved_ = TextTool_Table();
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
    void put(uint32_t v) {
        for (int i = 0; i < 4; ++i) block_.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    }
    std::vector<char> block_;
    const TextTable* table_ = nullptr;
    const TextTable* saved_ = nullptr;
};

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
