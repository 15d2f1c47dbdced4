#pragma once
#include <algorithm>
#include <cstdint>

#include "mission/doc.h"

// Counts of a document as they may be used for indexing.
inline int32_t interaction_ItemCount(const MissionDoc& doc) { return std::clamp(doc.num_items, 0, kMaxItems); }
inline int32_t interaction_SelectedCount(const MissionDoc& doc) { return std::clamp(doc.num_selected, 0, kMaxItems); }

// The item of the last selection entry, or null when the selection is empty
// or that entry names no live item.
inline const ItemRecord* interaction_LastSelected(const MissionDoc& doc) {
    const int32_t count = interaction_SelectedCount(doc);
    if (count == 0) return nullptr;
    const uint32_t index = doc.selected[count - 1];
    return index < static_cast<uint32_t>(interaction_ItemCount(doc)) ? &doc.items[index] : nullptr;
}
