#pragma once
#include <cstdint>

#include "mission/doc.h"

// The binary mission the game loads: a 544-byte header, the items in four
// sections, the waypoint lists, groups, wav lists and the events with their
// triggers and actions. All values little-endian.

inline constexpr uint32_t kBmsHeaderSize = 544;
inline constexpr uint32_t kBmsItemSize = 164;
inline constexpr uint32_t kBmsWaypointListSize = 136;
inline constexpr uint32_t kBmsWaypointSlots = 32;
inline constexpr uint32_t kBmsGroupSize = 32;
inline constexpr uint32_t kBmsWavListSize = 20;
inline constexpr uint32_t kBmsEventCountsSize = 12;
inline constexpr uint32_t kBmsEventSize = 24;
inline constexpr uint32_t kBmsRecordSize = 32;   // a trigger or an action
inline constexpr uint8_t kBmsMagic[4] = {0x42, 0x4D, 0x53, 0x0F};  // "BMS" and 15
inline constexpr int32_t kBmsGroupConstant = 10;

// The item sections in file order, and the header offsets of their counts.
enum class BmsSection : int { Items = 0, Decor = 1, Markers = 2, Organics = 3 };
inline constexpr int kBmsSections = 4;
inline constexpr uint32_t kBmsSectionCountOffset = 0x0B0;
inline constexpr int32_t kBmsSectionLimit[kBmsSections] = {1024, 1024, 512, 256};

// The section an item of this category goes to.
BmsSection bms_SectionOf(int32_t category);

// Sorts the page's items in place by type id, then waypoint number (the
// selection follows its items), rebuilds the waypoint lists and group counts,
// and writes the binary mission. A section over its limit is reported with a
// "WARNING" message box and cut to the limit; the page keeps all its items.
// Returns 1 when the file was written and put in place, 0 when it could not be
// created or written; on failure an existing file at path is unchanged.
int32_t mission_ExportBinary(MissionDoc& doc, const char* path);

// Only the sort step: by type id, then waypoint number; items that compare
// equal keep their order. Selection entries are moved with their items.
void mission_SortItems(MissionDoc& doc);
