/*
 * Runs the same dialog fixture over what depends on item type and category: which definitions the
 * type list offers under the show-all switch, and how a chosen type is written, to the snapshot's
 * category only and with one drawn variant per item. It also checks which controls stay enabled
 * for a mixed selection, the caps on the marker number with their message boxes, and the
 * absolute-height option, which converts the Z boxes using ground heights from a synthetic
 * terrain. Each test selects items, the last selected being the snapshot, runs the dialog through
 * a callback and checks controls or item records.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dialogs/item_attributes_fixture.h"
#include "mapview/info_panels.h"

// The type list, type changes with their variants, and which controls the
// selected items' categories and types allow.

namespace attrib_test {
namespace {

// A type-list case: the selected type and switch, the subtype lines expected, and the line
// expected selected, -1 when the item's type is not listed.
struct TypeListCase {
    const char* name;
    int32_t type;
    bool show_all;
    std::vector<std::string> lines;
    int selection;
};
void PrintTo(const TypeListCase& c, std::ostream* os) { *os << c.name; }

class ItemAttributesTypeListTest : public ItemAttributesTest, public ::testing::WithParamInterface<TypeListCase> {};

TEST_P(ItemAttributesTypeListTest, ListsTheOfferedDefinitionsOfTheItemsCategory) {
    const TypeListCase& c = GetParam();
    // The switch is set before select and run, so the list the dialog builds reflects it.
    g_switches.show_all = c.show_all;
    select(c.type);
    std::vector<std::string> lines;
    // -2 is not a value the list reports, so an unread selection cannot be mistaken for -1.
    int selection = -2;
    run([&](HeadlessDialog& user) {
        lines = user.entries(kSubtype);
        selection = user.selection(kSubtype);
        user.click(kCancel);
    });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(selection, c.selection);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, ItemAttributesTypeListTest,
    ::testing::Values(
        TypeListCase{"people", kSniper, false, {"Rifleman", "Sniper"}, 1},
        TypeListCase{"people_with_show_all", kSniper, true, {"Rifleman", "Sniper", "Officer"}, 1},
        // A hidden type is shown selected only where it is listed.
        TypeListCase{"hidden_type_not_listed", kOfficer, false, {"Rifleman", "Sniper"}, -1},
        TypeListCase{"hidden_type_with_show_all", kOfficer, true, {"Rifleman", "Sniper", "Officer"}, 2},
        TypeListCase{"decorations", kTree02, false,
                     {"TREE_OAK", "TREE_01", "TREE_02", "TREE_03", "BUSH_BIG", "Signpost", "Fence"}, 2},
        TypeListCase{"vehicles", kTruck, false, {"Truck"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Items of two categories; the snapshot, a rifleman, fixes the category, so only the persons are
// retyped and the truck keeps its type and handle.
TEST_F(ItemAttributesTest, ATypeChangeRetypesTheItemsOfTheSnapshotsCategoryOnly) {
    const uint32_t truck = select(kTruck);
    const uint32_t a = select(kSniper);
    const uint32_t b = select(kRifleman);
    item(a).team = 2;
    EXPECT_EQ(ok([](HeadlessDialog& user) { user.choose(kSubtype, 1); }), 1);  // Sniper
    // Both persons get the Sniper definition, its handle 2 and the person category.
    for (uint32_t i : {a, b}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item(i).type_id, kSniper);
        EXPECT_EQ(item(i).type_handle, 2);
        EXPECT_EQ(item(i).category, static_cast<int32_t>(kCategoryPerson));
    }
    // The type is the only thing that changes: no defaults come with it.
    EXPECT_EQ(item(a).team, 2);
    EXPECT_EQ(item(b).team, 1);
    EXPECT_EQ(item(truck).type_id, kTruck);
    EXPECT_EQ(item(truck).type_handle, 1);
}

// Twelve fences, all decorations, are retyped to TREE_OAK; each must end as one of kTree01 to
// kTree03 with the matching handle, never as the oak itself.
TEST_F(ItemAttributesTest, ATypeWithVariantsGivesEachItemADrawnVariant) {
    std::vector<uint32_t> trees;
    for (int k = 0; k < 12; ++k) trees.push_back(select(kFence));
    EXPECT_EQ(ok([](HeadlessDialog& user) { user.choose(kSubtype, 0); }), 1);  // TREE_OAK, three variants
    const std::map<int32_t, int32_t> handles = {{kTree01, 5}, {kTree02, 6}, {kTree03, 7}};
    std::set<int32_t> drawn;
    for (uint32_t i : trees) {
        SCOPED_TRACE(i);
        ASSERT_EQ(handles.count(item(i).type_id), 1u) << item(i).type_id;
        EXPECT_EQ(item(i).type_handle, handles.at(item(i).type_id));
        EXPECT_EQ(item(i).category, static_cast<int32_t>(kCategoryDecoration));
        // With even draws all twelve match in 3 of 3^12 = 531441 outcomes, about 1 in 177,000.
        drawn.insert(item(i).type_id);
    }
    // Each item draws for itself: twelve draws of three do not all agree.
    EXPECT_GT(drawn.size(), 1u);
}

// BUSH_BIG has no variant definitions, so the chosen type itself is written, with handle 8.
TEST_F(ItemAttributesTest, AVariantNoDefinitionHasLeavesTheChosenType) {
    const uint32_t a = select(kSignpost);
    EXPECT_EQ(ok([](HeadlessDialog& user) { user.choose(kSubtype, 4); }), 1);  // BUSH_BIG, no BUSH_01 or BUSH_02
    EXPECT_EQ(item(a).type_id, kBushBig);
    EXPECT_EQ(item(a).type_handle, 8);
}

TEST_F(ItemAttributesTest, ChoosingTheSameTypeAgainChangesNoType) {
    const uint32_t a = select(kTree02);
    // Choosing the shown line writes nothing; a variant does not turn into another.
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.choose(kSubtype, 0);
                  user.choose(kSubtype, 2);
              }),
              1);
    EXPECT_EQ(item(a).type_id, kTree02);
}

// ---- Enabling ---------------------------------------------------------------------------------------

// Controls whose state a case looks at, besides those it names: every one of
// them is expected enabled unless the case lists it as disabled.
const std::vector<int> kLooked = {kHeading,   kPitch,    kMapSymbol, kTeam,    kAlert,     kName,
                                  kFov,       kAccuracy, kGrenades,  kPerception, kObliqueness, kWeapon,
                                  kWaypointList, kNumber, kDistance, kWaypointName, kLessThan, kLessThanCount,
                                  kMoreThan, kMultiplayer, kBlind, kGuarding, kHovering, kDeaf, 4034, 4048,
                                  kHold1,    kHold1 + 3};
// Never disabled.
const std::vector<int> kAlways = {kSubtype, kLayer, kXMetres, kZFraction, kAbsolute, kGroup, kBlinkA, kParentB};

// A selection, as types selected in order with the last as snapshot, and the kLooked controls
// expected disabled for it.
struct EnableCase {
    const char* name;
    std::vector<int32_t> types;  // selected in this order
    std::vector<int> disabled;   // among kLooked
};
void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

// The person values; the vehicle case keeps some of them enabled, and the signpost, tower and
// crate cases keep the name.
std::vector<int> personValues() {
    return {kAlert, kName, kFov, kAccuracy, kGrenades, kPerception, kObliqueness, kWeapon};
}
// Concatenates the parts in order; a repeated id is harmless because the test turns the list into
// a set.
std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
const std::vector<int> kWaypointFields = {kWaypointList, kNumber, kDistance, kWaypointName};
const std::vector<int> kRemoveIf = {kLessThan, kLessThanCount, kMoreThan, kMultiplayer};
const std::vector<int> kAiBits = {kBlind, kGuarding, kHovering, kDeaf, 4034, 4048};
const std::vector<int> kHolds = {kHold1, kHold1 + 3};

class ItemAttributesEnableTest : public ItemAttributesTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(ItemAttributesEnableTest, AControlIsEnabledOnlyWhenEverySelectedItemAllowsIt) {
    const EnableCase& c = GetParam();
    // Selecting in the listed order makes the last type the snapshot; a control must be enabled
    // only when no selected item rules it out.
    for (int32_t type : c.types) select(type);
    std::map<int, bool> enabled;
    run([&](HeadlessDialog& user) {
        for (int id : kLooked) enabled[id] = user.control(id)->enabled;
        for (int id : kAlways) enabled[id] = user.control(id)->enabled;
        user.click(kCancel);
    });
    // A looked control is expected enabled exactly when it is absent from disabled; kAlways
    // controls must be enabled for every selection.
    const std::set<int> off(c.disabled.begin(), c.disabled.end());
    for (int id : kLooked) EXPECT_EQ(enabled[id], off.count(id) == 0) << "control " << id;
    for (int id : kAlways) EXPECT_TRUE(enabled[id]) << "control " << id;
}

// Among the waypoint fields, the waypoint marker keeps all four, the mine keeps the list and
// number, the flag and area markers keep the number and the beacon keeps the distance; the crate
// is ruled like the tower.
INSTANTIATE_TEST_SUITE_P(
    Selections, ItemAttributesEnableTest,
    ::testing::Values(
        EnableCase{"person", {kRifleman}, {kHovering, kHold1, kHold1 + 3}},
        EnableCase{"vehicle",
                   {kTruck},
                   joined({{kAlert, kGrenades, kObliqueness, kWeapon}, kRemoveIf, {4034, 4048}, kHolds})},
        EnableCase{"decoration_with_a_name", {kSignpost}, joined({{kAlert, kFov, kAccuracy, kGrenades, kPerception,
                                                                   kObliqueness, kWeapon},
                                                                  kWaypointFields, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"decoration", {kFence}, joined({personValues(), kWaypointFields, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"building", {kTower}, joined({{kAlert, kFov, kAccuracy, kGrenades, kPerception, kObliqueness,
                                                  kWeapon},
                                                 kWaypointFields, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"object_named_like_a_building", {kCrate},
                   joined({{kAlert, kFov, kAccuracy, kGrenades, kPerception, kObliqueness, kWeapon}, kWaypointFields,
                           kRemoveIf, kAiBits, kHolds})},
        EnableCase{"object_without_a_symbol", {kLamp},
                   joined({{kMapSymbol}, personValues(), kWaypointFields, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"object_on_a_list", {kMine},
                   joined({personValues(), {kDistance, kWaypointName}, kRemoveIf,
                           {kGuarding, kHovering, kDeaf, 4034, 4048}, kHolds})},
        EnableCase{"object", {kBarrel}, joined({personValues(), kWaypointFields, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"waypoint_marker", {kWaypointMarkerType}, joined({{kPitch}, personValues(), kRemoveIf, kAiBits})},
        EnableCase{"flag_marker", {kFlag},
                   joined({personValues(), {kWaypointList, kDistance, kWaypointName}, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"beacon_marker", {kBeacon},
                   joined({{kHeading, kPitch, kTeam}, personValues(), {kWaypointList, kNumber, kWaypointName},
                           kRemoveIf, kAiBits, kHolds})},
        EnableCase{"area_marker", {kAreaMarkerType},
                   joined({{kHeading, kPitch, kMapSymbol, kTeam}, personValues(),
                           {kWaypointList, kDistance, kWaypointName}, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"arrow_marker", {kArrow},
                   joined({{kPitch}, personValues(), kWaypointFields, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"start_marker", {kStart}, joined({personValues(), kWaypointFields, kRemoveIf, kAiBits, kHolds})},
        EnableCase{"other_marker", {kOddMarker},
                   joined({{kHeading, kPitch, kMapSymbol, kTeam}, personValues(), kWaypointFields, kRemoveIf, kAiBits,
                           kHolds})},
        // Every item rules out its own: a person and a waypoint marker leave
        // neither hovering and the hold boxes nor pitch and the person values.
        EnableCase{"person_and_waypoint_marker", {kRifleman, kWaypointMarkerType},
                   joined({{kPitch}, personValues(), kRemoveIf, kAiBits, kHolds})}),
    [](const auto& info) { return std::string(info.param.name); });

// Enabling follows the type chosen in the list: the start marker enables heading and map symbol
// and disables the number, and the area marker does the reverse, as in their enable cases.
TEST_F(ItemAttributesTest, ChoosingATypeEnablesTheControlsOfThatType) {
    select(kStart);  // heading on, number off
    std::vector<bool> before, after, back;
    auto look = [](HeadlessDialog& user) {
        return std::vector<bool>{user.control(kHeading)->enabled, user.control(kNumber)->enabled,
                                 user.control(kMapSymbol)->enabled};
    };
    run([&](HeadlessDialog& user) {
        before = look(user);
        user.choose(kSubtype, 1);  // the area marker
        after = look(user);
        user.choose(kSubtype, 2);  // back to the start marker
        back = look(user);
        user.click(kCancel);
    });
    EXPECT_EQ(before, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(after, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(back, before);
}

TEST_F(ItemAttributesTest, AfterATypeChoiceItemsOfOtherCategoriesStillRuleOutTheirControls) {
    select(kTruck);     // rules out the weapon
    select(kRifleman);  // the snapshot
    bool weapon = true;
    bool hovering = true;
    run([&](HeadlessDialog& user) {
        user.choose(kSubtype, 1);
        weapon = user.control(kWeapon)->enabled;
        hovering = user.control(kHovering)->enabled;
        user.click(kCancel);
    });
    EXPECT_FALSE(weapon);
    EXPECT_FALSE(hovering);
}

// ---- Waypoint and area numbers ---------------------------------------------------------------------

struct NumberLimitCase {
    const char* name;
    std::vector<int32_t> types;
    std::string typed;
    // When refused, the number is rejected with one message box carrying message and caption, and
    // the items keep the wpnumber 5 set below.
    bool refused;
    std::string message;
    std::string caption;
};
void PrintTo(const NumberLimitCase& c, std::ostream* os) { *os << c.name; }

class ItemAttributesNumberLimitTest : public ItemAttributesTest,
                                      public ::testing::WithParamInterface<NumberLimitCase> {};

TEST_P(ItemAttributesNumberLimitTest, MarkerNumbersBeyondTheirLimitAreRefusedAndTheRestIsStored) {
    const NumberLimitCase& c = GetParam();
    std::vector<uint32_t> items;
    for (int32_t type : c.types) {
        items.push_back(select(type));
        // Each item starts at 5, so a refused number shows as unchanged.
        item(items.back()).wpnumber = 5;
    }
    EXPECT_EQ(ok([&](HeadlessDialog& user) {
                  user.type(kNumber, c.typed);
                  // X is typed as well, so a refused number must not stop the other changes from
                  // being written.
                  user.type(kXMetres, "9");
              }),
              1);
    // Accepted numbers are stored as typed; std::stoi reads the expected value from the same text.
    const int32_t number = c.refused ? 5 : std::stoi(c.typed);
    for (uint32_t i : items) {
        EXPECT_EQ(item(i).wpnumber, number);
        EXPECT_EQ(item(i).position[0], 9 * 256);
    }
    if (!c.refused) {
        EXPECT_TRUE(platform.shown.empty());
        return;
    }
    // Exactly one message box, with a stop icon and only an OK button.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, c.message);
    EXPECT_EQ(platform.shown[0].caption, c.caption);
    EXPECT_EQ(platform.shown[0].icon, MbIcon::Stop);
    EXPECT_EQ(platform.shown[0].buttons, MbButtons::Ok);
}

// Waypoint numbers go up to 31 and area numbers up to 99; a person takes any number.
INSTANTIATE_TEST_SUITE_P(
    Limits, ItemAttributesNumberLimitTest,
    ::testing::Values(
        NumberLimitCase{"waypoint_31", {kWaypointMarkerType}, "31", false, "", ""},
        NumberLimitCase{"waypoint_32", {kWaypointMarkerType}, "32", true, "At most 32 waypoints", "Waypoint limit"},
        NumberLimitCase{"area_99", {kAreaMarkerType}, "99", false, "", ""},
        NumberLimitCase{"area_100", {kAreaMarkerType}, "100", true, "Areas go to 99", "Area limit"},
        NumberLimitCase{"person_takes_any", {kRifleman}, "500", false, "", ""},
        // A waypoint marker among the selected items holds the number below 32
        // even when the snapshot is a person.
        NumberLimitCase{"person_with_a_waypoint_marker", {kWaypointMarkerType, kRifleman}, "40", true,
                        "At most 32 waypoints", "Waypoint limit"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Absolute heights ------------------------------------------------------------------------------

class ItemAttributesHeightTest : public ItemAttributesTest {
protected:
    // Fills page 0's depth map with values split at column 512 and measures the ground under the
    // two test points; a fatal ASSERT_NE here keeps the test body from running when both points
    // lie on equal ground.
    void SetUp() override {
        ItemAttributesTest::SetUp();
        // Low ground in the western half, high ground in the eastern half.
        std::vector<uint32_t>& depth = g_page_terrain[0].depth_map;
        depth.assign(kTerrainSamples, 0);
        for (size_t row = 0; row < static_cast<size_t>(kTerrainSide); ++row)
            for (size_t col = 0; col < static_cast<size_t>(kTerrainSide); ++col)
                depth[row * kTerrainSide + col] = col < 512 ? 1000 : 3000;
        // low_ and high_ are ground heights in the units of position[2], since the tests add them
        // to z directly.
        low_ = map_GroundHeight(g_page_terrain[0], kWest, kY);
        high_ = map_GroundHeight(g_page_terrain[0], kEast, kY);
        ASSERT_NE(low_, high_);
    }
    // x of 100 and 700 metres at the same y; the tests need them on the two halves, which the
    // assertion in SetUp checks.
    static constexpr int32_t kWest = 100 * 256;
    static constexpr int32_t kEast = 700 * 256;
    static constexpr int32_t kY = 300 * 256;
    int32_t low_ = 0;
    int32_t high_ = 0;
};

// The option is clicked three times, so it ends on; the view flag follows each click, the Z boxes
// switch between the stored height and height plus ground, and cancel keeps the item's z.
TEST_F(ItemAttributesHeightTest, SwitchingTheOptionRewritesTheZBoxesAndTheViewFlag) {
    select(kRifleman, kWest, kY, 10 * 256 + 3);
    std::vector<std::string> seen;
    auto z = [](HeadlessDialog& user) { return user.text(kZMetres) + "/" + user.text(kZFraction); };
    const int result = run([&](HeadlessDialog& user) {
        seen.push_back(z(user));
        user.click(kAbsolute);
        seen.push_back(z(user));
        EXPECT_NE(g_view.show_flags & kShowAbsoluteHeights, 0u);
        user.click(kAbsolute);
        seen.push_back(z(user));
        EXPECT_EQ(g_view.show_flags & kShowAbsoluteHeights, 0u);
        user.click(kAbsolute);
        user.click(kCancel);
    });
    EXPECT_EQ(result, 0);
    // Relative 10*256 + 3 = 2563 plus the ground gives the absolute value the boxes show as metres
    // (>> 8) and fraction (& 255); switching back shows 10/3 again.
    const int32_t absolute = 10 * 256 + 3 + low_;
    EXPECT_EQ(seen, (std::vector<std::string>{"10/3", std::to_string(absolute >> 8) + "/" + std::to_string(absolute & 255),
                                              "10/3"}));
    // The option is the view's: it stays as the user left it.
    EXPECT_NE(g_view.show_flags & kShowAbsoluteHeights, 0u);
    EXPECT_EQ(item(0).position[2], 10 * 256 + 3);
}

TEST_F(ItemAttributesHeightTest, OpeningWithTheOptionOnShowsTheHeightAboveSeaLevel) {
    // The flag is set before the dialog opens, so the box starts checked and the metres show (z +
    // ground) >> 8; OK without edits leaves z as it was.
    g_view.show_flags |= kShowAbsoluteHeights;
    select(kRifleman, kEast, kY, -256);
    std::string metres;
    bool checked = false;
    EXPECT_EQ(ok([&](HeadlessDialog& user) {
                  metres = user.text(kZMetres);
                  checked = user.checked(kAbsolute);
              }),
              1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(metres, std::to_string((high_ - 256) >> 8));
    EXPECT_EQ(item(0).position[2], -256);  // untouched
}

// With the option on, 40 metres is a level above sea: each item stores 40*256 less its own ground,
// so the two z values differ by high_ - low_.
TEST_F(ItemAttributesHeightTest, ATypedAbsoluteHeightPutsItemsOnDifferentGroundAtTheSameLevel) {
    const uint32_t west = select(kRifleman, kWest, kY, 0);
    const uint32_t east = select(kSniper, kEast, kY, 0);
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.click(kAbsolute);
                  user.type(kZMetres, "40");
                  user.type(kZFraction, "0");
              }),
              1);
    EXPECT_EQ(item(west).position[2] + low_, 40 * 256);
    EXPECT_EQ(item(east).position[2] + high_, 40 * 256);
}

// X moves from 100 to 700 metres, so the ground at the new place, high_, is subtracted. The
// fraction box was not typed and still holds low_ & 255, the fraction of the absolute height shown
// at the old place, hence its part in the expected value.
TEST_F(ItemAttributesHeightTest, TheGroundIsTakenUnderEachItemsNewPosition) {
    const uint32_t a = select(kRifleman, kWest, kY, 0);
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.click(kAbsolute);
                  user.type(kXMetres, "700");
                  user.type(kZMetres, "40");
              }),
              1);
    EXPECT_EQ(item(a).position[0], kEast);
    EXPECT_EQ(item(a).position[2] + high_, 40 * 256 + ((low_) & 255));
}

// With the option off, 40 metres is stored relative to the ground, so both items get 40*256
// whatever lies beneath them.
TEST_F(ItemAttributesHeightTest, WithoutTheOptionTheTypedHeightIsStoredAsItIs) {
    const uint32_t west = select(kRifleman, kWest, kY, 0);
    const uint32_t east = select(kSniper, kEast, kY, 0);
    EXPECT_EQ(ok([](HeadlessDialog& user) { user.type(kZMetres, "40"); }), 1);
    EXPECT_EQ(item(west).position[2], 40 * 256);
    EXPECT_EQ(item(east).position[2], 40 * 256);
}

}  // namespace
}  // namespace attrib_test
