/*
 * Builds one complete mission document on a given terrain. The Kestrel class first finds anchor
 * places on the ground. It then fills the general settings and the group, list, area, sound and
 * layer records, and places units, vehicles, props, waypoints and markers through the
 * MissionBuilder, ending with the scripted events. The anchor texels are state shared by every
 * later step, so findPlaces must run first. Items and events refer to groups, waypoint lists and
 * areas by the enum numbers below, which must match the records filled in records().
 * gen_BuildKestrel, the one function outside the anonymous namespace, wraps the document and
 * terrain in a builder and runs the build.
 */
#include <array>
#include <cmath>
#include <cstdint>

#include "events/catalog.h"
#include "gen_mission_util.h"
#include "gen_missions.h"
#include "gen_noise.h"

// Operation Kestrel on Glen Moor, made as a designer would: a blue squad
// comes in by the west road, takes the bridge, frees the hostages held at the
// farm by the loch, destroys the radar station on the eastern hill and leaves
// from the north-west. Every block of the metafile is used.

namespace {

// Groups of the mission (1 and 2 are the player groups a cleared page names).
enum Group : int32_t {
    // Group numbers index doc_.groups directly in records() and are stored in group_id and in
    // event variables, so each must stay unique and within the table. kRedPlayers gets no record
    // and no items in this code.
    kBlueSquad = 1,
    kRedPlayers = 2,
    kRoadPatrol = 3,
    kBridgeGuards = 4,
    kFarmGuards = 5,
    kHostages = 6,
    kRadarGarrison = 7,
    kReinforcements = 8,
    kHelicopter = 9,
    kFarmWorkers = 10,
    kSnipers = 11,
    kConvoy = 12,
    kMortarCrew = 13,
    kPilot = 14,
    kBlueArmour = 15,
};

// Waypoint lists.
enum List : int32_t { kPatrolRoute = 1, kConvoyRoute = 2, kHeliCircuit = 3, kHostageWay = 4, kReinforceWay = 5,
                      kExtraction = 6, kSearchlightSweep = 7 };
// Area triggers.
enum Area : int32_t { kBridgeArea = 1, kCheckpointArea = 2, kFarmArea = 3, kRadarArea = 4, kExtractionArea = 5 };
// Layers.
enum Layer : int32_t { kLayerGround = 0, kLayerBlue = 1, kLayerRed = 2, kLayerCivilians = 3, kLayerScenery = 4,
                       kLayerMarkers = 5 };

// Team values written to ItemRecord::team. person() gives kTeamNeutral people no grenades, and
// waypoint() marks only the extraction and hostage lists blue.
constexpr int32_t kTeamNeutral = 0, kTeamBlue = 1, kTeamRed = 2;

// Template for a person item: the type passed to b_.add, the weapon type and the name index.
// person() adds position, heading and allegiance.
struct Person {
    int32_t type;
    int32_t weapon;
    int32_t name;  // index into the people names
};

// Holds references to the builder and its document, which must outlive it, plus the anchor texels
// found in findPlaces. Each build step adds items relative to those texels.
class Kestrel {
public:
    explicit Kestrel(MissionBuilder& b) : b_(b), doc_(b.doc()) {}

    // findPlaces comes first because every later step places items relative to the texels it
    // fills. records() fills the numbered group, list and area records that items and events then
    // name.
    void build() {
        findPlaces();
        general();
        records();
        blueForces();
        bridge();
        roadAndCheckpoint();
        farm();
        hamlet();
        radarSite();
        moorAndWoods();
        markers();
        events();
    }

private:
    MissionBuilder& b_;
    MissionDoc& doc_;
    // Anchor texels, zero until findPlaces sets them. sniper_hill_ stays {0, 0} if the hill search
    // accepts no sample.
    Texel bridge_{}, farm_{}, radar_{}, hamlet_{}, insertion_{}, extraction_{}, crash_{}, sniper_hill_{}, mortar_{},
        checkpoint_{};

    // Shifts a texel without any check, so the result may fall on water, road or off the map.
    // dry() passes it through dryNear.
    Texel off(Texel t, int dx, int dy) const { return {t.x + dx, t.y + dy}; }
    Texel dry(Texel t, int dx, int dy) const { return b_.dryNear(off(t, dx, dy)); }

    void findPlaces() {
        // The bridge: the road texel nearest the river crossing that has water beside it.
        bridge_ = b_.nearest({420, 478}, 60, [&](Texel t) {
            // A candidate must be cement and have mud within 3 texels along its row or column. The
            // search covers 60 texels around (420, 478).
            if (b_.groundAt(t) != Ground::Cement) return false;
            for (int d = -3; d <= 3; ++d)
                if (b_.groundAt({t.x + d, t.y}) == Ground::Mud || b_.groundAt({t.x, t.y + d}) == Ground::Mud) return true;
            return false;
        });
        // The other anchors are fixed map points moved to the nearest dry ground. The checkpoint
        // instead needs cement within 40.
        farm_ = b_.dryNear({836, 616});
        radar_ = b_.dryNear({930, 238});
        hamlet_ = b_.dryNear({640, 560});
        insertion_ = b_.dryNear({40, 400});
        extraction_ = b_.dryNear({150, 150});
        crash_ = b_.dryNear({250, 300});
        checkpoint_ = b_.nearest({200, 452}, 40, [&](Texel t) { return b_.groundAt(t) == Ground::Cement; });
        mortar_ = b_.dryNear({560, 380});
        // The sniper's hill: the highest dry ground within reach of the bridge.
        float best = -1.0f;
        // Scans a 221 by 221 square around the bridge in steps of 3, giving 74 by 74 samples. It
        // skips wet, road and steep ground (slope above 0.4). Because best starts at -1, only
        // heights above -1 are kept, and on a tie the first sample in row order wins.
        for (int y = bridge_.y - 110; y <= bridge_.y + 110; y += 3)
            for (int x = bridge_.x - 110; x <= bridge_.x + 110; x += 3) {
                Texel t{x, y};
                if (!b_.isDry(t) || b_.isRoad(t) || b_.slopeAt(t) > 0.4f) continue;
                float h = b_.terrain().h(x, y);
                if (h > best) {
                    best = h;
                    sniper_hill_ = t;
                }
            }
    }

    void general() {
        GeneralInfo& g = doc_.info;
        gen_SetText(g.name, "Operation Kestrel");
        gen_SetText(g.designer, "Mission editor team");
        gen_SetText(g.terrain, "glenmoor");
        gen_SetText(g.cnv_file, "kestrel.dbf");
        gen_SetText(g.tt_file, "kestrel.rc");
        g.terrain_color = 0;  // green
        g.attrib = kAttribWaterOverride | kAttribFogLevelOverride | kAttribFogColorOverride | kAttribWeatherOverride |
                   kAttribCooperative | kAttribTeamDeathmatch | kAttribAttackDefend | kAttribSearchAndDestroy;
        // Bit masks: bits 1, 2 and 5 give 0x26 for visible_if, and bit 3 gives 0x08 for
        // notvisible_if.
        g.visible_if = (1u << 1) | (1u << 2) | (1u << 5);
        g.notvisible_if = 1u << 3;
        g.arty = 2;
        g.water_level = 41;
        g.fog_level = 3;
        g.fog_color = 0x9AA4AE;
        g.weather_type = 1;  // rain
        g.sunset = 2;        // hazy morning
        g.lowest_elev = 11;
        // Each array holds one value for indices 0 to 4 and is copied element by element into the
        // matching GeneralInfo array.
        const std::array<int32_t, 5> sidearm = {5, 7, 6, 5, 18}, primary = {1, 9, 12, 14, 13},
                                      secondary = {15, 16, 17, 15, 16}, explosives = {29, 23, 28, 28, 23},
                                      auxiliary = {31, 32, 33, 32, 31};
        for (int c = 0; c < 5; ++c) {
            g.sidearm[c] = sidearm[c];
            g.primary[c] = primary[c];
            g.secondary[c] = secondary[c];
            g.explosives[c] = explosives[c];
            g.auxiliary[c] = auxiliary[c];
        }
        g.teammate[0] = 1;  // sniper
        g.teammate[1] = 3;  // close quarters
        g.wind[0] = 18;
        g.wind[1] = 225;
        // Blue waypoint names use indices 0 to 7 and red ones 12 to 19.
        for (int i = 0; i < 8; ++i) {
            g.wp_names_blue[i] = i;       // Alpha, Bravo, ...
            g.wp_names_red[i] = 12 + i;   // Mike, November, ...
        }
        // The text is written with '|' separators, and each one is then replaced in place with a
        // newline. The loop stops at the terminating NUL that gen_SetText leaves.
        gen_SetText(doc_.briefing,
                    "0600: insert by the west road under cover of the rain.|Take the bridge intact, free the "
                    "three hostages held at Loch Farm and destroy the radar on the eastern hill.|Extract to the "
                    "north-west. Avoid the Mi-24.");
        for (char* c = doc_.briefing; *c; ++c)
            if (*c == '|') *c = '\n';
        // The four win slots and the first three lose slots are named by number in the events, as
        // SubGoalWon 1 to 4 and SubGoalLost 1 to 3, in slot order.
        doc_.subgoals_win[0] = 6;   // secure the bridge
        doc_.subgoals_win[1] = 2;   // rescue the hostages
        doc_.subgoals_win[2] = 5;   // destroy the radar station
        doc_.subgoals_win[3] = 7;   // reach the extraction point
        doc_.subgoals_lose[0] = 2;  // hostages killed
        doc_.subgoals_lose[1] = 1;  // all squad members killed
        doc_.subgoals_lose[2] = 6;  // enemy reinforcements arrive
        doc_.subgoals_lose[3] = -1;
    }

    // One Named layout serves groups, lists and areas. Fields that a record type has no use for
    // are left at zero in the tables.
    void records() {
        struct Named {
            int32_t number;
            const char* description;
            int32_t color;
            uint32_t attrib;
            int32_t commander;
        };
        // Most red groups name kRadarGarrison as commander, and the pilot and the armour name
        // kBlueSquad. Groups with commander 0 head their own chain.
        const Named groups[] = {
            {kRoadPatrol, "Road patrol", 3, 0, kRadarGarrison},
            {kBridgeGuards, "Bridge guards", 15, 1, kRadarGarrison},
            {kFarmGuards, "Farm guards", 0, 1, kRadarGarrison},
            {kHostages, "Hostages", 16, 2, 0},
            {kRadarGarrison, "Radar garrison", 8, 3, 0},
            {kReinforcements, "Reinforcements", 12, 0, kRadarGarrison},
            {kHelicopter, "Mi-24 crew", 18, 0, kRadarGarrison},
            {kFarmWorkers, "Farm workers", 13, 2, 0},
            {kSnipers, "Sniper team", 22, 1, kRadarGarrison},
            {kConvoy, "Supply convoy", 10, 0, kRadarGarrison},
            {kMortarCrew, "Mortar crew", 6, 1, kRadarGarrison},
            {kPilot, "Downed pilot", 9, 2, kBlueSquad},
            {kBlueArmour, "Blue armour", 5, 0, kBlueSquad},
        };
        // Each entry overwrites the record at its own number, so a repeated number would keep only
        // the last entry's values.
        for (const Named& n : groups) {
            GroupRecord& g = doc_.groups[n.number];
            gen_SetText(g.description, n.description);
            g.color = n.color;
            g.attrib = n.attrib;
            g.commander = n.commander;
        }
        // The blue squad has no entry in the table, so only its colour and commander are set here.
        // Its commander is 0, as for the other top-level groups.
        doc_.groups[kBlueSquad].color = 5;
        doc_.groups[kBlueSquad].commander = 0;
        // The list attrib combines the bit values 1, 2 and 4. The convoy's 4 | 1 = 5 is the one
        // whose comment marks it red and not looping.
        const Named lists[] = {
            {kPatrolRoute, "Road patrol, bridge to checkpoint and back", 3, 0, 0},
            {kConvoyRoute, "Convoy from the east road to the bridge", 10, 4 | 1, 0},  // red, does not loop
            {kHeliCircuit, "Helicopter circuit over the glen", 18, 4, 0},
            {kHostageWay, "Hostages, farm to the extraction point", 16, 2 | 1, 0},
            {kReinforceWay, "Reinforcements, radar to the bridge", 12, 4 | 1, 0},
            {kExtraction, "Squad, bridge to the extraction point", 5, 2 | 1, 0},
            {kSearchlightSweep, "Searchlight sweep", 2, 0, 0},
        };
        for (const Named& n : lists) {
            WaypointListRecord& w = doc_.waypoint_lists[n.number];
            gen_SetText(w.description, n.description);
            w.color = n.color;
            w.attrib = n.attrib;
        }
        const Named areas[] = {
            {kBridgeArea, "Bridge", 3, 0, 0},           {kCheckpointArea, "West checkpoint", 0, 0, 0},
            {kFarmArea, "Loch Farm", 2, 0, 0},          {kRadarArea, "Radar station", 8, 1, 0},
            {kExtractionArea, "Extraction zone", 4, 0, 0},
        };
        for (const Named& n : areas) {
            AreaTriggerRecord& a = doc_.area_triggers[n.number];
            gen_SetText(a.description, n.description);
            a.color = n.color;
            a.attrib = n.attrib;
        }
        // Fills wav_lists 0 to 3. The events play them by these indices: 0 at mission start, 1 at
        // the bridge, 2 for mortar fire and 3 at extraction.
        const char* wavs[][2] = {{"Briefing", "brief01.wav"},
                                 {"Bridge secured", "bridge01.wav"},
                                 {"Mortar incoming", "mortar01.wav"},
                                 {"Extraction inbound", "extract1.wav"}};
        for (int i = 0; i < 4; ++i) {
            gen_SetText(doc_.wav_lists[i].description, wavs[i][0]);
            gen_SetText(doc_.wav_lists[i].file_name, wavs[i][1]);
        }
        // Layer names at indices 0 to 5, matching the Layer enum values.
        const char* layers[] = {"Ground", "Blue forces", "Red forces", "Civilians", "Scenery", "Markers"};
        for (int i = 0; i < 6; ++i) gen_SetText(doc_.layers[i].description, layers[i]);
    }

    // Adds an item of the template's type and fills in team, group, weapon and name index. Neutral
    // people get 0 grenades and armed sides 2. The record is returned so callers can set further
    // fields.
    ItemRecord& person(const Person& p, Texel at, int32_t heading, int32_t team, int32_t group, int32_t layer) {
        ItemRecord& it = b_.add(p.type, at, heading, layer);
        it.team = team;
        it.group_id = group;
        it.weapon_type = p.weapon;
        it.name_index = p.name;
        it.grenades = static_cast<int8_t>(team == kTeamNeutral ? 0 : 2);
        return it;
    }

    void blueForces() {
        // Nine squad members. The first, name index 7, is the only one given map symbol 6 in the
        // loop below.
        const Person squad[] = {{5008, 5, 7}, {5001, 11, 0}, {5002, 1, 1}, {5003, 9, 2}, {5004, 19, 3},
                                {5005, 29, 4}, {5006, 7, 5}, {5007, 12, 6}, {5010, 26, 21}};
        for (int i = 0; i < 9; ++i) {
            // Members stand in a 3 by 3 grid, 4 texels apart, east of the insertion point. Member
            // i sits at column i % 3 and row i / 3, so member 4 lands at (+10, -2) before dryNear.
            ItemRecord& it = person(squad[i], b_.dryNear(off(insertion_, 6 + (i % 3) * 4, -6 + (i / 3) * 4)), 90,
                                    kTeamBlue, kBlueSquad, kLayerBlue);
            it.waypoint_id = kExtraction;
            it.waccuracy = 85;
            it.perception = 90;
            it.map_symbol = 5;  // person
            if (i == 0) it.map_symbol = 6;
        }
        // The diver goes on the sand texel nearest the offset (-20, -30) from the bridge, searched
        // within 60.
        ItemRecord& diver = person({5009, 28, 22}, b_.nearest(off(bridge_, -20, -30), 60,
                                                            [&](Texel t) { return b_.groundAt(t) == Ground::Sand; }),
                                   160, kTeamBlue, kBlueSquad, kLayerBlue);
        diver.bmsi_attributes = 1 << 9;  // prone
        // All four vehicles join kBlueArmour. Only the tank carries a nolessthan limit (2) and
        // only the last one a nomorethan limit (8), each with the attribute bits its comment
        // names.
        ItemRecord& tank = b_.add(3001, b_.dryNear(off(insertion_, -20, 30)), 90, kLayerBlue);
        tank.group_id = kBlueArmour;
        tank.nolessthan = 2;
        tank.bmsi_attributes = 1 << 4;  // remove with fewer players
        ItemRecord& humvee = b_.add(3002, b_.dryNear(off(insertion_, 10, 25)), 80, kLayerBlue);
        humvee.group_id = kBlueArmour;
        b_.add(3003, b_.dryNear(off(insertion_, -30, 10)), 90, kLayerBlue).group_id = kBlueArmour;
        ItemRecord& bradley = b_.add(3005, b_.dryNear(off(insertion_, 30, 40)), 100, kLayerBlue);
        bradley.group_id = kBlueArmour;
        bradley.nomorethan = 8;
        bradley.bmsi_attributes = (1 << 5) | (1 << 6);  // more-than rule, multiplayer only
        // A row of five items 4 columns apart, 12 rows off the insertion point, with type numbers
        // out of numeric order. This code sets no team or group on them or on the two that follow.
        b_.add(4001, b_.dryNear(off(insertion_, 2, 12)), 0, kLayerBlue);
        b_.add(4002, b_.dryNear(off(insertion_, 6, 12)), 0, kLayerBlue);
        b_.add(4004, b_.dryNear(off(insertion_, 10, 12)), 0, kLayerBlue);
        b_.add(4005, b_.dryNear(off(insertion_, 14, 12)), 0, kLayerBlue);
        b_.add(4003, b_.dryNear(off(insertion_, 18, 12)), 0, kLayerBlue);
        b_.add(4027, b_.dryNear(off(insertion_, -10, -16)), 30, kLayerBlue);
        b_.add(4026, b_.dryNear(off(insertion_, -4, -20)), 0, kLayerBlue);
        // The crash site of the helicopter that brought the pilot down.
        ItemRecord& pilot = person({5206, 7, 23}, crash_, 200, kTeamBlue, kPilot, kLayerBlue);
        pilot.bmsi_attributes = (1 << 9) | (1 << 16);  // prone, coward
        b_.add(1028, b_.dryNear(off(crash_, 12, 4)), 35, kLayerScenery);
        b_.add(7001, b_.dryNear(off(crash_, 12, 6)), 0, kLayerScenery);
        b_.add(7003, b_.dryNear(off(crash_, 14, 2)), 0, kLayerScenery);
        b_.add(7002, b_.dryNear(off(crash_, 6, 10)), 0, kLayerScenery);
        b_.add(1027, b_.dryNear(off(crash_, 20, -6)), 0, kLayerScenery);
        // Added directly rather than through person(), so it gets a name index and the blue team
        // but no group, weapon or grenades.
        ItemRecord& fallen = b_.add(1041, b_.dryNear(off(crash_, 9, 14)), 120, kLayerScenery);
        fallen.name_index = 24;
        fallen.team = kTeamBlue;
    }

    void bridge() {
        // The bridge item sits exactly on the found texel. Everything else around the bridge is
        // offset east of it through dry().
        b_.add(2016, bridge_, 80, kLayerScenery);
        const Person guards[] = {{5106, 22, 8}, {5101, 20, 9}, {5103, 10, 10}, {5104, 42, 11}, {5101, 21, 12}};
        for (int i = 0; i < 5; ++i) {
            // Guard i stands at x +24 or +30 (alternating) and y -10 + 5i, so the five zigzag from
            // -10 to +10, all facing 270.
            ItemRecord& it = person(guards[i], dry(bridge_, 24 + (i % 2) * 6, -10 + i * 5), 270, kTeamRed,
                                    kBridgeGuards, kLayerRed);
            it.alert_state = 1;
            it.bmsi_attributes = (1 << 1) | (1 << 8);  // guarding, standing
            it.fov = 120;
        }
        ItemRecord& bmp = b_.add(3102, dry(bridge_, 40, 10), 260, kLayerRed);
        bmp.group_id = kBridgeGuards;
        bmp.map_symbol = 7;
        b_.add(1022, dry(bridge_, 18, -8), 90, kLayerRed);
        b_.add(1022, dry(bridge_, 18, 8), 90, kLayerRed);
        b_.add(1023, dry(bridge_, 30, -14), 0, kLayerRed);
        b_.add(1023, dry(bridge_, 30, 16), 45, kLayerRed);
        // This item and the mortar below both take kPatrolRoute, as wpnumber 1 and 2.
        ItemRecord& mg = b_.add(4049, dry(bridge_, 20, 0), 270, kLayerRed);
        mg.team = kTeamRed;
        mg.waypoint_id = kPatrolRoute;
        mg.wpnumber = 1;
        // These two items need cement within 30 of their offsets, unlike the others here, which
        // only need dry ground.
        b_.add(4035, b_.nearest(off(bridge_, 34, 0), 30, [&](Texel t) { return b_.groundAt(t) == Ground::Cement; }), 0,
               kLayerRed)
            .team = kTeamRed;
        b_.add(4036, b_.nearest(off(bridge_, 50, -4), 30, [&](Texel t) { return b_.groundAt(t) == Ground::Cement; }),
               0, kLayerRed)
            .team = kTeamRed;
        b_.add(4043, dry(bridge_, 12, 18), 200, kLayerRed).team = kTeamRed;
        // The sniper pair on the hill above the bridge.
        ItemRecord& sniper = person({5102, 4, 13}, sniper_hill_, 240, kTeamRed, kSnipers, kLayerRed);
        sniper.bmsi_attributes = (1 << 9) | (1 << 18);  // prone, ignores yelling
        sniper.waccuracy = 95;
        sniper.fov = 60;
        // The spotter shares the sniper's group and heading but gets only the prone bit, with no
        // accuracy or field-of-view settings.
        ItemRecord& spotter = person({5101, 21, 14}, b_.dryNear(off(sniper_hill_, 3, 2)), 240, kTeamRed, kSnipers,
                                     kLayerRed);
        spotter.bmsi_attributes = 1 << 9;
        b_.add(6099, b_.dryNear(off(sniper_hill_, -4, -4)), 240, kLayerMarkers);
        // Mortar pit between bridge and radar.
        const Person crew[] = {{5101, 20, 15}, {5101, 22, 16}};
        // Two crew members 4 columns apart, 3 rows off the mortar pit, both facing 250.
        for (int i = 0; i < 2; ++i) person(crew[i], dry(mortar_, i * 4, 3), 250, kTeamRed, kMortarCrew, kLayerRed);
        ItemRecord& mortar = b_.add(4126, mortar_, 250, kLayerRed);
        mortar.team = kTeamRed;
        mortar.waypoint_id = kPatrolRoute;
        mortar.wpnumber = 2;
        b_.add(1022, dry(mortar_, -4, 0), 0, kLayerRed);
        b_.add(4020, dry(mortar_, 5, -4), 0, kLayerRed);
        b_.add(4020, dry(mortar_, 7, -4), 10, kLayerRed);
    }

    void roadAndCheckpoint() {
        // The west checkpoint and the road patrol with its jeep.
        b_.add(1022, dry(checkpoint_, 0, -7), 90, kLayerRed);
        b_.add(1022, dry(checkpoint_, 0, 7), 90, kLayerRed);
        b_.add(2008, dry(checkpoint_, 10, -14), 0, kLayerRed);
        b_.add(1026, dry(checkpoint_, -12, -6), 270, kLayerScenery);
        b_.add(4048, dry(checkpoint_, 8, -10), 270, kLayerRed).team = kTeamRed;
        const Person patrol[] = {{5107, 21, 17}, {5107, 20, 18}, {5105, 8, 19}, {5107, 22, 20}};
        for (int i = 0; i < 4; ++i) {
            // Patrol members line up 3 columns apart, 6 rows off the checkpoint. Each follows
            // kPatrolRoute with movetimer 5 and wpgoal0 1.
            ItemRecord& it = person(patrol[i], dry(checkpoint_, 6 + i * 3, 6), 90, kTeamRed, kRoadPatrol, kLayerRed);
            it.waypoint_id = kPatrolRoute;
            it.movetimer = 5;
            it.wpgoal0 = 1;
        }
        // The jeep takes the nearest road texel within 20 of a point 14 columns east of the
        // checkpoint.
        ItemRecord& jeep = b_.add(3106, b_.nearest(off(checkpoint_, 14, 0), 20, [&](Texel t) { return b_.isRoad(t); }),
                                  80, kLayerRed);
        jeep.group_id = kRoadPatrol;
        jeep.waypoint_id = kPatrolRoute;
        // Patrol route: checkpoint to the bridge and back along the road.
        const Texel route[] = {checkpoint_, off(checkpoint_, 60, 12), off(checkpoint_, 130, 24), off(bridge_, -40, 4),
                               off(bridge_, -8, 0)};
        int number = 1;
        for (Texel t : route) waypoint(kPatrolRoute, number++, b_.nearest(t, 30, [&](Texel r) { return b_.isRoad(r); }));
        // Telegraph poles along the road, every 64 m.
        for (int x = 64; x < kSide - 32; x += 64) {
            Texel pole = b_.nearest({x, roadY(x) - 7}, 20, [&](Texel t) {
                return b_.isDry(t) && !b_.isRoad(t) && b_.groundAt({t.x, t.y + 4}) == Ground::Cement;
            });
            b_.add(1024, pole, 0, kLayerScenery);
        }
        // The convoy from the east.
        const Texel convoy_route[] = {{1000, 270}, {880, 310}, {760, 382}, {640, 424}, off(bridge_, 30, -2)};
        number = 1;
        for (Texel t : convoy_route)
            waypoint(kConvoyRoute, number++, b_.nearest(t, 30, [&](Texel r) { return b_.isRoad(r); }));
        // Three vehicles, 16 columns and 5 rows apart, each on cement within 30 of its point near
        // (990, 272).
        const int32_t vehicles[] = {3103, 3104, 3104};
        for (int i = 0; i < 3; ++i) {
            ItemRecord& v = b_.add(vehicles[i], b_.nearest({990 - i * 16, 272 + i * 5}, 30,
                                                           [&](Texel t) { return b_.groundAt(t) == Ground::Cement; }),
                                   250, kLayerRed);
            v.group_id = kConvoy;
            v.waypoint_id = kConvoyRoute;
        }
        // Two convoy crew on dry ground near the lead vehicle. They share the convoy group but
        // take no waypoint list.
        person({5110, 40, 25}, b_.dryNear({980, 262}), 250, kTeamRed, kConvoy, kLayerRed);
        person({5110, 40, 26}, b_.dryNear({960, 268}), 250, kTeamRed, kConvoy, kLayerRed);
    }

    // The road's row at a column, from the road's control points.
    static int roadY(int x) {
        // Linear interpolation between ten control points sorted by x, using the first segment
        // whose right end is at or beyond x. For x = 300 the segment (250, 468) to (372, 486)
        // gives 468 + 18 * 50 / 122 = 468 + 7 = 475 with integer division. Columns left of -12
        // extend the first segment, and columns past 1036 get 262.
        const Texel points[] = {{-12, 430}, {120, 412}, {250, 468}, {372, 486}, {470, 470},
                                {560, 452}, {650, 420}, {780, 376}, {900, 302}, {1036, 262}};
        for (int i = 0; i + 1 < 10; ++i)
            if (x <= points[i + 1].x)
                return points[i].y + (points[i + 1].y - points[i].y) * (x - points[i].x) / (points[i + 1].x - points[i].x);
        return points[9].y;
    }

    void farm() {
        b_.add(2001, dry(farm_, 0, 0), 15, kLayerScenery);
        b_.add(2003, dry(farm_, 26, 6), 15, kLayerScenery);
        b_.add(1030, dry(farm_, 12, 14), 0, kLayerScenery);
        // Four items 3 columns apart with headings 0, 20, 40 and 60, then five items 8 columns
        // apart in a row 30 below the farm.
        for (int i = 0; i < 4; ++i) b_.add(1029, dry(farm_, 34 + i * 3, 22), i * 20, kLayerScenery);
        for (int i = 0; i < 5; ++i) b_.add(1020, dry(farm_, -12 + i * 8, 30), 90, kLayerScenery);
        b_.add(3202, dry(farm_, -14, 8), 300, kLayerCivilians).team = kTeamNeutral;
        const Person hostages[] = {{5205, 0, 27}, {5205, 0, 28}, {5207, 0, 29}};
        for (int i = 0; i < 3; ++i) {
            // The three hostages stand 2 columns apart, all neutral, and carry kHostageWay so that
            // the later redirect can move them along it.
            ItemRecord& h = person(hostages[i], dry(farm_, 24 + i * 2, 4), 180, kTeamNeutral, kHostages,
                                   kLayerCivilians);
            h.waypoint_id = kHostageWay;
            h.bmsi_attributes = 1 << 16;  // coward
        }
        const Person workers[] = {{5203, 0, 30}, {5201, 0, 31}, {5202, 0, 32}};
        for (int i = 0; i < 3; ++i)
            person(workers[i], dry(farm_, 10 + i * 5, 26), 0, kTeamNeutral, kFarmWorkers, kLayerCivilians);
        // Only the fourth guard (i == 3) starts at alert state 1. All four get bit 1, the bit the
        // bridge guards' comment calls guarding.
        const Person guards[] = {{5106, 22, 33}, {5101, 20, 34}, {5103, 10, 35}, {5105, 8, 36}};
        for (int i = 0; i < 4; ++i) {
            ItemRecord& g = person(guards[i], dry(farm_, -6 + i * 9, -10), 300, kTeamRed, kFarmGuards, kLayerRed);
            g.alert_state = i == 3 ? 1 : 0;
            g.bmsi_attributes = 1 << 1;
        }
        b_.add(4012, dry(farm_, 2, 2), 0, kLayerRed);
        b_.add(4021, dry(farm_, 30, -6), 0, kLayerScenery);
        b_.add(4022, dry(farm_, 32, -4), 0, kLayerScenery);
        b_.add(4023, dry(farm_, 34, -4), 0, kLayerScenery);
        b_.add(4130, dry(farm_, 27, 2), 0, kLayerRed).team = kTeamRed;
        // The hostages' way out, along the track and across the moor.
        const Texel way[] = {off(farm_, 24, 4), off(farm_, -40, -40), {690, 520}, {560, 440}, off(bridge_, 0, -30),
                             {300, 300}, extraction_};
        int number = 1;
        for (Texel t : way) waypoint(kHostageWay, number++, b_.dryNear(t));
        // The squad's extraction route.
        const Texel squad_way[] = {off(bridge_, -10, -20), {330, 330}, {240, 230}, extraction_};
        number = 1;
        for (Texel t : squad_way) waypoint(kExtraction, number++, b_.dryNear(t));
    }

    void hamlet() {
        b_.add(2004, hamlet_, 90, kLayerScenery);
        b_.add(2002, dry(hamlet_, -30, 10), 180, kLayerScenery);
        b_.add(2001, dry(hamlet_, -34, -22), 200, kLayerScenery);
        b_.add(2001, dry(hamlet_, 28, -24), 160, kLayerScenery);
        for (int i = 0; i < 4; ++i) {
            // Four graves in a 2 by 2 grid, 4 texels apart, with name indices 36 to 39.
            ItemRecord& grave = b_.add(1042, dry(hamlet_, 14 + (i % 2) * 4, 10 + (i / 2) * 4), 90, kLayerScenery);
            grave.name_index = 36 + i;
        }
        b_.add(1025, dry(hamlet_, -8, -14), 0, kLayerScenery);
        b_.add(1025, dry(hamlet_, 10, -14), 0, kLayerScenery);
        b_.add(3201, dry(hamlet_, -20, -6), 45, kLayerCivilians);
        b_.add(3203, dry(hamlet_, -44, -4), 100, kLayerCivilians);
        person({5202, 0, 37}, dry(hamlet_, 2, -10), 0, kTeamNeutral, kFarmWorkers, kLayerCivilians);
        person({5204, 0, 38}, dry(hamlet_, -26, 0), 90, kTeamNeutral, kFarmWorkers, kLayerCivilians);
        // The loch: a patrol boat, a fog bank, birds over the water.
        Texel water = b_.nearest({700, 780}, 60, [&](Texel t) { return b_.groundAt(t) == Ground::Mud; });
        ItemRecord& boat = b_.add(3204, water, 300, kLayerRed);
        boat.team = kTeamRed;
        boat.group_id = kReinforcements;
        b_.add(7007, off(water, 30, 20), 0, kLayerScenery);
        b_.add(7009, off(water, -40, -30), 0, kLayerScenery);
        // Placed on mud near (320, 100), and its bmsi_attributes are explicitly zero.
        ItemRecord& waterfall = b_.add(7008, b_.nearest({320, 100}, 40,
                                                       [&](Texel t) { return b_.groundAt(t) == Ground::Mud; }),
                                       0, kLayerScenery);
        waterfall.bmsi_attributes = 0;
        b_.add(7010, dry(hamlet_, 40, 40), 0, kLayerScenery);
    }

    void radarSite() {
        b_.add(2010, radar_, 0, kLayerRed);
        b_.add(2011, dry(radar_, -24, 12), 180, kLayerRed);
        b_.add(2012, dry(radar_, 22, 14), 0, kLayerRed);
        b_.add(2012, dry(radar_, 30, 14), 0, kLayerRed);
        b_.add(2019, dry(radar_, -10, -22), 0, kLayerRed);
        b_.add(2007, dry(radar_, 12, -18), 90, kLayerRed);
        b_.add(2017, dry(radar_, -36, 34), 225, kLayerRed);
        b_.add(2020, dry(radar_, -40, -6), 90, kLayerRed);
        // A wall around the site with towers at two corners and a gate to the road.
        for (int i = -2; i <= 2; ++i) {
            b_.add(2013, dry(radar_, i * 14, -40), 90, kLayerRed);
            b_.add(2013, dry(radar_, i * 14, 44), 90, kLayerRed);
        }
        b_.add(2014, dry(radar_, -42, -40), 0, kLayerRed);
        b_.add(2014, dry(radar_, 42, -40), 90, kLayerRed);
        b_.add(2015, dry(radar_, -50, 20), 0, kLayerRed);
        b_.add(2008, dry(radar_, -44, 46), 0, kLayerRed);
        b_.add(2008, dry(radar_, 44, -44), 0, kLayerRed);
        const Person garrison[] = {{5105, 8, 39}, {5106, 22, 0}, {5106, 22, 1}, {5101, 20, 2}, {5108, 38, 3},
                                   {5104, 42, 4}, {5101, 21, 5}, {5103, 10, 6}};
        for (int i = 0; i < 8; ++i) {
            // Eight guards in a 4 by 2 grid, 12 columns and 20 rows apart, facing 0, 45, ..., 315.
            // Odd ones get bit 1 and even ones bit 8, the two bits the bridge guards combine as
            // guarding and standing.
            ItemRecord& g = person(garrison[i], dry(radar_, -20 + (i % 4) * 12, -8 + (i / 4) * 20), i * 45, kTeamRed,
                                   kRadarGarrison, kLayerRed);
            g.alert_state = 1;
            g.perception = 70;
            g.bmsi_attributes = i % 2 ? (1 << 1) : (1 << 8);
        }
        const Person reinforcements[] = {{5101, 20, 7}, {5101, 21, 8}, {5103, 10, 9}, {5104, 42, 10}};
        for (int i = 0; i < 4; ++i) {
            ItemRecord& r = person(reinforcements[i], dry(radar_, -30 + i * 5, 30), 270, kTeamRed, kReinforcements,
                                   kLayerRed);
            r.waypoint_id = kReinforceWay;
        }
        // The tank joins the reinforcements and their route, so the reinforcement event's redirect
        // covers it with the foot soldiers.
        ItemRecord& t72 = b_.add(3101, dry(radar_, -60, 30), 250, kLayerRed);
        t72.group_id = kReinforcements;
        t72.waypoint_id = kReinforceWay;
        b_.add(3107, dry(radar_, 30, 30), 200, kLayerRed).group_id = kRadarGarrison;
        ItemRecord& aa = b_.add(4127, dry(radar_, -30, -30), 300, kLayerRed);
        aa.team = kTeamRed;
        aa.waypoint_id = kHeliCircuit;
        ItemRecord& heli = b_.add(3105, dry(radar_, -70, -10), 270, kLayerRed);
        heli.group_id = kHelicopter;
        heli.waypoint_id = kHeliCircuit;
        // The helicopter is the only item here given a nonzero third coordinate, 40 * 256 = 10240.
        heli.position[2] = 40 * 256;
        person({5110, 40, 11}, dry(radar_, -66, -14), 270, kTeamRed, kHelicopter, kLayerRed);
        // Searchlights sweep their list; the alarm is heard in a circle.
        for (int i = 0; i < 2; ++i) {
            // Light 0 stands at (-40, +40) facing 45 and light 1 at (+40, -36) facing 225. Both
            // share blink group 3 with light 0 as its parent, and they take sweep waypoints 1 and
            // 2, while the camera below takes 3.
            ItemRecord& light = b_.add(4047, dry(radar_, i ? 40 : -40, i ? -36 : 40), i ? 225 : 45, kLayerRed);
            light.team = kTeamRed;
            light.waypoint_id = kSearchlightSweep;
            light.wpnumber = i + 1;
            light.blink_group_a = 3;
            light.blink_parent_a = static_cast<int8_t>(i == 0);
            light.bmsi_attributes = 1;  // blind: follows its sweep only
        }
        ItemRecord& camera = b_.add(4048, dry(radar_, -20, 10), 180, kLayerRed);
        camera.team = kTeamRed;
        camera.waypoint_id = kSearchlightSweep;
        camera.wpnumber = 3;
        camera.blink_group_a = 3;
        b_.add(4015, dry(radar_, -24, 14), 0, kLayerRed).name_index = 39;
        b_.add(4014, dry(radar_, -22, 16), 180, kLayerRed);
        b_.add(4013, dry(radar_, -26, 16), 0, kLayerRed);
        b_.add(4028, dry(radar_, 16, 4), 0, kLayerRed);
        b_.add(7005, dry(radar_, 18, 6), 0, kLayerScenery);
        b_.add(4016, dry(radar_, 4, 2), 0, kLayerRed).team = kTeamRed;
        b_.add(4044, dry(radar_, 26, 16), 0, kLayerRed).team = kTeamRed;
        b_.add(4137, dry(radar_, 6, -4), 0, kLayerRed).team = kTeamRed;
        b_.add(4136, dry(radar_, -50, 24), 0, kLayerRed).team = kTeamRed;
        b_.add(4128, dry(radar_, -52, 10), 0, kLayerRed).team = kTeamRed;
        b_.add(4129, dry(radar_, 46, 20), 0, kLayerRed);
        b_.add(4011, dry(radar_, 0, 10), 0, kLayerRed);
        // Sweep, helicopter circuit and reinforcement route.
        const Texel sweep[] = {off(radar_, -60, 60), off(radar_, 60, 60), off(radar_, 60, -60)};
        int number = 1;
        for (Texel t : sweep) waypoint(kSearchlightSweep, number++, b_.dryNear(t));
        // Six dry points forming a loop around the middle of the glen, beginning west of the
        // radar.
        const Texel circuit[] = {off(radar_, -80, 0), {600, 300}, {380, 360}, {400, 620}, {640, 700}, {820, 520}};
        number = 1;
        for (Texel t : circuit) waypoint(kHeliCircuit, number++, b_.dryNear(t));
        // Three of the points are roadY's own control points, so the route follows the road line
        // before snapping to road within 30.
        const Texel reinforce[] = {off(radar_, -60, 40), {780, 376}, {650, 420}, {560, 452}, off(bridge_, 24, 0)};
        number = 1;
        for (Texel t : reinforce)
            waypoint(kReinforceWay, number++, b_.nearest(t, 30, [&](Texel r) { return b_.isRoad(r); }));
    }

    void moorAndWoods() {
        // Trees where the woods are, a few rocks on the moor, bushes by the river.
        int trees = 0, rocks = 0;
        // Trees on a grid of 41 by 37 cells, each point jittered by 0 to 16 in x and y through
        // gen_Hash. Only dirt texels are kept, up to 64 trees. When hash 3 mod 3 is nonzero the
        // base type is 1001, otherwise 1005, plus 0 to 3, so types run 1001 to 1004 or 1005 to
        // 1008.
        for (int y = 40; y < kSide - 40 && trees < 64; y += 37) {
            for (int x = 40; x < kSide - 40 && trees < 64; x += 41) {
                Texel t{x + static_cast<int>(gen_Hash(x, y, 1) % 17), y + static_cast<int>(gen_Hash(x, y, 2) % 17)};
                if (b_.groundAt(t) != Ground::Dirt) continue;
                int32_t type = (gen_Hash(x, y, 3) % 3 ? 1001 : 1005) + static_cast<int32_t>(gen_Hash(x, y, 4) % 4);
                b_.add(type, t, static_cast<int32_t>(gen_Hash(x, y, 5) % 360), kLayerScenery);
                ++trees;
            }
        }
        // Rocks on an 83 by 71 grid with no jitter, placed only on dry ground at height 55 or
        // more, up to 14 of them, with types 1012 to 1015.
        for (int y = 60; y < kSide - 60 && rocks < 14; y += 71) {
            for (int x = 60; x < kSide - 60 && rocks < 14; x += 83) {
                Texel t{x, y};
                if (!b_.isDry(t) || b_.terrain().h(x, y) < 55.0f) continue;
                b_.add(1012 + static_cast<int32_t>(gen_Hash(x, y, 6) % 4), t, static_cast<int32_t>(gen_Hash(x, y, 7) % 360),
                       kLayerScenery);
                ++rocks;
            }
        }
        for (int i = 0; i < 10; ++i) {
            // Ten bushes along a diagonal from (330, 200) in steps of (30, 40). Each needs grass
            // whose texel 6 columns east is not grass, so it sits at a grass edge. Types cycle
            // through 1009, 1010 and 1011, and headings step by 36.
            Texel t = b_.nearest({330 + i * 30, 200 + i * 40}, 50, [&](Texel r) {
                return b_.groundAt(r) == Ground::Grass && b_.groundAt({r.x + 6, r.y}) != Ground::Grass;
            });
            b_.add(1009 + i % 3, t, i * 36, kLayerScenery);
        }
        b_.add(1016, b_.dryNear({120, 600}), 0, kLayerScenery);
        b_.add(1017, b_.dryNear({150, 620}), 0, kLayerScenery);
        b_.add(1018, b_.dryNear({170, 610}), 70, kLayerScenery);
        b_.add(1019, b_.dryNear({500, 300}), 0, kLayerScenery);
        b_.add(1021, dry(bridge_, -20, -14), 0, kLayerScenery);
        b_.add(7006, b_.dryNear({620, 240}), 0, kLayerScenery);
        b_.add(7004, b_.dryNear({300, 700}), 0, kLayerScenery);
    }

    // Each waypoint is a marker item carrying its list and number, with wpdistance 6. ttoolindex
    // is (list + number) mod 32, and movetimer is 10 for point 1 and 3 for the rest. For example,
    // list 4 point 3 gets ttoolindex 7 and movetimer 3.
    void waypoint(int32_t list, int32_t number, Texel at) {
        ItemRecord& w = b_.add(kWaypointMarkerType, at, 0, kLayerMarkers);
        w.waypoint_id = list;
        w.wpnumber = number;
        w.wpdistance = 6;
        w.ttoolindex = (list + number) % 32;
        w.movetimer = number == 1 ? 10 : 3;
        w.team = list == kExtraction || list == kHostageWay ? kTeamBlue : kTeamRed;
    }

    // An area is given by two marker items at opposite corners of a 2*half_x by 2*half_y box, each
    // moved to dry ground within 30 and each holding the area number in wpnumber. For the bridge,
    // the corners are at (-40, -30) and (+40, +30).
    void areaCorners(int32_t area, Texel centre, int half_x, int half_y) {
        for (Texel corner : {off(centre, -half_x, -half_y), off(centre, half_x, half_y)}) {
            Texel land = b_.nearest(corner, 30, [&](Texel t) { return b_.isDry(t); });
            ItemRecord& m = b_.add(kAreaMarkerType, land, 0, kLayerMarkers);
            m.wpnumber = area;
        }
    }

    void markers() {
        areaCorners(kBridgeArea, bridge_, 40, 30);
        areaCorners(kCheckpointArea, checkpoint_, 30, 25);
        areaCorners(kFarmArea, farm_, 55, 45);
        areaCorners(kRadarArea, radar_, 70, 70);
        areaCorners(kExtractionArea, extraction_, 35, 35);
        struct Placed {
            int32_t type;
            Texel at;
            int32_t heading;
            int32_t team;
        };
        // Each entry becomes a marker item with its own team. Types 6094 and 6098 get map symbol 4
        // and every other type 1.
        const Placed placed[] = {
            {6098, insertion_, 90, kTeamBlue},           {6094, extraction_, 0, kTeamBlue},
            {6026, dry(insertion_, 0, 20), 90, kTeamBlue}, {6026, dry(insertion_, 4, 20), 90, kTeamBlue},
            {6027, dry(insertion_, 8, 20), 90, kTeamBlue}, {6027, dry(insertion_, 12, 20), 90, kTeamBlue},
            {6028, dry(radar_, -80, 60), 270, kTeamRed},  {6028, dry(radar_, -84, 60), 270, kTeamRed},
            {6003, dry(insertion_, 20, -20), 0, kTeamBlue}, {6004, dry(radar_, 0, 24), 0, kTeamRed},
            {6096, dry(radar_, 0, 0), 0, kTeamBlue},     {6096, dry(bridge_, 40, 10), 0, kTeamBlue},
            {6097, dry(crash_, -30, 20), 0, kTeamBlue},  {6001, dry(bridge_, -60, -40), 120, kTeamNeutral},
            {6090, sniper_hill_, 0, kTeamNeutral},       {6091, dry(hamlet_, 60, 0), 0, kTeamNeutral},
            {6091, dry(checkpoint_, 0, -60), 0, kTeamNeutral},
            {6092, dry(hamlet_, 0, 60), 30, kTeamNeutral}, {6092, dry(farm_, -60, 0), 200, kTeamNeutral},
            {6092, dry(mortar_, 30, 30), 300, kTeamNeutral}, {6093, dry(insertion_, 30, 30), 90, kTeamBlue},
            {6093, dry(radar_, -90, 80), 270, kTeamRed},
        };
        for (const Placed& p : placed) {
            ItemRecord& m = b_.add(p.type, p.at, p.heading, kLayerMarkers);
            m.team = p.team;
            m.map_symbol = p.type == 6094 || p.type == 6098 ? 4 : 1;
        }
        // Three 6002 markers 8 rows apart on the blue side, numbered 1 to 3 in wpnumber.
        for (int i = 0; i < 3; ++i) {
            ItemRecord& respawn = b_.add(6002, dry(insertion_, -10, -30 + i * 8), 90, kLayerMarkers);
            respawn.wpnumber = i + 1;
            respawn.team = kTeamBlue;
        }
        b_.add(6095, dry(extraction_, 20, 0), 0, kLayerMarkers).wpnumber = 3;
        ItemRecord& alarm = b_.add(6006, radar_, 0, kLayerMarkers);
        alarm.wpdistance = 90;
        alarm.map_symbol = 2;
        // Holds kFarmArea (3) in wpnumber, as the area corner markers hold their area numbers.
        b_.add(6088, dry(farm_, 0, -40), 0, kLayerMarkers).wpnumber = kFarmArea;
        ItemRecord& hidden = b_.add(6100, dry(hamlet_, 0, 0), 0, kLayerMarkers);  // the church bell
        hidden.attributes = 1;
        b_.add(6101, dry(bridge_, -30, 0), 0, kLayerMarkers);
        b_.add(6102, dry(farm_, -30, -20), 0, kLayerMarkers);
    }

    void events() {
        using E = EventRecord;
        // trig and act wrap gen_Trigger and gen_Action. logic defaults to 0. Where two triggers
        // are combined with Or or Xor below, the flag is passed on the first of the two.
        auto trig = [&](E& e, int32_t type, int32_t cond, std::initializer_list<int32_t> vars, int32_t logic = 0) {
            b_.addTrigger(e, gen_Trigger(type, cond, vars, logic));
        };
        auto act = [&](E& e, int32_t type, int32_t subtype, std::initializer_list<int32_t> vars) {
            b_.addAction(e, gen_Action(type, subtype, vars));
        };
        // Event variables name groups, areas, lists, sound indices and subgoal numbers by the
        // values set in records() and general(). Changing an enum value or a table entry means
        // checking these calls.
        E& start = b_.addEvent("Mission start", kEventPreMission);
        trig(start, kTriggerSecondTime, 0, {}, kLogicNegated);
        act(start, kActionPlayWavlist, 0, {0});
        act(start, kActionOutputText, 0, {1});
        act(start, kActionSetCampaignVariable, 0, {1, 1});
        E& spotted = b_.addEvent("Patrol spots the squad");
        trig(spotted, kTriggerGroup, kCondSeenEnemy, {kRoadPatrol, kBlueSquad});
        act(spotted, kActionChangeGroupAi, kAiRedAlert, {kRoadPatrol});
        act(spotted, kActionAreaAiRed, kAiYellowAlert, {kCheckpointArea});
        // The bridge event is only one that needs both its triggers: the squad in the bridge area
        // and all bridge guards destroyed.
        E& bridge = b_.addEvent("Bridge taken", 0, 0, 5);
        trig(bridge, kTriggerGroup, kCondAreaTrigger, {kBlueSquad, kBridgeArea});
        trig(bridge, kTriggerGroup, kCondAllDestroyed, {kBridgeGuards});
        act(bridge, kActionSubGoalWon, 0, {1});
        act(bridge, kActionOutputText, 0, {2});
        act(bridge, kActionPlayWavlist, 0, {1});
        E& freed = b_.addEvent("Hostages freed");
        trig(freed, kTriggerGroup, kCondAreaTrigger, {kBlueSquad, kFarmArea});
        trig(freed, kTriggerGroup, kCondAllDestroyed, {kFarmGuards});
        act(freed, kActionSubGoalWon, 0, {2});
        // Freeing the hostages first moves them into the squad's group and then sends them along
        // kHostageWay.
        act(freed, kActionChangeGroup, 0, {kHostages, kBlueSquad});
        act(freed, kActionRedirectGroupTo, 0, {kHostages, kHostageWay});
        E& killed = b_.addEvent("Hostage killed");
        trig(killed, kTriggerGroup, kCondLostXUnits, {kHostages, 0});
        act(killed, kActionSubGoalLost, 0, {1});
        act(killed, kActionRedWin, 0, {});
        E& radar = b_.addEvent("Radar destroyed");
        trig(radar, kTriggerGroup, kCondAllDestroyed, {kRadarGarrison});
        act(radar, kActionSubGoalWon, 0, {3});
        act(radar, kActionOutputText, 0, {3});
        E& alarm = b_.addEvent("Alarm raised");
        // Or on the first trigger lets either the garrison at condition red or the patrol at
        // condition yellow raise the alarm.
        trig(alarm, kTriggerGroup, kCondConditionRed, {kRadarGarrison}, kLogicOr);
        trig(alarm, kTriggerGroup, kCondConditionYellow, {kRoadPatrol});
        act(alarm, kActionAreaAiRed, kAiRedAlert, {kRadarArea});
        act(alarm, kActionGroupVelocity, 0, {kReinforcements, 60});
        E& reinforce = b_.addEvent("Reinforcements move", 0, 0, 30);
        // The variable is another event's number. If events are numbered from 0 in addEvent order,
        // 6 is "Alarm raised", and the 5 and 3 used below are "Radar destroyed" and "Hostages
        // freed". Adding or reordering events would then shift what these triggers watch.
        trig(reinforce, kTriggerEvent, 0, {6});
        act(reinforce, kActionRedirectGroupTo, 0, {kReinforcements, kReinforceWay});
        act(reinforce, kActionChangeGroupAi, kAiNewWeapon, {kReinforcements, 20});
        act(reinforce, kActionSubGoalLost, 0, {3});
        E& heli = b_.addEvent("Helicopter patrols");
        trig(heli, kTriggerEvent, 0, {5}, kLogicOr);
        trig(heli, kTriggerEvent, 0, {3});
        act(heli, kActionRedirectGroupTo, 0, {kHelicopter, kHeliCircuit});
        act(heli, kActionChangeGroupAi, kAiAccuracy, {kHelicopter, 60});
        E& wiped = b_.addEvent("Squad lost");
        trig(wiped, kTriggerGroup, kCondAllDestroyed, {kBlueSquad});
        act(wiped, kActionSubGoalLost, 0, {2});
        act(wiped, kActionRedWin, 0, {});
        E& victory = b_.addEvent("Extraction");
        // Needs waypoint 4 of kExtraction, the last point of the squad's route laid in farm().
        trig(victory, kTriggerGroup, kCondReachedWaypoint, {kBlueSquad, kExtraction, 4});
        trig(victory, kTriggerEvent, 0, {3});
        trig(victory, kTriggerEvent, 0, {5});
        act(victory, kActionSubGoalWon, 0, {4});
        act(victory, kActionPlayWavlist, 0, {3});
        act(victory, kActionBlueWin, 0, {});
        E& campaign = b_.addEvent("Radar expected");
        trig(campaign, kTriggerCampaignVariable, 0, {2});
        act(campaign, kActionChangeGroupAi, kAiPerception, {kRadarGarrison, 80});
        act(campaign, kActionChangeGroupAi, kAiAccuracy, {kRadarGarrison, 70});
        E& alone = b_.addEvent("No squadmates");
        // Negated squadmates trigger: with no squadmates, the pilot is set to the blue team and
        // his coward setting is set to 0.
        trig(alone, kTriggerSquadmates, 0, {}, kLogicNegated);
        act(alone, kActionChangeTeam, 0, {kPilot, kTeamBlue});
        act(alone, kActionChangeGroupAi, kAiCoward, {kPilot, 0});
        E& sniper = b_.addEvent("Sniper takes aim");
        trig(sniper, kTriggerGroup, kCondHasTargeted, {kSnipers, kBlueSquad});
        act(sniper, kActionOutputText, 0, {4});
        act(sniper, kActionChangeGroupAi, kAiFieldOfView, {kSnipers, 90});
        act(sniper, kActionChangeGroupAi, kAiObliqueness, {kSnipers, 30});
        E& convoy = b_.addEvent("Convoy arrives");
        trig(convoy, kTriggerGroup, kCondFinishesWaypoint, {kConvoy, kConvoyRoute});
        act(convoy, kActionVaporizeGroup, 0, {kConvoy});
        act(convoy, kActionChangeGroupAi, kAiGuarder, {kBridgeGuards, 1});
        E& nervous = b_.addEvent("Farm guards waver");
        trig(nervous, kTriggerGroup, kCondAnyAlive, {kFarmGuards});
        // The second trigger is negated, so the event asks that some farm guard is alive and that
        // the group does not have 3 units.
        trig(nervous, kTriggerGroup, kCondHasXUnits, {kFarmGuards, 3}, kLogicNegated);
        act(nervous, kActionChangeGroupAi, kAiMoveTimer, {kFarmGuards, 10});
        act(nervous, kActionChangeGroupAi, kAiStander, {kFarmGuards, 0});
        act(nervous, kActionChangeGroupAi, kAiCrouchTimer, {kFarmGuards, 4});
        E& mortar = b_.addEvent("Mortar fire");
        trig(mortar, kTriggerGroup, kCondGroupShotGroup, {kMortarCrew, kBlueSquad});
        act(mortar, kActionAreaAiBlue, kAiProner, {kBridgeArea, 1});
        act(mortar, kActionPlayWavlist, 0, {2});
        E& pilot = b_.addEvent("Pilot picked up");
        trig(pilot, kTriggerGroup, kCondHoldsItem, {kBlueSquad, kPilot});
        act(pilot, kActionGroupTeleport, 0, {kPilot, 3});
        act(pilot, kActionChangeGroupAi, kAiAttentionSpan, {kPilot, 20});
        // kEventReset with the two numbers 60 and 10, and an Xor trigger paired with a null
        // trigger.
        E& hold = b_.addEvent("Hold the bridge", kEventReset, 60, 10);
        trig(hold, kTriggerGroup, kCondAllIntact, {kBlueSquad}, kLogicXor);
        trig(hold, kTriggerGroup, kCondNull, {});
        act(hold, kActionChangeGroupAi, kAiGuarder, {kBlueSquad, 1});
        act(hold, kActionAreaAiBlue, kAiDeafguns, {kBridgeArea, 0});
        // The post-mission event uses a null trigger and ends its action list with a null action.
        E& debrief = b_.addEvent("Debrief", kEventPostMission);
        trig(debrief, kTriggerNull, 0, {});
        act(debrief, kActionOutputText, 0, {10});
        act(debrief, kActionKillGroup, 0, {kConvoy});
        act(debrief, kActionGreenWin, 0, {});
        act(debrief, kActionNull, 0, {});
    }
};

}  // namespace

// Wraps the document and terrain in a builder and runs the whole build on a temporary Kestrel that
// lives only for this call.
void gen_BuildKestrel(MissionDoc& doc, const Terrain& glen) {
    MissionBuilder builder(doc, glen);
    Kestrel(builder).build();
}
