/*
 * Implements bms-dump, which loads a binary mission with bms_Load and prints it as text on stdout.
 * The order is: each header field, then the item records of each section, then the waypoint lists,
 * groups and wav lists that are not in their empty state, then each event with the eight words of
 * its triggers and actions. The helpers above runBmsDump format hex words, flag words with their
 * bit names, escaped strings and byte arrays. The item type names are looked up only when --names
 * has loaded the game data.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "gamedata/items.h"
#include "gamedata/startup.h"
#include "mission/bms_read.h"

namespace {

// Order must match the section indices of bms.sections and header.section_count.
constexpr const char* kSectionNames[kBmsSections] = {"items", "decor", "markers", "organics"};

struct BitName {
    uint32_t bit;
    const char* name;
};

constexpr BitName kMissionBits[] = {
    {kAttribWaterOverride, "water-level-override"}, {kAttribFogLevelOverride, "fog-level-override"},
    {kAttribFogColorOverride, "fog-color-override"}, {kAttribWeatherOverride, "weather-override"},
    {kAttribNoVoxels, "no-voxels"},                  {kAttribNight, "night"},
    {kAttribNoShadows, "no-shadows"},                {kAttribAttackDefend, "attack-and-defend"},
    {kAttribCooperative, "cooperative"},             {kAttribDeathmatch, "deathmatch"},
    {kAttribKingOfTheHill, "king-of-the-hill"},      {kAttribFlagball, "flagball"},
    {kAttribCaptureTheFlag, "capture-the-flag"},     {kAttribTeamDeathmatch, "team-deathmatch"},
    {kAttribTeamKingOfTheHill, "team-king-of-the-hill"}, {kAttribSearchAndDestroy, "search-and-destroy"},
};
constexpr BitName kWaypointBits[] = {
    {kWaypointNoLoop, "no-loop"}, {kWaypointBlueTeam, "blue-team"}, {kWaypointRedTeam, "red-team"}};
constexpr BitName kEventBits[] = {
    {kEventReset, "reset"}, {kEventPreMission, "pre-mission"}, {kEventPostMission, "post-mission"}};
// The group flag bits have no known meaning, so they are named by position only.
constexpr BitName kGroupBits[] = {{1u << 0, "bit-0"}, {1u << 1, "bit-1"}};

std::string hex32(uint32_t value) {
    // "0x%08X" needs 11 bytes with the terminator, which fits in 16.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", value);
    return hex;
}

// The word in hexadecimal, followed by the names of its known bits and any
// unknown rest.
template <size_t N>
std::string bitsText(uint32_t value, const BitName (&names)[N]) {
    std::string text = hex32(value);
    std::string named;
    uint32_t rest = value;
    // Each known bit that is set is named, and then cleared from rest, so rest ends up holding
    // only the unnamed bits.
    for (const BitName& b : names) {
        if (!(value & b.bit)) continue;
        named += named.empty() ? "" : " ";
        named += b.name;
        rest &= ~b.bit;
    }
    // value != rest holds only when at least one known bit was named. Example: 0x5, with only 0x1
    // named "a", gives "0x00000005 (a +0x4)". A word with no known bits prints as bare hex, and
    // zero prints as "0x00000000".
    if (rest != 0 && value != rest) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%X", rest);
        named += std::string(" +") + hex;
    }
    if (!named.empty() && value != rest) text += " (" + named + ")";
    return text;
}

// A text field as a C-like quoted string: printable ASCII as is, the rest escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    // Bytes are read as unsigned char so values of 0x80 and above compare as large numbers and are
    // escaped as \xNN.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string bytesText(const uint8_t* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(values[i]);
    return text;
}

std::string signedBytesText(const int8_t* values, int count) {
    std::string text;
    // std::to_string promotes each int8_t to int, so every byte prints as a signed number rather
    // than as a character.
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(values[i]);
    return text;
}

// The name is left-aligned in 18 columns so the values line up.
void field(const char* name, const std::string& value) { std::printf("  %-18s %s\n", name, value.c_str()); }
void field(const char* name, int64_t value) { field(name, std::to_string(value)); }

void dumpHeader(const BmsHeader& h) {
    std::printf("header\n");
    // Only the fourth magic byte is printed as a number; the first three are shown as the fixed
    // text "BMS".
    field("magic", "\"BMS\" " + std::to_string(h.magic[3]));
    field("name", quoted(h.name));
    field("designer", quoted(h.designer));
    field("terrain", quoted(h.terrain));
    field("cnv_file", quoted(h.cnv_file));
    field("tt_file", quoted(h.tt_file));
    field("terrain_color", h.terrain_color);
    field("attrib", bitsText(h.attrib, kMissionBits));
    field("visible_if", hex32(h.visible_if));
    field("notvisible_if", hex32(h.notvisible_if));
    field("arty", h.arty);
    field("water_level", h.water_level);
    field("fog_level", h.fog_level);
    char rgb[16];
    // Six hex digits: the fog colour is printed as a 24-bit RGB value.
    std::snprintf(rgb, sizeof rgb, "0x%06X", h.fog_color);
    field("fog_color", rgb);
    field("sidearm", bytesText(h.sidearm, 5));
    field("primary", bytesText(h.primary, 5));
    field("secondary", bytesText(h.secondary, 5));
    field("explosives", bytesText(h.explosives, 5));
    field("auxiliary", bytesText(h.auxiliary, 5));
    for (int s = 0; s < kBmsSections; ++s) field((std::string(kSectionNames[s]) + " count").c_str(), h.section_count[s]);
    field("num_events", h.num_events);
    field("weather_type", h.weather_type);
    field("subgoals_win", signedBytesText(h.subgoals_win, 4));
    field("subgoals_lose", signedBytesText(h.subgoals_lose, 4));
    field("sky clouds", quoted(h.clouds));
    field("sky skygrad", quoted(h.skygrad));
    field("sky skyheight", h.skyheight);
    char horizon[48];
    // Shown raw and divided by 65536: for example 98304 prints as "98304 (1.5000)".
    std::snprintf(horizon, sizeof horizon, "%d (%.4f)", h.horizon, h.horizon / 65536.0);
    field("sky horizon", horizon);
    field("sky gamma", h.gamma);
    field("sky sat", h.sat);
    // The three single-byte colour components reuse bytesText with a count of one.
    field("sky rgb", bytesText(&h.r, 1) + " " + bytesText(&h.g, 1) + " " + bytesText(&h.b, 1));
    field("wind speed", h.wind_speed);
    field("wind direction", h.wind_direction);
    field("teammates", bytesText(h.teammate, 2));
    field("briefing", quoted(h.briefing));
}

std::string typeName(int32_t type_id) {
    // Empty when items_FindById finds no definition, so the line shows the bare id.
    const ItemDef* def = items_FindById(type_id);
    return def ? " (" + std::string(def->name) + ")" : "";
}

void dumpItem(int index, const BmsItem& item) {
    std::printf("  [%d] type_id %d%s id %d\n", index, item.type_id, typeName(item.type_id).c_str(), item.id);
    std::printf("      position %d %d %d heading %d pitch %d team %u map_symbol %u name_index %d\n",
                item.position[0], item.position[1], item.position[2], item.heading, item.pitch, item.team,
                item.map_symbol, item.name_index);
    std::printf("      bmsi_attributes 0x%08X nolessthan %u nomorethan %u weapon_type %u sweapon_type %u"
                " grenades %d\n",
                item.bmsi_attributes, item.nolessthan, item.nomorethan, item.weapon_type, item.sweapon_type,
                item.grenades);
    std::printf("      group_id %u group_rel %d waypoint_id %u wpnumber %u wpdistance %d wpgoals %d %d %d %d"
                " ttoolindex %d\n",
                item.group_id, item.group_rel, item.waypoint_id, item.wpnumber, item.wpdistance, item.wpgoal[0],
                item.wpgoal[1], item.wpgoal[2], item.wpgoal[3], item.ttoolindex);
    std::printf("      fov %u alert_state %u obliqueness %u waccuracy %d perception %d perfectionist %d"
                " edistances %d %d\n",
                item.fov, item.alert_state, item.obliqueness, item.waccuracy, item.perception, item.perfectionist,
                item.edistances[0], item.edistances[1]);
    std::printf("      movetimer %u crouchtimer %u shoottimer %u attention %u advancetimer %d\n", item.movetimer,
                item.crouchtimer, item.shoottimer, item.attention, item.advancetimer);
    std::printf("      blink_parent %d %d blink_group %d %d\n", item.blink_parent_a, item.blink_parent_b,
                item.blink_group_a, item.blink_group_b);
}

void dumpLists(const BinaryMission& bms) {
    int shown = 0;
    std::printf("waypoint lists\n");
    for (int n = 0; n < kWaypointLists; ++n) {
        const BmsWaypointList& list = bms.waypoint_lists[n];
        // A list is treated as empty only when both its attrib and its member count are zero.
        if (list.attrib == 0 && list.member_count == 0) continue;
        ++shown;
        std::printf("  [%d] attrib %s members %d:", n, bitsText(list.attrib, kWaypointBits).c_str(), list.member_count);
        // The printed count stays raw, but reads are clamped to [0, kBmsWaypointSlots]. A negative
        // count prints no members, and a count above the slot count prints only the stored slots.
        int stored = list.member_count < 0 ? 0 : std::min<int>(list.member_count, kBmsWaypointSlots);
        for (int m = 0; m < stored; ++m) std::printf(" %d", list.members[m]);
        std::printf("\n");
    }
    // Hidden lists are the total minus those shown.
    std::printf("  (%d of %d lists empty)\n", kWaypointLists - shown, kWaypointLists);

    shown = 0;
    std::printf("groups\n");
    for (int n = 0; n < kGroups; ++n) {
        const BmsGroup& group = bms.groups[n];
        // A group counts as default only with zero flags, reserved and commander and the expected
        // constant; a different constant alone makes it shown.
        if (group.flags == 0 && group.reserved == 0 && group.commander == 0 && group.constant == kBmsGroupConstant)
            continue;
        ++shown;
        std::printf("  [%d] flags %s commander %d constant %d", n, bitsText(group.flags, kGroupBits).c_str(),
                    group.commander, group.constant);
        // reserved is printed only when it is non-zero.
        if (group.reserved) std::printf(" reserved 0x%08X", group.reserved);
        std::printf("\n");
    }
    std::printf("  (%d of %d groups without flags or commander)\n", kGroups - shown, kGroups);

    shown = 0;
    std::printf("wav lists\n");
    for (int n = 0; n < kWavLists; ++n) {
        const BmsWavList& wav = bms.wav_lists[n];
        // A wav list is empty when reserved is zero and its name starts with the terminator.
        if (wav.reserved == 0 && wav.file_name[0] == '\0') continue;
        ++shown;
        std::printf("  [%d] file_name %s", n, quoted(wav.file_name).c_str());
        if (wav.reserved) std::printf(" reserved 0x%08X", wav.reserved);
        std::printf("\n");
    }
    std::printf("  (%d of %d wav lists empty)\n", kWavLists - shown, kWavLists);
}

void dumpWords(const char* kind, int index, const int32_t (&w)[8]) {
    std::printf("    %s %d: %d %d %d %d %d %d %d %d\n", kind, index, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
}

void dumpEvents(const BinaryMission& bms) {
    std::printf("events %zu, triggers %zu, actions %zu\n", bms.events.size(), bms.triggers.size(), bms.actions.size());
    for (size_t n = 0; n < bms.events.size(); ++n) {
        const BmsEvent& e = bms.events[n];
        // Times are stored in 1/50 s: a reset value of 150 is shown as 3.00 s.
        std::printf("  [%zu] attrib %s reset %u (%.2f s) delay %u (%.2f s) triggers %u from %d, actions %u from %d\n", n,
                    bitsText(e.attrib, kEventBits).c_str(), e.reset_value, e.reset_value / 50.0, e.delay_value,
                    e.delay_value / 50.0, e.trigger_count, e.first_trigger, e.action_count, e.first_action);
        // The reader has checked every event's records against the totals.
        for (int t = 0; t < e.trigger_count; ++t) dumpWords("trigger", e.first_trigger + t, bms.triggers[e.first_trigger + t].w);
        // Trigger and action records sit in flat arrays; each event owns count records starting at
        // its first index.
        for (int a = 0; a < e.action_count; ++a) dumpWords("action", e.first_action + a, bms.actions[e.first_action + a].w);
    }
}

int runBmsDump(const CliArgs& args) {
    // Exactly one positional argument, the input file; anything else is a usage error.
    if (args.positional.size() != 1) return cli_Fail(kExitUsage, "bms-dump needs IN.bms (see bms-dump --help)");
    const std::string& typed = args.positional[0];
    // The game data is needed only for the type names, so it is loaded only with --names.
    if (args.has("--names") && !gamedata_StartUp())
        return cli_Fail(kExitBadInput, "--names: the game data cannot be loaded (see --data)");

    BinaryMission bms;
    std::string error;
    // The message uses the name as typed, not the resolved path, followed by the reader's own
    // error text.
    if (!bms_Load(cli_UserPath(typed).c_str(), bms, error)) return cli_Fail(kExitBadInput, typed + ": " + error);

    std::printf("binary mission %s\n", typed.c_str());
    dumpHeader(bms.header);
    for (int s = 0; s < kBmsSections; ++s) {
        std::printf("%s section (%zu)\n", kSectionNames[s], bms.sections[s].size());
        for (size_t i = 0; i < bms.sections[s].size(); ++i) dumpItem(static_cast<int>(i), bms.sections[s][i]);
    }
    dumpLists(bms);
    dumpEvents(bms);
    return kExitOk;
}

}  // namespace

// The command record: name, synopsis, help text, accepted flags and handler.
const CliCommand kBmsDumpCommand = {
    "bms-dump",
    "bms-dump IN.bms [--names]",
    "Usage: missed-cli [--data DIR] bms-dump IN.bms [--names]\n"
    "\n"
    "Checks the binary mission IN.bms (magic \"BMS\" 15, every count against the\n"
    "file's length, every event's triggers and actions inside the stored\n"
    "records) and prints it: each header field, each item record by section,\n"
    "the waypoint lists, groups and wav lists that are not empty, and each\n"
    "event with its triggers and actions (words 1..8). Times are stored in\n"
    "1/50 s and shown in seconds too; flag words are shown with their names.\n"
    "\n"
    "  --names  load the game data (the working folder, or --data DIR) and name\n"
    "           each item's type from the item definitions\n"
    "\n"
    "Exit status: 0 printed, 1 not a binary mission, damaged, cut short or\n"
    "unreadable (or the game data missing with --names), 2 wrong usage.\n",
    {"--names"},
    runBmsDump,
};
