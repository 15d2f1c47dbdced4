#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The mission document: one fixed-size record per mission page. Everything
// except the wind-zone list is plain data, so a page is cleared by one zero
// fill plus its defaults.

inline constexpr int kMaxItems = 5000;
inline constexpr int kWaypointLists = 128;   // numbers 1..127 used
inline constexpr int kWaypointMembers = 64;
inline constexpr int kGroups = 64;           // numbers 1..63 used
inline constexpr int kMaxEvents = 256;
inline constexpr int kEventSlots = 10;       // triggers and actions per event
inline constexpr int kWavLists = 32;
inline constexpr int kLayers = 32;
inline constexpr int kAreaTriggers = 100;    // numbers 1..99 used
inline constexpr int kBriefingSize = 256;

inline constexpr int32_t kWaypointMarkerType = 6005;
inline constexpr int32_t kAreaMarkerType = 6013;

// Mission flag bits of GeneralInfo::attrib.
enum MissionAttrib : uint32_t {
    kAttribWaterOverride = 1u << 0,
    kAttribFogLevelOverride = 1u << 1,
    kAttribFogColorOverride = 1u << 2,
    kAttribWeatherOverride = 1u << 3,
    kAttribNoVoxels = 1u << 4,
    kAttribNight = 1u << 20,
    kAttribNoShadows = 1u << 21,
    kAttribAttackDefend = 1u << 23,
    kAttribCooperative = 1u << 24,
    kAttribDeathmatch = 1u << 25,
    kAttribKingOfTheHill = 1u << 26,
    kAttribFlagball = 1u << 27,
    kAttribCaptureTheFlag = 1u << 28,
    kAttribTeamDeathmatch = 1u << 29,
    kAttribTeamKingOfTheHill = 1u << 30,
    kAttribSearchAndDestroy = 1u << 31,
};

struct GeneralInfo {
    char name[80];
    char designer[80];
    char file_path[256];      // last opened or saved path; not stored in any file
    char terrain[16];
    char cnv_file[16];
    char tt_file[16];
    int32_t terrain_color;
    uint32_t attrib;
    uint32_t visible_if;
    uint32_t notvisible_if;
    int32_t arty;
    int32_t water_level;
    int32_t fog_level;
    uint32_t fog_color;
    int32_t weather_type;
    int32_t sunset;
    int32_t sidearm[5];
    int32_t primary[5];
    int32_t secondary[5];
    int32_t explosives[5];
    int32_t auxiliary[5];
    int32_t teammate[2];
    int32_t wind[2];
    uint32_t hidden_layers;   // bit n: layer n not drawn; not saved
    int32_t default_layer;    // layer of newly added items; not saved
    int32_t lowest_elev;
    int32_t terrain_water_level;  // from the terrain definition; not saved
    int32_t wp_names_blue[8];
    int32_t wp_names_red[8];
};

inline constexpr int32_t kItemFlagSelected = 2;

struct ItemRecord {
    int32_t type_id;
    int32_t id;
    int32_t category;         // derived from the type
    int32_t position[3];      // x, y, z in 1/256 m
    int32_t facing[2];        // heading, pitch
    int32_t team;
    int32_t map_symbol;
    int32_t bmsi_attributes;
    int32_t nolessthan;
    int32_t nomorethan;
    int32_t name_index;
    int32_t weapon_type;
    int32_t sweapon_type;
    int32_t group_id;
    int32_t waypoint_id;
    int32_t wpnumber;
    int32_t wpdistance;
    int32_t fov;
    int32_t alert_state;
    int32_t obliqueness;
    int32_t movetimer;
    int32_t crouchtimer;
    int32_t shoottimer;
    int32_t attention;
    int32_t advancetimer;
    int32_t waccuracy;
    int32_t perception;
    int32_t perfectionist;
    int32_t edistances[2];
    // Legacy block: filled by the metafile reader only.
    char bumper[4];
    int32_t camo_type;
    int32_t speed;
    int32_t ai;
    int32_t advance;
    int32_t formation;
    int32_t icon_value;
    int32_t ammo_50_cal;
    int32_t ammo_tow;
    int32_t ammo_stinger;
    int32_t ammo_grenade;
    int32_t delay;
    int32_t smoke_time;
    char name_override[4];
    int8_t blink_parent_a;
    int8_t blink_parent_b;
    int8_t blink_group_a;
    int8_t blink_group_b;
    int8_t grenades;
    int8_t wpgoal0;
    int8_t wpgoal1;
    int8_t wpgoal2;
    int8_t wpgoal3;
    int32_t attributes;
    int32_t type_handle;      // index of the type's definition; derived
    int32_t hidden;
    int32_t layer;
    int32_t flags;            // kItemFlagSelected; run time only
    int32_t loadout[5];       // legacy item loadout line
    int32_t group_rel;
    int32_t ttoolindex;
};

enum WaypointListAttrib : uint32_t {
    kWaypointNoLoop = 1u << 0,
    kWaypointBlueTeam = 1u << 1,
    kWaypointRedTeam = 1u << 2,
};

struct WaypointListRecord {
    char description[1280];
    uint32_t attrib;
    int32_t color;
    int32_t member_count;                   // derived
    uint32_t members[kWaypointMembers];     // item indices sorted by wpnumber; derived
};

struct GroupRecord {
    char description[256];
    uint32_t attrib;
    int32_t color;
    int32_t commander;
    int32_t member_count;  // derived
};

struct TriggerRecord {
    int32_t w[8];
};
struct ActionRecord {
    int32_t w[8];
};

enum EventAttrib : uint32_t {
    kEventReset = 1u << 0,
    kEventPreMission = 1u << 1,
    kEventPostMission = 1u << 2,
};

struct EventRecord {
    char name[64];
    uint32_t attrib;
    int32_t reset_value;
    int32_t delay_value;
    int32_t trigger_count;
    int32_t action_count;
    TriggerRecord triggers[kEventSlots];
    ActionRecord actions[kEventSlots];
    int32_t first_trigger;  // filled by the binary export
    int32_t first_action;
};

struct WavListRecord {
    char description[256];
    char file_name[40];
};

struct LayerRecord {
    char description[256];
    int32_t color;
};

struct AreaTriggerRecord {
    char description[256];
    uint32_t attrib;
    int32_t color;
    int32_t in_use;        // the area's number once a marker spans it; derived
    int32_t first_marker;  // index of the marker with the smallest x; derived
    int32_t min_x, max_y, max_x, min_y;  // derived rectangle
};

struct WindZoneRecord {
    char name[24];
    int32_t start;
    int32_t stop;
    uint16_t heading;
    uint16_t speed;
    int32_t reserved;
};

// Everything of a page that is plain data.
struct MissionData {
    GeneralInfo info;
    int32_t num_items;
    ItemRecord items[kMaxItems];
    int32_t num_selected;
    uint32_t selected[kMaxItems];
    WaypointListRecord waypoint_lists[kWaypointLists];
    GroupRecord groups[kGroups];
    int32_t num_events;
    EventRecord events[kMaxEvents];
    WavListRecord wav_lists[kWavLists];
    LayerRecord layers[kLayers];
    AreaTriggerRecord area_triggers[kAreaTriggers];
    // Legacy values read from old metafiles and never used again.
    int32_t loadout[6];
    int32_t time_limit;
    int32_t tank_loadout;
    int32_t legacy_spare;
    char briefing[kBriefingSize];  // line breaks stored as "\n"
    int8_t subgoals_win[4];
    int8_t subgoals_lose[4];
};

// A page. The terrain pictures are not part of it: they belong to the page
// slot (gamedata/terrain), so the clipboard and copy buffer never carry them.
struct MissionDoc : MissionData {
    std::vector<WindZoneRecord> wind_zones;
    // The page's file path, whole; info.file_path holds only its first 255
    // characters. Set with doc_SetFilePath.
    std::string full_path;
};

// The two pages, the item clipboard and the copy buffer.
struct DocState {
    MissionDoc pages[2];
    MissionDoc clipboard;
    MissionDoc copy_buffer;
};
extern DocState g_docs;
MissionDoc& doc_Page(int index);  // 0 or 1; any other index gives page 0
void docs_Reset();                // clears all four records

// Zeroes the record, empties the wind-zone list and the path and sets the
// defaults: player group names, layer colours 0..16, default loadouts.
void doc_Clear(MissionDoc& doc);
// The page's path: kept whole, and cut to fit into info.file_path.
void doc_SetFilePath(MissionDoc& doc, std::string_view path);
// Appends an item of the type at (x, y, z) with a new id, the type's defaults
// and the page's default layer (layer 0 when that is outside 0..31). Returns
// the new index, or -1 when the table already holds kMaxItems items.
int32_t doc_AddItem(MissionDoc& doc, int32_t type_id, int32_t x, int32_t y, int32_t z);
// One more than the largest id among the live items, 1 for an empty table.
int32_t doc_NextItemId(const MissionDoc& doc);
void doc_SetItemDefaults(ItemRecord& item);
// Removes the selected items (the others keep their order), then clears the selection.
void doc_DeleteSelected(MissionDoc& doc);

// Selection list operations. Indices that are not live items are never listed.
// Add: 1 if added, 0 if already listed or not a live item.
int32_t doc_SelectAdd(MissionDoc& doc, uint32_t index);
// Remove: 1 if it was listed, 0 if not.
int32_t doc_SelectRemove(MissionDoc& doc, uint32_t index);
// Toggle: 1 if now selected, -1 if now deselected, 0 if not a live item.
int32_t doc_SelectToggle(MissionDoc& doc, uint32_t index);
// Empties the list and clears kItemFlagSelected on every live item.
void doc_SelectClear(MissionDoc& doc);

void doc_UnhideAll(MissionDoc& doc);
void doc_HideSelected(MissionDoc& doc);
void doc_HideUnselected(MissionDoc& doc);

// Derived data: waypoint list members sorted by wpnumber, area rectangles,
// group member counts.
void doc_RebuildWaypointLists(MissionDoc& doc);
void doc_RebuildAreaTriggers(MissionDoc& doc);
void doc_CountGroupMembers(MissionDoc& doc);

// Re-resolves every item's type handle and category from the item definitions.
void doc_ResolveTypes(MissionDoc& doc);

// The page that commands and dialogs work on: index 0 or 1 into the two pages.
// Starts at 0; other indices are ignored.
int32_t doc_CurrentPageIndex();
void doc_SetCurrentPageIndex(int32_t index);
MissionDoc& doc_CurrentPage();
