/*
 * Drives the trigger and action editing dialogs through the headless platform. Each test registers
 * a handler for the dialog's resource name that inspects controls, makes choices and presses a
 * button; it then checks which words of the record slotdlg_EditTrigger or slotdlg_EditAction
 * changed. Button 1 is OK and returns true; button 2 or Escape returns false and leaves the record
 * as it was. Tables of edits pair a stored record and the user's steps with the words expected
 * after OK. The helpers find list lines by the value they carry, because a value's line depends on
 * the list.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "events/catalog.h"
#include "events/editor_fixture.h"
#include "events/slot_dialogs.h"

namespace {

using SlotDialogsTest = EditorTest;

constexpr int kTriggerType = 4300;
constexpr int kCondition = 4301;
constexpr int kTrue = 4302;
constexpr int kFalse = 4303;
constexpr std::array<int, 4> kTriggerLabels{4304, 4305, 4306, 4307};
constexpr std::array<int, 4> kTriggerVars{4308, 4309, 4310, 4311};
constexpr int kAnd = 4312;
constexpr int kOr = 4313;
constexpr int kXor = 4314;
constexpr int kActionType = 4400;
constexpr int kSubtype = 4409;
constexpr std::array<int, 4> kActionVars{4405, 4406, 4407, 4408};

// The line of the list that carries the value; -1 when none does.
int lineOf(const HeadlessDialog& user, int list, int32_t value) {
    // The first line carrying the value wins; a missing control also gives -1.
    const HeadlessControl* c = user.control(list);
    for (size_t i = 0; c && i < c->entries.size(); ++i)
        if (c->entries[i].value == value) return static_cast<int>(i);
    return -1;
}

// The value the list's selection carries; -1 for none.
int32_t chosen(const HeadlessDialog& user, int list) {
    const HeadlessControl* c = user.control(list);
    if (!c || c->selection < 0) return -1;
    return c->entries[static_cast<size_t>(c->selection)].value;
}

void choose(HeadlessDialog& user, int list, int32_t value) {
    const int line = lineOf(user, list, value);
    // If the value is missing, the assertion ends only this helper, and the handler that called it
    // goes on.
    ASSERT_GE(line, 0) << "list " << list << " offers no " << value;
    user.choose(list, line);
}

TriggerRecord reachedWaypoint() {
    TriggerRecord t{};
    // Besides the negated and OR bits, bit 5 is set so the test shows that unrelated logic bits
    // survive OK.
    t.w[kTrigLogic] = kLogicNegated | kLogicOr | (1 << 5);
    t.w[kTrigType] = kTriggerGroup;
    t.w[kTrigCondition] = kCondReachedWaypoint;
    t.w[kVar1] = 3;
    t.w[kVar1 + 1] = 5;
    t.w[kVar1 + 2] = 2;
    t.w[kVar1 + 3] = -1;
    // Word 7 is spare and the dialog has no control for it; 99 makes any change visible.
    t.w[7] = 99;
    return t;
}

TEST_F(SlotDialogsTest, TheTriggerDialogShowsTheStoredTriggerAndOkKeepsItWordForWord) {
    TriggerRecord t = reachedWaypoint();
    // Only the first byte is set, so group 3 reads " 3 - x" in the variable list.
    page().groups[3].description[0] = 'x';
    platform.onDialog("EVENTTRIGGERS", [&](HeadlessDialog& user) {
        EXPECT_EQ(user.caption(), text("Dialog Message", "EVENT_TRIGGER"));
        EXPECT_EQ(user.entries(kTriggerType).size(), 6u);
        EXPECT_EQ(chosen(user, kTriggerType), kTriggerGroup);
        EXPECT_EQ(user.entries(kCondition).size(), 15u);
        EXPECT_EQ(chosen(user, kCondition), kCondReachedWaypoint);
        EXPECT_TRUE(user.control(kCondition)->enabled);
        // The labels follow the chosen condition: variable 1 takes a group, variable 3 a waypoint
        // number, and variable 4 is unused.
        EXPECT_EQ(user.text(kTriggerLabels[0]), text("Triggers", "GROUP1"));
        EXPECT_EQ(user.text(kTriggerLabels[2]), text("Triggers", "WAYPOINT_NUMBER"));
        EXPECT_EQ(user.text(kTriggerLabels[3]), text("Triggers", "NULL"));
        EXPECT_EQ(chosen(user, kTriggerVars[0]), 3);
        EXPECT_EQ(user.entries(kTriggerVars[0]).size(), 64u);  // NULL and groups 1..63
        EXPECT_EQ(user.entries(kTriggerVars[0])[3], " 3 - x");
        EXPECT_EQ(chosen(user, kTriggerVars[1]), 5);
        EXPECT_EQ(chosen(user, kTriggerVars[2]), 2);
        EXPECT_TRUE(user.entries(kTriggerVars[3]).empty());
        // An unused variable has an empty, disabled list.
        EXPECT_FALSE(user.control(kTriggerVars[3])->enabled);
        // The stored negated bit shows as False, and the OR bit checks OR.
        EXPECT_TRUE(user.checked(kFalse));
        EXPECT_FALSE(user.checked(kTrue));
        EXPECT_TRUE(user.checked(kOr));
        // XOR is hidden unless the stored logic is XOR, as a later case shows.
        EXPECT_FALSE(user.control(kXor)->visible);
        user.click(1);
    });
    EXPECT_TRUE(slotdlg_EditTrigger(t, owner));
    const TriggerRecord before = reachedWaypoint();
    for (int w = 0; w < 8; ++w) EXPECT_EQ(t.w[w], before.w[w]) << "word " << w;
}

struct TriggerEdit {
    const char* name;
    TriggerRecord stored;
    std::function<void(HeadlessDialog&)> act;  // before OK
    // Word 7 is not listed here because it is compared with the stored record separately.
    std::array<int32_t, 7> words;               // words 0..6 after OK
};

// Variables 3 and 4 are set to -1 and spare word 7 to 42.
TriggerRecord stored(int32_t logic, int32_t type, int32_t condition, int32_t var1, int32_t var2) {
    TriggerRecord t{};
    t.w[kTrigLogic] = logic;
    t.w[kTrigType] = type;
    t.w[kTrigCondition] = condition;
    t.w[kVar1] = var1;
    t.w[kVar1 + 1] = var2;
    t.w[kVar1 + 2] = t.w[kVar1 + 3] = -1;
    t.w[7] = 42;
    return t;
}

TEST_F(SlotDialogsTest, WhatTheUserChoosesInTheTriggerDialogIsStoredOnOk) {
    const TriggerEdit edits[] = {
        {"a new trigger on an event beyond the count", TriggerRecord{},
         [](HeadlessDialog& u) {
             choose(u, kTriggerType, kTriggerEvent);
             // The event type has a single disabled condition entry.
             EXPECT_EQ(u.entries(kCondition).size(), 1u);
             EXPECT_FALSE(u.control(kCondition)->enabled);
             EXPECT_EQ(u.entries(kTriggerVars[0]).size(), 256u);
             u.choose(kTriggerVars[0], 200);
         },
         {0, kTriggerEvent, 0, 200, -1, -1, -1}},
        {"another condition drops the variable it does not take", stored(0, kTriggerGroup, kCondSeenEnemy, 4, 6),
         [](HeadlessDialog& u) {
             // Condition Red takes no second variable, so variable 2 is disabled and stored as -1,
             // while variable 1 keeps 4.
             choose(u, kCondition, kCondConditionRed);
             EXPECT_FALSE(u.control(kTriggerVars[1])->enabled);
             EXPECT_EQ(chosen(u, kTriggerVars[0]), 4);
         },
         {0, kTriggerGroup, kCondConditionRed, 4, -1, -1, -1}},
        {"another type resets the condition", stored(0, kTriggerGroup, kCondLostXUnits, 4, 6),
         [](HeadlessDialog& u) { choose(u, kTriggerType, kTriggerSecondTime); },
         {0, kTriggerSecondTime, 0, -1, -1, -1, -1}},
        {"False and OR set their bits and leave the others", stored(1 << 8, kTriggerSquadmates, 0, -1, -1),
         [](HeadlessDialog& u) {
             // Bit 8 is unrelated and must still be set after False and OR add their bits.
             u.click(kFalse);
             u.click(kOr);
         },
         {(1 << 8) | kLogicNegated | kLogicOr, kTriggerSquadmates, 0, -1, -1, -1, -1}},
        {"True and AND clear them", stored(kLogicNegated | kLogicOr, kTriggerSquadmates, 0, -1, -1),
         [](HeadlessDialog& u) {
             // True and AND clear the negated and OR bits.
             u.click(kTrue);
             u.click(kAnd);
         },
         {0, kTriggerSquadmates, 0, -1, -1, -1, -1}},
        {"a stored X-OR survives", stored(kLogicXor, kTriggerSquadmates, 0, -1, -1),
         [](HeadlessDialog& u) { EXPECT_TRUE(u.checked(kXor)); }, {kLogicXor, kTriggerSquadmates, 0, -1, -1, -1, -1}},
        {"a stored X-OR gives way to OR", stored(kLogicXor, kTriggerSquadmates, 0, -1, -1),
         [](HeadlessDialog& u) { u.click(kOr); }, {kLogicOr, kTriggerSquadmates, 0, -1, -1, -1, -1}},
        {"an unknown type shows and stores the first entry", stored(0, 77, 3, 9, 9), [](HeadlessDialog&) {},
         {0, kTriggerNull, 0, -1, -1, -1, -1}},
        {"a stored value the list lacks shows its first entry", stored(0, kTriggerGroup, kCondAllDestroyed, 500, -1),
         [](HeadlessDialog& u) { EXPECT_EQ(u.selection(kTriggerVars[0]), 0); },
         {0, kTriggerGroup, kCondAllDestroyed, 0, -1, -1, -1}},
    };
    for (const TriggerEdit& e : edits) {
        SCOPED_TRACE(e.name);
        TriggerRecord t = e.stored;
        // The handler runs while slotdlg_EditTrigger below is open, so capturing e by reference is
        // enough.
        platform.onDialog("EVENTTRIGGERS", [&](HeadlessDialog& user) {
            e.act(user);
            user.click(1);
        });
        EXPECT_TRUE(slotdlg_EditTrigger(t, owner));
        for (int w = 0; w < 7; ++w) EXPECT_EQ(t.w[w], e.words[w]) << "word " << w;
        // The dialog never writes word 7.
        EXPECT_EQ(t.w[7], e.stored.w[7]);
    }
}

TEST_F(SlotDialogsTest, CancelLeavesTheTriggerAsItWas) {
    TriggerRecord t = reachedWaypoint();
    platform.onDialog("EVENTTRIGGERS", [](HeadlessDialog& user) {
        choose(user, kTriggerType, kTriggerEvent);
        // These choices are discarded because the dialog closes with Escape.
        user.click(kTrue);
        user.pressEscape();
    });
    EXPECT_FALSE(slotdlg_EditTrigger(t, owner));
    const TriggerRecord before = reachedWaypoint();
    for (int w = 0; w < 8; ++w) EXPECT_EQ(t.w[w], before.w[w]) << "word " << w;
}

// Words 0 and 7 lie outside the dialog and are set to 11 and 22 to show they stay.
ActionRecord storedAction(int32_t type, int32_t subtype, int32_t var1, int32_t var2) {
    ActionRecord a{};
    a.w[0] = 11;
    a.w[kActType] = type;
    a.w[kActSubtype] = subtype;
    a.w[kVar1] = var1;
    a.w[kVar1 + 1] = var2;
    a.w[kVar1 + 2] = a.w[kVar1 + 3] = -1;
    a.w[7] = 22;
    return a;
}

struct ActionEdit {
    const char* name;
    ActionRecord stored;
    std::function<void(HeadlessDialog&)> act;
    std::array<int32_t, 5> words;  // words 1..5 after OK
};

TEST_F(SlotDialogsTest, WhatTheUserChoosesInTheActionDialogIsStoredOnOkAndTheSpareWordsStay) {
    const ActionEdit edits[] = {
        {"a subtype without a variable empties Var2", storedAction(kActionChangeGroupAi, kAiFieldOfView, 2, 200),
         [](HeadlessDialog& u) {
             // Field of view has a subtype variable of 0 to 359 degrees, so 360 entries, with the
             // stored 200 selected.
             EXPECT_TRUE(u.control(kSubtype)->enabled);
             EXPECT_EQ(u.entries(kActionVars[1]).size(), 360u);
             EXPECT_EQ(chosen(u, kActionVars[1]), 200);
             // Red alert takes no variable, so variable 2 empties, disables and stores -1.
             choose(u, kSubtype, kAiRedAlert);
             EXPECT_TRUE(u.entries(kActionVars[1]).empty());
             EXPECT_FALSE(u.control(kActionVars[1])->enabled);
         },
         {kActionChangeGroupAi, kAiRedAlert, 2, -1, -1}},
        {"another action resets the subtype", storedAction(kActionAreaAiRed, kAiAccuracy, 5, 50),
         [](HeadlessDialog& u) {
             choose(u, kActionType, kActionKillGroup);
             // Kill group has no subtype: one disabled entry, stored as 0, while variable 1 keeps
             // 5.
             EXPECT_FALSE(u.control(kSubtype)->enabled);
             EXPECT_EQ(u.entries(kSubtype).size(), 1u);
         },
         {kActionKillGroup, 0, 5, -1, -1}},
        {"a team and a group are chosen from their selectors", storedAction(kActionNull, 0, -1, -1),
         [](HeadlessDialog& u) {
             choose(u, kActionType, kActionChangeTeam);
             // Group 7 lies outside the three team values, so variable 1 is the group and variable
             // 2 the team.
             choose(u, kActionVars[0], 7);
             choose(u, kActionVars[1], 2);
         },
         {kActionChangeTeam, 0, 7, 2, -1}},
        {"an unknown action shows and stores the first entry", storedAction(99, 4, 1, 1), [](HeadlessDialog&) {},
         {kActionNull, 0, -1, -1, -1}},
    };
    for (const ActionEdit& e : edits) {
        SCOPED_TRACE(e.name);
        ActionRecord a = e.stored;
        platform.onDialog("EVENTACTIONS", [&](HeadlessDialog& user) {
            EXPECT_EQ(user.caption(), text("Dialog Message", "EVENT_ACTION"));
            e.act(user);
            user.click(1);
        });
        EXPECT_TRUE(slotdlg_EditAction(a, owner));
        // Words 1 to 5 must match the expected values; an unknown action 99 falls back to the null
        // action with subtype 0 and empty variables.
        for (int w = 1; w <= 5; ++w) EXPECT_EQ(a.w[w], e.words[w - 1]) << "word " << w;
        EXPECT_EQ(a.w[6], -1);
        EXPECT_EQ(a.w[0], 11);
        EXPECT_EQ(a.w[7], 22);
    }
}

TEST_F(SlotDialogsTest, CancelLeavesTheActionAsItWas) {
    ActionRecord a = storedAction(kActionGroupVelocity, 0, 3, 40);
    platform.onDialog("EVENTACTIONS", [](HeadlessDialog& user) {
        choose(user, kActionType, kActionBlueWin);
        // Button 2 cancels, so the new action type is discarded.
        user.click(2);
    });
    EXPECT_FALSE(slotdlg_EditAction(a, owner));
    EXPECT_EQ(a.w[kActType], kActionGroupVelocity);
    EXPECT_EQ(a.w[kVar1 + 1], 40);
}

}  // namespace
