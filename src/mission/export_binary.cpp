// The binary mission export: the page's game-relevant subset as explicit
// little-endian bytes, built in memory and put in place in one safe write.
#include "mission/export_binary.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <vector>

#include "foundation/lebytes.h"
#include "foundation/safefile.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/sunsets.h"
#include "platform/ui.h"

namespace {

constexpr const char* kMessageSection = "Dialog Message";
// Warning keys by section, and the order in which the limits are checked.
constexpr const char* kTooManyKey[kBmsSections] = {"TOO_MANY_ITEMS", "TOO_MANY_DECOR", "TOO_MANY_MARKERS",
                                                    "TOO_MANY_ORGANICS"};
// Every section that is over its limit shows one message and is then capped. The messages appear
// in this order.
constexpr BmsSection kWarningOrder[kBmsSections] = {BmsSection::Decor, BmsSection::Markers, BmsSection::Organics,
                                                    BmsSection::Items};

// The length runs to the first terminator, or to N when there is none, so a full field is never
// read past its array.
template <size_t N>
std::string_view fieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// For example, (-2, 10) gives 0 and (15, 10) gives 10.
int32_t clampCount(int32_t count, int32_t limit) { return count < 0 ? 0 : count > limit ? limit : count; }

// Products and narrowings wrap as 32-bit unsigned arithmetic does.
uint32_t times(int32_t value, uint32_t factor) { return static_cast<uint32_t>(value) * factor; }

// The sky preset whose id is the page's sunset, searched in table order; the
// first preset when none matches; null when the table is empty.
const SunsetDef* skyOf(int32_t sunset) {
    // The count is clamped so that a damaged count cannot read past the preset table.
    int32_t count = clampCount(g_sunsets.count, kMaxSunsets);
    if (count == 0) return nullptr;
    for (int32_t i = 0; i < count; ++i)
        if (g_sunsets.defs[i].id == sunset) return &g_sunsets.defs[i];
    return &g_sunsets.defs[0];
}

// The fields are written in the same order as BmsHeader declares them; name and designer occupy 32
// bytes each, as BmsHeader's 33-byte arrays hold them plus a terminator.
void writeHeader(LeWriter& out, const MissionDoc& doc, const int32_t (&counts)[kBmsSections], int32_t num_events) {
    const GeneralInfo& g = doc.info;
    for (uint8_t b : kBmsMagic) out.u8(b);
    out.text(fieldText(g.name), 32);
    out.text(fieldText(g.designer), 32);
    out.text(fieldText(g.terrain), 16);
    out.text(fieldText(g.cnv_file), 16);
    out.text(fieldText(g.tt_file), 16);
    out.i32(g.terrain_color);
    out.u32(g.attrib);
    out.u32(g.visible_if);
    out.u32(g.notvisible_if);
    out.i32(g.arty);
    out.i32(g.water_level);
    out.i32(g.fog_level);
    out.u32(g.fog_color);
    for (const int32_t* loadout : {g.sidearm, g.primary, g.secondary, g.explosives, g.auxiliary})
        for (int c = 0; c < 5; ++c) out.u8(static_cast<uint32_t>(loadout[c]));
    out.zeros(3);
    // These are the counts after capping, so they match the number of records that
    // writeItemSections writes.
    for (int32_t count : counts) out.i32(count);
    out.i32(num_events);
    out.i32(g.weather_type);
    for (int8_t v : doc.subgoals_win) out.u8(static_cast<uint8_t>(v));
    for (int8_t v : doc.subgoals_lose) out.u8(static_cast<uint8_t>(v));

    const SunsetDef none{};
    const SunsetDef* sky = skyOf(g.sunset);
    // If no presets are loaded, the sky fields are written from a zeroed preset.
    if (!sky) sky = &none;
    out.text(fieldText(sky->clouds), 16);
    out.text(fieldText(sky->skygrad), 16);
    out.i32(sky->skyheight);
    out.i32(sky->horizon);
    out.u8(sky->gamma);
    out.u8(sky->sat);
    out.u8(sky->r);
    out.u8(sky->g);
    out.u8(sky->b);
    out.zeros(3);
    out.i32(g.wind[0]);
    out.i32(g.wind[1]);
    out.u8(static_cast<uint32_t>(g.teammate[0]));
    out.u8(static_cast<uint32_t>(g.teammate[1]));
    out.zeros(22);
    out.text(fieldText(doc.briefing), kBriefingSize);
}

void writeItem(LeWriter& out, const ItemRecord& item) {
    out.i32(item.type_id);
    out.i32(item.name_index);
    out.i32(item.id);
    out.u32(static_cast<uint32_t>(item.bmsi_attributes));
    // Stored positions are multiplied by 256. For example, 10 becomes 2560. Large values wrap as
    // times does.
    for (int32_t coordinate : item.position) out.u32(times(coordinate, 256));
    out.i32(item.wpdistance);
    out.i32(item.waccuracy);
    out.i32(item.perception);
    out.i32(item.perfectionist);
    out.i32(item.edistances[0]);
    out.i32(item.edistances[1]);
    // For example, a heading of 400 becomes 40 and a heading of -370 becomes -10.
    out.u16(static_cast<uint32_t>(item.facing[0] % 360));  // keeps the heading's sign
    for (int32_t v : {item.facing[1], item.fov, item.movetimer, item.crouchtimer, item.shoottimer, item.attention})
        out.u16(static_cast<uint32_t>(v));
    for (int32_t v : {item.alert_state, item.team, item.nomorethan, item.nolessthan, item.weapon_type,
                      item.sweapon_type, item.group_id, item.waypoint_id, item.wpnumber, item.obliqueness,
                      item.map_symbol})
        out.u8(static_cast<uint32_t>(v));
    out.zeros(3);
    out.i32(item.group_rel);
    out.i32(item.advancetimer);
    out.i32(item.ttoolindex);
    for (int8_t v : {item.blink_parent_a, item.blink_parent_b, item.blink_group_a, item.blink_group_b, item.grenades,
                     item.wpgoal0, item.wpgoal1, item.wpgoal2, item.wpgoal3})
        out.u8(static_cast<uint8_t>(v));
    out.zeros(63);
}

// Each section makes its own pass over all items in index order. It writes only the items of that
// section, and stops at the section's capped count, so a section that is over its limit drops its
// highest-indexed items.
void writeItemSections(LeWriter& out, const MissionDoc& doc, int32_t num_items,
                       const int32_t (&counts)[kBmsSections]) {
    for (int section = 0; section < kBmsSections; ++section) {
        int32_t written = 0;
        for (int32_t i = 0; i < num_items && written < counts[section]; ++i) {
            if (static_cast<int>(bms_SectionOf(doc.items[i].category)) != section) continue;
            writeItem(out, doc.items[i]);
            ++written;
        }
    }
}

// Waypoint members become positions within the markers section: the number
// of markers before the member in index order.
void writeWaypointLists(LeWriter& out, const MissionDoc& doc, int32_t num_items) {
    // This is a prefix count. For example, categories [marker, item, marker] give markers_before
    // [0, 1, 1, 2], so item 2 is marker position 1.
    std::vector<int32_t> markers_before(static_cast<size_t>(num_items) + 1, 0);
    for (int32_t i = 0; i < num_items; ++i)
        markers_before[i + 1] = markers_before[i] + (doc.items[i].category == kCategoryMarker ? 1 : 0);
    for (const WaypointListRecord& list : doc.waypoint_lists) {
        // Slots past the clamped member count, and members that are not below num_items, are
        // written as 0.
        int32_t members = clampCount(list.member_count, kBmsWaypointSlots);
        out.u32(list.attrib);
        out.i32(members);
        for (int32_t slot = 0; slot < static_cast<int32_t>(kBmsWaypointSlots); ++slot) {
            uint32_t item = list.members[slot];
            bool live = slot < members && item < static_cast<uint32_t>(num_items);
            out.i32(live ? markers_before[item] : 0);
        }
    }
}

void writeGroups(LeWriter& out, const MissionDoc& doc) {
    for (const GroupRecord& group : doc.groups) {
        // Only the two low attribute bits are written.
        out.u32(group.attrib & 0x3u);
        out.u32(0);
        out.i32(group.commander);
        out.i32(kBmsGroupConstant);
        out.zeros(16);
    }
}

void writeWavLists(LeWriter& out, const MissionDoc& doc) {
    for (const WavListRecord& wav : doc.wav_lists) {
        out.u32(0);
        out.text(fieldText(wav.file_name), 16);
    }
}

// The first pass assigns each event's offsets into the shared trigger and action arrays and stores
// them in the page, which is why doc is not const. For example, trigger counts 2, 0 and 3 give
// first_trigger values 0, 2 and 2, and a total of 5.
void writeEvents(LeWriter& out, MissionDoc& doc, int32_t num_events) {
    int32_t triggers = 0;
    int32_t actions = 0;
    for (int32_t n = 0; n < num_events; ++n) {
        EventRecord& event = doc.events[n];
        event.first_trigger = triggers;
        event.first_action = actions;
        triggers += clampCount(event.trigger_count, kEventSlots);
        actions += clampCount(event.action_count, kEventSlots);
    }
    out.u32(static_cast<uint32_t>(num_events));
    out.u32(static_cast<uint32_t>(triggers));
    out.u32(static_cast<uint32_t>(actions));
    for (int32_t n = 0; n < num_events; ++n) {
        const EventRecord& event = doc.events[n];
        out.u32(event.attrib);
        out.i32(event.first_trigger);
        out.i32(event.first_action);
        out.u16(0);
        // Both times are multiplied by 50, and a zero 16-bit word is written before each one.
        out.u16(times(event.reset_value, 50));
        out.u16(0);
        out.u16(times(event.delay_value, 50));
        out.u8(0);
        out.u8(static_cast<uint32_t>(clampCount(event.trigger_count, kEventSlots)));
        out.u8(static_cast<uint32_t>(clampCount(event.action_count, kEventSlots)));
        out.u8(0);
    }
    // Triggers are written first, then actions, each in event order, so the offsets assigned above
    // point at the right records.
    for (int32_t n = 0; n < num_events; ++n)
        for (int32_t t = 0; t < clampCount(doc.events[n].trigger_count, kEventSlots); ++t)
            for (int32_t word : doc.events[n].triggers[t].w) out.i32(word);
    for (int32_t n = 0; n < num_events; ++n)
        for (int32_t a = 0; a < clampCount(doc.events[n].action_count, kEventSlots); ++a)
            for (int32_t word : doc.events[n].actions[a].w) out.i32(word);
}

}  // namespace

// Decorations and buildings share the decor section, and every category not listed here goes to
// the items section.
BmsSection bms_SectionOf(int32_t category) {
    switch (category) {
    case kCategoryDecoration:
    case kCategoryBuilding: return BmsSection::Decor;
    case kCategoryMarker: return BmsSection::Markers;
    case kCategoryPerson: return BmsSection::Organics;
    default: return BmsSection::Items;
    }
}

void mission_SortItems(MissionDoc& doc) {
    int32_t num_items = clampCount(doc.num_items, kMaxItems);
    std::vector<int32_t> order(static_cast<size_t>(num_items));
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so items with the same type_id and wpnumber keep their relative order.
    std::stable_sort(order.begin(), order.end(), [&doc](int32_t a, int32_t b) {
        const ItemRecord& x = doc.items[a];
        const ItemRecord& y = doc.items[b];
        if (x.type_id != y.type_id) return x.type_id < y.type_id;
        return x.wpnumber < y.wpnumber;
    });
    std::vector<ItemRecord> sorted(static_cast<size_t>(num_items));
    std::vector<uint32_t> new_index(static_cast<size_t>(num_items));
    for (int32_t i = 0; i < num_items; ++i) {
        sorted[i] = doc.items[order[i]];
        // new_index maps each old position to its new one, so the selection can follow its items.
        new_index[order[i]] = static_cast<uint32_t>(i);
    }
    std::copy(sorted.begin(), sorted.end(), doc.items);
    int32_t selected = clampCount(doc.num_selected, kMaxItems);
    for (int32_t s = 0; s < selected; ++s)
        if (doc.selected[s] < static_cast<uint32_t>(num_items)) doc.selected[s] = new_index[doc.selected[s]];
}

int32_t mission_ExportBinary(MissionDoc& doc, const char* path) {
    // Sorting comes first, so the item sections and the waypoint positions both use the new order.
    mission_SortItems(doc);
    int32_t num_items = clampCount(doc.num_items, kMaxItems);
    int32_t num_events = clampCount(doc.num_events, kMaxEvents);

    int32_t counts[kBmsSections] = {};
    // Counting covers all items before any capping.
    for (int32_t i = 0; i < num_items; ++i) ++counts[static_cast<int>(bms_SectionOf(doc.items[i].category))];
    for (BmsSection section : kWarningOrder) {
        int s = static_cast<int>(section);
        if (counts[s] <= kBmsSectionLimit[s]) continue;
        ui_MessageBox(fmt_Format(TextTool_Get(kMessageSection, kTooManyKey[s]), {counts[s], kBmsSectionLimit[s]}),
                      TextTool_Get(kMessageSection, "WARNING"), MbButtons::Ok);
        // After the cap, the header count and the number of records written agree.
        counts[s] = kBmsSectionLimit[s];
    }

    LeWriter out;
    // The reserve is only a size estimate for fewer reallocations; the extra 64 KiB covers the
    // tables after the items.
    out.bytes.reserve(kBmsHeaderSize + static_cast<size_t>(num_items) * kBmsItemSize + 64 * 1024);
    writeHeader(out, doc, counts, num_events);
    writeItemSections(out, doc, num_items, counts);
    // Waypoint members are item indices, and sorting changed them, so the lists are rebuilt before
    // they are written.
    doc_RebuildWaypointLists(doc);
    writeWaypointLists(out, doc, num_items);
    doc_CountGroupMembers(doc);
    writeGroups(out, doc);
    writeWavLists(out, doc);
    writeEvents(out, doc, num_events);

    // Returns 1 when the write succeeded. Whatever the result, the page stays sorted and its
    // derived data stays rebuilt.
    return safefile_WriteWhole(path, out.bytes) ? 1 : 0;
}
