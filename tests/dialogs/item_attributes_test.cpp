/*
 * Drives the item attributes dialog headlessly through the fixture. Each test selects items on the
 * current page, runs the dialog with a callback that reads or works its controls, and then checks
 * the code it returns (0 after cancel or close, 1 after OK) and the item records. The tests expect
 * the dialog to fill its controls from the last item selected. On OK they expect it to write what
 * the user changed to every selected item of the current page and to leave all else alone.
 * Parameterised suites cover the conversion and clamping of each number box, and the weapon list
 * with the engagement distances each weapon brings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/item_attributes_fixture.h"

namespace attrib_test {
namespace {

// Compares every byte of the two records, so a change to any field makes them differ; used on
// copies taken before a run against the records after it.
bool sameItem(const ItemRecord& a, const ItemRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ItemAttributesTest, NothingSelectedOpensNoDialog) {
    // An item added straight to the page is not selected, so the run returns 0 and records no
    // dialog even though the callback would click OK.
    doc_AddItem(page(), kRifleman, 0, 0, 0);
    EXPECT_EQ(run([](HeadlessDialog& user) { user.click(kOk); }), 0);
    EXPECT_TRUE(platform.dialogs.empty());
}

TEST_F(ItemAttributesTest, OpeningShowsTheMostRecentlySelectedItem) {
    std::strcpy(page().layers[1].description, "Hills");
    std::strcpy(page().groups[3].description, "Mortars");
    std::strcpy(page().waypoint_lists[2].description, "Patrol");
    select(kTruck, 5 * 256, 6 * 256);
    // The last select call makes this item the snapshot whose values the controls show; its
    // position is given as metres * 256 + fraction.
    const uint32_t last = select(kSniper, 1000 * 256 + 17, -1, 3 * 256 + 128);
    ItemRecord& s = item(last);
    s.facing[0] = 275;
    s.facing[1] = -12;
    s.layer = 1;
    s.map_symbol = 8;
    s.group_id = 3;
    s.team = 4;
    s.name_index = 2;
    s.alert_state = 1;
    s.weapon_type = 1;  // PSG1, listed after the others
    s.waypoint_id = 2;
    s.ttoolindex = 1;
    s.grenades = 7;
    s.blink_group_a = 12;
    s.blink_parent_b = 1;
    // Bits 0 and 20 are the blind and deaf boxes, as the expected checks below and the check-box
    // test show.
    s.bmsi_attributes = (1 << 0) | (1 << 4) | (1 << 20);
    s.wpgoal2 = 1;
    s.nolessthan = 4;

    std::vector<std::string> texts;
    std::vector<int> lines;
    std::vector<bool> checks;
    std::vector<bool> hidden;
    std::vector<std::string> layers, groups, names, wpnames, weapons, types;
    const int result = run([&](HeadlessDialog& user) {
        for (int id : {1222, 1209, 1003, kOk, kCancel, kSerial, kCategory, kBlind, kAbsolute, kXMetres, kXFraction,
                       kYMetres, kYFraction, kZMetres, kZFraction, kHeading, kPitch, kGrenades, kBlinkA,
                       kLessThanCount, kFov})
            texts.push_back(user.text(id));
        for (int id : {kSubtype, kLayer, kMapSymbol, kGroup, kTeam, kName, kAlert, kWeapon, kWaypointList,
                       kWaypointName})
            lines.push_back(user.selection(id));
        for (int id : {kBlind, kGuarding, kLessThan, kDeaf, kHold1, kHold1 + 2, kParentA, kParentB, kAbsolute})
            checks.push_back(user.checked(id));
        // Stores the negation of visible, so the expectation below is eight times true: these
        // controls are hidden for this selection.
        for (int id : {1228, 4038, 4039, 4041, 4050, 1168, 4023, 4024}) hidden.push_back(!user.control(id)->visible);
        layers = user.entries(kLayer);
        groups = user.entries(kGroup);
        names = user.entries(kName);
        wpnames = user.entries(kWaypointName);
        weapons = user.entries(kWeapon);
        types = user.entries(kSubtype);
        user.click(kCancel);
    });
    EXPECT_EQ(result, 0);
    // The dialog is found by its template name; it must be modal and owned by the fixture's owner
    // window.
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("ITEMATTRIBUTES");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->caption, "Edit Items");
    EXPECT_EQ(shown->owner, kOwner);
    EXPECT_TRUE(shown->modal);
    // Worked from the snapshot: metres are the value shifted right by 8 and the fraction its low
    // byte, so 1000*256+17 gives "1000" and "17", y = -1 gives -1 >> 8 = -1 and -1 & 255 = 255,
    // and 3*256+128 gives "3" and "128". The final "180" is the field of view this sniper starts
    // with, the same value the heading test expects a sniper to keep.
    EXPECT_EQ(texts, (std::vector<std::string>{"Kind", "Bearing", "Behaviour", "Accept", "Dismiss", "Serial 2",
                                               "Soldier", "Sightless", "Above sea level", "1000", "17", "-1", "255",
                                               "3", "128", "275", "-12", "7", "12", "4", "180"}));
    EXPECT_EQ(lines, (std::vector<int>{1, 1, 8, 3, 4, 2, 1, 33, 2, 1}));
    // Hold boxes show wpgoal0 = 0 unchecked and wpgoal2 = 1 checked, the parent boxes follow
    // blink_parent_a 0 and blink_parent_b 1, and the absolute-height box is off because the option
    // is not set here.
    EXPECT_EQ(checks, (std::vector<bool>{true, false, true, true, false, true, false, true, false}));
    EXPECT_EQ(hidden, std::vector<bool>(8, true));
    ASSERT_EQ(layers.size(), 32u);
    // Layers are numbered from 1: a named layer reads as its number padded to two characters, " -
    // " and its description, so index 1 named Hills is " 2 - Hills"; an unnamed one reads
    // "Unnamed" and its number.
    EXPECT_EQ(layers[0], "Unnamed 1");
    EXPECT_EQ(layers[1], " 2 - Hills");
    EXPECT_EQ(layers[31], "Unnamed 32");
    ASSERT_EQ(groups.size(), 64u);
    EXPECT_EQ(groups[0], "(none)");
    EXPECT_EQ(groups[3], " 3 - Mortars");
    EXPECT_EQ(groups[63], "63 - ");
    EXPECT_EQ(names, (std::vector<std::string>{"Adams", "Baker", "Cole"}));
    EXPECT_EQ(wpnames, (std::vector<std::string>{"Alpha", "Bravo"}));
    // Hidden definitions stay out without the show-all switch.
    EXPECT_EQ(types, (std::vector<std::string>{"Rifleman", "Sniper"}));
    // The weapon table less the codes 3 and 46.
    EXPECT_EQ(weapons.size(), 44u);
    EXPECT_EQ(weapons[0], "Bare hands");
    EXPECT_EQ(weapons[1], "Blade");
    EXPECT_EQ(weapons[33], "Long rifle");
    // The recorded control keeps the heading box's text limit, which the text_cut_to_the_box
    // number case depends on.
    const HeadlessControl* heading = shown->controls.count(kHeading) ? &shown->controls.at(kHeading) : nullptr;
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->limit, 34u);
}

// Every kind of change is made before cancel; the records must stay the same byte for byte and no
// message box may appear.
TEST_F(ItemAttributesTest, CancelChangesNothingWhateverTheUserDid) {
    const uint32_t a = select(kRifleman, 100, 200, 300);
    const uint32_t b = select(kSniper, 400, 500, 600);
    const ItemRecord before_a = item(a);
    const ItemRecord before_b = item(b);
    const int result = run([](HeadlessDialog& user) {
        user.choose(kSubtype, 0);
        user.choose(kLayer, 5);
        user.choose(kTeam, 3);
        for (int id : {kXMetres, kHeading, kFov, kGrenades, kNumber, kBlinkA}) user.type(id, "9");
        for (int id : {kBlind, kLessThan, kParentA}) user.click(id);
        user.click(kCancel);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(sameItem(item(a), before_a));
    EXPECT_TRUE(sameItem(item(b), before_b));
    // platform.shown records message boxes (text, caption, icon and buttons, as the limit tests
    // read them); empty means none was raised.
    EXPECT_TRUE(platform.shown.empty());
}

// Closing the window counts as cancel: the run returns 0 and the typed heading is dropped.
TEST_F(ItemAttributesTest, TheCloseBoxCancels) {
    const uint32_t a = select(kRifleman);
    const ItemRecord before = item(a);
    EXPECT_EQ(run([](HeadlessDialog& user) {
                  user.type(kHeading, "45");
                  user.close();
              }),
              0);
    EXPECT_TRUE(sameItem(item(a), before));
}

// Values no control can show as they are (a clamped number, an unlisted
// weapon, a list index beyond its list) survive OK when the user leaves
// their controls alone, on every selected item.
TEST_F(ItemAttributesTest, OkWithoutChangesLeavesEveryItemAsItWas) {
    const uint32_t a = select(kRifleman, 10, 20, 30);
    const uint32_t b = select(kSniper, 40, 50, 60);
    const uint32_t last = select(kRifleman, 70, 80, 90);
    // Items a and b get values that differ from each other and from the snapshot, so writing the
    // snapshot's shown values to all items would show up here too.
    for (uint32_t i : {a, b}) {
        item(i).team = static_cast<int32_t>(i) + 1;
        item(i).fov = 90 + static_cast<int32_t>(i);
        item(i).facing[0] = 10 * static_cast<int32_t>(i);
        item(i).bmsi_attributes = static_cast<int32_t>(i) << 8;
    }
    ItemRecord& s = item(last);
    // Each value lies outside what its control can show: fov 400 and grenades 75 are above the
    // clamps of 360 and 50, blink -3 is below 0, weapon 3 is a code the list omits, and name 99,
    // group 70 and layer 40 are beyond lists of 3, 64 and 32 lines.
    s.fov = 400;
    s.grenades = 75;
    s.blink_group_a = -3;
    s.weapon_type = 3;  // not listed
    s.name_index = 99;  // beyond the names
    s.group_id = 70;    // beyond the groups
    s.layer = 40;
    s.team = 9;
    s.alert_state = -1;
    s.wpgoal1 = 5;
    s.blink_parent_a = 6;
    s.waccuracy = 250;
    std::vector<ItemRecord> before;
    for (int32_t i = 0; i < page().num_items; ++i) before.push_back(item(static_cast<uint32_t>(i)));

    // The callback touches nothing, so OK must return 1 and write nothing to any item.
    EXPECT_EQ(ok([](HeadlessDialog&) {}), 1);
    for (int32_t i = 0; i < page().num_items; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameItem(item(static_cast<uint32_t>(i)), before[static_cast<size_t>(i)]));
    }
}

TEST_F(ItemAttributesTest, OnlyTheChangedHeadingReachesThreeSoldiersOfDifferentTeams) {
    const uint32_t soldiers[] = {select(kRifleman), select(kSniper), select(kRifleman)};
    // Teams 0, 1 and 2 differ across the selection; since only the heading is typed, none may take
    // the snapshot's team.
    for (int k = 0; k < 3; ++k) item(soldiers[k]).team = k;
    item(soldiers[0]).fov = 120;
    EXPECT_EQ(ok([](HeadlessDialog& user) { user.type(kHeading, "135"); }), 1);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(item(soldiers[k]).facing[0], 135);
        EXPECT_EQ(item(soldiers[k]).team, k);
    }
    // The first soldier's fov 120 and the sniper's starting 180 both survive, so untouched number
    // boxes are not written either.
    EXPECT_EQ(item(soldiers[0]).fov, 120);
    EXPECT_EQ(item(soldiers[1]).fov, 180);
}

TEST_F(ItemAttributesTest, ListChoicesReachEverySelectedItem) {
    const uint32_t a = select(kRifleman);
    const uint32_t b = select(kSniper);
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.choose(kLayer, 5);
                  user.choose(kMapSymbol, 8);
                  user.choose(kWaypointList, 127);
                  user.choose(kGroup, 63);
                  user.choose(kTeam, 4);
                  user.choose(kAlert, 2);
                  user.choose(kName, 2);
                  user.choose(kWaypointName, 1);
              }),
              1);
    for (uint32_t i : {a, b}) {
        SCOPED_TRACE(i);
        const ItemRecord& it = item(i);
        EXPECT_EQ(it.layer, 5);
        EXPECT_EQ(it.map_symbol, 8);
        EXPECT_EQ(it.waypoint_id, 127);
        EXPECT_EQ(it.group_id, 63);
        EXPECT_EQ(it.team, 4);
        EXPECT_EQ(it.alert_state, 2);
        EXPECT_EQ(it.name_index, 2);
        EXPECT_EQ(it.ttoolindex, 1);
    }
}

TEST_F(ItemAttributesTest, ChoosingTheShownLineAgainWritesNothing) {
    const uint32_t a = select(kRifleman);
    const uint32_t b = select(kSniper);
    item(a).layer = 7;
    item(b).layer = 2;
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.choose(kLayer, 0);
                  user.choose(kLayer, 2);  // back to the snapshot's layer
              }),
              1);
    EXPECT_EQ(item(a).layer, 7);
    EXPECT_EQ(item(b).layer, 2);
}

// One typed-number case: the text typed into control and the value both items must hold
// afterwards, read through field or, when that is null, by valueOf.
struct NumberCase {
    const char* name;
    int control;
    std::string typed;
    int32_t ItemRecord::*field;  // null: the check reads the int8 fields below
    int32_t expected;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// Reads the field a case checks; array elements such as facing[0] and position[0], and fields an
// int32_t member pointer cannot name, are looked up by control, and an unknown control fails the
// test and yields 0.
int32_t valueOf(const ItemRecord& item, int control, int32_t ItemRecord::*field) {
    if (field != nullptr) return item.*field;
    switch (control) {
        case kGrenades: return item.grenades;
        case kBlinkA: return item.blink_group_a;
        case kBlinkB: return item.blink_group_b;
        case kHeading: return item.facing[0];
        case kPitch: return item.facing[1];
        case kXMetres: return item.position[0];
        default: ADD_FAILURE() << "no field for control " << control; return 0;
    }
}

class ItemAttributesNumberTest : public ItemAttributesTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ItemAttributesNumberTest, TypedNumberIsConvertedAndHeldAndWrittenToBothItems) {
    const NumberCase& c = GetParam();
    // Both items start at x = 256, one metre with fraction 0, so the x_metres case expects -2 *
    // 256 once that 0 fraction is combined.
    const uint32_t a = select(kRifleman, 256, 256, 0);
    const uint32_t b = select(kSniper, 256, 256, 0);
    for (uint32_t i : {a, b}) {
        // These starting values differ from what the grenade, blink-B and accuracy cases expect (5
        // against 50 or 0, 60 against 85), so those cases cannot pass by leaving the field alone.
        item(i).waccuracy = 60;
        item(i).grenades = 5;
        item(i).blink_group_b = 5;
    }
    // OK returns 1 for every case: text is converted (stopping at the first letter, dropping
    // decimals, holding at 32 bits, empty as 0) and clamped, never refused.
    EXPECT_EQ(ok([&](HeadlessDialog& user) { user.type(c.control, c.typed); }), 1);
    EXPECT_EQ(valueOf(item(a), c.control, c.field), c.expected);
    EXPECT_EQ(valueOf(item(b), c.control, c.field), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ItemAttributesNumberTest,
    ::testing::Values(
        NumberCase{"grenades_above_fifty", kGrenades, "75", nullptr, 50},
        NumberCase{"grenades_fifty", kGrenades, "50", nullptr, 50},
        NumberCase{"grenades_negative_held_at_zero", kGrenades, "-200", nullptr, 0},
        NumberCase{"fov_below_zero", kFov, "-5", &ItemRecord::fov, 0},
        NumberCase{"fov_above_full_circle", kFov, "400", &ItemRecord::fov, 360},
        NumberCase{"fov_empty_is_zero", kFov, "", &ItemRecord::fov, 0},
        NumberCase{"blink_group_above_127", kBlinkA, "200", nullptr, 127},
        NumberCase{"blink_group_b_negative_held_at_zero", kBlinkB, "-9", nullptr, 0},
        NumberCase{"heading_not_a_number", kHeading, "north", nullptr, 0},
        NumberCase{"heading_stops_at_a_letter", kHeading, "90deg", nullptr, 90},
        NumberCase{"pitch_negative", kPitch, "-15", nullptr, -15},
        NumberCase{"heading_beyond_32_bits_held", kHeading, "99999999999", nullptr, 2147483647},
        // 33 zeros and "12": the box takes 34 characters, so "1" remains.
        NumberCase{"text_cut_to_the_box", kHeading, std::string(33, '0') + "12", nullptr, 1},
        NumberCase{"accuracy_truncated", kAccuracy, "85.9", &ItemRecord::waccuracy, 85},
        NumberCase{"perception_empty", kPerception, "", &ItemRecord::perception, 0},
        NumberCase{"obliqueness", kObliqueness, "-40", &ItemRecord::obliqueness, -40},
        NumberCase{"distance", kDistance, "12", &ItemRecord::wpdistance, 12},
        NumberCase{"fewer_than_players", kLessThanCount, "3", &ItemRecord::nolessthan, 3},
        NumberCase{"more_than_players", kMoreThanCount, "16", &ItemRecord::nomorethan, 16},
        NumberCase{"x_metres", kXMetres, "-2", nullptr, -2 * 256}),
    [](const auto& info) { return std::string(info.param.name); });

// Metres and fraction combine as metres * 256 + fraction, so "12" and "128" give 3200 in both
// items.
TEST_F(ItemAttributesTest, PositionBoxesGiveMetresAndFractions) {
    const uint32_t a = select(kRifleman, 1, 2, 3);
    const uint32_t b = select(kSniper, 4, 5, 6);
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.type(kXMetres, "12");
                  user.type(kXFraction, "128");
                  // Only the Z fraction is typed; the Z metres box still shows the snapshot's 0
                  // (its z of 6 has metres 0), so both items get 0 * 256 + 64 = 64.
                  user.type(kZFraction, "64");
              }),
              1);
    for (uint32_t i : {a, b}) {
        EXPECT_EQ(item(i).position[0], 12 * 256 + 128);
        EXPECT_EQ(item(i).position[2], 64);
    }
    // Y was not touched: each keeps its own.
    EXPECT_EQ(item(a).position[1], 2);
    EXPECT_EQ(item(b).position[1], 5);
}

TEST_F(ItemAttributesTest, EachCheckBoxChangesItsOwnBitOnly) {
    const uint32_t a = select(kRifleman);
    const uint32_t b = select(kSniper);
    item(a).bmsi_attributes = (1 << 1) | (1 << 7) | (1 << 30);  // guarding, the bit without a box, a high bit
    item(b).bmsi_attributes = (1 << 0) | (1 << 20);             // blind, deaf
    item(a).blink_parent_a = 2;
    item(b).blink_parent_a = 1;
    // Each box flips against the snapshot b's state, and only its own bit is then set or cleared
    // in each item; kParentA acts on bit 0 of blink_parent_a, so a's 2 survives while b's 1
    // becomes 0.
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.click(kBlind);     // was on in the snapshot: off for both
                  user.click(kMultiplayer);  // on for both
                  user.click(kParentA);   // off for both, other bits kept
                  user.click(kParentB);   // on for both
              }),
              1);
    // a: blind was already clear, bit 6 from the multiplayer box is added, bits 1, 7 and 30 stay;
    // b: bit 0 cleared, bit 6 added, bit 20 kept.
    EXPECT_EQ(item(a).bmsi_attributes, (1 << 1) | (1 << 6) | (1 << 7) | (1 << 30));
    EXPECT_EQ(item(b).bmsi_attributes, (1 << 6) | (1 << 20));
    EXPECT_EQ(item(a).blink_parent_a, 2);
    EXPECT_EQ(item(b).blink_parent_a, 0);
    EXPECT_EQ(item(a).blink_parent_b, 1);
    EXPECT_EQ(item(b).blink_parent_b, 1);
}

// Hold boxes map to wpgoal0 onward: any nonzero value shows checked, and a changed box writes
// exactly 1 or 0, so b's 3 becomes 0.
TEST_F(ItemAttributesTest, HoldBoxesStoreOneWhenCheckedAndZeroWhenNot) {
    const uint32_t a = select(kWaypointMarkerType);
    const uint32_t b = select(kWaypointMarkerType);
    item(a).wpgoal0 = 0;
    item(b).wpgoal0 = 3;  // shown checked
    item(a).wpgoal2 = 7;
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.click(kHold1);      // off for both
                  user.click(kHold1 + 3);  // on for both
              }),
              1);
    for (uint32_t i : {a, b}) {
        EXPECT_EQ(item(i).wpgoal0, 0);
        EXPECT_EQ(item(i).wpgoal3, 1);
    }
    // Not touched: each keeps its own.
    EXPECT_EQ(item(a).wpgoal2, 7);
    EXPECT_EQ(item(b).wpgoal2, 0);
}

// Selections exist on both pages; the dialog must read and write only the page that is current
// when it runs.
TEST_F(ItemAttributesTest, ChangesLandInTheCurrentPageOnly) {
    doc_SetCurrentPageIndex(1);
    select(kRifleman);
    doc_SetCurrentPageIndex(0);
    const uint32_t other = select(kRifleman);
    const ItemRecord untouched = item(other);
    // Page 1 is made current again before the run, so its item 0 is the one edited, while page 0's
    // selected item stays byte for byte.
    doc_SetCurrentPageIndex(1);
    EXPECT_EQ(ok([](HeadlessDialog& user) {
                  user.type(kHeading, "200");
                  user.choose(kTeam, 2);
              }),
              1);
    EXPECT_EQ(doc_Page(1).items[0].facing[0], 200);
    EXPECT_EQ(doc_Page(1).items[0].team, 2);
    EXPECT_TRUE(sameItem(doc_Page(0).items[other], untouched));
}

// The added item is not selected, so the fov typed for the selection must not reach it.
TEST_F(ItemAttributesTest, UnselectedItemsKeepTheirValues) {
    const uint32_t chosen = select(kRifleman);
    const int32_t left = doc_AddItem(page(), kRifleman, 0, 0, 0);
    const ItemRecord before = item(static_cast<uint32_t>(left));
    EXPECT_EQ(ok([](HeadlessDialog& user) { user.type(kFov, "33"); }), 1);
    EXPECT_EQ(item(chosen).fov, 33);
    EXPECT_TRUE(sameItem(item(static_cast<uint32_t>(left)), before));
}

// One line of the weapon list: the code stored there and the engagement distances it sets; min < 0
// marks a weapon that leaves the distances alone.
struct WeaponCase {
    const char* name;
    int line;  // in the weapon list
    int32_t code;
    int32_t min, max;  // engagement distances afterwards
};
void PrintTo(const WeaponCase& c, std::ostream* os) { *os << c.name; }

class ItemAttributesWeaponTest : public ItemAttributesTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(ItemAttributesWeaponTest, WeaponSetsTheEngagementDistancesOfEverySelectedItem) {
    const WeaponCase& c = GetParam();
    const uint32_t a = select(kRifleman);
    const uint32_t b = select(kSniper);
    // Only a gets its own distances; b keeps the sniper's starting 16 and 1024, so a weapon that
    // sets none leaves each item with its own values.
    item(a).edistances[0] = 7;
    item(a).edistances[1] = 70;
    int32_t carried = -1;
    EXPECT_EQ(ok([&](HeadlessDialog& user) {
                  user.choose(kWeapon, c.line);
                  // Reads the code carried by the chosen line, so each case checks the
                  // line-to-code mapping before the distances.
                  carried = user.control(kWeapon)->entries[static_cast<size_t>(c.line)].value;
              }),
              1);
    ASSERT_EQ(carried, c.code);
    for (uint32_t i : {a, b}) EXPECT_EQ(item(i).weapon_type, c.code);
    if (c.min < 0) {
        // Unchanged: each keeps its own.
        EXPECT_EQ(item(a).edistances[0], 7);
        EXPECT_EQ(item(a).edistances[1], 70);
        EXPECT_EQ(item(b).edistances[0], 16);
        EXPECT_EQ(item(b).edistances[1], 1024);
    } else {
        for (uint32_t i : {a, b}) {
            EXPECT_EQ(item(i).edistances[0], c.min);
            EXPECT_EQ(item(i).edistances[1], c.max);
        }
    }
}

// Lines of the list: the weapon table in order without codes 3 and 46.
INSTANTIATE_TEST_SUITE_P(Codes, ItemAttributesWeaponTest,
                         ::testing::Values(WeaponCase{"psg1", 33, 1, 100, 500}, WeaponCase{"bl50", 34, 2, 100, 500},
                                           WeaponCase{"socoms", 3, 6, 100, 300}, WeaponCase{"glock_auto", 5, 8, 5, 100},
                                           WeaponCase{"m249", 36, 9, 5, 100}, WeaponCase{"knife", 1, 43, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemAttributesTest, AnUnlistedWeaponShowsTheFirstLineAndChoosingThatLineWritesIt) {
    const uint32_t a = select(kRifleman);
    item(a).weapon_type = 46;
    int shown = -1;
    EXPECT_EQ(ok([&](HeadlessDialog& user) {
                  shown = user.selection(kWeapon);
                  user.choose(kWeapon, 1);
                  user.choose(kWeapon, 0);
              }),
              1);
    EXPECT_EQ(shown, 0);
    // The user chose the line, so it is written although the list showed it at first.
    EXPECT_EQ(item(a).weapon_type, 0);
}

}  // namespace
}  // namespace attrib_test
