// Writing a page as a mission metafile: one fixed layout, each record a block
// between a begin line and an end line, every line ending in CR LF.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/safefile.h"
#include "gamedata/items.h"
#include "mission/metafile.h"

namespace {

// The reader takes a waypoint marker's movetimer only from version 2 on, and this value is written
// into every saved file.
constexpr int32_t kFileVersion = 2;
// Piece length of the briefing lines. The reader joins pieces with no separator, so the split
// point does not change the text.
constexpr size_t kBriefPiece = 100;

// The text of a fixed-width field: up to its terminator, never past its end.
template <size_t N>
std::string_view fieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// Builds the whole file in memory; it is put in place in one call at the end of metafile_Save.
struct MetaWriter {
    std::string text;

    void raw(std::string_view s) { text += s; }
    void endLine() { text += "\r\n"; }
    void number(int64_t value) {
        // 24 bytes is enough for any 64-bit value, sign included.
        char digits[24];
        auto result = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, result.ptr);
    }
    // "<key> n n n"
    void line(std::string_view key, std::initializer_list<int64_t> values) {
        raw(key);
        for (int64_t v : values) {
            text += ' ';
            number(v);
        }
        endLine();
    }
    // Zero values produce no line at all, so for these fields a zero is stored by leaving the line
    // out.
    void lineIfSet(std::string_view key, int64_t value) {
        if (value != 0) line(key, {value});
    }
    // "<key> "<text>""
    void quoted(std::string_view key, std::string_view value) {
        raw(key);
        raw(" \"");
        raw(value);
        text += '"';
        endLine();
    }
    // "<key> <text>"
    void bare(std::string_view key, std::string_view value) {
        raw(key);
        text += ' ';
        raw(value);
        endLine();
    }
    // A block's closing line at the margin, followed by one empty line.
    void closeBlock(std::string_view line) {
        raw(line);
        endLine();
        endLine();
    }
};

// Writes a "//" line stamped with the local time, then one empty line. "%2i" pads minutes with a
// space, so 9:05 prints as "9: 5".
void writeHeader(MetaWriter& w) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char header[96];
    std::snprintf(header, sizeof header, "// mission metafile, saved on %i/%i/%i, %i:%2i", local.tm_mon + 1,
                  local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min);
    w.raw(header);
    w.endLine();
    w.endLine();
}

void writeGeneral(MetaWriter& w, const MissionDoc& doc, int32_t num_items, int32_t num_events) {
    const GeneralInfo& g = doc.info;
    w.raw("begin general_information");
    w.endLine();
    // Written first in the general block, which comes before every item block, so the reader knows
    // the version before any movetimer line.
    w.line("  file_version", {kFileVersion});
    w.quoted("  name", fieldText(g.name));
    w.quoted("  designer", fieldText(g.designer));
    w.bare("  terrain", fieldText(g.terrain));
    w.bare("  cnv_file", fieldText(g.cnv_file));
    w.bare("  tt_file", fieldText(g.tt_file));
    w.line("  terrain_color", {g.terrain_color});
    // Unsigned fields go out as signed, so 0xFFFFFFFF is written as -1. The reader casts it back
    // to the same bits.
    w.line("  attrib", {static_cast<int32_t>(g.attrib)});
    w.line("  visible_if", {static_cast<int32_t>(g.visible_if)});
    w.line("  notvisible_if", {static_cast<int32_t>(g.notvisible_if)});
    w.line("  arty", {g.arty});
    w.line("  water_level", {g.water_level});
    w.line("  fog_level", {g.fog_level});
    w.line("  fog_color", {static_cast<int32_t>(g.fog_color)});
    w.line("  weather_type", {g.weather_type});
    w.line("  lowest_elev", {g.lowest_elev});
    // The counts passed in are the clamped ones, so they match the number of item and event blocks
    // written.
    w.line("  num_items", {num_items});
    w.line("  num_events", {num_events});
    w.line("  subgoals_win", {doc.subgoals_win[0], doc.subgoals_win[1], doc.subgoals_win[2], doc.subgoals_win[3]});
    w.line("  subgoals_lose",
           {doc.subgoals_lose[0], doc.subgoals_lose[1], doc.subgoals_lose[2], doc.subgoals_lose[3]});
    w.line("  sunset", {g.sunset});
    // Five classes, matching the reader's 0..4 range check on default_loadout.
    for (int c = 0; c < 5; ++c)
        w.line("  default_loadout", {c, g.primary[c], g.secondary[c], g.sidearm[c], g.explosives[c], g.auxiliary[c]});
    w.line("  teammate", {g.teammate[0], g.teammate[1]});
    w.line("  wind", {g.wind[0], g.wind[1]});
    const int32_t* blue = g.wp_names_blue;
    const int32_t* red = g.wp_names_red;
    w.line("  wp_names_blue", {blue[0], blue[1], blue[2], blue[3], blue[4], blue[5], blue[6], blue[7]});
    w.line("  wp_names_red", {red[0], red[1], red[2], red[3], red[4], red[5], red[6], red[7]});
    w.closeBlock("end general_information");
}

// The briefing in pieces of at most 100 characters, line breaks as "|".
void writeBriefing(MetaWriter& w, const MissionDoc& doc) {
    std::string_view brief = fieldText(doc.briefing);
    if (brief.empty()) return;
    // closeBlock puts an empty line after the begin line. The reader accepts that empty line only
    // because it is already inside the briefing block.
    w.closeBlock("begin briefing");
    for (size_t at = 0; at < brief.size(); at += kBriefPiece) {
        std::string piece(brief.substr(at, kBriefPiece));
        for (char& c : piece)
            if (c == '\n') c = '|';
        // The reader ignores the "brief" keyword and appends the second token.
        w.quoted("  brief", piece);
    }
    w.closeBlock("endbriefing");
}

void writeAreaTriggers(MetaWriter& w, const MissionDoc& doc) {
    // Indexes start at 1, so entry 0 is never written. An entry is written when it is in use or
    // has a description.
    for (int n = 1; n < kAreaTriggers; ++n) {
        const AreaTriggerRecord& area = doc.area_triggers[n];
        std::string_view description = fieldText(area.description);
        if (area.in_use == 0 && description.empty()) continue;
        w.line("begin areatrig", {n});
        w.quoted("  description", description);
        w.lineIfSet("  color", area.color);
        w.lineIfSet("  attrib", static_cast<int32_t>(area.attrib));
        w.closeBlock("end areatrig");
    }
}

void writeWaypointLists(MetaWriter& w, const MissionDoc& doc) {
    for (int n = 1; n < kWaypointLists; ++n) {
        const WaypointListRecord& list = doc.waypoint_lists[n];
        std::string_view description = fieldText(list.description);
        // member_count is current because metafile_Save rebuilds the waypoint lists before
        // writing.
        if (list.member_count < 1 && description.empty()) continue;
        w.line("begin waypoint", {n});
        w.quoted("  description", description);
        w.lineIfSet("  color", list.color);
        w.lineIfSet("  attrib", static_cast<int32_t>(list.attrib));
        w.closeBlock("end waypoint");
    }
}

void writeGroups(MetaWriter& w, const MissionDoc& doc) {
    for (int n = 1; n < kGroups; ++n) {
        const GroupRecord& group = doc.groups[n];
        std::string_view description = fieldText(group.description);
        // member_count comes from doc_CountGroupMembers, which metafile_Save calls first.
        if (group.member_count < 1 && description.empty()) continue;
        w.line("begin group", {n});
        w.quoted("  description", description);
        w.lineIfSet("  attrib", static_cast<int32_t>(group.attrib));
        w.lineIfSet("  color", group.color);
        w.lineIfSet("  commander", group.commander);
        w.closeBlock("end group");
    }
}

void writeWavLists(MetaWriter& w, const MissionDoc& doc) {
    // Unlike area triggers, waypoint lists and groups, wav lists start at index 0.
    for (int n = 0; n < kWavLists; ++n) {
        const WavListRecord& wav = doc.wav_lists[n];
        std::string_view description = fieldText(wav.description);
        std::string_view file_name = fieldText(wav.file_name);
        if (description.empty() && file_name.empty()) continue;
        w.line("begin wav_list", {n});
        w.quoted("  description", description);
        w.quoted("  file_name", file_name);
        w.closeBlock("end wav_list");
    }
}

void writeLayers(MetaWriter& w, const MissionDoc& doc) {
    for (int n = 0; n < kLayers; ++n) {
        const LayerRecord& layer = doc.layers[n];
        std::string_view description = fieldText(layer.description);
        if (description.empty()) continue;
        w.line("begin layer", {n});
        w.quoted("  description", description);
        // The color is written as quoted text rather than through line().
        w.quoted("  color", std::to_string(layer.color));
        w.closeBlock("end layer");
    }
}

// Clamps a stored count to 0..kEventSlots, so -3 writes no list and an oversized count writes only
// kEventSlots lines.
int32_t slotCount(int32_t count) { return count < 0 ? 0 : count > kEventSlots ? kEventSlots : count; }

void writeEvents(MetaWriter& w, const MissionDoc& doc, int32_t num_events) {
    // Every event up to num_events is written, even an empty one, so the file holds as many event
    // blocks as num_events announces.
    for (int n = 0; n < num_events; ++n) {
        const EventRecord& event = doc.events[n];
        w.line("begin event", {n});
        w.quoted("  name", fieldText(event.name));
        w.lineIfSet("  attrib", static_cast<int32_t>(event.attrib));
        w.lineIfSet("  reset_value", event.reset_value);
        w.lineIfSet("  delay_value", event.delay_value);
        // A count of 0 leaves out the whole triggers sub-block.
        if (int32_t count = slotCount(event.trigger_count); count != 0) {
            w.line("  begin triggers", {count});
            for (int t = 0; t < count; ++t) {
                const int32_t* v = event.triggers[t].w;
                // All eight words are written, so the reader's optional eighth word is always
                // present.
                w.line("   ", {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
            }
            // The nested closing line gets no empty line after it, unlike the closing lines of
            // whole blocks.
            w.raw("  end triggers");
            w.endLine();
        }
        if (int32_t count = slotCount(event.action_count); count != 0) {
            w.line("  begin actions", {count});
            for (int a = 0; a < count; ++a) {
                // The AI subtype (word 3) is written seventh.
                const int32_t* v = event.actions[a].w;
                w.line("   ", {v[0], v[1], v[3], v[4], v[5], v[6], v[2], v[7]});
            }
            w.raw("  end actions");
            w.endLine();
        }
        w.closeBlock("end event");
    }
}

void writeItem(MetaWriter& w, const ItemRecord& item, int n) {
    w.line("begin item", {n});
    // type_id is written before movetimer. The reader's movetimer rule checks the type that has
    // been read so far, so it depends on this order.
    w.line("  type_id", {item.type_id});
    const ItemDef* def = items_FindById(item.type_id);
    // The name is for readers of the file and is ignored when loading. "(null)" stands in when the
    // type is not found.
    w.quoted("  name", def ? fieldText(def->name) : std::string_view("(null)"));
    w.line("  id", {item.id});
    w.line("  position", {item.position[0], item.position[1], item.position[2]});
    // Written with both values, which meets the reader's rule that a facing line needs two values.
    if (item.facing[0] != 0 || item.facing[1] != 0) w.line("  facing", {item.facing[0], item.facing[1]});
    w.lineIfSet("  team", item.team);
    w.lineIfSet("  map_symbol", item.map_symbol);
    w.lineIfSet("  name_index", item.name_index);
    w.lineIfSet("  bmsi_attributes", item.bmsi_attributes);
    w.lineIfSet("  nolessthan", item.nolessthan);
    w.lineIfSet("  nomorethan", item.nomorethan);
    w.lineIfSet("  weapon_type", item.weapon_type);
    w.lineIfSet("  sweapon_type", item.sweapon_type);
    w.lineIfSet("  grenades", item.grenades);
    w.lineIfSet("  group_id", item.group_id);
    w.lineIfSet("  group_rel", item.group_rel);
    w.lineIfSet("  waypoint_id", item.waypoint_id);
    w.lineIfSet("  wpnumber", item.wpnumber);
    w.lineIfSet("  wpdistance", item.wpdistance);
    w.lineIfSet("  wpgoal0", item.wpgoal0);
    w.lineIfSet("  wpgoal1", item.wpgoal1);
    w.lineIfSet("  wpgoal2", item.wpgoal2);
    w.lineIfSet("  wpgoal3", item.wpgoal3);
    w.lineIfSet("  ttoolindex", item.ttoolindex);
    w.lineIfSet("  fov", item.fov);
    w.lineIfSet("  attributes", item.attributes);
    w.lineIfSet("  layer", item.layer);
    w.lineIfSet("  alert_state", item.alert_state);
    w.lineIfSet("  obliqueness", item.obliqueness);
    // Only the integer "2" forms are written, so these values load back unchanged instead of going
    // through the percent conversion.
    w.lineIfSet("  waccuracy2", item.waccuracy);
    w.lineIfSet("  perception2", item.perception);
    w.lineIfSet("  perfectionist2", item.perfectionist);
    w.lineIfSet("  movetimer", item.movetimer);
    w.lineIfSet("  crouchtimer", item.crouchtimer);
    w.lineIfSet("  shoottimer", item.shoottimer);
    w.lineIfSet("  attention", item.attention);
    w.lineIfSet("  advancetimer", item.advancetimer);
    if (item.edistances[0] != 0 || item.edistances[1] != 0)
        w.line("  edistances", {item.edistances[0], item.edistances[1]});
    // The canonical _a and _b names are written, not the reader's aliases.
    w.lineIfSet(" blink_group_a", item.blink_group_a);
    w.lineIfSet(" blink_group_b", item.blink_group_b);
    w.lineIfSet(" blink_parent_a", item.blink_parent_a);
    w.lineIfSet(" blink_parent_b", item.blink_parent_b);
    w.closeBlock("end item");
}

}  // namespace

int32_t metafile_Save(MissionDoc& doc, const char* path) {
    // The derived data is rebuilt first because the writers below read member counts and in-use
    // flags; this is why doc is not const.
    doc_RebuildAreaTriggers(doc);
    doc_RebuildWaypointLists(doc);
    doc_CountGroupMembers(doc);

    // Counts outside the tables' bounds are written as the bounds, so the
    // file always holds as many blocks as it announces.
    int32_t num_items = doc.num_items < 0 ? 0 : doc.num_items > kMaxItems ? kMaxItems : doc.num_items;
    int32_t num_events = doc.num_events < 0 ? 0 : doc.num_events > kMaxEvents ? kMaxEvents : doc.num_events;

    MetaWriter w;
    // Only a capacity hint sized from the record counts; the string still grows if the estimate is
    // short.
    w.text.reserve(2048 + static_cast<size_t>(num_items) * 640 + static_cast<size_t>(num_events) * 1024);
    writeHeader(w);
    writeGeneral(w, doc, num_items, num_events);
    writeBriefing(w, doc);
    writeAreaTriggers(w, doc);
    writeWaypointLists(w, doc);
    writeGroups(w, doc);
    writeWavLists(w, doc);
    writeLayers(w, doc);
    writeEvents(w, doc, num_events);
    // Items go last, after the general block that carries file_version.
    for (int n = 0; n < num_items; ++n) writeItem(w, doc.items[n], n);

    return safefile_WriteWhole(path, w.text) ? 1 : 0;
}
