/*
 * Tests drive the Insert Item dialog through a headless platform, where a registered script plays
 * the user, then check what the dialog left in g_insert.choice and what insert_ResolveType picks
 * to place. InsertItemTest installs nineteen definitions. The category buttons list them in
 * definition order and hide Hedge and Boulder unless g_switches.show_all is set. The dialog tests
 * show that only OK writes the category, line and name, that every other way of closing marks the
 * choice cancelled and keeps it, and that reopening restores the category, finds the chosen name
 * in the new list and restores the facing box. The resolve tests cover case-insensitive lookup,
 * numbered variants drawn from the generator whose state sits in g_insert, and the fallbacks when
 * a variant is missing or the count is negative.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dialogs/insert_item.h"
#include "dialogs/item_dialogs_fixture.h"

namespace {

// The six category buttons have consecutive ids from 2800 to 2805, which lets the first test walk
// them with one loop; kList is the list of definitions and kRandomFacing the check box.
constexpr int kDecorations = 2800;
constexpr int kPeople = 2801;
constexpr int kBuildings = 2802;
constexpr int kVehicles = 2803;
constexpr int kObjects = 2804;
constexpr int kMarkers = 2805;
constexpr int kList = 2830;
constexpr int kRandomFacing = 2832;

// Sets random_size, the number of numbered variants insert_ResolveType may draw from; the tests
// use 3, 2 and -4.
ItemDef withVariants(ItemDef def, int32_t count) {
    def.random_size = count;
    return def;
}

// Definitions in an order that is not alphabetical, so the list's order shows.
// Record 0 is a plain person: an insertion that falls back to it would show.
std::vector<ItemDef> definitions() {
    // The trailing indices are the values insert_ResolveType returns. Hedge and Boulder are the
    // records that vanish from the decorations list unless show_all is on. Effect belongs to no
    // button and no record is a marker, so the markers list comes up empty.
    return {
        test_ItemDef("Sniper", 1, kCategoryPerson),                                           // 0
        withVariants(test_ItemDef("TREE_OAK", 100, kCategoryDecoration), 3),                  // 1
        test_ItemDef("TREE_01", 101, kCategoryDecoration),                                    // 2
        test_ItemDef("TREE_02", 102, kCategoryDecoration),                                    // 3
        test_ItemDef("TREE_03", 103, kCategoryDecoration),                                    // 4
        test_ItemDef("Hedge", 110, kCategoryDecoration, kItemDV1),                            // 5
        test_ItemDef("Boulder", 111, kCategoryDecoration, kItemDV2 | kItemSnap),              // 6
        test_ItemDef("Rifleman", 10, kCategoryPerson, kItemGood),                             // 7
        test_ItemDef("Fern", 112, kCategoryDecoration),                                       // 8
        withVariants(test_ItemDef("BUSH_BIG", 120, kCategoryDecoration), 2),                  // 9
        test_ItemDef("Truck", 20, kCategoryVehicle),                                          // 10
        test_ItemDef("Scout", 11, kCategoryPerson, kItemSnap | kItemTrain | kItemSearchDestroy),  // 11
        withVariants(test_ItemDef("Rock", 130, kCategoryObject), 2),                          // 12
        test_ItemDef("Rock01", 131, kCategoryObject),                                         // 13
        test_ItemDef("Rock02", 132, kCategoryObject),                                         // 14
        withVariants(test_ItemDef("CRATE_X", 140, kCategoryObject), -4),                      // 15
        test_ItemDef("CRATE_01", 141, kCategoryObject),                                       // 16
        test_ItemDef("Tower", 50, kCategoryBuilding),                                         // 17
        test_ItemDef("Effect", 60, kCategoryEffect),                                          // 18
    };
}

class InsertItemTest : public ItemDialogsTest {
protected:
    // Opens the dialog with the script acting as the user; its result.
    int run(std::function<void(HeadlessDialog&)> script) {
        // The platform calls the script once the dialog is shown; the dialog ends with 1 for OK
        // and 0 for every other close in these tests.
        platform.onDialog("INSERTITEM", std::move(script));
        return insert_RunDialog(owner);
    }
    // Chooses a line of a category and closes with OK.
    void choose(int button, int line, bool random_facing = false) {
        // The check box is clicked only when its state differs from the one wanted, because a
        // reopened dialog restores the last facing; control 1 is OK, and any result other than 1
        // fails the calling test.
        EXPECT_EQ(run([&](HeadlessDialog& user) {
                      user.click(button);
                      user.choose(kList, line);
                      if (random_facing != user.checked(kRandomFacing)) user.click(kRandomFacing);
                      user.click(1);
                  }),
                  1);
    }

    const WindowId owner = 77;
    ScopedItemTable table{definitions()};
};

TEST_F(InsertItemTest, FirstOpeningShowsTheTextsNoCategoryAndAnEmptyList) {
    std::vector<bool> checks;
    // Starts non-empty so that an empty list at the end proves the script really read the list.
    std::vector<std::string> entries = {"not looked at"};
    std::vector<std::string> labels;
    const int result = run([&](HeadlessDialog& user) {
        // Seven check states are gathered: the six buttons in id order, then the facing box.
        for (int id = kDecorations; id <= kMarkers; ++id) {
            checks.push_back(user.checked(id));
            labels.push_back(user.text(id));
        }
        entries = user.entries(kList);
        checks.push_back(user.checked(kRandomFacing));
        labels.push_back(user.text(kRandomFacing));
        labels.push_back(user.text(1));
        labels.push_back(user.text(2));
        user.click(2);
    });
    // Closing with control 2 ends the run with 0, and a first-time choice is left cancelled, with
    // category 0 and an empty name.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(checks, std::vector<bool>(7, false));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(labels, (std::vector<std::string>{"Scenery", "Soldiers", "Structures", "Transport", "Things", "Signs",
                                                "Any heading", "Accept", "Dismiss"}));
    // The assert comes first because the fields of lastDialog's record are read only if the dialog
    // was really shown.
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("INSERTITEM");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->caption, "Place an Item");
    EXPECT_EQ(shown->owner, owner);
    EXPECT_TRUE(shown->modal);
    EXPECT_TRUE(g_insert.choice.cancelled);
    EXPECT_EQ(g_insert.choice.category, 0u);
    EXPECT_STREQ(g_insert.choice.chosen_name, "");
}

// One list expectation: the button to click, the show_all value to set first and the exact lines;
// PrintTo lets gtest report the case by its name.
struct ListCase {
    const char* name;
    int button;
    bool show_all;
    std::vector<std::string> lines;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class InsertItemListTest : public InsertItemTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(InsertItemListTest, CategoryButtonListsItsDefinitionsInDefinitionOrder) {
    const ListCase& c = GetParam();
    g_switches.show_all = c.show_all;
    std::vector<std::string> lines;
    run([&](HeadlessDialog& user) {
        user.click(kPeople);   // a list to replace
        user.choose(kList, 0);
        user.click(c.button);
        lines = user.entries(kList);
        // Switching from the people list must also drop the line chosen there.
        EXPECT_EQ(user.selection(kList), -1);
        user.click(2);
    });
    EXPECT_EQ(lines, c.lines);
}

// CRATE_X is listed like any other object even though its variant count is negative.
INSTANTIATE_TEST_SUITE_P(
    Categories, InsertItemListTest,
    ::testing::Values(
        // Flags other than 0x100 and 0x2000 hide nothing.
        ListCase{"people", kPeople, false, {"Sniper", "Rifleman", "Scout"}},
        ListCase{"decorations_without_the_hidden", kDecorations, false,
                 {"TREE_OAK", "TREE_01", "TREE_02", "TREE_03", "Fern", "BUSH_BIG"}},
        ListCase{"decorations_with_show_all", kDecorations, true,
                 {"TREE_OAK", "TREE_01", "TREE_02", "TREE_03", "Hedge", "Boulder", "Fern", "BUSH_BIG"}},
        ListCase{"buildings", kBuildings, false, {"Tower"}},
        ListCase{"vehicles", kVehicles, false, {"Truck"}},
        ListCase{"objects", kObjects, false, {"Rock", "Rock01", "Rock02", "CRATE_X", "CRATE_01"}},
        ListCase{"markers_none", kMarkers, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsertItemTest, OkStoresTheCategoryLineNameAndFacing) {
    choose(kPeople, 1, true);
    EXPECT_FALSE(g_insert.choice.cancelled);
    EXPECT_EQ(g_insert.choice.category, static_cast<uint32_t>(kCategoryPerson));
    EXPECT_EQ(g_insert.choice.selected_line, 1);
    EXPECT_STREQ(g_insert.choice.chosen_name, "Rifleman");
    EXPECT_TRUE(g_insert.choice.random_facing);
}

TEST_F(InsertItemTest, ReopeningRestoresTheCategorySelectionAndFacing) {
    choose(kDecorations, 4, true);  // "Fern"
    ASSERT_STREQ(g_insert.choice.chosen_name, "Fern");
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        const int result = run([&](HeadlessDialog& user) {
            EXPECT_TRUE(user.checked(kDecorations));
            EXPECT_FALSE(user.checked(kPeople));
            EXPECT_EQ(user.entries(kList).size(), 6u);
            EXPECT_EQ(user.selection(kList), 4);
            EXPECT_TRUE(user.checked(kRandomFacing));
            user.click(2);
        });
        EXPECT_EQ(result, 0);
        // Closing leaves the choice as it was, but marks the insertion off.
        EXPECT_TRUE(g_insert.choice.cancelled);
        EXPECT_STREQ(g_insert.choice.chosen_name, "Fern");
        EXPECT_EQ(g_insert.choice.category, static_cast<uint32_t>(kCategoryDecoration));
    }
}

TEST_F(InsertItemTest, ReopeningFindsTheChosenNameWhereverItNowStands) {
    choose(kDecorations, 4);  // "Fern", fifth without the hidden definitions
    g_switches.show_all = true;
    int selection = -1;
    // The selection is found again by chosen_name, not by the stored line, so it follows the name
    // when the list grows.
    run([&](HeadlessDialog& user) {
        selection = user.selection(kList);
        user.click(2);
    });
    EXPECT_EQ(selection, 6);  // "Hedge" and "Boulder" now stand before it
}

TEST_F(InsertItemTest, ReopeningSelectsNothingWhenTheChosenNameIsNoLongerListed) {
    g_switches.show_all = true;
    choose(kDecorations, 4);  // "Hedge"
    ASSERT_STREQ(g_insert.choice.chosen_name, "Hedge");
    // Hiding Hedge again leaves the name no line to match, yet the decorations button still comes
    // up checked.
    g_switches.show_all = false;
    int selection = 0;
    bool checked = false;
    run([&](HeadlessDialog& user) {
        selection = user.selection(kList);
        checked = user.checked(kDecorations);
        user.click(2);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(selection, -1);
}

TEST_F(InsertItemTest, OkWithoutALineKeepsTheNameButTakesTheNewCategory) {
    choose(kPeople, 2);  // "Scout"
    const int result = run([&](HeadlessDialog& user) {
        // Switching category drops the selection, so OK stores line -1 while chosen_name keeps the
        // earlier Scout.
        user.click(kVehicles);
        user.click(1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(g_insert.choice.cancelled);
    EXPECT_EQ(g_insert.choice.category, static_cast<uint32_t>(kCategoryVehicle));
    EXPECT_EQ(g_insert.choice.selected_line, -1);
    EXPECT_STREQ(g_insert.choice.chosen_name, "Scout");
}

TEST_F(InsertItemTest, ANameLongerThanTheFieldIsCutTo99Characters) {
    // 150 characters exceed the name field; the stored copy stops at 99 and stays terminated, as
    // strlen shows.
    const std::string long_name(150, 'W');
    run([&](HeadlessDialog& user) {
        user.click(kVehicles);
        // What the list reports for the line is longer than any name field.
        platform.control(user.id(), kList)->entries[0].text = long_name;
        user.choose(kList, 0);
        user.click(1);
    });
    EXPECT_EQ(std::strlen(g_insert.choice.chosen_name), 99u);
    EXPECT_EQ(std::string(g_insert.choice.chosen_name), long_name.substr(0, 99));
}

// Each case is one way of dismissing the dialog without OK. The user first switches to vehicles
// and picks Truck, so any unwanted write would show.
struct CloseCase {
    const char* name;
    std::function<void(HeadlessDialog&)> close;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class InsertItemCloseTest : public InsertItemTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InsertItemCloseTest, ClosingWithoutOkMarksTheChoiceCancelled) {
    choose(kPeople, 1);
    ASSERT_FALSE(g_insert.choice.cancelled);
    const int result = run([&](HeadlessDialog& user) {
        user.click(kVehicles);
        user.choose(kList, 0);
        GetParam().close(user);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(g_insert.choice.cancelled);
    EXPECT_STREQ(g_insert.choice.chosen_name, "Rifleman");
    EXPECT_EQ(g_insert.choice.category, static_cast<uint32_t>(kCategoryPerson));
    EXPECT_EQ(g_insert.choice.selected_line, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, InsertItemCloseTest,
                         ::testing::Values(CloseCase{"close_button", [](HeadlessDialog& u) { u.click(2); }},
                                           CloseCase{"escape", [](HeadlessDialog& u) { u.pressEscape(); }},
                                           CloseCase{"close_box", [](HeadlessDialog& u) { u.close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsertItemTest, RandomFacingIsStoredWhenClickedAndClearedAgain) {
    // The facing box is stored as it is clicked: even a run closed with control 2 keeps it, and
    // the next opening shows it checked.
    run([&](HeadlessDialog& user) {
        user.click(kRandomFacing);
        user.click(2);
    });
    EXPECT_TRUE(g_insert.choice.random_facing);
    run([&](HeadlessDialog& user) {
        EXPECT_TRUE(user.checked(kRandomFacing));
        user.click(kRandomFacing);
        user.click(1);
    });
    EXPECT_FALSE(g_insert.choice.random_facing);
}

// ---- The definition an insertion places ---------------------------------------------------------

using InsertResolveTest = InsertItemTest;

// Results are indices into definitions(); TREE_02, named directly, resolves to itself rather than
// to a drawn variant.
TEST_F(InsertResolveTest, PlainNamesFindTheirDefinitionWithoutRegardToCase) {
    EXPECT_EQ(insert_ResolveType("Rifleman"), 7);
    EXPECT_EQ(insert_ResolveType("rIFLEMAN"), 7);
    EXPECT_EQ(insert_ResolveType("Sniper"), 0);
    // A variant chosen by name is placed as it stands.
    EXPECT_EQ(insert_ResolveType("TREE_02"), 3);
}

TEST_F(InsertResolveTest, NamesNoDefinitionHasGiveNone) {
    EXPECT_EQ(insert_ResolveType("Gunboat"), -1);
    EXPECT_EQ(insert_ResolveType(""), -1);
    EXPECT_EQ(insert_ResolveType(nullptr), -1);
    // The nested table takes over from the fixture's for the rest of this test, so even a known
    // name finds nothing.
    ScopedItemTable empty{std::vector<ItemDef>{}};
    EXPECT_EQ(insert_ResolveType("Rifleman"), -1);
}

TEST_F(InsertResolveTest, VariantsAreDrawnFromTheModulesGenerator) {
    // The variant is "TREE_" and the next draw modulo 3, plus 1, in two digits.
    for (int draw = 0; draw < 40; ++draw) {
        // The generator's state sits in g_insert, so copying it before the peek and restoring it
        // afterwards lets the resolve consume the same draw. For a draw of 7: 7 % 3 = 1, plus 1
        // gives TREE_02, which is record 3.
        InsertState before = g_insert;
        const int32_t expected = 2 + insert_Rand() % 3;  // TREE_01 is definition 2
        g_insert = before;
        EXPECT_EQ(insert_ResolveType("TREE_OAK"), expected) << "draw " << draw;
    }
}

TEST_F(InsertResolveTest, EveryVariantTurnsUpAndNothingElse) {
    std::set<int32_t> seen;
    // Lower case still matches TREE_OAK, and 200 draws reach all three variants while showing that
    // no other index appears.
    for (int draw = 0; draw < 200; ++draw) seen.insert(insert_ResolveType("tree_oak"));
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
}

TEST_F(InsertResolveTest, ANameWithoutUnderscoreTakesTheDigitsWhole) {
    std::set<int32_t> seen;
    // Rock has no underscore, so the two digits follow the whole name: Rock01 and Rock02, records
    // 13 and 14.
    for (int draw = 0; draw < 100; ++draw) seen.insert(insert_ResolveType("Rock"));
    EXPECT_EQ(seen, (std::set<int32_t>{13, 14}));
}

TEST_F(InsertResolveTest, AMissingVariantFallsBackToTheChosenDefinition) {
    // "BUSH_01" and "BUSH_02" do not exist: the bush itself, never record 0.
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(insert_ResolveType("BUSH_BIG"), 9);
}

TEST_F(InsertResolveTest, ANegativeVariantCountMeansNoVariants) {
    // With a count of -4, CRATE_01 exists but is never returned.
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(insert_ResolveType("CRATE_X"), 15);
}

TEST_F(InsertResolveTest, TheGeneratorIsItsOwnAndStartsOverOnReset) {
    std::vector<int32_t> first;
    // Each value must lie in 0..32767, and more than 400 of the 500 must differ.
    for (int i = 0; i < 500; ++i) first.push_back(insert_Rand());
    for (int32_t value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
    }
    // A stuck or short-period generator repeats itself within a few hundred draws.
    EXPECT_GT(std::set<int32_t>(first.begin(), first.end()).size(), 400u);

    // The sequence after insert_Reset must equal the first one, which relies on each test starting
    // with the generator in its reset state; the srand and rand calls show that the process-wide
    // generator is kept apart from it.
    insert_Reset();
    std::srand(12345);
    std::vector<int32_t> again;
    for (int i = 0; i < 500; ++i) {
        (void)std::rand();  // the process-wide generator does not disturb it
        again.push_back(insert_Rand());
    }
    EXPECT_EQ(again, first);
}

}  // namespace
