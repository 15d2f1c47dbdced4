#include "foundation/mem.h"
#include "foundation/textcmp.h"
#include "gamedata/items.h"

ItemTable g_items;

namespace {

// The records that may be read: none when the table is null or its count is not positive.
int32_t usableCount() {
    return (g_items.defs != nullptr && g_items.count > 0) ? g_items.count : 0;
}

// Index of the first record with the id, or -1.
int32_t indexOfId(int32_t id) {
    const int32_t count = usableCount();
    for (int32_t i = 0; i < count; ++i) {
        if (g_items.defs[i].id == id) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void items_Reset() {
    if (g_items.defs != nullptr) {
        mem_FreeMem(g_items.defs);
    }
    g_items = ItemTable{};
}

int32_t items_FindByName(const char* name) {
    const int32_t count = usableCount();
    for (int32_t i = 0; i < count; ++i) {
        if (text_EqualNoCase(g_items.defs[i].name, name)) {
            return i;
        }
    }
    return 0;
}

int32_t items_FindIndexById(int32_t id) {
    const int32_t index = indexOfId(id);
    return index < 0 ? 0 : index;
}

ItemDef* items_FindById(int32_t id) {
    const int32_t index = indexOfId(id);
    return index < 0 ? nullptr : &g_items.defs[index];
}

const ItemDef* items_At(int32_t index) {
    if (index < 0 || index >= usableCount()) {
        return nullptr;
    }
    return &g_items.defs[index];
}
