#pragma once
#include <cstdint>

#include "mission/doc.h"

// Counts as they may be used for indexing: a damaged count never reaches
// past the fixed tables.
inline int32_t doc_LiveCount(const MissionData& doc) {
    return doc.num_items < 0 ? 0 : (doc.num_items > kMaxItems ? kMaxItems : doc.num_items);
}

inline int32_t doc_SelectedCount(const MissionData& doc) {
    return doc.num_selected < 0 ? 0 : (doc.num_selected > kMaxItems ? kMaxItems : doc.num_selected);
}
