/*
 * Turns the fixed trigger and action tables into names, variable layouts and offer orders for the
 * event dialogs. Each table is indexed by its code, so a row's position must match the code enums
 * in catalog.h. Every lookup bound-checks the code with inRange and falls back to the "NULL" text,
 * or "RESERVED" for action names. A layout starts with all four slots unused. It then fills only
 * the slots that the trigger type, the GROUP condition, the action or the action's AI subtype
 * defines. The offer arrays reorder codes for display only.
 */
#include "events/catalog.h"

#include "foundation/texttable.h"

namespace {

// Defines one variable slot. The label is the text key its box is captioned with, and the selector
// says which list the value is chosen from. A null label makes place() show the "NULL" text and
// drop the selector, whatever selector is set.
struct VarDef {
    const char* label = nullptr;  // key in section "Triggers"; null = unused
    Selector selector{};
};

// Null label and SelectorKind::None. A vars array that lists fewer than three entries has its
// trailing entries value-initialized to this same value.
constexpr VarDef kUnused{};
constexpr VarDef group(const char* label) { return {label, {SelectorKind::Group}}; }
// Number selectors carry lo and hi; e.g. number("NUM_UNITS", 0, 128) gives lo 0, hi 128. bit() is
// the 0..1 case used by the AI flags. The other helpers leave lo and hi at 0.
constexpr VarDef number(const char* label, int32_t lo, int32_t hi) { return {label, {SelectorKind::Number, lo, hi}}; }
constexpr VarDef bit(const char* label) { return number(label, 0, 1); }
constexpr VarDef pick(const char* label, SelectorKind kind) { return {label, {kind}}; }

// GROUP's row never supplies a variable, because catalog_TriggerLayout takes GROUP's slots from
// kConditions.
struct TriggerTypeDef {
    const char* key;
    VarDef var1;  // types other than GROUP take at most Var1
};

// Indexed by trigger type code, so the row order must follow TriggerType, from NULL 0 through
// SQUADMATES 5.
constexpr TriggerTypeDef kTriggerTypes[kTriggerTypeCount] = {
    {"NULL", kUnused},
    {"GROUP", kUnused},
    {"EVENT", pick(kEventLabelKey, SelectorKind::Event)},
    {"CAMPAIGN_VARIABLE", pick(kCampaignVariableLabelKey, SelectorKind::CampaignVariable)},
    {"SECOND_TIME", kUnused},
    {"SQUADMATES", kUnused},
};

// Up to three variables of a GROUP condition. Slot 3 (Var4) is never placed for any condition.
struct ConditionDef {
    const char* key;
    VarDef vars[3];
};

// Indexed by GroupCondition code. E.g. row 7, REACHED_WAYPOINT, fills all three slots with group,
// waypoint list and waypoint number, while shorter rows leave the rest unused.
constexpr ConditionDef kConditions[kGroupConditionCount] = {
    {"NULL", {}},
    {"SEEN_ENEMY", {group("GROUP1"), group("GROUP2")}},
    {"HAS_TARGETED", {group("GROUP1"), group("GROUP2")}},
    {"CONDITION_RED", {group("GROUP1")}},
    {"ALL_DESTROYED", {group("GROUP1")}},
    {"ANY_ALIVE", {group("GROUP1")}},
    {"LOST_X_UNITS", {group("GROUP1"), number("NUM_UNITS", 0, 128)}},
    {"REACHED_WAYPOINT",
     {group("GROUP1"), pick("WAYPOINT_LIST", SelectorKind::WaypointList),
      pick("WAYPOINT_NUMBER", SelectorKind::WaypointNumber)}},
    {"FINISHES_WAYPOINT", {group("GROUP1"), pick("WAYPOINT_LIST", SelectorKind::WaypointList)}},
    {"ALL_INTACT", {group("GROUP1")}},
    {"AREA_TRIGGER", {group("GROUP"), pick("AREA", SelectorKind::Area)}},
    {"HOLDS_ITEM", {group("GROUP"), group("ITEM_GROUP")}},
    {"HAS_X_UNITS", {group("GROUP1"), number("NUM_UNITS", 0, 128)}},
    {"GROUP_SHOT_GROUP", {group("GROUP1"), group("GROUP2")}},
    {"CONDITION_YELLOW", {group("GROUP1")}},
};

// subtype_box enables the AI subtype box. In those rows (codes 3, 12, 13) var2 is ignored by
// catalog_ActionLayout.
struct ActionDef {
    const char* key;
    bool subtype_box;
    VarDef var1;
    VarDef var2;  // actions with a subtype box take Var2 from the subtype
};

// Indexed by ActionType code 0..18. Rows define only Var1 and Var2, so slots 2 and 3 stay unused
// in every action layout.
constexpr ActionDef kActions[kActionTypeCount] = {
    {"NULL", false, kUnused, kUnused},
    {"REDIRECT_GROUP_TO", false, group("GROUP"), pick("WAYPOINT_LIST", SelectorKind::WaypointList)},
    {"KILL_GROUP", false, group("GROUP"), kUnused},
    {"CHANGE_GROUP_AI", true, group("GROUP"), kUnused},
    {"VAPORIZE_GROUP", false, group("GROUP"), kUnused},
    {"SET_CAMPAIGN_VARIABLE", false, pick(kCampaignVariableLabelKey, SelectorKind::CampaignVariable),
     bit("VARIABLE_STATUS")},
    {"OUTPUT_TEXT", false, number("TEXT_ID", 0, 999), kUnused},
    {"PLAY_WAVLIST", false, number("WAV_LIST_NUMBER", 0, 999), kUnused},
    {"BLUE_WIN", false, kUnused, kUnused},
    {"RED_WIN", false, kUnused, kUnused},
    {"GREEN_WIN", false, kUnused, kUnused},
    {"GROUP_VELOCITY", false, group("GROUP"), number("VELOCITY_KPH", 0, 100)},
    {"AREA_AI_RED", true, pick("AREA_ID", SelectorKind::Area), kUnused},
    {"AREA_AI_BLUE", true, pick("AREA_ID", SelectorKind::Area), kUnused},
    {"SUB_GOAL_WON", false, pick("SUB_GOAL_NUMBER", SelectorKind::WinCondition), kUnused},
    {"SUB_GOAL_LOST", false, pick("SUB_GOAL_NUMBER", SelectorKind::LoseCondition), kUnused},
    {"CHANGE_TEAM_ACTION", false, group("GROUP"), pick("TEAM", SelectorKind::Team)},
    {"CHANGE_GROUP_ACTION", false, group("GROUP"), group("GROUP")},
    {"GROUP_TELEPORT_ACTION", false, group("GROUP"), number("TELEPORT_TARGET_NUM", 0, 31)},
};

// A subtype defines only the Var2 its setting needs; Var1 still comes from the action row.
struct SubtypeDef {
    const char* key;
    VarDef var2;
};

// Indexed by AiSubtype code. The alert subtypes take no value, the flags take a 0/1 bit, and
// timers, angles and percentages take number ranges, e.g. FIELD_OF_VIEW 0..359.
constexpr SubtypeDef kSubtypes[kAiSubtypeCount] = {
    {"NULL", kUnused},
    {"NEW_WEAPON", pick("WEAPON_NUMBER", SelectorKind::Weapon)},
    {"GUARDER", bit("GUARD_BIT")},
    {"STANDER", bit("STAND_BIT")},
    {"PRONER", bit("PRONE_BIT")},
    {"RED_ALERT", kUnused},
    {"GREEN_ALERT", kUnused},
    {"FIELD_OF_VIEW", number("FOV_DEGREES", 0, 359)},
    {"ACCURACY", number("ACCURACY_100", 0, 100)},
    {"PERCEPTION", number("PERCEPTION_100", 0, 100)},
    {"MOVE_TIMER", number("TIMER_SEC", 0, 999)},
    {"CROUCH_TIMER", number("TIMER_SEC", 0, 999)},
    {"ATTENTION_SPAN", number("TIMER_SEC", 0, 999)},
    {"OBLIQUENESS", number("OBLIQUENESS_DEGREES", 0, 359)},
    {"SILENT", bit("SILENT_BIT")},
    {"BLIND", bit("BLIND_BIT")},
    {"BERSERK", bit("BERSERK_BIT")},
    {"CLIMBER", bit("CLIMBER_BIT")},
    {"NO_WATER", bit("NO_WATER_BIT")},
    {"DEAF", bit("DEAF_BIT")},
    {"ROLLBOY", bit("ROLLBOY_BIT")},
    {"COWARD", bit("COWARD_BIT")},
    {"YELLOW_ALERT", kUnused},
    {"DEAFGUNS", bit("DEAFGUNS_BIT")},
    {"DEAFYELLS", bit("DEAFYELLS_BIT")},
    {"DEAFSTEPS", bit("DEAFSTEPS_BIT")},
};

// The offer arrays list codes in display order, not code order. CAMPAIGN_VARIABLE (3) is offered
// last among trigger types, and CONDITION_YELLOW (14) comes right after CONDITION_RED (3).
constexpr int32_t kTriggerTypeOffer[] = {0, 1, 2, 4, 5, 3};
constexpr int32_t kConditionOffer[] = {0, 1, 2, 3, 14, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int32_t kActionOffer[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
// YELLOW_ALERT (22) sits between RED_ALERT (5) and GREEN_ALERT (6), and ROLLBOY (20) and COWARD
// (21) come before DEAF (19).
constexpr int32_t kSubtypeOffer[] = {0, 1, 2, 3, 4, 5, 22, 6, 7, 8, 9, 10, 11, 12, 13,
                                     14, 15, 16, 17, 18, 20, 21, 19, 23, 24, 25};
// Handed out where no choice exists, so the box offers only code 0.
constexpr int32_t kOnlyNull[] = {0};

// These checks compare lengths with the code counts only. They do not prove that each code appears
// exactly once.
static_assert(std::size(kTriggerTypeOffer) == kTriggerTypeCount);
static_assert(std::size(kConditionOffer) == kGroupConditionCount);
static_assert(std::size(kActionOffer) == kActionTypeCount);
static_assert(std::size(kSubtypeOffer) == kAiSubtypeCount);

bool inRange(int32_t code, int32_t count) { return code >= 0 && code < count; }

// A null key, from an unused slot or an out-of-range code, resolves to the "NULL" text, so
// TextTool_Get is never called with a null key from here.
const char* text(const char* key) { return TextTool_Get(kTriggersSection, key ? key : kNullKey); }

// The selector is copied only when the label is set, so an unused slot always ends up with
// SelectorKind::None.
void place(VariableLayout& layout, int slot, const VarDef& def) {
    layout.labels[slot] = text(def.label);
    layout.selectors[slot] = def.label ? def.selector : Selector{};
}

// Every slot starts with the NULL label and no selector, and the box starts disabled. The layout
// functions overwrite only the slots a combination uses.
VariableLayout emptyLayout() {
    VariableLayout layout;
    for (int slot = 0; slot < kEventVariables; ++slot) place(layout, slot, kUnused);
    return layout;
}

}  // namespace

// Each key lookup returns null for codes outside its table, and the Name functions turn that null
// into fallback text.
const char* catalog_TriggerTypeKey(int32_t type) {
    return inRange(type, kTriggerTypeCount) ? kTriggerTypes[type].key : nullptr;
}
const char* catalog_ConditionKey(int32_t condition) {
    return inRange(condition, kGroupConditionCount) ? kConditions[condition].key : nullptr;
}
const char* catalog_ActionKey(int32_t action) {
    return inRange(action, kActionTypeCount) ? kActions[action].key : nullptr;
}
const char* catalog_SubtypeKey(int32_t subtype) {
    return inRange(subtype, kAiSubtypeCount) ? kSubtypes[subtype].key : nullptr;
}

const char* catalog_TriggerTypeName(int32_t type) { return text(catalog_TriggerTypeKey(type)); }

// Only GROUP triggers have conditions. Any other type, or a condition outside the table, names as
// "NULL".
const char* catalog_ConditionName(int32_t type, int32_t condition) {
    return text(type == kTriggerGroup ? catalog_ConditionKey(condition) : nullptr);
}

// An unknown action falls back to "RESERVED" rather than "NULL".
const char* catalog_ActionName(int32_t action) {
    const char* key = catalog_ActionKey(action);
    return TextTool_Get(kTriggersSection, key ? key : kReservedKey);
}

bool catalog_ActionTakesSubtype(int32_t action) { return inRange(action, kActionTypeCount) && kActions[action].subtype_box; }

// The subtype is named only when the action takes one; e.g. action 2 (KILL_GROUP) with subtype 7
// still names as "NULL".
const char* catalog_SubtypeName(int32_t action, int32_t subtype) {
    return text(catalog_ActionTakesSubtype(action) ? catalog_SubtypeKey(subtype) : nullptr);
}

// A type out of range gives the empty layout. Other non-GROUP types fill only slot 0 and keep the
// box disabled. GROUP enables the condition box even for an out-of-range condition. E.g. GROUP
// with condition 6 gives slot 0 Group, slot 1 Number 0..128 and slot 2 NULL.
VariableLayout catalog_TriggerLayout(int32_t type, int32_t condition) {
    VariableLayout layout = emptyLayout();
    if (!inRange(type, kTriggerTypeCount)) return layout;
    if (type != kTriggerGroup) {
        place(layout, 0, kTriggerTypes[type].var1);
        return layout;
    }
    layout.box_enabled = true;
    if (inRange(condition, kGroupConditionCount))
        for (int slot = 0; slot < 3; ++slot) place(layout, slot, kConditions[condition].vars[slot]);
    return layout;
}

// Slot 0 always comes from the action row. Slot 1 comes from the row's var2, or for subtype
// actions from the subtype row, and an out-of-range subtype leaves it NULL. E.g. CHANGE_GROUP_AI
// (3) with FIELD_OF_VIEW (7) gives slot 1 Number 0..359 labelled FOV_DEGREES.
VariableLayout catalog_ActionLayout(int32_t action, int32_t subtype) {
    VariableLayout layout = emptyLayout();
    if (!inRange(action, kActionTypeCount)) return layout;
    const ActionDef& def = kActions[action];
    layout.box_enabled = def.subtype_box;
    place(layout, 0, def.var1);
    if (!def.subtype_box)
        place(layout, 1, def.var2);
    else if (inRange(subtype, kAiSubtypeCount))
        place(layout, 1, kSubtypes[subtype].var2);
    return layout;
}

std::span<const int32_t> catalog_TriggerTypeOrder() { return kTriggerTypeOffer; }

// Non-GROUP types get only code 0, matching catalog_ConditionName, which names any of their
// conditions "NULL".
std::span<const int32_t> catalog_ConditionOrder(int32_t type) {
    if (type == kTriggerGroup) return kConditionOffer;
    return kOnlyNull;
}

std::span<const int32_t> catalog_ActionOrder() { return kActionOffer; }

// Only CHANGE_GROUP_AI, AREA_AI_RED and AREA_AI_BLUE get the full subtype order.
std::span<const int32_t> catalog_SubtypeOrder(int32_t action) {
    if (catalog_ActionTakesSubtype(action)) return kSubtypeOffer;
    return kOnlyNull;
}
