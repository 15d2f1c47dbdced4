#pragma once
#include <array>
#include <cstdint>
#include <span>

// The fixed catalogue of event triggers and actions: codes, the order in which
// the dialogs offer them, their names (section "Triggers") and, for every
// combination, which variables it takes and from which selector each is chosen.
// Pure data and lookups; no state.

// Words of a TriggerRecord / ActionRecord (mission/doc.h).
inline constexpr int kTrigLogic = 0;      // bit 0 negated, bit 1 OR, bit 2 X-OR
inline constexpr int kTrigType = 1;
inline constexpr int kTrigCondition = 2;  // GROUP only
inline constexpr int kActType = 1;
inline constexpr int kActSubtype = 2;     // CHANGE_GROUP_AI, AREA_AI_RED, AREA_AI_BLUE only
inline constexpr int kVar1 = 3;           // Var1..Var4 are words kVar1..kVar1 + 3 in both records

inline constexpr int32_t kLogicNegated = 1 << 0;
inline constexpr int32_t kLogicOr = 1 << 1;
inline constexpr int32_t kLogicXor = 1 << 2;

enum TriggerType : int32_t {
    kTriggerNull = 0,
    kTriggerGroup = 1,
    kTriggerEvent = 2,
    kTriggerCampaignVariable = 3,
    kTriggerSecondTime = 4,
    kTriggerSquadmates = 5,
};
inline constexpr int32_t kTriggerTypeCount = 6;

enum GroupCondition : int32_t {
    kCondNull = 0,
    kCondSeenEnemy = 1,
    kCondHasTargeted = 2,
    kCondConditionRed = 3,
    kCondAllDestroyed = 4,
    kCondAnyAlive = 5,
    kCondLostXUnits = 6,
    kCondReachedWaypoint = 7,
    kCondFinishesWaypoint = 8,
    kCondAllIntact = 9,
    kCondAreaTrigger = 10,
    kCondHoldsItem = 11,
    kCondHasXUnits = 12,
    kCondGroupShotGroup = 13,
    kCondConditionYellow = 14,
};
inline constexpr int32_t kGroupConditionCount = 15;

enum ActionType : int32_t {
    kActionNull = 0,
    kActionRedirectGroupTo = 1,
    kActionKillGroup = 2,
    kActionChangeGroupAi = 3,
    kActionVaporizeGroup = 4,
    kActionSetCampaignVariable = 5,
    kActionOutputText = 6,
    kActionPlayWavlist = 7,
    kActionBlueWin = 8,
    kActionRedWin = 9,
    kActionGreenWin = 10,
    kActionGroupVelocity = 11,
    kActionAreaAiRed = 12,
    kActionAreaAiBlue = 13,
    kActionSubGoalWon = 14,
    kActionSubGoalLost = 15,
    kActionChangeTeam = 16,
    kActionChangeGroup = 17,
    kActionGroupTeleport = 18,
};
inline constexpr int32_t kActionTypeCount = 19;

enum AiSubtype : int32_t {
    kAiNull = 0,
    kAiNewWeapon = 1,
    kAiGuarder = 2,
    kAiStander = 3,
    kAiProner = 4,
    kAiRedAlert = 5,
    kAiGreenAlert = 6,
    kAiFieldOfView = 7,
    kAiAccuracy = 8,
    kAiPerception = 9,
    kAiMoveTimer = 10,
    kAiCrouchTimer = 11,
    kAiAttentionSpan = 12,
    kAiObliqueness = 13,
    kAiSilent = 14,
    kAiBlind = 15,
    kAiBerserk = 16,
    kAiClimber = 17,
    kAiNoWater = 18,
    kAiDeaf = 19,
    kAiRollboy = 20,
    kAiCoward = 21,
    kAiYellowAlert = 22,
    kAiDeafguns = 23,
    kAiDeafyells = 24,
    kAiDeafsteps = 25,
};
inline constexpr int32_t kAiSubtypeCount = 26;

// From which list a variable's value is chosen (the values of each are listed
// by the selectors, events/selectors.h).
enum class SelectorKind {
    None,
    Group,
    WaypointList,
    Area,
    Event,
    CampaignVariable,
    WaypointNumber,
    Number,  // lo..hi
    Weapon,
    Team,
    WinCondition,
    LoseCondition,
};

struct Selector {
    SelectorKind kind = SelectorKind::None;
    int32_t lo = 0;  // Number only
    int32_t hi = 0;
};

inline constexpr int kEventVariables = 4;

// The variables of one trigger or action combination. An unused variable has
// the "NULL" label and no selector; its list is emptied and disabled.
struct VariableLayout {
    std::array<const char*, kEventVariables> labels{};  // texts of section "Triggers"
    std::array<Selector, kEventVariables> selectors{};
    bool box_enabled = false;  // condition box (triggers) or AI subtype box (actions)
};

// Section and keys of the catalogue's names.
inline constexpr const char* kTriggersSection = "Triggers";
inline constexpr const char* kNullKey = "NULL";
inline constexpr const char* kReservedKey = "RESERVED";
// The labels the catalogue fixes itself: Var1 of the EVENT and CAMPAIGN_VARIABLE
// triggers and of the SET_CAMPAIGN_VARIABLE action.
inline constexpr const char* kEventLabelKey = "EVENT_ID";
inline constexpr const char* kCampaignVariableLabelKey = "CAMPAIGN_VARIABLE_ID";

// Keys (not texts) of the names; null outside the tables.
const char* catalog_TriggerTypeKey(int32_t type);
const char* catalog_ConditionKey(int32_t condition);
const char* catalog_ActionKey(int32_t action);
const char* catalog_SubtypeKey(int32_t subtype);

// Names as the dialogs show them: "NULL" for an unknown trigger type, for any
// condition of a type other than GROUP and for conditions outside 1..14;
// "RESERVED" for an action outside 0..18; "NULL" for a subtype of an action
// other than 3, 12, 13 and for subtypes outside 1..25.
const char* catalog_TriggerTypeName(int32_t type);
const char* catalog_ConditionName(int32_t type, int32_t condition);
const char* catalog_ActionName(int32_t action);
const char* catalog_SubtypeName(int32_t action, int32_t subtype);

// True for CHANGE_GROUP_AI, AREA_AI_RED and AREA_AI_BLUE.
bool catalog_ActionTakesSubtype(int32_t action);

VariableLayout catalog_TriggerLayout(int32_t type, int32_t condition);
VariableLayout catalog_ActionLayout(int32_t action, int32_t subtype);

// Offer orders. The condition list of a type other than GROUP, and the subtype
// list of an action without subtypes, is the single code 0.
std::span<const int32_t> catalog_TriggerTypeOrder();
std::span<const int32_t> catalog_ConditionOrder(int32_t type);
std::span<const int32_t> catalog_ActionOrder();
std::span<const int32_t> catalog_SubtypeOrder(int32_t action);
