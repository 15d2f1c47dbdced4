#pragma once
#include <cstdint>

#include "mission/doc.h"

// Appends a zeroed item of the type at (x, y, z) with id index + 1 and none
// of the type's defaults, for tests that look at one operation at a time; its
// index. The page must have room.
inline int32_t test_PutItem(MissionDoc& doc, int32_t type_id, int32_t x = 0, int32_t y = 0, int32_t z = 0) {
    const int32_t index = doc.num_items++;
    ItemRecord& item = doc.items[index];
    item = ItemRecord{};
    item.type_id = type_id;
    item.id = index + 1;
    item.position[0] = x;
    item.position[1] = y;
    item.position[2] = z;
    return index;
}
