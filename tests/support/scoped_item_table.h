#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "gamedata/items.h"

// Builds an item definition record for tests.
inline ItemDef test_ItemDef(const char* name, int32_t id, uint32_t category, uint32_t attributes = 0) {
    ItemDef def{};
    std::strncpy(def.name, name, sizeof def.name - 1);
    def.id = id;
    def.category = category;
    def.attributes = attributes;
    return def;
}

// Installs a table of the test's own as g_items for its lifetime and puts the
// previous table back afterwards (an empty vector installs an empty table).
class ScopedItemTable {
public:
    explicit ScopedItemTable(std::vector<ItemDef> defs) : defs_(std::move(defs)), saved_(g_items) {
        g_items.defs = defs_.empty() ? nullptr : defs_.data();
        g_items.count = static_cast<int32_t>(defs_.size());
    }
    ~ScopedItemTable() { g_items = saved_; }
    ScopedItemTable(const ScopedItemTable&) = delete;
    ScopedItemTable& operator=(const ScopedItemTable&) = delete;

private:
    std::vector<ItemDef> defs_;
    ItemTable saved_;
};
