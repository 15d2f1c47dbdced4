/*
 * Builders for the sample missions: convert texel positions into world coordinates, assemble
 * trigger and action records, and wrap a MissionDoc and a Terrain so items and events can be added
 * and ground tested. Items are placed by asking nearest for the closest texel that passes a test,
 * then adding an item there; events are added first and then filled through addTrigger and
 * addAction. Each table's limit is checked here, and overflow fails the run instead of returning
 * an error.
 */
#include "gen_mission_util.h"

#include <algorithm>
#include <string>

#include "gamedata/items.h"
#include "gen_io.h"

// Centre of the texel: column 3 gives 3*256+128 = 896.
int32_t gen_WorldX(int x) { return x * 256 + 128; }
// Rows grow southward, so world y is negated: row 3 gives -896.
int32_t gen_WorldY(int y) { return -(y * 256 + 128); }

TriggerRecord gen_Trigger(int32_t type, int32_t condition, std::initializer_list<int32_t> vars, int32_t logic) {
    // Words: 0 logic, 1 type, 2 condition, 3..6 variables defaulting to -1, 7 zero.
    TriggerRecord r{{logic, type, condition, -1, -1, -1, -1, 0}};
    int word = 3;
    // Given variables overwrite words 3, 4, ... in order; slots not given stay -1.
    for (int32_t v : vars) r.w[word++] = v;
    return r;
}

ActionRecord gen_Action(int32_t type, int32_t subtype, std::initializer_list<int32_t> vars) {
    ActionRecord r{{0, type, subtype, -1, -1, -1, -1, 0}};
    int word = 3;
    for (int32_t v : vars) r.w[word++] = v;
    return r;
}

ItemRecord& MissionBuilder::add(int32_t type, Texel at, int32_t heading, int32_t layer) {
    if (!items_FindById(type)) gen_Fail("mission item of unknown type " + std::to_string(type));
    // The layer is given to the page's default layer before the item is added, as doc_AddItem
    // takes no layer.
    doc_.info.default_layer = layer;
    int32_t index = doc_AddItem(doc_, type, gen_WorldX(at.x), gen_WorldY(at.y), 0);
    if (index < 0) gen_Fail("mission item table full");
    ItemRecord& item = doc_.items[index];
    // Folds any heading into 0..359: -30 gives 330, 725 gives 5.
    item.facing[0] = ((heading % 360) + 360) % 360;
    return item;
}

Ground MissionBuilder::groundAt(Texel t) const {
    // Masking wraps coordinates; with a side of 1024, x = 1030 reads column 6.
    return terrain_.ground[Terrain::index(t.x & (kSide - 1), t.y & (kSide - 1))];
}

float MissionBuilder::slopeAt(Texel t) const { return gen_Slope(terrain_, t.x, t.y); }

bool MissionBuilder::isRoad(Texel t) const {
    Ground g = groundAt(t);
    return g == Ground::Cement || g == Ground::PackedDirt;
}

bool MissionBuilder::isDry(Texel t) const {
    Ground g = groundAt(t);
    return g != Ground::Mud && g != Ground::Sand;
}

Texel MissionBuilder::nearest(Texel around, int radius, const std::function<bool(Texel)>& test) const {
    // Rings of growing distance; within a ring the scan order is fixed.
    for (int r = 0; r <= radius; ++r) {
        // Rings are squares of Chebyshev radius r; the best hit is kept only within the current
        // ring.
        Texel best{-1, -1};
        int best_d = 1 << 30;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                // Only the ring's border is tested, though the whole square is looped over.
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                Texel t{around.x + dx, around.y + dy};
                // The outermost row and column on every side are never returned.
                if (t.x < 1 || t.y < 1 || t.x >= kSide - 1 || t.y >= kSide - 1 || !test(t)) continue;
                int d = dx * dx + dy * dy;
                // Strict less-than keeps the first of equal distances in scan order, rows from
                // top. Because rings are square, the result can be farther than a hit in the next
                // ring: ring 3's corner (3,3) has d = 18, yet wins over ring 4's (4,0) with d =
                // 16.
                if (d < best_d) {
                    best_d = d;
                    best = t;
                }
            }
        }
        // Returns as soon as a ring has any hit; radius 0 tests only the texel itself.
        if (best.x >= 0) return best;
    }
    gen_Fail("no place for a mission item near texel " + std::to_string(around.x) + ", " + std::to_string(around.y));
}

Texel MissionBuilder::dryNear(Texel around, int radius) const {
    return nearest(around, radius, [&](Texel t) { return isDry(t) && !isRoad(t) && slopeAt(t) < 0.35f; });
}

EventRecord& MissionBuilder::addEvent(const char* name, uint32_t attrib, int32_t reset, int32_t delay) {
    // Checked before the count is raised, so the table holds at most kMaxEvents.
    if (doc_.num_events >= kMaxEvents) gen_Fail("mission event table full");
    EventRecord& event = doc_.events[doc_.num_events++];
    // Clears fields left from any earlier use of the slot, including the trigger and action
    // counts.
    event = EventRecord{};
    gen_SetText(event.name, name);
    event.attrib = attrib;
    event.reset_value = reset;
    event.delay_value = delay;
    return event;
}

void MissionBuilder::addTrigger(EventRecord& event, const TriggerRecord& trigger) {
    // Each event holds at most kEventSlots triggers; addAction keeps the same limit for actions.
    if (event.trigger_count >= kEventSlots) gen_Fail(std::string("too many triggers in event ") + event.name);
    event.triggers[event.trigger_count++] = trigger;
}

void MissionBuilder::addAction(EventRecord& event, const ActionRecord& action) {
    if (event.action_count >= kEventSlots) gen_Fail(std::string("too many actions in event ") + event.name);
    event.actions[event.action_count++] = action;
}
