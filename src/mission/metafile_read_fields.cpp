/*
 * Handles the lines inside general_information and item blocks. Most keywords are looked up in
 * tables that pair a keyword with a member pointer, so a plain numeric or ignored field is one
 * table entry. Lines that carry several values, need a range check or depend on the file version
 * have their own branches. A keyword found nowhere rejects the line. file_version is stored in the
 * parse state and consulted by item lines read later, so it counts only when the general block
 * comes before the items, as the writer puts it.
 */
#include <cstdint>

#include "mission/doc.h"
#include "mission/metafile_read_detail.h"

namespace {

constexpr uint32_t kAccept = 0;
constexpr uint32_t kReject = 1;
// Matches the five default_loadout lines the writer emits, with classes 0..4.
constexpr int32_t kPlayerClasses = 5;
// Each side has eight waypoint names, and the writer writes all eight.
constexpr uint32_t kWaypointNames = 8;

// General information --------------------------------------------------------

struct GeneralNumber {
    const char* keyword;
    int32_t GeneralInfo::*signed_field;
    uint32_t GeneralInfo::*unsigned_field;
};

constexpr GeneralNumber kGeneralNumbers[] = {
    {"terrain_color", &GeneralInfo::terrain_color, nullptr},
    {"attrib", nullptr, &GeneralInfo::attrib},
    {"visible_if", nullptr, &GeneralInfo::visible_if},
    {"notvisible_if", nullptr, &GeneralInfo::notvisible_if},
    {"arty", &GeneralInfo::arty, nullptr},
    {"water_level", &GeneralInfo::water_level, nullptr},
    {"fog_level", &GeneralInfo::fog_level, nullptr},
    {"fog_color", nullptr, &GeneralInfo::fog_color},
    {"weather_type", &GeneralInfo::weather_type, nullptr},
    {"sunset", &GeneralInfo::sunset, nullptr},
    {"lowest_elev", &GeneralInfo::lowest_elev, nullptr},
};

// Older attributes that are read and dropped.
constexpr const char* kGeneralIgnored[] = {
    "mapkey_circle", "mapkey_fcircle", "mapkey_diamond", "mapkey_cross",
    "attribA",       "attribB",        "attribN",        "default_equipment",
};

bool isAnyOf(const MetaLine& line, const auto& keywords) {
    for (const char* keyword : keywords)
        if (line.is(0, keyword)) return true;
    return false;
}

// Returns false on an unknown keyword so the caller can try the next table. Each text is cut to
// its field's size.
bool generalText(GeneralInfo& info, const MetaLine& line) {
    const char* text = line.at(1);
    if (line.is(0, "name")) metafile_CopyText(info.name, text);
    else if (line.is(0, "designer")) metafile_CopyText(info.designer, text);
    else if (line.is(0, "terrain")) metafile_CopyText(info.terrain, text);
    else if (line.is(0, "cnv_file")) metafile_CopyText(info.cnv_file, text);
    else if (line.is(0, "tt_file")) metafile_CopyText(info.tt_file, text);
    else return false;
    return true;
}

// Unsigned fields take the parsed value's bit pattern, so "-1" stores 0xFFFFFFFF.
bool generalNumber(GeneralInfo& info, const MetaLine& line) {
    for (const auto& entry : kGeneralNumbers) {
        if (!line.is(0, entry.keyword)) continue;
        int32_t value = line.number(1);
        if (entry.signed_field) info.*entry.signed_field = value;
        else info.*entry.unsigned_field = static_cast<uint32_t>(value);
        return true;
    }
    return false;
}

uint32_t waypointNames(int32_t (&names)[kWaypointNames], const MetaLine& line) {
    // Block handlers only ever see lines with at least one token, so count - 1 cannot wrap. More
    // than eight values rejects. Fewer values set only the leading names, for example
    // "wp_names_blue 3 4" sets names[0]=3 and names[1]=4 and keeps the rest.
    if (line.count - 1 > kWaypointNames) return kReject;
    for (uint32_t token = 1; token < line.count; ++token) names[token - 1] = line.number(token);
    return kAccept;
}

uint32_t defaultLoadout(GeneralInfo& info, const MetaLine& line) {
    int32_t player_class = line.number(1);
    // The class index comes from token 1 and must be 0..4. It picks the column that the next five
    // tokens fill, and missing tokens read 0.
    if (player_class < 0 || player_class >= kPlayerClasses) return kReject;
    info.primary[player_class] = line.number(2);
    info.secondary[player_class] = line.number(3);
    info.sidearm[player_class] = line.number(4);
    info.explosives[player_class] = line.number(5);
    info.auxiliary[player_class] = line.number(6);
    return kAccept;
}

// Values start at token 1, right after the keyword, and missing tokens read 0. The caller's array
// must hold count values.
void readNumbers(int32_t* values, uint32_t count, const MetaLine& line) {
    for (uint32_t i = 0; i < count; ++i) values[i] = line.number(i + 1);
}

void readBytes(int8_t (&values)[4], const MetaLine& line) {
    // Each value is cut to 8 bits, so 200 stores -56.
    for (uint32_t i = 0; i < 4; ++i) values[i] = static_cast<int8_t>(line.number(i + 1));
}

// Items -------------------------------------------------------------------

enum class ItemValue { Int, Byte, Percent, Ignored };

// kind decides which of the two member pointers is used. Ignored entries use neither.
struct ItemKeyword {
    const char* keyword;
    ItemValue kind;
    int32_t ItemRecord::*int_field;
    int8_t ItemRecord::*byte_field;
};

constexpr ItemKeyword intField(const char* keyword, int32_t ItemRecord::*field) {
    return {keyword, ItemValue::Int, field, nullptr};
}
constexpr ItemKeyword byteField(const char* keyword, int8_t ItemRecord::*field) {
    return {keyword, ItemValue::Byte, nullptr, field};
}
// The older fractional form: 0.75 stores 75.
constexpr ItemKeyword percentField(const char* keyword, int32_t ItemRecord::*field) {
    return {keyword, ItemValue::Percent, field, nullptr};
}
constexpr ItemKeyword ignored(const char* keyword) { return {keyword, ItemValue::Ignored, nullptr, nullptr}; }

// The first matching entry wins. "alignment" and "team" share one field, as do
// "blink_group"/"blink_group_a" and "blink_parent"/"blink_parent_a". The percent and the "2" forms
// of waccuracy, perception and perfectionist also write one field each, so the later line in the
// file wins.
constexpr ItemKeyword kItemKeywords[] = {
    intField("type_id", &ItemRecord::type_id),
    ignored("name"),  // the type's name, written for the reader's eye
    intField("id", &ItemRecord::id),
    intField("alignment", &ItemRecord::team),
    intField("team", &ItemRecord::team),
    ignored("ai_name"),
    intField("name_index", &ItemRecord::name_index),
    intField("map_symbol", &ItemRecord::map_symbol),
    intField("bmsi_attributes", &ItemRecord::bmsi_attributes),
    intField("nolessthan", &ItemRecord::nolessthan),
    intField("nomorethan", &ItemRecord::nomorethan),
    intField("weapon_type", &ItemRecord::weapon_type),
    intField("sweapon_type", &ItemRecord::sweapon_type),
    byteField("grenades", &ItemRecord::grenades),
    intField("group_id", &ItemRecord::group_id),
    intField("group_rel", &ItemRecord::group_rel),
    intField("waypoint_id", &ItemRecord::waypoint_id),
    intField("wpnumber", &ItemRecord::wpnumber),
    intField("wpdistance", &ItemRecord::wpdistance),
    byteField("wpgoal0", &ItemRecord::wpgoal0),
    byteField("wpgoal1", &ItemRecord::wpgoal1),
    byteField("wpgoal2", &ItemRecord::wpgoal2),
    byteField("wpgoal3", &ItemRecord::wpgoal3),
    intField("ttoolindex", &ItemRecord::ttoolindex),
    intField("fov", &ItemRecord::fov),
    intField("alert_state", &ItemRecord::alert_state),
    intField("obliqueness", &ItemRecord::obliqueness),
    percentField("waccuracy", &ItemRecord::waccuracy),
    intField("waccuracy2", &ItemRecord::waccuracy),
    percentField("perception", &ItemRecord::perception),
    intField("perception2", &ItemRecord::perception),
    percentField("perfectionist", &ItemRecord::perfectionist),
    intField("perfectionist2", &ItemRecord::perfectionist),
    intField("crouchtimer", &ItemRecord::crouchtimer),
    intField("shoottimer", &ItemRecord::shoottimer),
    intField("attention", &ItemRecord::attention),
    intField("advancetimer", &ItemRecord::advancetimer),
    intField("attributes", &ItemRecord::attributes),
    intField("layer", &ItemRecord::layer),
    ignored("value"),
    intField("camo_type", &ItemRecord::camo_type),
    intField("speed", &ItemRecord::speed),
    intField("ai", &ItemRecord::ai),
    intField("advance", &ItemRecord::advance),
    intField("formation", &ItemRecord::formation),
    intField("icon_value", &ItemRecord::icon_value),
    intField("ammo_50_cal", &ItemRecord::ammo_50_cal),
    intField("ammo_tow", &ItemRecord::ammo_tow),
    intField("ammo_stinger", &ItemRecord::ammo_stinger),
    intField("ammo_grenade", &ItemRecord::ammo_grenade),
    intField("delay", &ItemRecord::delay),
    intField("smoke_time", &ItemRecord::smoke_time),
    byteField("blink_group_a", &ItemRecord::blink_group_a),
    byteField("blink_group", &ItemRecord::blink_group_a),
    byteField("blink_group_b", &ItemRecord::blink_group_b),
    byteField("blink_parent_a", &ItemRecord::blink_parent_a),
    byteField("blink_parent", &ItemRecord::blink_parent_a),
    byteField("blink_parent_b", &ItemRecord::blink_parent_b),
};

// Percent entries parse the raw token text rather than an integer, so "0.75" stores 75 where an
// integer read would give 0.
bool itemTableField(ItemRecord& item, const MetaLine& line) {
    for (const auto& entry : kItemKeywords) {
        if (!line.is(0, entry.keyword)) continue;
        switch (entry.kind) {
            case ItemValue::Int: item.*entry.int_field = line.number(1); break;
            case ItemValue::Byte: item.*entry.byte_field = static_cast<int8_t>(line.number(1)); break;
            case ItemValue::Percent: item.*entry.int_field = metafile_ParsePercent(line.at(1)); break;
            case ItemValue::Ignored: break;
        }
        return true;
    }
    return false;
}

// Lines of several values, the legacy texts and the move timer.
bool itemSpecialField(const MetafileParse& parse, ItemRecord& item, const MetaLine& line) {
    if (line.is(0, "position")) {
        readNumbers(item.position, 3, line);
    } else if (line.is(0, "facing")) {
        // Needs both values after the keyword. A shorter facing line is accepted and leaves the
        // facing as it was.
        if (line.count > 2) readNumbers(item.facing, 2, line);
    } else if (line.is(0, "edistances")) {
        readNumbers(item.edistances, 2, line);
    } else if (line.is(0, "loadout")) {
        readNumbers(item.loadout, 5, line);
    } else if (line.is(0, "bumper")) {
        metafile_CopyText(item.bumper, line.at(1));
    } else if (line.is(0, "name_override")) {
        metafile_CopyText(item.name_override, line.at(1));
    } else if (line.is(0, "movetimer")) {
        // A waypoint marker's move timer is taken only from version 2 on. The
        // type is the one read so far: the writer puts type_id first.
        bool old_file = parse.file_version == 0 || parse.file_version == 1;
        if (!(old_file && item.type_id == kWaypointMarkerType)) item.movetimer = line.number(1);
    } else {
        return false;
    }
    return true;
}

}  // namespace

uint32_t metafile_GeneralLine(MetafileParse& parse, const MetaLine& line) {
    MissionDoc& doc = *parse.doc;
    GeneralInfo& info = doc.info;
    // Text fields, table numbers and dropped keywords are tried first. The remaining keywords need
    // their own handling.
    if (generalText(info, line) || generalNumber(info, line) || isAnyOf(line, kGeneralIgnored)) return kAccept;

    if (line.is(0, "file_version")) {
        // Affects only the item lines read after this one.
        parse.file_version = line.number(1);
    } else if (line.is(0, "wp_names_blue")) {
        return waypointNames(info.wp_names_blue, line);
    } else if (line.is(0, "wp_names_red")) {
        return waypointNames(info.wp_names_red, line);
    } else if (line.is(0, "num_items")) {
        int32_t count = line.number(1);
        // The count must fit the table, because later steps walk the items up to num_items. An
        // out-of-range count rejects, and that fails the load.
        if (count < 0 || count > kMaxItems) return kReject;
        doc.num_items = count;
    } else if (line.is(0, "num_events")) {
        int32_t count = line.number(1);
        if (count < 0 || count > kMaxEvents) return kReject;
        doc.num_events = count;
    } else if (line.is(0, "loadout")) {
        readNumbers(doc.loadout, 6, line);
    } else if (line.is(0, "tank_loadout")) {
        doc.tank_loadout = line.number(1);
    } else if (line.is(0, "time_limit")) {
        doc.time_limit = line.number(1);
    } else if (line.is(0, "subgoals_win")) {
        readBytes(doc.subgoals_win, line);
    } else if (line.is(0, "subgoals_lose")) {
        readBytes(doc.subgoals_lose, line);
    } else if (line.is(0, "default_loadout")) {
        return defaultLoadout(info, line);
    } else if (line.is(0, "teammate")) {
        readNumbers(info.teammate, 2, line);
    } else if (line.is(0, "wind")) {
        readNumbers(info.wind, 2, line);
    } else {
        return kReject;
    }
    return kAccept;
}

uint32_t metafile_ItemLine(MetafileParse& parse, const MetaLine& line) {
    // parse.number was range-checked by the begin line, so indexing here stays inside the item
    // table.
    ItemRecord& item = parse.doc->items[parse.number];
    if (itemTableField(item, line) || itemSpecialField(parse, item, line)) return kAccept;
    return kReject;
}
