/*
 * Owns the two pages, the clipboard and the copy buffer, and puts a page into its cleared state. A
 * new item goes at the end of the table. It takes an id one past the largest live id, then has its
 * type resolved and receives defaults that depend on that type. resolveType is the only place that
 * sets type_handle and category. Both new items and doc_ResolveTypes go through it, so the two
 * derived fields always come from the same lookup.
 */
#include "mission/doc.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <iterator>
#include <limits>

#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "mission/colors.h"
#include "mission/doc_internal.h"

DocState g_docs;

namespace {

// Colours of layers 0..16 after a clear; the other layers keep colour 0.
constexpr const char* kLayerColorNames[] = {
    "WHITE", "YELLOW", "RED",     "ORANGE", "GREEN",    "CYAN",      "VIOLET", "PINK",  "MAGENTA",
    "BLUE",  "GRAY",   "DARKRED", "PURPLE", "DARKBLUE", "DARKGREEN", "TEAL",   "BLACK",
};

// Default loadout of player classes 0..4.
constexpr int32_t kDefaultSidearm[5] = {5, 5, 6, 5, 5};
constexpr int32_t kDefaultPrimary[5] = {2, 8, 14, 14, 14};
constexpr int32_t kDefaultSecondary = 15;
constexpr int32_t kDefaultExplosives = 23;
constexpr int32_t kDefaultAuxiliary = 31;

// Copies at most N-1 characters and always writes a terminator, so a longer text is cut. For
// example, a 300-character path copied into the 256-byte file_path keeps 255 characters.
template <size_t N>
void copyText(char (&out)[N], const char* text) {
    // Stops at the terminator, so a short text is never read past its end.
    const char* end = std::find(text, text + (N - 1), '\0');
    const size_t length = static_cast<size_t>(end - text);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

// Sets the item's type handle and category from its type id; an unknown id
// takes definition 0. Returns that definition, null when the table is empty.
const ItemDef* resolveType(ItemRecord& item) {
    item.type_handle = items_FindIndexById(item.type_id);
    const ItemDef* def = items_At(item.type_handle);
    item.category = def != nullptr ? static_cast<int32_t>(def->category) : 0;
    return def;
}

}  // namespace

MissionDoc& doc_Page(int index) { return g_docs.pages[index == 1 ? 1 : 0]; }

void docs_Reset() {
    doc_Clear(g_docs.pages[0]);
    doc_Clear(g_docs.pages[1]);
    doc_Clear(g_docs.clipboard);
    doc_Clear(g_docs.copy_buffer);
}

// The whole path is stored first, and the fixed field is then filled from it.
void doc_SetFilePath(MissionDoc& doc, std::string_view path) {
    doc.full_path.assign(path);
    copyText(doc.info.file_path, doc.full_path.c_str());
}

void doc_Clear(MissionDoc& doc) {
    // Only the MissionData base is zeroed, because MissionDoc also owns a std::vector and a
    // std::string that a byte fill would corrupt; those two are emptied through their own clear().
    // The fill also sets num_items, num_selected, num_events, hidden_layers and every colour to 0.
    std::memset(static_cast<MissionData*>(&doc), 0, sizeof(MissionData));
    doc.wind_zones.clear();
    doc.full_path.clear();

    // Group 0 means no group, so the player names go to groups 1 and 2.
    copyText(doc.groups[1].description, TextTool_Get("Players", "BLUEPLAYERS"));
    copyText(doc.groups[2].description, TextTool_Get("Players", "REDPLAYERS"));

    // Compilation fails if the name list ever grows past the layer table.
    static_assert(std::size(kLayerColorNames) <= kLayers);
    for (size_t i = 0; i < std::size(kLayerColorNames); ++i) {
        // Names become table positions. For example, "WHITE" is entry 16, so layer 0 gets colour
        // 16.
        doc.layers[i].color = color_IndexOf(kLayerColorNames[i]);
    }

    GeneralInfo& info = doc.info;
    // Each of the five player classes gets its own sidearm and primary, while the other three
    // loadout kinds are the same for every class.
    for (int i = 0; i < 5; ++i) {
        info.sidearm[i] = kDefaultSidearm[i];
        info.primary[i] = kDefaultPrimary[i];
        info.secondary[i] = kDefaultSecondary;
        info.explosives[i] = kDefaultExplosives;
        info.auxiliary[i] = kDefaultAuxiliary;
    }
}

int32_t doc_AddItem(MissionDoc& doc, int32_t type_id, int32_t x, int32_t y, int32_t z) {
    // The new slot is the first one past the live items. Clamping means a negative num_items puts
    // the item at 0, which then makes num_items 1.
    const int32_t index = doc_LiveCount(doc);
    if (index >= kMaxItems) {
        return -1;
    }
    ItemRecord& item = doc.items[index];
    // Every field that is not set below starts at zero, whatever the slot held before.
    item = ItemRecord{};
    item.type_id = type_id;
    // The id is computed while the new slot is still outside the live count, so only existing
    // items are compared.
    item.id = doc_NextItemId(doc);
    // type_id must be set before this call, because the type lookup reads it.
    doc_SetItemDefaults(item);
    item.position[0] = x;
    item.position[1] = y;
    item.position[2] = z;
    const int32_t layer = doc.info.default_layer;
    item.layer = (layer >= 0 && layer < kLayers) ? layer : 0;
    // The count is raised last, which is what makes the new record live.
    doc.num_items = index + 1;
    return index;
}

// With live ids {4, 9, 2} the largest is 9, so the result is 10. An empty table leaves largest at
// 0 and gives 1.
int32_t doc_NextItemId(const MissionDoc& doc) {
    const int32_t count = doc_LiveCount(doc);
    int32_t largest = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (doc.items[i].id > largest) {
            largest = doc.items[i].id;
        }
    }
    if (largest < std::numeric_limits<int32_t>::max()) {
        return largest + 1;
    }
    // A file gave an item the largest possible id, so there is no larger one:
    // take the smallest free positive id instead. One of 1..count+1 is free.
    std::bitset<kMaxItems + 2> used;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = doc.items[i].id;
        if (id >= 1 && id <= count + 1) {
            used.set(static_cast<size_t>(id));
        }
    }
    int32_t id = 1;
    while (used.test(static_cast<size_t>(id))) {
        ++id;
    }
    return id;
}

// Waypoint markers keep whatever movetimer they already had. The evil check runs after the good
// check, so a type with both bits gets team 2.
void doc_SetItemDefaults(ItemRecord& item) {
    const ItemDef* def = resolveType(item);
    // With no definitions, resolveType gives null, so the attributes count as 0 and the team stays
    // 0.
    const uint32_t attributes = def != nullptr ? def->attributes : 0;

    item.waccuracy = 100;
    item.perception = 100;
    item.perfectionist = 100;
    item.edistances[0] = 16;
    item.edistances[1] = 1024;
    item.obliqueness = 15;
    if (item.type_id != kWaypointMarkerType) {
        item.movetimer = 3;
    }
    item.crouchtimer = 3;
    item.shoottimer = 5;
    item.attention = 30;
    item.advancetimer = 10;
    item.fov = 180;
    item.wpdistance = 4;
    item.team = 0;
    if (attributes & kItemGood) {
        item.team = 1;
    }
    if (attributes & kItemEvil) {
        item.team = 2;
    }
}

// Only type_handle and category are refreshed; no default values are touched.
void doc_ResolveTypes(MissionDoc& doc) {
    const int32_t count = doc_LiveCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        resolveType(doc.items[i]);
    }
}
