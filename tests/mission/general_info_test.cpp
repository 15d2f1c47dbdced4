/*
 * Drives the general-information dialog that geninfo_RunDialog shows, through a headless platform
 * that replays a script for each dialog. SetUp builds strict label texts, a condition string
 * table, a scratch working directory with loose terrain files and one archive, two sunsets, and
 * fills page index 1 with a value for every control. Each test either reads what the dialog opened
 * with, or edits controls and clicks 1 (OK) or 2 (Cancel), then checks page 1. TearDown fails any
 * test that left a format mismatch, a missing text, a platform fault, or a changed page 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/missionstrings.h"
#include "foundation/pff_write.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_def.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/status_dialog.h"
#include "mission/doc.h"
#include "mission/general_info.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "support/scoped_text_tool.h"
#include "support/scratch.h"
#include "support/text_table_bytes.h"

namespace {

// Texts worded apart from the shipped ones, so a test sees where each comes from.
std::vector<TextTableSection> generalTexts() {
    // Every dialog label reads "label " plus its key, so an expected string shows which key the
    // dialog looked up.
    std::vector<std::pair<std::string, std::string>> labels;
    for (const char* key :
         {"GENERAL_INFORMATION", "MISSION_NAME", "MISSION_DESIGNER", "MISSION_TERRAIN", "ITEM_COLORS", "DIALOG_FILE",
          "MISSION_FILE", "EQUIPMENT", "CLASS", "PRIMARY", "SECONDARY", "EXPLOSIVES", "AUXILIARY", "SIDEARM",
          "TEAMMATE_PRIMARY", "TEAMMATE_SECONDARY", "WIND", "SPEED_KPH", "DIRECTION", "MAP_TYPES", "COOPERATIVE",
          "DEATHMATCH", "TEAM_DEATHMATCH", "KING_OF_THE_HILL", "TEAM_KING_OF_THE_HILL", "CAPTURE_THE_FLAG",
          "ATTACK_AND_DEFEND", "SEARCH_AND_DESTROY", "FLAGBALL", "TERRAIN_OVERRIDES", "WATER_LEVEL", "FOG_LEVEL",
          "FOG_COLOR", "SKY_SETTINGS", "WEATHER", "NIGHT", "WIN_CONDITION", "LOSE_CONDITION", "MISC",
          "FIRE_MISSIONS_AVAILABLE", "VISIBLE_CAMP_VARS", "CANCEL", "STATUS"})
        labels.push_back({key, std::string("label ") + key});
    labels.push_back({"STATUSDIALOG", "STATUSDIALOG"});
    // Used by the status box while storing: the OK test expects "Fetching hill.trn", so the
    // terrain name fills the %s.
    labels.push_back({"LOADING...", "Fetching %s"});
    // The dialog uses Colors in this order (terrain_color 2 shows "Chalk"), and Characters with
    // NONE at place 0 (teammate 3 shows "Breacher"). The weapon codes the tests store are not
    // places in the Weapons list: AK-47 is ninth here yet stored as 13.
    return {{"Dialog Message", labels},
            {"Colors", {{"GREEN", "Moss"}, {"BROWN", "Mud"}, {"WHITE", "Chalk"}, {"ALPHA", "Clear"}}},
            // Sorted by text the weather entries run SNOW, RAIN, NICE_DAY.
            {"Weather", {{"NICE_DAY", "Sunny"}, {"RAIN", "Rain"}, {"SNOW", "Blizzard"}}},
            {"Characters",
             {{"NONE", "Nobody"},
              {"SNIPER", "Marksman"},
              {"GUNNER", "Gunner"},
              {"CQB", "Breacher"},
              {"AQUATIC", "Diver"},
              {"GRENADIER", "Grenadier"}}},
            {"Weapons",
             {{"PSG1", "PSG1"},         {"BL50", "BL50"},           {"M40A1", "M40A1"},       {"M249", "M249"},
              {"FNMAG", "FN MAG"},      {"MASTER_KEY", "Master Key"}, {"G11", "G11"},         {"STEYR", "Steyr"},
              {"AK47", "AK-47"},        {"OICW", "OICW"},           {"UAR", "UAR"},           {"MM1", "MM1"},
              {"PANCOR", "Pancor"},     {"H&K_MP5_SD", "MP5 SD"},   {"UMP", "UMP"},           {"CALICO", "Calico"},
              {"SOCOM", "SOCOM"},       {"SOCOMS", "SOCOM SD"},     {"GLOCK", "Glock"},       {"HK_P11", "P11"},
              {"ROCKET", "Rocket"},     {"SATCHEL", "Satchel"},     {"CLAYMORE", "Claymore"}, {"DOUBLE_AMMO", "Ammo x2"},
              {"KEVLAR_VEST", "Vest"},  {"LARV", "Rebreather"}}}};
}

// Three win texts; the lose texts stop at the first missing number (002).
std::vector<TextTableSection> conditionTexts() {
    return {{"WinConditions",
             {{"STRWINCOND000", "No goal"}, {"STRWINCOND001", "Take the hill"}, {"STRWINCOND002", "Hold the bridge"}}},
            {"LoseConditions",
             {{"STRLOSECOND000", "No loss"}, {"STRLOSECOND001", "Hostage dies"}, {"STRLOSECOND003", "Unreachable"}}}};
}

// Dialog control ids. kWin and kLose each start four lists in a row, kWin + i showing
// subgoals_win[i]; kVar1 starts 30 checkboxes in a row, kVar1 + k showing bit k + 1 of visible_if.
constexpr int kName = 3800, kDesigner = 3801, kTerrain = 3802, kColours = 3803, kDialogFile = 3828,
              kMissionFile = 3830, kClass = 3812, kPrimary = 3805, kSecondary = 3806, kSidearm = 3807,
              kExplosives = 3811, kAuxiliary = 3808, kMatePrimary = 3809, kMateSecondary = 3810, kArty = 3816,
              kWater = 1002, kFog = 1001, kRed = 1007, kGreen = 1008, kBlue = 1010, kWeather = 1156, kSky = 1158,
              kWin = 1174, kLose = 1178, kVar1 = 3861, kWindSpeed = 1231, kWindDirection = 1230;

// Pairs a checkbox with the one attrib bit it shows and toggles; the 16 entries below are every
// such box, and attrib bits outside them (bit 9 here) have no box.
struct FlagBoxCase {
    int control;
    uint32_t bit;
};
const FlagBoxCase kFlagBoxes[] = {
    {3821, 1u << 24}, {3822, 1u << 25}, {3826, 1u << 29}, {3823, 1u << 26}, {3827, 1u << 30}, {3825, 1u << 28},
    {3831, 1u << 23}, {3832, 1u << 31}, {3833, 1u << 27}, {1153, 1u << 0},  {1154, 1u << 1},  {1155, 1u << 2},
    {1159, 1u << 4},  {1160, 1u << 21}, {1157, 1u << 3},  {3829, 1u << 20},
};

// The index of the entry with the text, -1 when none.
int entryOf(HeadlessDialog& user, int control, const std::string& text) {
    const std::vector<std::string> entries = user.entries(control);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text) return static_cast<int>(i);
    return -1;
}
// Gives "(none)" when the list has no selection, so a test can compare it like any entry text.
std::string chosen(HeadlessDialog& user, int control) {
    const int selection = user.selection(control);
    return selection < 0 ? std::string("(none)") : user.entries(control)[static_cast<size_t>(selection)];
}
// On a missing entry the ASSERT returns only from this helper; the script that called it goes on,
// but the test is already marked failed.
void choose(HeadlessDialog& user, int control, const std::string& text) {
    const int index = entryOf(user, control, text);
    ASSERT_GE(index, 0) << control << " has no entry " << text;
    user.choose(control, index);
}

// A terrain definition without pictures: loading it clears the page's
// pictures and leaves them black.
constexpr const char* kTerrainText = "terrain_name \"Test ground\"\n";

// A working directory with loose terrain names and one archive, the texts
// above in strict mode, two sunsets, both pages cleared and page 2 current.
class GeneralInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // texts_ and conditions_ are filled by member initializers before SetUp runs; a failed
        // load stops here, before any state is reset.
        ASSERT_TRUE(texts_.loaded());
        ASSERT_NE(conditions_, nullptr);
        file_Reset();
        mem_Reset();
        mem_StartUp();
        datakeys_Reset();
        // Relative names from here on resolve in the scratch directory, so the terrain list sees
        // only the files written below.
        cwd_ = std::make_unique<WorkingDirectory>(dir_.path());
        // The list later offers dune.trn and hill.trn from these files, hill once although
        // Hill.trn and the archive's hill.trn both exist; a_very_long_name.trn is left out because
        // the page's terrain field cannot hold it, and notes.txt is not a terrain.
        for (const char* name : {"Hill.trn", "dune.trn", "a_very_long_name.trn", "notes.txt"})
            scratch_WriteFile(dir_ / name, kTerrainText);
        const std::vector<PffWriteEntry> entries = {{"MARSH.TRN", kTerrainText, false}, {"hill.trn", kTerrainText, false}};
        // The archive adds MARSH.TRN, which the list shows as marsh.trn, and a second hill.trn to
        // show that duplicates merge.
        ASSERT_EQ(pff_Write(dir_ / "terrains.pff", entries, kDefaultPffSeed).status, PffWriteStatus::Ok);
        file_OpenArchives("terrains.pff", nullptr, nullptr);

        // The condition table supplies the win and lose lists; TearDown unsets it before freeing
        // it.
        MissionStrings_Set(conditions_);
        sunsets_Reset();
        // The page stores a sunset's id, not its place: sunset 7 shows "Overcast", and choosing
        // "Dawn" stores 3.
        addSunset("Dawn", 3);
        addSunset("Overcast", 7);
        status_Reset();
        terrain_Reset();
        docs_Reset();  // before the strict texts: clearing names the player groups
        // The dialog edits the current page, page 1; page 0 is copied below and must match byte
        // for byte in TearDown.
        doc_SetCurrentPageIndex(1);
        ui_SetPlatform(&platform);
        fmt_Reset();
        // In strict mode a format or text lookup that does not match is recorded instead of
        // passing quietly; TearDown fails on any record.
        fmt_SetStrict(true);
        TextTool_ClearMisses();
        TextTool_SetStrict(true);
        setUpPage(doc_Page(1));
        other_ = std::make_unique<MissionData>();
        // Copies only the MissionData part of page 0, the same span TearDown compares.
        std::memcpy(other_.get(), static_cast<MissionData*>(&doc_Page(0)), sizeof(MissionData));
    }
    void TearDown() override {
        // gtest evaluates a streamed message only when its check fails, so front() below is
        // reached only on a non-empty list.
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        EXPECT_TRUE(TextTool_Misses().empty()) << TextTool_Misses().front();
        EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
        EXPECT_EQ(std::memcmp(other_.get(), static_cast<MissionData*>(&doc_Page(0)), sizeof(MissionData)), 0)
            << "the other page changed";
        TextTool_SetStrict(false);
        TextTool_ClearMisses();
        fmt_Reset();
        // Unset before table_Free so no global keeps pointing at the freed table.
        MissionStrings_Set(nullptr);
        table_Free(conditions_);
        sunsets_Reset();
        status_Reset();
        terrain_Reset();
        trn_Reset();
        docs_Reset();
        doc_SetCurrentPageIndex(0);
        ui_SetPlatform(nullptr);
        file_Reset();
        mem_Reset();
        datakeys_Reset();
    }

    // Appends to the global sunset table and bumps its count; name must fit def.name, as strcpy
    // does not check.
    static void addSunset(const char* name, uint8_t id) {
        SunsetDef& def = g_sunsets.defs[g_sunsets.count++];
        std::strcpy(def.name, name);
        def.id = id;
    }

    // A page with a value in every field the dialog shows.
    static void setUpPage(MissionDoc& doc) {
        GeneralInfo& g = doc.info;
        std::strcpy(g.name, "Night Raid");
        std::strcpy(g.designer, "J. Doe");
        std::strcpy(g.terrain, "hill.trn");
        std::strcpy(g.cnv_file, "raid.dbf");
        std::strcpy(g.tt_file, "raid.rc");
        g.terrain_color = 2;
        // Of these, bits 25, 2 and 20 have boxes, so those three open checked and every other box
        // unchecked.
        g.attrib = (1u << 25) | (1u << 2) | (1u << 20) | (1u << 9);  // bit 9 has no box
        // Bits 1 and 30 map to the first and last variable boxes (kVar1 and kVar1 + 29).
        g.visible_if = (1u << 1) | (1u << 30) | 1u | (1u << 31);     // bits 0 and 31 have no box
        g.arty = 3;
        g.water_level = -12;
        g.fog_level = 5;
        // Shown as red 16, green 32, blue 48: red is bits 16 to 23 and blue the low byte.
        g.fog_color = 0x102030;
        g.weather_type = 2;
        g.sunset = 7;
        for (int cls = 0; cls < 5; ++cls) {
            g.primary[cls] = 1;      // PSG1
            g.secondary[cls] = 16;   // UMP
            g.sidearm[cls] = 7;      // GLOCK
            g.explosives[cls] = 28;  // SATCHEL
            g.auxiliary[cls] = 32;   // KEVLAR_VEST
        }
        // The dialog opens on class 4, "Grenadier", so the weapon lists first show this class's
        // loadout: AK-47 rather than PSG1.
        g.primary[4] = 13;  // the grenadier's AK47
        g.teammate[0] = 3;
        g.teammate[1] = 0;
        // wind[0] is shown in kWindSpeed and wind[1] in kWindDirection.
        g.wind[0] = 20;
        g.wind[1] = 270;
        // Win list 0 shows entry 1 and win list 3 entry 2; lose list 1 shows entry 1; the rest
        // show entry 0.
        doc.subgoals_win[0] = 1;
        doc.subgoals_win[3] = 2;
        doc.subgoals_lose[1] = 1;
    }

    // Registers the script for the dialog named "GENERALINFO" and runs it; both OK and Cancel
    // scripts expect a result of 1.
    int run(std::function<void(HeadlessDialog&)> act) {
        platform.onDialog("GENERALINFO", std::move(act));
        return geninfo_RunDialog(owner);
    }
    static MissionDoc& page() { return doc_Page(1); }

    // Members initialize in declaration order, so condition_bytes_ is filled before conditions_
    // reads it; swapping these two lines would build the table from an empty vector.
    ScopedTextTool texts_{generalTexts()};
    std::vector<uint8_t> condition_bytes_ = test_TextTableBytes(conditionTexts());
    const TextTable* conditions_ =
        table_FromBlock(condition_bytes_.data(), static_cast<uint32_t>(condition_bytes_.size()));
    ScratchDir dir_;
    std::unique_ptr<WorkingDirectory> cwd_;
    std::unique_ptr<MissionData> other_;
    HeadlessPlatform platform;
    // Compared with the owner recorded for the dialog and the status box, which must both be this
    // window.
    WindowId owner = 77;
};

TEST_F(GeneralInfoTest, OpensWithThePagesValuesInEveryControl) {
    std::vector<std::string> seen;
    std::vector<bool> boxes, vars;
    std::vector<std::vector<std::string>> lists;
    EXPECT_EQ(run([&](HeadlessDialog& user) {
                  seen = {user.caption(),           user.text(3900),           user.text(2),
                          user.text(3821),          user.text(1159),           user.text(kName),
                          user.text(kDesigner),     user.text(kDialogFile),    user.text(kMissionFile),
                          chosen(user, kTerrain),   chosen(user, kColours),    chosen(user, kWin),
                          chosen(user, kWin + 1),   chosen(user, kWin + 3),    chosen(user, kLose + 1),
                          user.text(kArty),         user.text(kWater),         user.text(kFog),
                          user.text(kRed),          user.text(kGreen),         user.text(kBlue),
                          chosen(user, kWeather),   chosen(user, kSky),        chosen(user, kClass),
                          chosen(user, kPrimary),   chosen(user, kSecondary),  chosen(user, kSidearm),
                          chosen(user, kExplosives), chosen(user, kAuxiliary), chosen(user, kMatePrimary),
                          chosen(user, kMateSecondary), user.text(kWindSpeed), user.text(kWindDirection)};
                  for (const FlagBoxCase& box : kFlagBoxes) boxes.push_back(user.checked(box.control));
                  // kVar1 + k shows bit k + 1 of visible_if; bits 0 and 31 have no box.
                  for (int k = 0; k < 30; ++k) vars.push_back(user.checked(kVar1 + k));
                  for (int control : {kTerrain, kWeather, kClass, kWin, kLose, kSky, kColours})
                      lists.push_back(user.entries(control));
                  user.click(2);
              }),
              1);
    const std::vector<std::string> expected = {
        "label GENERAL_INFORMATION", "label MISSION_NAME", "label CANCEL", "label COOPERATIVE", "No Voxels",
        "Night Raid", "J. Doe", "raid.dbf", "raid.rc", "hill.trn", "Chalk", "Take the hill", "No goal",
        "Hold the bridge", "Hostage dies", "3", "-12", "5", "16", "32", "48", "Blizzard", "Overcast", "Grenadier",
        "AK-47", "UMP", "Glock", "Satchel", "Vest", "Breacher", "Nobody", "20", "270"};
    EXPECT_EQ(seen, expected);
    std::vector<bool> expected_boxes;
    // Each box's expected state is read from the page's attrib, so it follows setUpPage.
    for (const FlagBoxCase& box : kFlagBoxes) expected_boxes.push_back((page().info.attrib & box.bit) != 0);
    EXPECT_EQ(boxes, expected_boxes);
    std::vector<bool> expected_vars(30, false);
    // Places 0 and 29 match bits 1 and 30; bits 0 and 31 are set too but have no box.
    expected_vars[0] = expected_vars[29] = true;
    EXPECT_EQ(vars, expected_vars);

    // Terrains from the disk and the archive once each, sorted; a name that
    // the page's field cannot hold is not offered.
    EXPECT_EQ(lists[0], (std::vector<std::string>{"dune.trn", "hill.trn", "marsh.trn"}));
    // Weather and class entries are sorted by text, and the class list leaves out "Nobody".
    EXPECT_EQ(lists[1], (std::vector<std::string>{"Blizzard", "Rain", "Sunny"}));
    EXPECT_EQ(lists[2], (std::vector<std::string>{"Breacher", "Diver", "Grenadier", "Gunner", "Marksman"}));
    // Conditions keep their number order, not text order, and the lose list stops before the
    // missing 002.
    EXPECT_EQ(lists[3], (std::vector<std::string>{"No goal", "Take the hill", "Hold the bridge"}));
    EXPECT_EQ(lists[4], (std::vector<std::string>{"No loss", "Hostage dies"}));
    EXPECT_EQ(lists[5], (std::vector<std::string>{"Dawn", "Overcast"}));
    // Colours keep the section's order, which is what terrain_color counts in.
    EXPECT_EQ(lists[6], (std::vector<std::string>{"Moss", "Mud", "Chalk", "Clear"}));
}

TEST_F(GeneralInfoTest, OkStoresEveryControlIntoTheCurrentPage) {
    EXPECT_EQ(run([&](HeadlessDialog& user) {
                  user.type(kName, "Dawn Patrol");
                  user.type(kDesigner, "R. Roe");
                  user.type(kDialogFile, "patrol.dbf");
                  user.type(kMissionFile, "patrol.rc");
                  choose(user, kColours, "Clear");
                  choose(user, kWin, "Hold the bridge");
                  // Win list 2 takes entry 1; with lists 0 and 3 this stores {2, 0, 1, 2} below,
                  // list 1 keeping its 0.
                  choose(user, kWin + 2, "Take the hill");
                  choose(user, kLose, "Hostage dies");
                  choose(user, kLose + 3, "No loss");
                  user.type(kArty, "12");
                  user.click(kVar1);       // off
                  user.click(kVar1 + 14);  // variable 15 on
                  // Clicking toggles, so every box flips from its opening state.
                  for (const FlagBoxCase& box : kFlagBoxes) user.click(box.control);
                  user.type(kWater, "40");
                  user.type(kFog, "2");
                  user.type(kRed, "1");
                  user.type(kGreen, "2");
                  user.type(kBlue, "255");
                  choose(user, kWeather, "Rain");
                  choose(user, kSky, "Dawn");
                  choose(user, kPrimary, "OICW");
                  choose(user, kSecondary, "Calico");
                  choose(user, kSidearm, "P11");
                  choose(user, kExplosives, "Claymore");
                  choose(user, kAuxiliary, "Rebreather");
                  choose(user, kMatePrimary, "Diver");
                  choose(user, kMateSecondary, "Marksman");
                  user.type(kWindSpeed, "30");
                  user.type(kWindDirection, "-90");
                  user.click(1);
              }),
              1);
    const MissionDoc& doc = page();
    const GeneralInfo& g = doc.info;
    EXPECT_STREQ(g.name, "Dawn Patrol");
    EXPECT_STREQ(g.designer, "R. Roe");
    EXPECT_STREQ(g.cnv_file, "patrol.dbf");
    EXPECT_STREQ(g.tt_file, "patrol.rc");
    EXPECT_STREQ(g.terrain, "hill.trn");
    EXPECT_EQ(g.terrain_color, 3);
    // Each list stores its entry's place: "Hold the bridge" is 2 and "No loss" 0.
    EXPECT_EQ(std::vector<int>(doc.subgoals_win, doc.subgoals_win + 4), (std::vector<int>{2, 0, 1, 2}));
    EXPECT_EQ(std::vector<int>(doc.subgoals_lose, doc.subgoals_lose + 4), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(g.arty, 12);
    // Bit 1 cleared by the first click, bit 15 set by the second; bits 0 and 31 have no box and
    // keep their values.
    EXPECT_EQ(g.visible_if, (1u << 15) | (1u << 30) | 1u | (1u << 31));
    uint32_t boxes = 0;
    for (const FlagBoxCase& box : kFlagBoxes) boxes |= box.bit;
    const uint32_t before = (1u << 25) | (1u << 2) | (1u << 20);
    EXPECT_EQ(g.attrib, (boxes & ~before) | (1u << 9));  // every box flipped, bit 9 kept
    EXPECT_EQ(g.water_level, 40);
    EXPECT_EQ(g.fog_level, 2);
    // Red, green and blue 1, 2 and 255 pack as 0x01, 0x02 and 0xFF.
    EXPECT_EQ(g.fog_color, 0x0102FFu);
    EXPECT_EQ(g.weather_type, 1);
    EXPECT_EQ(g.sunset, 3);
    // Only class 4, the one the dialog opened on, gets the new weapons; classes 0 to 3 keep
    // theirs.
    EXPECT_EQ(g.primary[4], 14);
    EXPECT_EQ(g.secondary[4], 17);
    EXPECT_EQ(g.sidearm[4], 18);
    EXPECT_EQ(g.explosives[4], 29);
    EXPECT_EQ(g.auxiliary[4], 33);
    for (int cls = 0; cls < 4; ++cls) EXPECT_EQ(g.primary[cls], 1) << cls;
    // Teammates store the place in the Characters section with "Nobody" at 0: "Diver" is 4,
    // "Marksman" 1.
    EXPECT_EQ(g.teammate[0], 4);
    EXPECT_EQ(g.teammate[1], 1);
    EXPECT_EQ(g.wind[0], 30);
    EXPECT_EQ(g.wind[1], -90);

    // The status box showed while the page was stored, over the main window.
    const HeadlessPlatform::ShownDialog* status = platform.lastDialog("STATUSDIALOG");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->open);
    EXPECT_EQ(status->owner, owner);
    EXPECT_EQ(status->controls.at(3700).text, "Fetching hill.trn");
    EXPECT_EQ(platform.lastDialog("GENERALINFO")->owner, owner);
}

TEST_F(GeneralInfoTest, CancelStoresNothing) {
    auto before = std::make_unique<MissionData>();
    // Byte copy of page 1 taken before the dialog, so anything the dialog writes on Cancel shows
    // up in the memcmp.
    std::memcpy(before.get(), static_cast<MissionData*>(&page()), sizeof(MissionData));
    EXPECT_EQ(run([&](HeadlessDialog& user) {
                  user.type(kName, "Changed");
                  choose(user, kTerrain, "dune.trn");
                  choose(user, kPrimary, "OICW");
                  choose(user, kClass, "Marksman");  // the grenadier's loadout is kept for now
                  choose(user, kPrimary, "G11");
                  user.click(kVar1 + 3);
                  user.type(kFog, "1");
                  user.click(2);
              }),
              1);
    EXPECT_EQ(std::memcmp(before.get(), static_cast<MissionData*>(&page()), sizeof(MissionData)), 0);
    // The status box appears only when storing, so Cancel must not have shown it.
    EXPECT_EQ(platform.lastDialog("STATUSDIALOG"), nullptr);
}

struct NumberCase {
    const char* name;
    int control;
    const char* typed;
    // Reads the one field a case checks, so every case shares one test body.
    int32_t (*field)(const GeneralInfo&);
    int32_t stored;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

int32_t fogLevel(const GeneralInfo& g) { return g.fog_level; }
int32_t windSpeed(const GeneralInfo& g) { return g.wind[0]; }
int32_t waterLevel(const GeneralInfo& g) { return g.water_level; }
int32_t fireMissions(const GeneralInfo& g) { return g.arty; }

class GeneralInfoNumbers : public GeneralInfoTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(GeneralInfoNumbers, AreReadAsDecimalAndLimitedWhereTheGameNeedsIt) {
    const NumberCase& c = GetParam();
    run([&](HeadlessDialog& user) {
        user.type(c.control, c.typed);
        user.click(1);
    });
    EXPECT_EQ(c.field(page().info), c.stored);
}

// Fog is held to 0..7; wind speed is capped at 45 but not raised from below; water reads leading
// digits after spaces and gives 0 for text without them; fire missions take any number.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralInfoNumbers,
    ::testing::Values(NumberCase{"fog_9_is_7", kFog, "9", fogLevel, 7},
                      NumberCase{"fog_minus_3_is_0", kFog, "-3", fogLevel, 0},
                      NumberCase{"fog_7_stays", kFog, "7", fogLevel, 7},
                      NumberCase{"fog_0_stays", kFog, "0", fogLevel, 0},
                      NumberCase{"wind_60_is_45", kWindSpeed, "60", windSpeed, 45},
                      NumberCase{"wind_45_stays", kWindSpeed, "45", windSpeed, 45},
                      NumberCase{"wind_44_stays", kWindSpeed, "44", windSpeed, 44},
                      NumberCase{"wind_negative_stays", kWindSpeed, "-5", windSpeed, -5},
                      NumberCase{"water_not_a_number_is_0", kWater, "deep", waterLevel, 0},
                      NumberCase{"water_leading_digits", kWater, " 17m", waterLevel, 17},
                      NumberCase{"arty_empty_is_0", kArty, "", fireMissions, 0},
                      NumberCase{"arty_large_stays", kArty, "100000", fireMissions, 100000}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case reruns the dialog on the same page and checks fog_color after it.
TEST_F(GeneralInfoTest, FogColourChannelsAreTakenModulo256) {
    struct Case {
        const char* red;
        const char* green;
        const char* blue;
        uint32_t stored;
    };
    // 300 becomes 44 (300 - 256) in the red byte; 256 becomes 0 and 511 becomes 255; -1 becomes
    // 255 and "x" reads as 0.
    const std::vector<Case> cases = {
        {"300", "0", "0", 44u << 16},
        {"255", "256", "511", 0xFF00FFu},
        {"-1", "x", "7", 0xFF0007u},
    };
    for (const Case& c : cases) {
        run([&](HeadlessDialog& user) {
            user.type(kRed, c.red);
            user.type(kGreen, c.green);
            user.type(kBlue, c.blue);
            user.click(1);
        });
        EXPECT_EQ(page().info.fog_color, c.stored) << c.red << " " << c.green << " " << c.blue;
    }
}

// Typed text is cut to the field's limit: kGeneralNameLimit characters for name and designer, 12
// for both file names, so "abcdefghijklmnop.dbf" keeps "abcdefghijkl".
TEST_F(GeneralInfoTest, TextFieldsTakeTheirLimitsAndLongerTextsFromAFileSurviveBeingLookedAt) {
    const std::string long_name(100, 'n');
    run([&](HeadlessDialog& user) {
        user.type(kName, long_name);
        user.type(kDesigner, long_name);
        user.type(kDialogFile, "abcdefghijklmnop.dbf");
        user.type(kMissionFile, "0123456789abcdef");
        user.click(1);
    });
    const GeneralInfo& g = page().info;
    EXPECT_EQ(std::string(g.name), std::string(kGeneralNameLimit, 'n'));
    EXPECT_EQ(std::string(g.designer), std::string(kGeneralNameLimit, 'n'));
    EXPECT_EQ(std::string(g.cnv_file), "abcdefghijkl");
    EXPECT_EQ(std::string(g.tt_file), "0123456789ab");

    // 79 characters, as a metafile may bring them: kept whole unless edited.
    std::memset(page().info.name, 'f', 79);
    page().info.name[79] = '\0';
    run([](HeadlessDialog& user) { user.click(1); });
    EXPECT_EQ(std::string(page().info.name), std::string(79, 'f'));
}

// Switching class stores the shown weapons for the old class and shows the new class's own set, so
// edits to either survive until OK.
TEST_F(GeneralInfoTest, EachClassKeepsItsOwnLoadoutWhileTheClassChanges) {
    std::vector<std::string> seen;
    run([&](HeadlessDialog& user) {
        choose(user, kPrimary, "OICW");           // the grenadier's
        choose(user, kClass, "Marksman");
        seen.push_back(chosen(user, kPrimary));   // the sniper's own
        choose(user, kPrimary, "G11");
        choose(user, kExplosives, "Rocket");
        choose(user, kClass, "Grenadier");
        seen.push_back(chosen(user, kPrimary));   // the grenadier's change is still there
        seen.push_back(chosen(user, kExplosives));
        choose(user, kClass, "Marksman");
        seen.push_back(chosen(user, kPrimary));
        user.click(1);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"PSG1", "OICW", "Satchel", "G11"}));
    const GeneralInfo& g = page().info;
    EXPECT_EQ(g.primary[4], 14);
    // "Marksman" is class 0, so the sniper's change lands in index 0, and G11 is stored as 11.
    EXPECT_EQ(g.primary[0], 1 + 10);  // G11
    EXPECT_EQ(g.explosives[0], 23);
    EXPECT_EQ(g.explosives[4], 28);
    // Classes 1 to 3 were never shown and keep the PSG1 set by setUpPage.
    for (int cls : {1, 2, 3}) EXPECT_EQ(g.primary[cls], 1) << cls;
}

TEST_F(GeneralInfoTest, CancelAfterChangingClassesKeepsEveryLoadout) {
    run([&](HeadlessDialog& user) {
        choose(user, kPrimary, "OICW");
        choose(user, kClass, "Marksman");
        choose(user, kPrimary, "G11");
        choose(user, kClass, "Gunner");
        user.click(2);
    });
    // Cancel discards the per-class edits too: the grenadier keeps 13 and the others 1.
    const GeneralInfo& g = page().info;
    EXPECT_EQ(g.primary[4], 13);
    for (int cls = 0; cls < 4; ++cls) EXPECT_EQ(g.primary[cls], 1) << cls;
}

TEST_F(GeneralInfoTest, ValuesNoEntryCarriesOpenWithoutSelectionAndSurviveOk) {
    // Each value below matches no entry of its list (sunset 99 is no sunset id, terrain_color 9 is
    // past the four colours), so its control opens unselected and OK must leave the value as it
    // was.
    GeneralInfo& g = page().info;
    g.sunset = 99;
    g.terrain_color = 9;
    g.weather_type = 5;
    g.teammate[1] = 8;
    g.primary[4] = 3;
    page().subgoals_win[2] = 40;
    page().subgoals_lose[0] = -1;
    std::vector<std::string> seen;
    run([&](HeadlessDialog& user) {
        for (int control : {kSky, kColours, kWeather, kMateSecondary, kPrimary, kWin + 2, kLose})
            seen.push_back(chosen(user, control));
        user.click(1);
    });
    EXPECT_EQ(seen, std::vector<std::string>(7, "(none)"));
    EXPECT_EQ(g.sunset, 99);
    EXPECT_EQ(g.terrain_color, 9);
    EXPECT_EQ(g.weather_type, 5);
    EXPECT_EQ(g.teammate[1], 8);
    EXPECT_EQ(g.primary[4], 3);
    EXPECT_EQ(page().subgoals_win[2], 40);
    EXPECT_EQ(page().subgoals_lose[0], -1);
}

TEST_F(GeneralInfoTest, WeatherStoresTheChosenKindNotItsPlaceInTheSortedList) {
    // Sorted, the list reads Blizzard, Rain, Sunny, but the stored codes are 2, 0 and 1, the
    // section's own order.
    for (const auto& [text, code] : {std::pair{"Blizzard", 2}, std::pair{"Sunny", 0}, std::pair{"Rain", 1}}) {
        run([&](HeadlessDialog& user) {
            choose(user, kWeather, text);
            user.click(1);
        });
        EXPECT_EQ(page().info.weather_type, code) << text;
    }
}

// The pictures are cleared and read again only when another terrain is
// chosen; a name that loads the same definition (another case, no extension)
// is the same terrain.
TEST_F(GeneralInfoTest, ChoosingAnotherTerrainReloadsThePicturesAndTheSameOneDoesNot) {
    struct Case {
        const char* page_terrain;
        const char* shown;
        const char* chosen;  // nullptr: leave the list alone
        const char* stored;
        bool reloaded;
    };
    // "HILL.TRN" and "hill" both show as hill.trn, and choosing that same entry keeps the page's
    // spelling; "gone.trn" is not listed, so nothing is selected and OK keeps it; an empty name
    // also opens unselected.
    const std::vector<Case> cases = {
        {"hill.trn", "hill.trn", nullptr, "hill.trn", false},
        {"HILL.TRN", "hill.trn", "hill.trn", "HILL.TRN", false},
        {"hill", "hill.trn", "hill.trn", "hill", false},
        {"hill.trn", "hill.trn", "dune.trn", "dune.trn", true},
        {"gone.trn", "(none)", nullptr, "gone.trn", false},  // not listed: the page keeps it
        {"gone.trn", "(none)", "marsh.trn", "marsh.trn", true},
        {"", "(none)", "dune.trn", "dune.trn", true},
    };
    for (const Case& c : cases) {
        std::strcpy(page().info.terrain, c.page_terrain);
        // Fills page 1's colour map with a marker; if the marker is still there after OK, the
        // pictures were not reloaded.
        g_page_terrain[1].colour_map.assign(kTerrainSamples, 0x123456);
        std::string shown;
        run([&](HeadlessDialog& user) {
            shown = chosen(user, kTerrain);
            if (c.chosen) choose(user, kTerrain, c.chosen);
            user.click(1);
        });
        SCOPED_TRACE(std::string(c.page_terrain) + " -> " + (c.chosen ? c.chosen : "-"));
        EXPECT_EQ(shown, c.shown);
        EXPECT_STREQ(page().info.terrain, c.stored);
        const bool kept = g_page_terrain[1].colour_map.size() == kTerrainSamples &&
                          g_page_terrain[1].colour_map[0] == 0x123456;
        EXPECT_EQ(!kept, c.reloaded);
        if (c.reloaded) {
            // After a reload the map is full size again but no longer holds the marker.
            EXPECT_EQ(g_page_terrain[1].colour_map.size(), kTerrainSamples);
        }
    }
}

}  // namespace
