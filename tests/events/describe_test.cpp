/*
 * Checks the sentences describe_Trigger and describe_Action build from records: how the logic word
 * picks a negated sentence and a trailing connector, and which variables each sentence takes. It
 * also covers how codes outside the tables read and how results sit in fixed buffers of
 * kDescriptionSize. Most cases use the fixture's default texts, while DescribeOwnTextsTest
 * installs small compiled tables with TextTool_Set to show literal copying, truncation and missing
 * keys. fmt_MismatchCount reports conversions that did not match the values passed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "events/catalog.h"
#include "events/describe.h"
#include "events/events_fixture.h"
#include "foundation/safeformat.h"

namespace {

// Fills the words as logic, type, condition, Var1..Var3, then -1 and 0; any variable not given is
// -1.
TriggerRecord trigger(int32_t logic, int32_t type, int32_t condition, int32_t v1 = -1, int32_t v2 = -1,
                      int32_t v3 = -1) {
    return TriggerRecord{{logic, type, condition, v1, v2, v3, -1, 0}};
}

// Action records hold a leading 0, then type, subtype, Var1 and Var2, and end in -1, -1, 0.
ActionRecord action(int32_t type, int32_t subtype, int32_t v1 = -1, int32_t v2 = -1) {
    return ActionRecord{{0, type, subtype, v1, v2, -1, -1, 0}};
}

class DescribeTest : public EventsTest {};

// Logic 0 reads as AND and kLogicOr as OR; the third trigger is passed as last, so it gets no
// connector.
TEST_F(DescribeTest, EachTriggerButTheLastEndsWithItsLogicConnector) {
    const TriggerRecord event[] = {
        trigger(0, kTriggerGroup, kCondAllDestroyed, 4),
        trigger(kLogicOr, kTriggerEvent, 0, 12),
        trigger(0, kTriggerSecondTime, 0),
    };
    std::string lines[3];
    for (int t = 0; t < 3; ++t) lines[t] = describe_Trigger(event[t], t == 2);
    EXPECT_EQ(lines[0], "Group 4 is destroyed AND");
    EXPECT_EQ(lines[1], "Event 12 has happened OR");
    EXPECT_EQ(lines[2], "Second time through");
}

TEST_F(DescribeTest, Triggers) {
    struct Case {
        const char* what;
        TriggerRecord record;
        bool is_last;
        const char* expected;
    };
    const Case cases[] = {
        {"negated HAS_X_UNITS uses the less-than sentence",
         trigger(kLogicNegated, kTriggerGroup, kCondHasXUnits, 3, 5), true, "Group 3 has less than 5 units"},
        {"plain HAS_X_UNITS", trigger(0, kTriggerGroup, kCondHasXUnits, 3, 5), true, "Group 3 has more than 5 units"},
        {"REACHED_WAYPOINT passes three values", trigger(0, kTriggerGroup, kCondReachedWaypoint, 2, 17, 4), true,
         "Group 2 is at waypoint list 17, waypoint 4"},
        {"negated REACHED_WAYPOINT", trigger(kLogicNegated, kTriggerGroup, kCondReachedWaypoint, 2, 17, 4), true,
         "Group 2 is not at waypoint list 17, waypoint 4"},
        {"FINISHES_WAYPOINT passes Var1 only", trigger(0, kTriggerGroup, kCondFinishesWaypoint, 6, 9), true,
         "Group 6 has finished its waypoint list"},
        {"CONDITION_YELLOW", trigger(0, kTriggerGroup, kCondConditionYellow, 1), true,
         "Group 1 is at yellow alert"},
        {"negated SEEN_ENEMY", trigger(kLogicNegated, kTriggerGroup, kCondSeenEnemy, 1, 2), true,
         "Group 1 does not see group 2"},
        {"GROUP without condition", trigger(0, kTriggerGroup, kCondNull), true, "Group without condition"},
        {"GROUP with an unknown condition reads like no condition", trigger(kLogicNegated, kTriggerGroup, 15, 1),
         true, "Group without condition"},
        {"negated CAMPAIGN_VARIABLE", trigger(kLogicNegated, kTriggerCampaignVariable, 0, 8), true,
         "Campaign variable 8 is not set"},
        {"negated SECOND_TIME", trigger(kLogicNegated, kTriggerSecondTime, 0), true, "Not second time through"},
        {"SQUADMATES negated", trigger(kLogicNegated, kTriggerSquadmates, 0), true, "Squadmates are off"},
        {"NULL", trigger(kLogicNegated, kTriggerNull, 0), true, "NULL"},
        {"unknown type", trigger(0, 6, 0), true, "???"},
        {"negative type", trigger(0, -2, 0), true, "???"},
        {"X-OR connector", trigger(kLogicXor, kTriggerGroup, kCondAnyAlive, 9), false, "Group 9 has a unit alive XOR"},
        {"OR wins over X-OR", trigger(kLogicOr | kLogicXor, kTriggerSquadmates, 0), false, "Squadmates are on OR"},
        {"other logic bits are ignored", trigger(0x70 | kLogicNegated, kTriggerEvent, 0, 0), false,
         "Event 0 has not happened AND"},
        {"unknown type still joins the next", trigger(kLogicOr, 99, 0), false, "??? OR"},
    };
    for (const Case& c : cases) EXPECT_STREQ(describe_Trigger(c.record, c.is_last), c.expected) << c.what;
}

TEST_F(DescribeTest, Actions) {
    struct Case {
        const char* what;
        ActionRecord record;
        const char* expected;
    };
    // Var2 of CHANGE_TEAM_ACTION picks the colour: 0 Green, 1 Blue, 2 Red, and any other value
    // leaves the sentence ending at "team ". On/off subtypes read on for any nonzero Var2, -4
    // included, and off only for 0. Weapon 41 has no row and reads None, unknown subtype 26 reads
    // like subtype 0, and NULL ignores subtype and variables.
    const Case cases[] = {
        {"CHANGE_TEAM_ACTION with team 1 appends BLUE", action(kActionChangeTeam, 0, 7, 1),
         "Group 7 joins team Blue"},
        {"CHANGE_TEAM_ACTION with team 0 appends GREEN", action(kActionChangeTeam, 0, 7, 0),
         "Group 7 joins team Green"},
        {"CHANGE_TEAM_ACTION with team 2 appends RED", action(kActionChangeTeam, 0, 7, 2), "Group 7 joins team Red"},
        {"CHANGE_TEAM_ACTION with team 5 appends nothing", action(kActionChangeTeam, 0, 7, 5), "Group 7 joins team "},
        {"CHANGE_TEAM_ACTION with team -1 appends nothing", action(kActionChangeTeam, 0, 7, -1),
         "Group 7 joins team "},
        {"NEW_WEAPON with a code that has no row names NONE", action(kActionChangeGroupAi, kAiNewWeapon, 3, 41),
         "Change group 3: weapon to None"},
        {"NEW_WEAPON with a known code", action(kActionChangeGroupAi, kAiNewWeapon, 3, 20),
         "Change group 3: weapon to AK-47 automatic"},
        {"NEW_WEAPON with the implementer's key for 46", action(kActionAreaAiRed, kAiNewWeapon, 5, 46),
         "Change all red in area 5: weapon to Special grenade"},
        {"GUARDER on", action(kActionChangeGroupAi, kAiGuarder, 3, 1), "Change group 3: guard on"},
        {"GUARDER off when Var2 is 0", action(kActionChangeGroupAi, kAiGuarder, 3, 0), "Change group 3: guard off"},
        {"DEAFSTEPS on for any nonzero Var2", action(kActionAreaAiBlue, kAiDeafsteps, 2, -4),
         "Change all blue in area 2: deaf to steps on"},
        {"FIELD_OF_VIEW passes Var2", action(kActionChangeGroupAi, kAiFieldOfView, 3, 270),
         "Change group 3: field of view to 270 degrees"},
        {"RED_ALERT ignores Var2", action(kActionChangeGroupAi, kAiRedAlert, 3, 0), "Change group 3: to red alert"},
        {"YELLOW_ALERT", action(kActionChangeGroupAi, kAiYellowAlert, 3, -1), "Change group 3: to yellow alert"},
        {"subtype 0", action(kActionChangeGroupAi, kAiNull, 3), "Change group 3: no change"},
        {"unknown subtype reads like subtype 0", action(kActionChangeGroupAi, 26, 3, 1),
         "Change group 3: no change"},
        {"REDIRECT_GROUP_TO", action(kActionRedirectGroupTo, 0, 4, 12), "Redirect group 4 to waypoint list 12"},
        {"SET_CAMPAIGN_VARIABLE", action(kActionSetCampaignVariable, 0, 30, 1), "Set campaign variable 30 to 1"},
        {"GROUP_VELOCITY", action(kActionGroupVelocity, 0, 4, 100), "Set group 4 to 100 km/h"},
        {"SUB_GOAL_LOST", action(kActionSubGoalLost, 0, 2), "Sub-goal 2 is lost"},
        {"GROUP_TELEPORT_ACTION", action(kActionGroupTeleport, 0, 4, 31), "Teleport group 4 to target 31"},
        {"BLUE_WIN", action(kActionBlueWin, 0), "Blue wins"},
        {"NULL", action(kActionNull, 7, 1, 1), "NULL"},
        {"unknown action", action(19, 0, 1, 1), "Reserved action"},
        {"negative action", action(-1, 0), "Reserved action"},
    };
    for (const Case& c : cases) EXPECT_STREQ(describe_Action(c.record), c.expected) << c.what;
}

TEST_F(DescribeTest, AiSubtypePhraseReadsWord3AndVar2WhateverTheAction) {
    // The phrase comes from the record's subtype word and Var2 even for KILL_GROUP, which offers
    // no subtypes.
    EXPECT_STREQ(describe_AiSubtype(action(kActionKillGroup, kAiProner, 1, 1)), ": prone on");
    EXPECT_STREQ(describe_AiSubtype(action(kActionKillGroup, kAiProner, 1, 0)), ": prone off");
}

TEST_F(DescribeTest, EachOperationKeepsItsOwnBuffer) {
    // describe_Trigger reuses one buffer, so the first pointer shows the second sentence, while
    // describe_Action writes its own buffer and keeps its text; a caller must copy a sentence
    // before the next call of the same function.
    const char* first = describe_Trigger(trigger(0, kTriggerEvent, 0, 1), true);
    const char* act = describe_Action(action(kActionKillGroup, 0, 9));
    EXPECT_STREQ(first, "Event 1 has happened");
    EXPECT_STREQ(act, "Kill group 9");
    const char* second = describe_Trigger(trigger(0, kTriggerEvent, 0, 2), true);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Event 2 has happened");
}

// Every sentence the catalogue can produce exists in the sample texts and
// takes exactly the values passed (strict mode records any mismatch).
TEST_F(DescribeTest, EverySentenceIsInTheSampleTextsWithMatchingConversions) {
    // Covers every type below kTriggerTypeCount with four logic words, and is_last false, so the
    // connector texts are checked too.
    for (int32_t type = 0; type < kTriggerTypeCount; ++type)
        for (int32_t condition : catalog_ConditionOrder(type))
            for (int32_t logic : {0, kLogicNegated, kLogicOr, kLogicXor | kLogicNegated}) {
                // Var1..Var3 are 1, 2 and 3, so each sentence has a value for every variable it
                // takes.
                const std::string text = describe_Trigger(trigger(logic, type, condition, 1, 2, 3), false);
                EXPECT_EQ(text.find(kBadTextToolString), std::string::npos)
                    << "type " << type << " condition " << condition << " logic " << logic;
                EXPECT_EQ(text.find(kFmtMarker), std::string::npos) << text;
            }
    for (int32_t type = 0; type < kActionTypeCount; ++type)
        for (int32_t subtype : catalog_SubtypeOrder(type))
            for (int32_t var2 : {0, 1}) {
                const std::string text = describe_Action(action(type, subtype, 4, var2));
                EXPECT_EQ(text.find(kBadTextToolString), std::string::npos)
                    << "action " << type << " subtype " << subtype << " Var2 " << var2;
                EXPECT_EQ(text.find(kFmtMarker), std::string::npos) << text;
            }
    // Collects every mismatch from both loops; the last one is printed on failure.
    EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
}

class DescribeOwnTextsTest : public EventsTest {};

TEST_F(DescribeOwnTextsTest, TextsMarkedAsCopiedAreNotReadAsFormats) {
    // These texts hold % signs and conversions yet come out verbatim, so they are copied as they
    // stand, not formatted; only the AND connector is appended to the trigger sentence.
    TextTool_Set(compile("[Triggers]\nNULL = \"100% none %s\"\nBLUE_WIN = \"%i%% blue\"\nRESERVED2 = \"%s?\"\n"
                         "[Trigger Logic]\nAND = \" and\"\n"));
    EXPECT_STREQ(describe_Trigger(trigger(0, kTriggerNull, 0), false), "100% none %s and");
    EXPECT_STREQ(describe_Action(action(kActionBlueWin, 0)), "%i%% blue");
    // The NULL action reads the same NULL key as the NULL trigger, and unknown action 40 reads
    // RESERVED2.
    EXPECT_STREQ(describe_Action(action(kActionNull, 0)), "100% none %s");
    EXPECT_STREQ(describe_Action(action(40, 0)), "%s?");
    // Copied texts are not formatted, so their conversions record no mismatch.
    EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
}

TEST_F(DescribeOwnTextsTest, OverlongSentencesAreCutToTheBuffer) {
    const std::string filler(400, 'x');
    TextTool_Set(compile("[Triggers]\nGROUP_SEES_GROUP = \"" + filler + "%i %i\"\nCHANGE_GROUP = \"%i" + filler +
                         "%s\"\nCOLON_NULL = \": none\"\nCHANGE_TEAM_STRING = \"" + filler +
                         "%i\"\n[Trigger Logic]\nOR = \" or\"\n[Colors]\nBLUE = \"Blue\"\n"));
    // Each result is cut to kDescriptionSize - 1 characters plus the terminator. The SEEN_ENEMY
    // sentence is cut inside its 400 x's, before its values and OR. CHANGE_GROUP opens with the
    // group number, so the cut keeps the 5 and one fewer x. The CHANGE_TEAM sentence loses its
    // value and Blue.
    const std::string cut(kDescriptionSize - 1, 'x');

    EXPECT_EQ(describe_Trigger(trigger(kLogicOr, kTriggerGroup, kCondSeenEnemy, 1, 2), false), cut);
    EXPECT_EQ(describe_Action(action(kActionChangeGroupAi, kAiNull, 5)), "5" + cut.substr(1));
    EXPECT_EQ(describe_Action(action(kActionChangeTeam, 0, 5, 1)), cut);
}

TEST_F(DescribeOwnTextsTest, AConnectorFillsWhatRoomIsLeft) {
    // The sentence fills kDescriptionSize - 3 characters, which leaves room for two of the four in
    // " and" before the terminator, so it ends in " a".
    const std::string filler(kDescriptionSize - 3, 'y');
    TextTool_Set(compile("[Triggers]\nSQUADMATES_ARE_ON = \"" + filler + "\"\n[Trigger Logic]\nAND = \" and\"\n"));
    EXPECT_EQ(describe_Trigger(trigger(0, kTriggerSquadmates, 0), false), filler + " a");
}

TEST_F(DescribeOwnTextsTest, MissingKeysShowTheFallbackText) {
    TextTool_Set(compile("[Triggers]\nNULL = \"NULL\"\n"));
    // With only NULL in the table, the GROUP sentence and its AND connector both fall back, giving
    // the fallback text twice; CHANGE_TEAM_ACTION shows it for the sentence and for the colour.
    EXPECT_EQ(std::string(describe_Trigger(trigger(0, kTriggerGroup, kCondAllIntact, 1), false)),
              std::string(kBadTextToolString) + kBadTextToolString);
    EXPECT_STREQ(describe_Action(action(kActionChangeTeam, 0, 1, 1)),
                 (std::string(kBadTextToolString) + kBadTextToolString).c_str());
    // The fallback text converts none of the values it was given.
    EXPECT_GT(fmt_MismatchCount(), 0u);
    fmt_ClearMismatches();
}

}  // namespace
