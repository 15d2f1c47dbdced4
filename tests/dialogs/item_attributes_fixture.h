/*
 * Shared setup for the item attributes dialog tests. It holds the dialog's control ids, item type
 * numbers and a definition table with numbered variants and a hidden entry, plus dialog texts and
 * mission strings worded apart from the shipped ones. ScopedMissionStrings installs a mission
 * string table built from sections and puts the previous one back when it ends. ItemAttributesTest
 * installs the platform and resets documents, view, terrain, insertion state, switches and the
 * formatter before each test; its TearDown fails the test on any formatter mismatch or platform
 * fault, then resets them in reverse order. select adds and selects items, and run or ok open the
 * dialog with a script acting as the user.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/insert_item.h"
#include "dialogs/item_attributes.h"
#include "foundation/missionstrings.h"
#include "foundation/safeformat.h"
#include "foundation/switches.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "support/scoped_item_table.h"
#include "support/scoped_text_tool.h"
#include "support/text_table_bytes.h"

namespace attrib_test {

// Control ids of the dialog, as a user finds them.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kSubtype = 4000;
inline constexpr int kSerial = 4042;
inline constexpr int kCategory = 4005;
inline constexpr int kLayer = 4044;
inline constexpr int kXMetres = 4001;
inline constexpr int kXFraction = 4010;
inline constexpr int kYMetres = 4002;
inline constexpr int kYFraction = 4011;
inline constexpr int kZMetres = 4003;
inline constexpr int kZFraction = 4012;
inline constexpr int kAbsolute = 1246;
inline constexpr int kHeading = 4004;
inline constexpr int kPitch = 4013;
inline constexpr int kMapSymbol = 4045;
inline constexpr int kLessThan = 4014;
inline constexpr int kLessThanCount = 4015;
inline constexpr int kMoreThan = 4016;
inline constexpr int kMoreThanCount = 4017;
inline constexpr int kMultiplayer = 4018;
inline constexpr int kGroup = 4008;
inline constexpr int kTeam = 4030;
inline constexpr int kName = 4043;
inline constexpr int kAlert = 4019;
inline constexpr int kFov = 4020;
inline constexpr int kAccuracy = 4021;
inline constexpr int kPerception = 4022;
inline constexpr int kObliqueness = 4037;
inline constexpr int kWeapon = 4031;
inline constexpr int kGrenades = 1248;
inline constexpr int kWaypointList = 4006;
inline constexpr int kNumber = 4007;
inline constexpr int kDistance = 4029;
inline constexpr int kWaypointName = 4032;
inline constexpr int kHold1 = 1252;
inline constexpr int kBlinkA = 1002;
inline constexpr int kParentA = 1241;
inline constexpr int kBlinkB = 1006;
inline constexpr int kParentB = 1243;
inline constexpr int kBlind = 4025;
inline constexpr int kGuarding = 4026;
inline constexpr int kHovering = 4053;
inline constexpr int kDeaf = 4055;


// Item types of the tests, by category, in an order that is not alphabetical.
enum : int32_t {
    kRifleman = 10,
    kSniper = 11,
    kOfficer = 12,  // hidden
    kTruck = 20,
    kTreeOak = 100,  // three numbered variants
    kTree01 = 101,
    kTree02 = 102,
    kTree03 = 103,
    kBushBig = 110,  // two variants that no definition has
    kSignpost = 1041,
    kFence = 1050,
    kTower = 50,
    kCrate = 4015,
    kLamp = 4035,
    kMine = 4047,
    kBarrel = 4100,
    kStart = 6001,
    kFlag = 6002,
    kBeacon = 6006,
    kArrow = 6026,
    kOddMarker = 6050,
};

inline std::vector<ItemDef> attributeDefinitions() {
    // TREE_OAK asks for three variants, which TREE_01 to TREE_03 supply; BUSH_BIG asks for two,
    // but no BUSH_ definition follows. Waypoint and Area take their types from kWaypointMarkerType
    // and kAreaMarkerType rather than from the enum.
    ItemDef oak = test_ItemDef("TREE_OAK", kTreeOak, kCategoryDecoration);
    oak.random_size = 3;
    ItemDef bush = test_ItemDef("BUSH_BIG", kBushBig, kCategoryDecoration);
    bush.random_size = 2;
    return {
        test_ItemDef("Rifleman", kRifleman, kCategoryPerson, kItemGood),
        test_ItemDef("Truck", kTruck, kCategoryVehicle),
        test_ItemDef("Sniper", kSniper, kCategoryPerson),
        test_ItemDef("Officer", kOfficer, kCategoryPerson, kItemDV2),
        oak,
        test_ItemDef("TREE_01", kTree01, kCategoryDecoration),
        test_ItemDef("TREE_02", kTree02, kCategoryDecoration),
        test_ItemDef("TREE_03", kTree03, kCategoryDecoration),
        bush,
        test_ItemDef("Signpost", kSignpost, kCategoryDecoration),
        test_ItemDef("Fence", kFence, kCategoryDecoration),
        test_ItemDef("Tower", kTower, kCategoryBuilding),
        test_ItemDef("Crate", kCrate, kCategoryObject),
        test_ItemDef("Lamp", kLamp, kCategoryObject),
        test_ItemDef("Mine", kMine, kCategoryObject),
        test_ItemDef("Barrel", kBarrel, kCategoryObject),
        test_ItemDef("Waypoint", kWaypointMarkerType, kCategoryMarker),
        test_ItemDef("Area", kAreaMarkerType, kCategoryMarker),
        test_ItemDef("Start", kStart, kCategoryMarker),
        test_ItemDef("Flag", kFlag, kCategoryMarker),
        test_ItemDef("Beacon", kBeacon, kCategoryMarker),
        test_ItemDef("Arrow", kArrow, kCategoryMarker),
        test_ItemDef("Odd", kOddMarker, kCategoryMarker),
    };
}

// Texts worded apart from the shipped ones, so a test sees where each comes from.
inline std::vector<TextTableSection> attributeTexts() {
    // Each section pairs keys with texts. The %i in the layer, waypoint and area texts must match
    // what the dialog passes, because the strict formatter set in SetUp counts any mismatch and
    // TearDown fails on it.
    return {
        {"Dialog Message",
         {{"ITEMATTRIB", "Edit Items"},
          {"SUBTYPE", "Kind"},
          {"HEADING", "Bearing"},
          {"AI_ATTRIBUTES", "Behaviour"},
          {"BLIND", "Sightless"},
          {"OK", "Accept"},
          {"CANCEL", "Dismiss"},
          {"LAYERNAME", "Unnamed %i"},
          {"TOO_MANY_WAYPOINTS", "At most %i waypoints"},
          {"MAX_NUM_WAYPOINTS", "Waypoint limit"},
          {"TOO_MANY_AREA_TRIGGERS", "Areas go to %i"},
          {"MAX_NUM_AREA_TRIGGERS", "Area limit"}}},
        {"Items", {{"SSN", "Serial %i"}}},
        {"Item Type", {{"TYPE_PERSON", "Soldier"}, {"TYPE_MARKER", "Sign"}}},
        {"Med Resources", {{"NONE", "(none)"}}},
        {"Map Symbols", {{"CIRCLE", "Ring"}, {"TRIANGLE", "Wedge"}}},
        {"Teams", {{"NEUTRALTEAM", "Nobody"}, {"VIOLETTEAM", "Purple"}}},
        {"Colors", {{"GREEN", "Calm"}, {"YELLOW", "Wary"}, {"RED", "Alarmed"}}},
        {"Weapons", {{"NONE", "Bare hands"}, {"KNIFE", "Blade"}, {"PSG1", "Long rifle"}}},
        {"Med Window Text", {{"ABSOLUTE_HEIGHT", "Above sea level"}}},
    };
}

inline std::vector<TextTableSection> attributeMissionStrings() {
    // Three people names and two waypoint names, keyed by three-digit numbers within their
    // sections.
    return {{"PeopleNames", {{"STRNAME000", "Adams"}, {"STRNAME001", "Baker"}, {"STRNAME002", "Cole"}}},
            {"WPNames", {{"STRWPNAME000", "Alpha"}, {"STRWPNAME001", "Bravo"}}}};
}

// Registers a mission string table for the scope.
class ScopedMissionStrings {
public:
    // bytes_ is declared before table_, so the block exists before it is parsed and outlives the
    // destructor body that frees the table; saved_ keeps whatever table was current.
    explicit ScopedMissionStrings(const std::vector<TextTableSection>& sections)
        : bytes_(test_TextTableBytes(sections)), saved_(MissionStrings_Table()) {
        table_ = table_FromBlock(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
        MissionStrings_Set(table_);
    }
    // The previous table goes back before this one is freed, so the global never points at a freed
    // table.
    ~ScopedMissionStrings() {
        MissionStrings_Set(saved_);
        table_Free(table_);
    }
    // A copy would make two destructors free the same table.
    ScopedMissionStrings(const ScopedMissionStrings&) = delete;
    ScopedMissionStrings& operator=(const ScopedMissionStrings&) = delete;
    // SetUp asserts this, so a null table from table_FromBlock stops the test at once.
    bool loaded() const { return table_ != nullptr; }

private:
    std::vector<uint8_t> bytes_;
    const TextTable* saved_;
    const TextTable* table_ = nullptr;
};

// A headless platform, the texts and definitions above, both pages cleared
// with page 1 current, the view reset, no terrain, and the strict formatter.
// Any misuse of the dialog's controls (a control missing from the template,
// typing into a disabled box) fails the test.
class ItemAttributesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scoped members are built with the fixture before SetUp runs, so their load can be
        // asserted first.
        ASSERT_TRUE(texts_.loaded());
        ASSERT_TRUE(strings_.loaded());
        ui_SetPlatform(&platform);
        // Each piece of global state is reset here and again in TearDown, so no test sees
        // another's documents, switches or formatter counts.
        docs_Reset();
        doc_SetCurrentPageIndex(0);
        view_Reset();
        terrain_Reset();
        insert_Reset();
        g_switches = Switches{};
        fmt_Reset();
        fmt_SetStrict(true);
    }
    void TearDown() override {
        // gtest evaluates the streamed message only when the check fails, so faults.front() is
        // read only when faults holds something.
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
        // Resets run in the reverse order of SetUp, and the platform stays installed until last.
        fmt_Reset();
        g_switches = Switches{};
        insert_Reset();
        terrain_Reset();
        view_Reset();
        docs_Reset();
        ui_SetPlatform(nullptr);
    }

    MissionDoc& page() { return doc_CurrentPage(); }

    // Adds an item of the type with its defaults at (x, y, z) to the current
    // page and selects it; its index.
    uint32_t select(int32_t type_id, int32_t x = 0, int32_t y = 0, int32_t z = 0) {
        // A negative index from doc_AddItem fails the expectation before the cast. The item joins
        // the existing selection, so several calls select several items.
        const int32_t index = doc_AddItem(page(), type_id, x, y, z);
        EXPECT_GE(index, 0);
        doc_SelectAdd(page(), static_cast<uint32_t>(index));
        return static_cast<uint32_t>(index);
    }
    // Returns a reference into the current page's records, meant for an index that select
    // returned.
    ItemRecord& item(uint32_t index) { return page().items[index]; }

    // Opens the dialog with the script acting as the user; its result.
    int run(std::function<void(HeadlessDialog&)> script) {
        // The script runs when the dialog registered as ITEMATTRIBUTES is shown; the result is
        // whatever attrib_RunDialog returns.
        platform.onDialog("ITEMATTRIBUTES", std::move(script));
        return attrib_RunDialog(kOwner);
    }
    // Opens the dialog, lets the script act and clicks OK.
    int ok(const std::function<void(HeadlessDialog&)>& script) {
        // script is captured by reference, which holds because run returns before ok does.
        return run([&](HeadlessDialog& user) {
            script(user);
            user.click(kOk);
        });
    }

    static constexpr WindowId kOwner = 77;
    // Declared before the scoped members, it is built first and destroyed last, after TearDown has
    // already unset it.
    HeadlessPlatform platform;

private:
    // These install the texts, mission strings and definitions for the fixture's lifetime.
    ScopedTextTool texts_{attributeTexts()};
    ScopedMissionStrings strings_{attributeMissionStrings()};
    ScopedItemTable table_{attributeDefinitions()};
};

}  // namespace attrib_test
