/*
 * Parses a binary mission from a byte span. The whole length is computed from the header's section
 * counts, the fixed tables and the event counts, and checked against the span before any item is
 * read. Only then does a Cursor walk the fixed layout in file order. A failure returns 0 with a
 * reason in error; success returns 1 with error cleared.
 */
#include "mission/bms_read.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "foundation/lebytes.h"

namespace {

// Reads fields in order from a span whose whole length has been checked
// against the layout before the first read.
struct Cursor {
    // Advances by each read's width; it checks no bounds and relies on the length checks made
    // before reading.
    const uint8_t* p;

    uint32_t u8() { return le_U8(p++); }
    int8_t i8() { return le_I8(p++); }
    uint32_t u16() {
        uint32_t v = le_U16(p);
        p += 2;
        return v;
    }
    uint32_t u32() {
        uint32_t v = le_U32(p);
        p += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    void skip(size_t count) { p += count; }
    // A NUL-padded text field of width bytes into a buffer of width + 1.
    void text(char* field, size_t width) {
        // Copies exactly width bytes and adds the NUL in the extra byte, so a field filled to its
        // width still ends.
        std::memcpy(field, p, width);
        field[width] = '\0';
        p += width;
    }
};

// Reads the header fields in file order; the skip calls pass over bytes the header does not keep.
void readHeader(Cursor& c, BmsHeader& h) {
    for (uint8_t& b : h.magic) b = static_cast<uint8_t>(c.u8());
    c.text(h.name, 32);
    c.text(h.designer, 32);
    c.text(h.terrain, 16);
    c.text(h.cnv_file, 16);
    c.text(h.tt_file, 16);
    h.terrain_color = c.i32();
    h.attrib = c.u32();
    h.visible_if = c.u32();
    h.notvisible_if = c.u32();
    h.arty = c.i32();
    h.water_level = c.i32();
    h.fog_level = c.i32();
    h.fog_color = c.u32();
    // Five loadout arrays of five bytes each, in this order.
    for (uint8_t* loadout : {h.sidearm, h.primary, h.secondary, h.explosives, h.auxiliary})
        for (int k = 0; k < 5; ++k) loadout[k] = static_cast<uint8_t>(c.u8());
    c.skip(3);
    for (int32_t& count : h.section_count) count = c.i32();
    h.num_events = c.i32();
    h.weather_type = c.i32();
    for (int8_t& v : h.subgoals_win) v = c.i8();
    for (int8_t& v : h.subgoals_lose) v = c.i8();
    c.text(h.clouds, 16);
    c.text(h.skygrad, 16);
    h.skyheight = c.i32();
    h.horizon = c.i32();
    for (uint8_t* v : {&h.gamma, &h.sat, &h.r, &h.g, &h.b}) *v = static_cast<uint8_t>(c.u8());
    c.skip(3);
    h.wind_speed = c.i32();
    h.wind_direction = c.i32();
    h.teammate[0] = static_cast<uint8_t>(c.u8());
    h.teammate[1] = static_cast<uint8_t>(c.u8());
    c.skip(22);
    c.text(h.briefing, kBriefingSize);
}

// Every item has the same fixed field order, ending in 63 skipped bytes.
void readItem(Cursor& c, BmsItem& item) {
    item.type_id = c.i32();
    item.name_index = c.i32();
    item.id = c.i32();
    item.bmsi_attributes = c.u32();
    for (int32_t& v : item.position) v = c.i32();
    item.wpdistance = c.i32();
    item.waccuracy = c.i32();
    item.perception = c.i32();
    item.perfectionist = c.i32();
    item.edistances[0] = c.i32();
    item.edistances[1] = c.i32();
    item.heading = static_cast<int16_t>(c.u16());
    item.pitch = static_cast<int16_t>(c.u16());
    for (uint16_t* v : {&item.fov, &item.movetimer, &item.crouchtimer, &item.shoottimer, &item.attention})
        *v = static_cast<uint16_t>(c.u16());
    for (uint8_t* v : {&item.alert_state, &item.team, &item.nomorethan, &item.nolessthan, &item.weapon_type,
                       &item.sweapon_type, &item.group_id, &item.waypoint_id, &item.wpnumber, &item.obliqueness,
                       &item.map_symbol})
        *v = static_cast<uint8_t>(c.u8());
    c.skip(3);
    item.group_rel = c.i32();
    item.advancetimer = c.i32();
    item.ttoolindex = c.i32();
    for (int8_t* v : {&item.blink_parent_a, &item.blink_parent_b, &item.blink_group_a, &item.blink_group_b,
                      &item.grenades, &item.wpgoal[0], &item.wpgoal[1], &item.wpgoal[2], &item.wpgoal[3]})
        *v = c.i8();
    c.skip(63);
}

void readEvent(Cursor& c, BmsEvent& event) {
    event.attrib = c.u32();
    event.first_trigger = c.i32();
    event.first_action = c.i32();
    c.skip(2);
    event.reset_value = static_cast<uint16_t>(c.u16());
    c.skip(2);
    event.delay_value = static_cast<uint16_t>(c.u16());
    c.skip(1);
    event.trigger_count = static_cast<uint8_t>(c.u8());
    event.action_count = static_cast<uint8_t>(c.u8());
    c.skip(1);
}

// Each trigger or action record is its array w of 32-bit words, read in order.
template <typename Record>
void readRecords(Cursor& c, std::vector<Record>& records, uint32_t count) {
    records.resize(count);
    for (Record& record : records)
        for (int32_t& word : record.w) word = c.i32();
}

// Waypoint lists, groups and wav lists have fixed counts, so their bytes are present whatever the
// header says.
constexpr uint64_t kFixedTables = uint64_t{kWaypointLists} * kBmsWaypointListSize +
                                  uint64_t{kGroups} * kBmsGroupSize + uint64_t{kWavLists} * kBmsWavListSize;

int32_t fail(std::string& error, const char* reason) {
    error = reason;
    return 0;
}

}  // namespace

int32_t bms_Parse(std::span<const uint8_t> bytes, BinaryMission& out, std::string& error) {
    // out is reset first; a later failure leaves in it whatever had been read by then.
    out = BinaryMission{};
    const uint64_t length = bytes.size();
    if (length < kBmsHeaderSize) return fail(error, "shorter than a binary mission header");
    if (std::memcmp(bytes.data(), kBmsMagic, sizeof kBmsMagic) != 0)
        return fail(error, "not a binary mission (no \"BMS\" 15 at the start)");

    Cursor c{bytes.data()};
    // The header is read before the layout is known, because its section counts give where the
    // event counts lie.
    readHeader(c, out.header);

    // Everything up to the event counts follows from the four section counts.
    uint64_t need = kBmsHeaderSize;
    // Negative counts are refused, and the products are taken in 64 bits so large counts cannot
    // wrap. With counts 2, 0, 1, 0, need is the header plus three items, the fixed tables and the
    // event counts.
    for (int32_t count : out.header.section_count) {
        if (count < 0) return fail(error, "negative item section count");
        need += uint64_t(count) * kBmsItemSize;
    }
    need += kFixedTables + kBmsEventCountsSize;
    if (need > length) return fail(error, "cut short before the event counts");

    // The three event counts are the last bytes of that stretch and are read directly, ahead of
    // the cursor.
    const uint8_t* event_counts = bytes.data() + (need - kBmsEventCountsSize);
    uint32_t num_events = le_U32(event_counts);
    uint32_t num_triggers = le_U32(event_counts + 4);
    uint32_t num_actions = le_U32(event_counts + 8);
    // The file's event count must equal the header's, and the header's must not be negative.
    if (out.header.num_events < 0 || num_events != uint32_t(out.header.num_events))
        return fail(error, "event count differs from the header's");
    need += uint64_t(num_events) * kBmsEventSize + uint64_t(num_triggers) * kBmsRecordSize +
            uint64_t(num_actions) * kBmsRecordSize;
    if (need > length) return fail(error, "cut short inside the events");
    // The counts must account for every byte, so trailing data is refused too.
    if (need < length) return fail(error, "longer than its counts say");

    for (int s = 0; s < kBmsSections; ++s) {
        out.sections[s].resize(static_cast<size_t>(out.header.section_count[s]));
        for (BmsItem& item : out.sections[s]) readItem(c, item);
    }
    for (BmsWaypointList& list : out.waypoint_lists) {
        list.attrib = c.u32();
        list.member_count = c.i32();
        for (int32_t& member : list.members) member = c.i32();
    }
    for (BmsGroup& group : out.groups) {
        group.flags = c.u32();
        group.reserved = c.u32();
        group.commander = c.i32();
        group.constant = c.i32();
        c.skip(16);
    }
    for (BmsWavList& wav : out.wav_lists) {
        wav.reserved = c.u32();
        c.text(wav.file_name, 16);
    }
    // The counts were read directly, so the cursor steps over them.
    c.skip(kBmsEventCountsSize);
    out.events.resize(num_events);
    for (BmsEvent& event : out.events) readEvent(c, event);
    readRecords(c, out.triggers, num_triggers);
    readRecords(c, out.actions, num_actions);

    // Each event's first index plus its count must stay within the records read, summed in 64
    // bits: first 5 with 3 triggers out of 7 gives 8 > 7 and fails.
    for (const BmsEvent& event : out.events) {
        if (event.first_trigger < 0 || uint64_t(event.first_trigger) + event.trigger_count > num_triggers)
            return fail(error, "an event's triggers lie outside the trigger records");
        if (event.first_action < 0 || uint64_t(event.first_action) + event.action_count > num_actions)
            return fail(error, "an event's actions lie outside the action records");
    }
    error.clear();
    return 1;
}

// Reads the whole file into memory and hands it to bms_Parse; a stream that cannot be opened or
// goes bad gives "cannot be read".
int32_t bms_Load(const char* path, BinaryMission& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot be read");
    // The extra parentheses keep this a variable rather than a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail(error, "cannot be read");
    return bms_Parse(bytes, out, error);
}
