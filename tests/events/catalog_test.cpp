/*
 * Checks the event catalogue: the order in which trigger types, conditions, actions and AI
 * subtypes are offered, and the name each code maps to. It also checks the variable layout
 * (labels, selector kinds and numeric ranges) that catalog_TriggerLayout and catalog_ActionLayout
 * return for a code with its condition or subtype. Table-driven cases share expectLayout, which
 * compares one layout with four expected slots. One test walks every offered combination in the
 * default texts, and the last installs a small compiled text table to show how a missing key
 * reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/catalog.h"
#include "events/events_fixture.h"

namespace {

using Kind = SelectorKind;

// Copies a span into a vector so EXPECT_EQ can compare it with a literal list and print both on
// failure.
std::vector<int32_t> asVector(std::span<const int32_t> values) { return {values.begin(), values.end()}; }

class CatalogTest : public EventsTest {};

// Trigger type 3 is offered after 5, and GROUP condition 14 comes between 3 and 4. Actions run in
// plain 0..18 order, and the three AI-changing actions share one subtype order with 22 after 5 and
// 19 after 21.
TEST_F(CatalogTest, OfferOrdersPutYellowAfterRedAndDeafAfterCoward) {
    EXPECT_EQ(asVector(catalog_TriggerTypeOrder()), (std::vector<int32_t>{0, 1, 2, 4, 5, 3}));
    EXPECT_EQ(asVector(catalog_ConditionOrder(kTriggerGroup)),
              (std::vector<int32_t>{0, 1, 2, 3, 14, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    std::vector<int32_t> actions;
    for (int32_t code = 0; code <= 18; ++code) actions.push_back(code);
    EXPECT_EQ(asVector(catalog_ActionOrder()), actions);
    const std::vector<int32_t> subtypes{0,  1,  2,  3,  4,  5,  22, 6,  7,  8,  9,  10, 11,
                                        12, 13, 14, 15, 16, 17, 18, 20, 21, 19, 23, 24, 25};
    for (int32_t action : {kActionChangeGroupAi, kActionAreaAiRed, kActionAreaAiBlue})
        EXPECT_EQ(asVector(catalog_SubtypeOrder(action)), subtypes) << "action " << action;
}

TEST_F(CatalogTest, TypesWithoutConditionsAndActionsWithoutSubtypesOfferOnlyNull) {
    // Type 1 is left out; all others here, including unknown 6 and -1, offer only condition 0, and
    // the listed actions, including -3, offer only subtype 0.
    for (int32_t type : {0, 2, 3, 4, 5, 6, -1}) EXPECT_EQ(asVector(catalog_ConditionOrder(type)), std::vector<int32_t>{0});
    for (int32_t action : {0, 1, 2, 4, 11, 16, 18, 19, -3})
        EXPECT_EQ(asVector(catalog_SubtypeOrder(action)), std::vector<int32_t>{0}) << "action " << action;
}

TEST_F(CatalogTest, NamesFallBackToNullOrReservedOutsideTheTables) {
    struct Case {
        const char* what;
        const char* name;
        const char* expected;
    };
    // Condition 0 and codes outside the trigger-type and condition tables name as NULL. Actions
    // outside 0..18 name as RESERVED, while a subtype its action lacks names as NULL.
    const Case cases[] = {
        {"type 0", catalog_TriggerTypeName(0), "NULL"},
        {"type 3", catalog_TriggerTypeName(3), "Campaign variable"},
        {"type 5", catalog_TriggerTypeName(5), "Squadmates"},
        {"type 6", catalog_TriggerTypeName(6), "NULL"},
        {"type -1", catalog_TriggerTypeName(-1), "NULL"},
        {"GROUP condition 14", catalog_ConditionName(kTriggerGroup, 14), "At yellow alert"},
        {"GROUP condition 7", catalog_ConditionName(kTriggerGroup, 7), "Reached waypoint"},
        {"GROUP condition 0", catalog_ConditionName(kTriggerGroup, 0), "NULL"},
        {"GROUP condition 15", catalog_ConditionName(kTriggerGroup, 15), "NULL"},
        {"EVENT condition 3", catalog_ConditionName(kTriggerEvent, 3), "NULL"},
        {"action 0", catalog_ActionName(0), "NULL"},
        {"action 18", catalog_ActionName(18), "Teleport group"},
        {"action 19", catalog_ActionName(19), "RESERVED"},
        {"action -1", catalog_ActionName(-1), "RESERVED"},
        {"subtype 22 of action 3", catalog_SubtypeName(3, 22), "Yellow alert"},
        {"subtype 19 of action 13", catalog_SubtypeName(13, 19), "Deaf"},
        {"subtype 25 of action 12", catalog_SubtypeName(12, 25), "Deaf to steps"},
        {"subtype 26 of action 3", catalog_SubtypeName(3, 26), "NULL"},
        {"subtype 1 of action 2", catalog_SubtypeName(2, 1), "NULL"},
        {"subtype 1 of action 19", catalog_SubtypeName(19, 1), "NULL"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.name, c.expected) << c.what;
}

// Expected content of one variable slot; lo and hi are compared only when kind is Number.
struct Slot {
    const char* label;
    Kind kind;
    int32_t lo = 0;
    int32_t hi = 0;
};
// An unused slot: label NULL and no selector.
const Slot kNone{"NULL", Kind::None};

// One expected layout: the trigger type or action code, its condition or subtype, whether the box
// is enabled, and the four variable slots.
struct LayoutCase {
    const char* what;
    int32_t code;
    int32_t sub;  // condition or subtype
    bool enabled;
    Slot slots[4];
};

// Ranges are checked only for Number selectors, so other slots can leave lo and hi at 0; failures
// name the variable 1-based, Var1 for index 0.
void expectLayout(const VariableLayout& layout, const LayoutCase& c) {
    EXPECT_EQ(layout.box_enabled, c.enabled) << c.what;
    for (int v = 0; v < kEventVariables; ++v) {
        EXPECT_STREQ(layout.labels[v], c.slots[v].label) << c.what << ", Var" << v + 1;
        EXPECT_EQ(layout.selectors[v].kind, c.slots[v].kind) << c.what << ", Var" << v + 1;
        if (c.slots[v].kind == Kind::Number) {
            EXPECT_EQ(layout.selectors[v].lo, c.slots[v].lo) << c.what << ", Var" << v + 1;
            EXPECT_EQ(layout.selectors[v].hi, c.slots[v].hi) << c.what << ", Var" << v + 1;
        }
    }
}

TEST_F(CatalogTest, TriggerLayouts) {
    // Across these cases box_enabled is true exactly for the GROUP trigger, even with no or an
    // unknown condition. EVENT keeps its Event selector despite a stray condition, and unknown
    // type 6 leaves every slot empty.
    const LayoutCase cases[] = {
        {"REACHED_WAYPOINT takes three variables", kTriggerGroup, kCondReachedWaypoint, true,
         {{"Group", Kind::Group}, {"Waypoint list", Kind::WaypointList}, {"Waypoint number", Kind::WaypointNumber},
          kNone}},
        {"HAS_X_UNITS counts 0..128", kTriggerGroup, kCondHasXUnits, true,
         {{"Group", Kind::Group}, {"Number of units", Kind::Number, 0, 128}, kNone, kNone}},
        {"AREA_TRIGGER", kTriggerGroup, kCondAreaTrigger, true,
         {{"Group", Kind::Group}, {"Area", Kind::Area}, kNone, kNone}},
        {"HOLDS_ITEM", kTriggerGroup, kCondHoldsItem, true,
         {{"Group", Kind::Group}, {"Group of the item", Kind::Group}, kNone, kNone}},
        {"CONDITION_YELLOW", kTriggerGroup, kCondConditionYellow, true,
         {{"Group", Kind::Group}, kNone, kNone, kNone}},
        {"GROUP without condition", kTriggerGroup, kCondNull, true, {kNone, kNone, kNone, kNone}},
        {"GROUP with an unknown condition", kTriggerGroup, 15, true, {kNone, kNone, kNone, kNone}},
        {"EVENT", kTriggerEvent, 0, false, {{"Event", Kind::Event}, kNone, kNone, kNone}},
        {"CAMPAIGN_VARIABLE", kTriggerCampaignVariable, 0, false,
         {{"Campaign variable", Kind::CampaignVariable}, kNone, kNone, kNone}},
        {"EVENT ignores a stray condition", kTriggerEvent, kCondSeenEnemy, false,
         {{"Event", Kind::Event}, kNone, kNone, kNone}},
        {"NULL takes no variables", kTriggerNull, 0, false, {kNone, kNone, kNone, kNone}},
        {"SECOND_TIME takes no variables", kTriggerSecondTime, 0, false, {kNone, kNone, kNone, kNone}},
        {"SQUADMATES takes no variables", kTriggerSquadmates, 0, false, {kNone, kNone, kNone, kNone}},
        {"unknown type", 6, 1, false, {kNone, kNone, kNone, kNone}},
    };
    for (const LayoutCase& c : cases) expectLayout(catalog_TriggerLayout(c.code, c.sub), c);
}

TEST_F(CatalogTest, ActionLayouts) {
    // Here box_enabled is true exactly for the AI-changing actions, whose Var2 depends on the
    // subtype: a number range, a weapon, or nothing for RED_ALERT and unknown subtype 26. Other
    // actions ignore the subtype, as KILL_GROUP shows with a stray FIELD_OF_VIEW, and
    // CHANGE_GROUP_ACTION labels both of its slots Group.
    const LayoutCase cases[] = {
        {"KILL_GROUP", kActionKillGroup, 0, false, {{"Group", Kind::Group}, kNone, kNone, kNone}},
        {"REDIRECT_GROUP_TO", kActionRedirectGroupTo, 0, false,
         {{"Group", Kind::Group}, {"Waypoint list", Kind::WaypointList}, kNone, kNone}},
        {"CHANGE_GROUP_AI, FIELD_OF_VIEW", kActionChangeGroupAi, kAiFieldOfView, true,
         {{"Group", Kind::Group}, {"Field of view (degrees)", Kind::Number, 0, 359}, kNone, kNone}},
        {"CHANGE_GROUP_AI, RED_ALERT empties Var2", kActionChangeGroupAi, kAiRedAlert, true,
         {{"Group", Kind::Group}, kNone, kNone, kNone}},
        {"CHANGE_GROUP_AI, unknown subtype", kActionChangeGroupAi, 26, true,
         {{"Group", Kind::Group}, kNone, kNone, kNone}},
        {"AREA_AI_BLUE, NEW_WEAPON", kActionAreaAiBlue, kAiNewWeapon, true,
         {{"Area", Kind::Area}, {"Weapon", Kind::Weapon}, kNone, kNone}},
        {"AREA_AI_RED, DEAF", kActionAreaAiRed, kAiDeaf, true,
         {{"Area", Kind::Area}, {"Deaf (0 off, 1 on)", Kind::Number, 0, 1}, kNone, kNone}},
        {"AREA_AI_RED, MOVE_TIMER", kActionAreaAiRed, kAiMoveTimer, true,
         {{"Area", Kind::Area}, {"Seconds", Kind::Number, 0, 999}, kNone, kNone}},
        {"SET_CAMPAIGN_VARIABLE", kActionSetCampaignVariable, 0, false,
         {{"Campaign variable", Kind::CampaignVariable}, {"Status (0 clear, 1 set)", Kind::Number, 0, 1}, kNone,
          kNone}},
        {"OUTPUT_TEXT", kActionOutputText, 0, false, {{"Text number", Kind::Number, 0, 999}, kNone, kNone, kNone}},
        {"GROUP_VELOCITY", kActionGroupVelocity, 0, false,
         {{"Group", Kind::Group}, {"Speed (km/h)", Kind::Number, 0, 100}, kNone, kNone}},
        {"SUB_GOAL_WON", kActionSubGoalWon, 0, false, {{"Sub-goal", Kind::WinCondition}, kNone, kNone, kNone}},
        {"SUB_GOAL_LOST", kActionSubGoalLost, 0, false, {{"Sub-goal", Kind::LoseCondition}, kNone, kNone, kNone}},
        {"CHANGE_TEAM_ACTION", kActionChangeTeam, 0, false,
         {{"Group", Kind::Group}, {"Team", Kind::Team}, kNone, kNone}},
        {"CHANGE_GROUP_ACTION", kActionChangeGroup, 0, false,
         {{"Group", Kind::Group}, {"Group", Kind::Group}, kNone, kNone}},
        {"GROUP_TELEPORT_ACTION", kActionGroupTeleport, 0, false,
         {{"Group", Kind::Group}, {"Teleport target", Kind::Number, 0, 31}, kNone, kNone}},
        {"KILL_GROUP ignores a stray subtype", kActionKillGroup, kAiFieldOfView, false,
         {{"Group", Kind::Group}, kNone, kNone, kNone}},
        {"BLUE_WIN takes no variables", kActionBlueWin, 0, false, {kNone, kNone, kNone, kNone}},
        {"NULL takes no variables", kActionNull, 0, false, {kNone, kNone, kNone, kNone}},
        {"unknown action", 19, kAiFieldOfView, false, {kNone, kNone, kNone, kNone}},
    };
    for (const LayoutCase& c : cases) expectLayout(catalog_ActionLayout(c.code, c.sub), c);
}

// Walks every combination the dialogs can offer: only REACHED_WAYPOINT uses
// Var3, nothing uses Var4, and every name and label is in the sample texts.
TEST_F(CatalogTest, EveryOfferedCombinationIsNamedAndLeavesVar4Unused) {
    // kBadTextToolString is what a lookup yields when the text table lacks the key, so any match
    // means a missing name or label.
    auto expectNamed = [](const char* text, const std::string& what) {
        EXPECT_STRNE(text, kBadTextToolString) << what;
    };
    for (int32_t type : catalog_TriggerTypeOrder()) {
        expectNamed(catalog_TriggerTypeName(type), "type " + std::to_string(type));
        for (int32_t condition : catalog_ConditionOrder(type)) {
            const std::string what = "type " + std::to_string(type) + " condition " + std::to_string(condition);
            expectNamed(catalog_ConditionName(type, condition), what);
            VariableLayout layout = catalog_TriggerLayout(type, condition);
            // Empty slots carry a label as well, so all four labels are checked.
            for (const char* label : layout.labels) expectNamed(label, what);
            EXPECT_EQ(layout.selectors[3].kind, Kind::None) << what;
            // Var3 has a selector for the GROUP trigger with REACHED_WAYPOINT and for no other
            // offered combination.
            const bool reached = type == kTriggerGroup && condition == kCondReachedWaypoint;
            EXPECT_EQ(layout.selectors[2].kind != Kind::None, reached) << what;
        }
    }
    for (int32_t action : catalog_ActionOrder()) {
        expectNamed(catalog_ActionName(action), "action " + std::to_string(action));
        for (int32_t subtype : catalog_SubtypeOrder(action)) {
            const std::string what = "action " + std::to_string(action) + " subtype " + std::to_string(subtype);
            expectNamed(catalog_SubtypeName(action, subtype), what);
            VariableLayout layout = catalog_ActionLayout(action, subtype);
            for (const char* label : layout.labels) expectNamed(label, what);
            // No offered action combination puts a selector in Var3 or Var4.
            EXPECT_EQ(layout.selectors[2].kind, Kind::None) << what;
            EXPECT_EQ(layout.selectors[3].kind, Kind::None) << what;
        }
    }
}

TEST_F(CatalogTest, LabelsReadBadTexttoolStringWhenTheTableLacksTheKey) {
    // Replaces the text table with one holding only the NULL and GROUP1 keys under [Triggers].
    TextTool_Set(compile("[Triggers]\nNULL = \"none\"\nGROUP1 = \"First group\"\n"));
    VariableLayout layout = catalog_TriggerLayout(kTriggerGroup, kCondSeenEnemy);
    // Var1 of GROUP with SEEN_ENEMY reads GROUP1, Var2 needs a key the table lacks and gets
    // kBadTextToolString, and the empty Var3 reads the NULL key.
    EXPECT_STREQ(layout.labels[0], "First group");
    EXPECT_STREQ(layout.labels[1], kBadTextToolString);
    EXPECT_STREQ(layout.labels[2], "none");
    // The name of an action outside the table also comes from a key this table lacks, so it reads
    // as kBadTextToolString rather than RESERVED.
    EXPECT_STREQ(catalog_ActionName(40), kBadTextToolString);
}

}  // namespace
