#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "mission/export_binary.h"

// Reading a binary mission back into plain records, for inspection and
// checks. The input is untrusted: every count and offset is checked against
// the length before anything is read.

struct BmsHeader {
    uint8_t magic[4];
    char name[33];         // the file's fields plus a terminator
    char designer[33];
    char terrain[17];
    char cnv_file[17];
    char tt_file[17];
    int32_t terrain_color;
    uint32_t attrib;
    uint32_t visible_if;
    uint32_t notvisible_if;
    int32_t arty;
    int32_t water_level;
    int32_t fog_level;
    uint32_t fog_color;
    uint8_t sidearm[5];
    uint8_t primary[5];
    uint8_t secondary[5];
    uint8_t explosives[5];
    uint8_t auxiliary[5];
    int32_t section_count[kBmsSections];   // items, decor, markers, organics
    int32_t num_events;
    int32_t weather_type;
    int8_t subgoals_win[4];
    int8_t subgoals_lose[4];
    char clouds[17];
    char skygrad[17];
    int32_t skyheight;
    int32_t horizon;
    uint8_t gamma, sat, r, g, b;
    int32_t wind_speed;
    int32_t wind_direction;
    uint8_t teammate[2];
    char briefing[257];
};

struct BmsItem {
    int32_t type_id;
    int32_t name_index;
    int32_t id;
    uint32_t bmsi_attributes;
    int32_t position[3];
    int32_t wpdistance;
    int32_t waccuracy;
    int32_t perception;
    int32_t perfectionist;
    int32_t edistances[2];
    int16_t heading;
    int16_t pitch;
    uint16_t fov;
    uint16_t movetimer;
    uint16_t crouchtimer;
    uint16_t shoottimer;
    uint16_t attention;
    uint8_t alert_state;
    uint8_t team;
    uint8_t nomorethan;
    uint8_t nolessthan;
    uint8_t weapon_type;
    uint8_t sweapon_type;
    uint8_t group_id;
    uint8_t waypoint_id;
    uint8_t wpnumber;
    uint8_t obliqueness;
    uint8_t map_symbol;
    int32_t group_rel;
    int32_t advancetimer;
    int32_t ttoolindex;
    int8_t blink_parent_a;
    int8_t blink_parent_b;
    int8_t blink_group_a;
    int8_t blink_group_b;
    int8_t grenades;
    int8_t wpgoal[4];
};

struct BmsWaypointList {
    uint32_t attrib;
    int32_t member_count;
    int32_t members[kBmsWaypointSlots];  // positions in the markers section
};

struct BmsGroup {
    uint32_t flags;
    uint32_t reserved;
    int32_t commander;
    int32_t constant;   // 10 in every file the editor writes
};

struct BmsWavList {
    uint32_t reserved;
    char file_name[17];
};

struct BmsEvent {
    uint32_t attrib;
    int32_t first_trigger;
    int32_t first_action;
    uint16_t reset_value;   // seconds x 50
    uint16_t delay_value;   // seconds x 50
    uint8_t trigger_count;
    uint8_t action_count;
};

struct BinaryMission {
    BmsHeader header{};
    std::vector<BmsItem> sections[kBmsSections];
    std::array<BmsWaypointList, kWaypointLists> waypoint_lists{};
    std::array<BmsGroup, kGroups> groups{};
    std::array<BmsWavList, kWavLists> wav_lists{};
    std::vector<BmsEvent> events;
    std::vector<TriggerRecord> triggers;
    std::vector<ActionRecord> actions;
};

// Parses a whole binary mission. Returns 1 and fills out, or 0 and leaves a
// one-line reason in error when the bytes are not a binary mission, are cut
// short or longer than their counts say, or an event's triggers or actions lie
// outside the stored records.
int32_t bms_Parse(std::span<const uint8_t> bytes, BinaryMission& out, std::string& error);
// The same for a file on disk; a file that cannot be read gives 0.
int32_t bms_Load(const char* path, BinaryMission& out, std::string& error);
