// Which controls of the item attributes dialog the selected items allow. A
// control stays enabled only when every selected item's category and type
// allow it; the type, layer, position, group and blink-group controls are
// never disabled.
#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include "dialogs/attrib_form.h"
#include "gamedata/items.h"

namespace attrib {
namespace {

using Controls = std::vector<int>;

// These groups are joined into each category's disabled set. Controls in more than one set do no
// harm, because attrib_Enable gathers them into a std::set.
const Controls kTimers = {kMoveTimer, kCrouchTimer, kAttention, kFireTimer};
const Controls kPersonValues = {kAlert,      kName,        kFov,        kAccuracy,   kGrenades,
                                kPerception, kObliqueness, kMinDistance, kMaxDistance, kWeapon};
const Controls kWaypointFields = {kWaypointList, kNumber, kDistance, kWaypointName};
const Controls kRemoveIf = {kLessThan, kLessThanCount, kMoreThan, kMoreThanCount, kMultiplayer};
const Controls kHoldBoxes = {kHold1, kHold2, kHold3, kHold4};

constexpr int kBlind = 4025;
constexpr int kBreakLeft = 4027;
constexpr int kBreakRight = 4028;
constexpr int kStander = 4034;
constexpr int kProner = 4035;
constexpr int kSilent = 4046;
constexpr int kBerserk = 4047;
constexpr int kClimber = 4048;
constexpr int kNoWater = 4049;
constexpr int kRollsOver = 4051;
constexpr int kCoward = 4052;
constexpr int kHovering = 4053;

// The check boxes of the attribute bits that are not remove-if boxes.
Controls aiBits() {
    // Rebuilt on every call from attributeBits(). For example, 4025 (bit 0) is kept and kLessThan
    // (bit 4) is skipped, because the remove-if boxes are gated through kRemoveIf instead.
    Controls bits;
    for (const AttributeBit& b : attributeBits())
        if (std::find(kRemoveIf.begin(), kRemoveIf.end(), b.control) == kRemoveIf.end()) bits.push_back(b.control);
    return bits;
}

// Concatenates the parts in order and keeps duplicates.
Controls join(std::initializer_list<Controls> parts) {
    Controls all;
    for (const Controls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Takes the list by value, so the shared constant lists are never changed. For example,
// without(kPersonValues, {kName}) leaves nine controls, so kName stays enabled.
Controls without(Controls controls, std::initializer_list<int> left) {
    std::erase_if(controls, [&](int c) { return std::find(left.begin(), left.end(), c) != left.end(); });
    return controls;
}

bool isOneOf(int32_t type_id, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), type_id) != ids.end();
}

// The first matching branch decides. Waypoint markers keep heading, map symbol, team, the move
// timer, the waypoint fields and the hold boxes enabled.
Controls disabledMarker(int32_t type_id) {
    const Controls ai = aiBits();
    if (type_id == kWaypointMarkerType)
        return join({{kPitch, kCrouchTimer, kAttention, kFireTimer}, kPersonValues, kRemoveIf, ai});
    // These two types keep heading, pitch, map symbol, team, kNumber and none of the other
    // waypoint fields.
    if (isOneOf(type_id, {6002, 6095}))
        return join({kTimers, kPersonValues, {kWaypointList, kDistance, kWaypointName}, kRemoveIf, ai, kHoldBoxes});
    // This type keeps map symbol, kDistance and pitch enabled. Heading and team are disabled.
    if (type_id == 6006)
        return join({{kHeading, kPitch, kTeam}, kTimers, kPersonValues, {kWaypointList, kNumber, kWaypointName},
                     kRemoveIf, ai, kHoldBoxes});
    // Of the gated controls, only kNumber stays enabled for these types.
    if (isOneOf(type_id, {kAreaMarkerType, 6088}))
        return join({{kHeading, kPitch, kMapSymbol, kTeam}, kTimers, kPersonValues,
                     {kWaypointList, kDistance, kWaypointName}, kRemoveIf, ai, kHoldBoxes});
    // These types keep heading, map symbol and team. Pitch and all the waypoint fields are
    // disabled.
    if (isOneOf(type_id, {6026, 6027, 6028, 6092, 6093}))
        return join({{kPitch}, kTimers, kPersonValues, kWaypointFields, kRemoveIf, ai, kHoldBoxes});
    // These types keep only heading, pitch, map symbol and team.
    if (isOneOf(type_id, {6001, 6003, 6004, 6090, 6091, 6094, 6096, 6097, 6098, 6099}))
        return join({kTimers, kPersonValues, kWaypointFields, kRemoveIf, ai, kHoldBoxes});
    // Any other marker type disables every control that attrib_Enable gates.
    return join({{kHeading, kPitch, kMapSymbol, kTeam}, kTimers, kPersonValues, kWaypointFields, kRemoveIf, ai,
                 kHoldBoxes});
}

Controls disabledObject(int32_t type_id) {
    const Controls ai = aiBits();
    // Type 4015 keeps the name list as well as heading, pitch, map symbol and team.
    if (type_id == 4015) return join({kTimers, without(kPersonValues, {kName}), kWaypointFields, kRemoveIf, ai, kHoldBoxes});
    // These types lose the map symbol too, so only heading, pitch and team remain.
    if (isOneOf(type_id, {4035, 4036, 4043, 4044, 4128, 4129, 4130, 4136, 4137}))
        return join({{kMapSymbol}, kTimers, kPersonValues, kWaypointFields, kRemoveIf, ai, kHoldBoxes});
    // These types keep the waypoint list, kNumber and the 4025 check box besides heading, pitch,
    // map symbol and team.
    if (isOneOf(type_id, {4047, 4048, 4049, 4126, 4127}))
        return join({kTimers, kPersonValues, {kDistance, kWaypointName}, kRemoveIf, without(ai, {kBlind}), kHoldBoxes});
    return join({kTimers, kPersonValues, kWaypointFields, kRemoveIf, ai, kHoldBoxes});
}

// The controls an item of this category and type rules out. Categories the
// rules do not name (effects, unknown types) rule out nothing.
Controls disabledFor(uint32_t category, int32_t type_id) {
    const Controls ai = aiBits();
    switch (category) {
        // Persons lose only the hovering box and the hold boxes.
        case kCategoryPerson: return join({{kHovering}, kHoldBoxes});
        case kCategoryVehicle:
            // Vehicles keep name, FOV, accuracy, perception, the waypoint fields and the AI bits
            // that are not listed here, such as 4025 and hovering.
            return join({kTimers,
                         {kAlert, kGrenades, kObliqueness, kMinDistance, kMaxDistance, kWeapon},
                         kRemoveIf,
                         {kStander, kProner, kBreakLeft, kBreakRight, kSilent, kClimber, kNoWater, kBerserk,
                          kRollsOver, kCoward},
                         kHoldBoxes});
        case kCategoryDecoration:
            // These two decoration types keep the name list; the others do not.
            if (isOneOf(type_id, {1041, 1042}))
                return join({kTimers, without(kPersonValues, {kName}), kWaypointFields, kRemoveIf, ai, kHoldBoxes});
            return join({kTimers, kPersonValues, kWaypointFields, kRemoveIf, ai, kHoldBoxes});
        case kCategoryBuilding:
            return join({kTimers, without(kPersonValues, {kName}), kWaypointFields, kRemoveIf, ai, kHoldBoxes});
        case kCategoryObject: return disabledObject(type_id);
        case kCategoryMarker: return disabledMarker(type_id);
        // An empty list rules nothing out, so such an item never disables a control.
        default: return {};
    }
}

}  // namespace

// A control is disabled as soon as any one selected item rules it out; the result is the union
// over all items. items_At returning null for chosen_definition makes every item count as its own
// type.
void attrib_Enable(DialogHandle dlg, const Form& form, int32_t chosen_definition) {
    const ItemDef* chosen = items_At(chosen_definition);
    std::set<int> disabled;
    for (uint32_t index : form.items) {
        const ItemRecord& item = form.doc->items[index];
        // Only items of the snapshot's category are judged as the chosen definition. This mirrors
        // Store::subtype, which retypes only those items.
        const bool retyped = chosen != nullptr && item.category == form.snapshot.category;
        const Controls out = retyped ? disabledFor(chosen->category, chosen->id)
                                     : disabledFor(static_cast<uint32_t>(item.category), item.type_id);
        disabled.insert(out.begin(), out.end());
    }
    // Only these controls are switched. The type, layer, position, group and blink controls are
    // never touched here.
    const Controls gated = join({kTimers, kPersonValues, kWaypointFields, kRemoveIf, aiBits(), kHoldBoxes,
                                 {kHeading, kPitch, kMapSymbol, kTeam}});
    // Controls that no item rules out are re-enabled, so calling this again after another type is
    // chosen undoes earlier disabling. For example, a person and a vehicle selected together
    // disable both kHovering and kAlert.
    for (int control : gated) dlg.enable(control, disabled.count(control) == 0);
}

}  // namespace attrib
