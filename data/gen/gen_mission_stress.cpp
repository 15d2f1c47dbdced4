/*
 * Fills a mission page for the stress test: general settings, names for every waypoint list,
 * group, area, layer and wav list, then markers, random items up to kMaxItems and kMaxEvents
 * events with random triggers and actions. Each random choice comes from pick, a hash of two
 * counters and a salt over a fixed seed, so every run builds the same page. Placement goes through
 * MissionBuilder, which turns texels into world units and fails the run when a table fills or no
 * dry texel turns up. Markers are placed before the random items so they are not crowded out when
 * the item table fills.
 */
#include <string>
#include <vector>

#include "events/catalog.h"
#include "events/code_tables.h"
#include "gamedata/items.h"
#include "gen_mission_util.h"
#include "gen_missions.h"
#include "gen_noise.h"

// The stress mission on Valeford: a full page for benchmarks. 5000 items of
// every category scattered over the dry land, 127 waypoint lists, 99 area
// triggers, 63 groups, 32 layers and wav lists, and 256 events whose triggers
// and actions take values the editor's selectors offer. More items of each
// section than the game loads, so the export warns and cuts.

namespace {

// Mixed into every hash; changing it moves every item and reshuffles every event.
constexpr uint32_t kSeed = 0x5EED5A11u;

// The salt keeps streams apart that share the same two counters, e.g. an item's type (salt 3) and
// its heading (salt 4) both hash item number n.
uint32_t pick(uint32_t a, uint32_t b, uint32_t salt) { return gen_Hash(a, b, kSeed + salt); }

// A value that the variable's selector offers.
int32_t valueFor(const Selector& selector, uint32_t h) {
    // Ranges match the page's tables: groups 1..63, waypoint lists 1..127, areas 1..99, events
    // 0..kMaxEvents-1, variables and waypoint numbers 1..31, teams 0..2, win and lose conditions
    // 1..4.
    switch (selector.kind) {
        case SelectorKind::None: return -1;
        case SelectorKind::Group: return static_cast<int32_t>(1 + h % 63);
        case SelectorKind::WaypointList: return static_cast<int32_t>(1 + h % 127);
        case SelectorKind::Area: return static_cast<int32_t>(1 + h % 99);
        case SelectorKind::Event: return static_cast<int32_t>(h % kMaxEvents);
        case SelectorKind::CampaignVariable:
        case SelectorKind::WaypointNumber: return static_cast<int32_t>(1 + h % 31);
        // Inclusive range: with lo 5 and hi 9 the modulus is 5, giving 5..9.
        case SelectorKind::Number: return selector.lo + static_cast<int32_t>(h % (selector.hi - selector.lo + 1));
        case SelectorKind::Weapon: {
            // Returns the code stored in the weapon table, not the index into it.
            auto table = weapon_Table();
            return table[h % table.size()].code;
        }
        case SelectorKind::Team: return static_cast<int32_t>(h % 3);
        case SelectorKind::WinCondition:
        case SelectorKind::LoseCondition: return static_cast<int32_t>(1 + h % 4);
    }
    // Reached only for a kind value outside the enumerators listed above.
    return -1;
}

// Picks by hash from a catalog's ordered list; the list must not be empty.
template <typename Order>
int32_t pickFrom(const Order& order, uint32_t h) {
    return order[h % order.size()];
}

void fillVariables(int32_t* words, const VariableLayout& layout, uint32_t a, uint32_t b) {
    // Salt 40+v gives each variable slot its own hash, so two variables of one trigger rarely get
    // the same value.
    for (int v = 0; v < kEventVariables; ++v) words[kVar1 + v] = valueFor(layout.selectors[v], pick(a, b, 40 + v));
}

}  // namespace

void gen_BuildStress(MissionDoc& doc, const Terrain& vale) {
    MissionBuilder b(doc, vale);
    GeneralInfo& g = doc.info;
    gen_SetText(g.name, "Valeford stress test");
    gen_SetText(g.designer, "missed-datagen");
    gen_SetText(g.terrain, "valeford");
    g.sunset = 3;
    g.attrib = kAttribDeathmatch | kAttribCaptureTheFlag | kAttribKingOfTheHill | kAttribFlagball |
               kAttribTeamKingOfTheHill | kAttribNight | kAttribNoShadows | kAttribNoVoxels;
    g.wind[0] = 30;
    g.wind[1] = 90;
    // Win subgoals 1..4, lose subgoals 1, 3, 5, 7.
    for (int k = 0; k < 4; ++k) {
        doc.subgoals_win[k] = static_cast<int8_t>(1 + k);
        doc.subgoals_lose[k] = static_cast<int8_t>(1 + 2 * k);
    }
    gen_SetText(doc.briefing, "Every table of the page filled for timing the editor.");

    for (int k = 1; k < kWaypointLists; ++k) {
        gen_SetText(doc.waypoint_lists[k].description, ("Route " + std::to_string(k)).c_str());
        doc.waypoint_lists[k].color = k % 23;
        doc.waypoint_lists[k].attrib = static_cast<uint32_t>(k % 8);
    }
    for (int k = 1; k < kGroups; ++k) {
        gen_SetText(doc.groups[k].description, ("Squad " + std::to_string(k)).c_str());
        doc.groups[k].color = k % 23;
        // Each group k above 1 reports to (k-1)/2, e.g. groups 3 and 4 to group 1, group 5 to
        // group 2, building a tree rooted at 0.
        doc.groups[k].commander = k > 1 ? (k - 1) / 2 : 0;
        doc.groups[k].attrib = static_cast<uint32_t>(k % 4);
    }
    for (int k = 1; k < kAreaTriggers; ++k) {
        gen_SetText(doc.area_triggers[k].description, ("Sector " + std::to_string(k)).c_str());
        doc.area_triggers[k].color = k % 17;
    }
    for (int k = 0; k < kLayers; ++k) gen_SetText(doc.layers[k].description, ("Layer " + std::to_string(k + 1)).c_str());
    for (int k = 0; k < kWavLists; ++k) {
        gen_SetText(doc.wav_lists[k].description, ("Sound cue " + std::to_string(k)).c_str());
        gen_SetText(doc.wav_lists[k].file_name, ("cue" + std::to_string(k) + ".wav").c_str());
    }

    // A spot 8..1015 texels in from each edge, moved to the nearest dry texel within 200; n is the
    // only input, so equal n gives equal spots.
    auto anywhere = [&](uint32_t n) {
        Texel around{static_cast<int>(8 + pick(n, 1, 1) % 1008), static_cast<int>(8 + pick(n, 2, 2) % 1008)};
        return b.nearest(around, 200, [&](Texel t) { return b.isDry(t); });
    };
    // Waypoint and area markers first, so every list and area is used.
    uint32_t n = 0;
    // n keeps counting across both marker loops and the item loop, so no two placements share a
    // hash input.
    for (int list = 1; list < kWaypointLists; ++list) {
        Texel start = anywhere(n++);
        for (int number = 1; number <= 4; ++number) {
            // Four markers 7 texels apart along x, numbered 1..4, on layer list % kLayers.
            ItemRecord& w = b.add(kWaypointMarkerType, {start.x + number * 7, start.y}, 0, list % kLayers);
            w.waypoint_id = list;
            w.wpnumber = number;
            w.wpdistance = 5;
        }
    }
    for (int area = 1; area < kAreaTriggers; ++area) {
        Texel corner = anywhere(n++);
        // Two markers per area, the second 20 columns and 15 rows from the first, both tagged with
        // the area number.
        for (Texel t : {corner, Texel{corner.x + 20, corner.y + 15}}) b.add(kAreaMarkerType, t, 0, 0).wpnumber = area;
    }
    // Everything else: every other type in turn, so all categories fill up.
    std::vector<int32_t> types;
    // Markers are excluded here because both loops above already placed them.
    for (int32_t i = 0; i < g_items.count; ++i)
        if (g_items.defs[i].id != kWaypointMarkerType && g_items.defs[i].id != kAreaMarkerType)
            types.push_back(g_items.defs[i].id);
    // Heading 0..359, group 0..kGroups-1, name index 0..39, blink group 0..7.
    while (doc.num_items < kMaxItems) {
        int32_t type = types[pick(n, 3, 3) % types.size()];
        ItemRecord& it = b.add(type, anywhere(n), static_cast<int32_t>(pick(n, 4, 4) % 360),
                               static_cast<int32_t>(pick(n, 5, 5) % kLayers));
        it.group_id = static_cast<int32_t>(pick(n, 6, 6) % kGroups);
        it.name_index = static_cast<int32_t>(pick(n, 7, 7) % 40);
        it.blink_group_a = static_cast<int8_t>(pick(n, 8, 8) % 8);
        ++n;
    }

    for (int e = 0; e < kMaxEvents; ++e) {
        EventRecord& event = b.addEvent(("Stress event " + std::to_string(e)).c_str(),
                                        static_cast<uint32_t>(pick(e, 9, 9) % 8),
                                        static_cast<int32_t>(pick(e, 10, 10) % 120),
                                        static_cast<int32_t>(pick(e, 11, 11) % 30));
        // 1..kEventSlots triggers, never more than addTrigger accepts.
        int triggers = 1 + static_cast<int>(pick(e, 12, 12) % kEventSlots);
        for (int t = 0; t < triggers; ++t) {
            // One hash per slot: low bits choose the type, bits from 8 the condition within that
            // type, bits 16-17 the logic 0..3.
            uint32_t h = pick(e, 100 + t, 13);
            int32_t type = pickFrom(catalog_TriggerTypeOrder(), h);
            int32_t condition = pickFrom(catalog_ConditionOrder(type), h >> 8);
            TriggerRecord r = gen_Trigger(type, condition, {}, static_cast<int32_t>((h >> 16) % 4));
            // Variables follow the layout of the chosen type and condition, so each value is one
            // that variable's selector offers.
            fillVariables(r.w, catalog_TriggerLayout(type, condition), e, 100 + t);
            b.addTrigger(event, r);
        }
        int actions = 1 + static_cast<int>(pick(e, 14, 14) % kEventSlots);
        for (int a = 0; a < actions; ++a) {
            // Salt 15 and slot bases from 200 keep action hashes apart from trigger hashes of the
            // same event.
            uint32_t h = pick(e, 200 + a, 15);
            int32_t type = pickFrom(catalog_ActionOrder(), h);
            int32_t subtype = pickFrom(catalog_SubtypeOrder(type), h >> 8);
            ActionRecord r = gen_Action(type, subtype, {});
            fillVariables(r.w, catalog_ActionLayout(type, subtype), e, 200 + a);
            b.addAction(event, r);
        }
    }
}
