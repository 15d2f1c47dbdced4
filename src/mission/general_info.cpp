/*
 * Runs the modal general information dialog over one page. GeneralInfoBehaviour copies the page's
 * per-class loadouts when built and fills every list, text box and check box from the page in
 * onInit. On OK, store writes the controls back; Cancel ends the dialog without writing. The class
 * list chooses which column of the loadout copy the five equipment lists show, and keepLoadout
 * saves their selections into that column before the class changes and before storing. A changed
 * terrain is stored and its pictures reloaded only when the optional callback allows, inside a
 * begin/end progress pair.
 */
#include "mission/general_info.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "dialogs/dialog_text.h"
#include "events/code_tables.h"
#include "foundation/dirlist.h"
#include "foundation/missionstrings.h"
#include "foundation/safeformat.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/status_dialog.h"
#include "mapview/typed_number.h"
#include "mission/doc.h"
#include "platform/dialog.h"

namespace {

constexpr const char* kLabels = "Dialog Message";
// Button control ids of the dialog template, compared in onCommand.
constexpr int kOk = 1;
constexpr int kCancel = 2;

constexpr int kName = 3800;
constexpr int kDesigner = 3801;
constexpr int kTerrain = 3802;
constexpr int kItemColours = 3803;
constexpr int kDialogFile = 3828;
constexpr int kMissionFile = 3830;
constexpr int kClass = 3812;
constexpr int kTeammatePrimary = 3809;
constexpr int kTeammateSecondary = 3810;
constexpr int kFireMissions = 3816;
constexpr int kWaterLevel = 1002;
constexpr int kFogLevel = 1001;
constexpr int kFogRed = 1007;
constexpr int kFogGreen = 1008;
constexpr int kFogBlue = 1010;
constexpr int kWeather = 1156;
constexpr int kSky = 1158;
constexpr int kFirstWin = 1174;
constexpr int kFirstLose = 1178;
constexpr int kFirstCampaignVar = 3861;  // boxes "1".."30"
constexpr int kCampaignVars = 30;
constexpr int kWindSpeed = 1231;
constexpr int kWindDirection = 1230;

constexpr int32_t kGrenadier = 4;  // the class shown when the dialog opens
constexpr int32_t kFogLevelMax = 7;
constexpr int32_t kWindSpeedMax = 44;
// Any typed wind speed above kWindSpeedMax is stored as this value, so 50 becomes 45 while 44
// stays 44.
constexpr int32_t kWindSpeedStored = 45;
constexpr int kConditionSlots = 4;
// One loadout column per player class. The class list's values are the codes 1..5 less one, so
// they index columns 0..4, and kGrenadier (4) selects the "GRENADIER" entry.
constexpr size_t kClasses = 5;

constexpr CodeName kClassTable[] = {{1, "SNIPER"}, {2, "GUNNER"}, {3, "CQB"}, {4, "AQUATIC"}, {5, "GRENADIER"}};
constexpr CodeName kTeammateTable[] = {{0, "NONE"},    {1, "SNIPER"},  {2, "GUNNER"},
                                       {3, "CQB"},     {4, "AQUATIC"}, {5, "GRENADIER"}};
constexpr CodeName kPrimaryTable[] = {{1, "PSG1"},  {2, "BL50"},        {4, "M40A1"}, {8, "M249"},  {9, "FNMAG"},
                                      {10, "MASTER_KEY"}, {11, "G11"}, {12, "STEYR"}, {13, "AK47"}, {14, "OICW"},
                                      {19, "UAR"},  {20, "MM1"},        {21, "PANCOR"}};
constexpr CodeName kSecondaryTable[] = {{15, "H&K_MP5_SD"}, {16, "UMP"}, {17, "CALICO"}};
constexpr CodeName kSidearmTable[] = {{5, "SOCOM"}, {6, "SOCOMS"}, {7, "GLOCK"}, {18, "HK_P11"}};
constexpr CodeName kExplosivesTable[] = {{23, "ROCKET"}, {28, "SATCHEL"}, {29, "CLAYMORE"}};
constexpr CodeName kAuxiliaryTable[] = {{31, "DOUBLE_AMMO"}, {32, "KEVLAR_VEST"}, {33, "LARV"}};
constexpr CodeName kWeatherTable[] = {{0, "NICE_DAY"}, {1, "RAIN"}, {2, "SNOW"}};
constexpr const char* kItemColourKeys[] = {"GREEN", "BROWN", "WHITE", "ALPHA"};

// The equipment lists of the selected class, each with the loadout field it edits.
struct LoadoutList {
    int control;
    std::span<const CodeName> table;
    // Pointer to the page's five-entry array that this list reads and writes, one entry per class.
    int32_t (GeneralInfo::*field)[kClasses];
};
// The array's order is also the row order of the Loadouts copy, so row n belongs to the control
// and field at position n here.
const std::array<LoadoutList, 5> kLoadoutLists = {{
    {3805, kPrimaryTable, &GeneralInfo::primary},
    {3806, kSecondaryTable, &GeneralInfo::secondary},
    {3807, kSidearmTable, &GeneralInfo::sidearm},
    {3811, kExplosivesTable, &GeneralInfo::explosives},
    {3808, kAuxiliaryTable, &GeneralInfo::auxiliary},
}};

// A check box that sets or clears one bit of the page's attrib mask; bits without a box are never
// touched by store.
struct FlagBox {
    int control;
    uint32_t bit;
    const char* key;  // nullptr: the template's caption stays
};
constexpr FlagBox kFlagBoxes[] = {
    {3821, kAttribCooperative, "COOPERATIVE"},
    {3822, kAttribDeathmatch, "DEATHMATCH"},
    {3826, kAttribTeamDeathmatch, "TEAM_DEATHMATCH"},
    {3823, kAttribKingOfTheHill, "KING_OF_THE_HILL"},
    {3827, kAttribTeamKingOfTheHill, "TEAM_KING_OF_THE_HILL"},
    {3825, kAttribCaptureTheFlag, "CAPTURE_THE_FLAG"},
    {3831, kAttribAttackDefend, "ATTACK_AND_DEFEND"},
    {3832, kAttribSearchAndDestroy, "SEARCH_AND_DESTROY"},
    {3833, kAttribFlagball, "FLAGBALL"},
    {1153, kAttribWaterOverride, "WATER_LEVEL"},
    {1154, kAttribFogLevelOverride, "FOG_LEVEL"},
    {1155, kAttribFogColorOverride, "FOG_COLOR"},
    {1159, kAttribNoVoxels, nullptr},
    {1160, kAttribNoShadows, nullptr},
    {1157, kAttribWeatherOverride, "WEATHER"},
    {3829, kAttribNight, "NIGHT"},
};

struct Label {
    int control;
    const char* key;
};
constexpr Label kLabelTexts[] = {
    {3900, "MISSION_NAME"},     {3901, "MISSION_DESIGNER"},   {3902, "MISSION_TERRAIN"},
    {3903, "ITEM_COLORS"},      {3904, "DIALOG_FILE"},        {3905, "MISSION_FILE"},
    {3906, "MISC"},             {3907, "FIRE_MISSIONS_AVAILABLE"}, {3908, "WIND"},
    {3909, "SPEED_KPH"},        {3910, "DIRECTION"},          {3911, "EQUIPMENT"},
    {3912, "CLASS"},            {3913, "PRIMARY"},            {3914, "SECONDARY"},
    {3915, "SIDEARM"},          {3916, "EXPLOSIVES"},         {3917, "AUXILIARY"},
    {3918, "TEAMMATE_PRIMARY"}, {3919, "TEAMMATE_SECONDARY"}, {3920, "MAP_TYPES"},
    {3921, "TERRAIN_OVERRIDES"}, {3922, "SKY_SETTINGS"},      {3923, "WIN_CONDITION"},
    {3924, "LOSE_CONDITION"},   {3925, "VISIBLE_CAMP_VARS"},  {kCancel, "CANCEL"},
};

using Loadouts = std::array<std::array<int32_t, kClasses>, kLoadoutLists.size()>;

// Rebuilds a list with the translated text of each key in section. Each entry carries its code
// plus value_offset, which is what selectValue compares and chosenValue returns.
void fillCodes(DialogHandle dlg, int control, const char* section, std::span<const CodeName> table,
               int32_t value_offset = 0) {
    dlg.listReset(control);
    for (const CodeName& row : table) dlg.listAdd(control, TextTool_Get(section, row.key), row.code + value_offset);
}

// Selects the first entry carrying value; none when no entry does.
void selectValue(DialogHandle dlg, int control, int32_t value) {
    const int count = dlg.listCount(control);
    for (int i = 0; i < count; ++i) {
        if (dlg.listValue(control, i) == value) {
            dlg.listSelect(control, i);
            return;
        }
    }
    // Index -1 clears the selection, so a page value missing from the list shows as none and,
    // through storeChoice, stays unchanged on OK.
    dlg.listSelect(control, -1);
}

// The chosen entry's value, or nothing when the list has no selection.
std::optional<int32_t> chosenValue(DialogHandle dlg, int control) {
    const int selection = dlg.listSelection(control);
    if (selection < 0) return std::nullopt;
    return dlg.listValue(control, selection);
}

// Writes only when an entry is chosen; an empty selection keeps the field's previous value.
void storeChoice(DialogHandle dlg, int control, int32_t& field) {
    if (const std::optional<int32_t> value = chosenValue(dlg, control)) field = *value;
}

void showNumber(DialogHandle dlg, int control, int32_t value) { dlg.setText(control, std::to_string(value)); }
// Reads up to 32 characters of the box's text and converts them with typed_Int.
int32_t readNumber(DialogHandle dlg, int control) { return typed_Int(dlg.text(control, 32)); }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII A..Z are folded; every other byte must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Whether two terrain names load the same definition: the loader replaces
// the extension by "trn", so "glenmoor" and "GLENMOOR.TRN" name one terrain.
bool sameTerrain(std::string_view a, std::string_view b) {
    auto fileOf = [](std::string_view name) {
        // The zeroed 64-byte buffer always keeps a terminator, so names longer than 63 characters
        // are cut before the extension is set and compared.
        char file[64] = {};
        name.copy(file, std::min(name.size(), sizeof file - 1));
        text_SetExtension(file, sizeof file, "trn");
        return std::string(file);
    };
    return sameIgnoringCase(fileOf(a), fileOf(b));
}

// The condition texts of a section, keys made from the format and 0, 1, ...
// up to the first missing one, as many as a signed byte can select.
void fillConditions(DialogHandle dlg, int first_control, const char* section, const char* key_format) {
    const TextTable* strings = MissionStrings_Table();
    // All four slots are reset first, so a missing string table leaves them empty rather than
    // holding old entries.
    for (int slot = 0; slot < kConditionSlots; ++slot) dlg.listReset(first_control + slot);
    for (int n = 0; strings && n < kGeneralConditionChoices; ++n) {
        char key[32];
        // Example: "STRWINCOND%03d" with n = 2 gives the key "STRWINCOND002"; the entry's value is
        // n, the position stored in the page's signed byte.
        std::snprintf(key, sizeof key, key_format, n);
        const char* text = table_Find(strings, section, key);
        // A missing key ends the list, so texts after a gap in the numbering are never offered.
        if (!text) break;
        for (int slot = 0; slot < kConditionSlots; ++slot) dlg.listAdd(first_control + slot, text, n);
    }
}

class GeneralInfoBehaviour : public DialogBehaviour {
public:
    // The page index is taken once here, so the dialog reads and writes the page that was current
    // when it opened.
    GeneralInfoBehaviour(WindowId owner, bool (*may_replace_terrain)(int))
        : owner_(owner), page_(doc_CurrentPageIndex()), may_replace_terrain_(may_replace_terrain) {
        const GeneralInfo& info = doc_Page(page_).info;
        // Keeps a private copy of every class's loadout. Class switches edit only this copy, and
        // only store copies it back, which is why Cancel discards them.
        for (size_t list = 0; list < kLoadoutLists.size(); ++list)
            for (size_t cls = 0; cls < kClasses; ++cls) loadouts_[list][cls] = (info.*kLoadoutLists[list].field)[cls];
    }

    void onInit(DialogHandle dlg) override {
        const GeneralInfo& info = doc_Page(page_).info;
        dlg.setCaption(TextTool_Get(kLabels, "GENERAL_INFORMATION"));
        for (const Label& label : kLabelTexts) dlg.setText(label.control, TextTool_Get(kLabels, label.key));
        for (const FlagBox& box : kFlagBoxes) {
            if (box.key) dlg.setText(box.control, TextTool_Get(kLabels, box.key));
            dlg.setCheck(box.control, (info.attrib & box.bit) != 0);
        }

        dlgtext_ShowBox(dlg, kName, info.name, kGeneralNameLimit);
        dlgtext_ShowBox(dlg, kDesigner, info.designer, kGeneralNameLimit);
        dlgtext_ShowBox(dlg, kDialogFile, info.cnv_file, kGeneralFileLimit);
        dlgtext_ShowBox(dlg, kMissionFile, info.tt_file, kGeneralFileLimit);

        fillTerrains(dlg, info.terrain);
        dlg.listReset(kItemColours);
        for (int32_t i = 0; i < 4; ++i) dlg.listAdd(kItemColours, TextTool_Get("Colors", kItemColourKeys[i]), i);
        // Values 0..3 follow the kItemColourKeys order, so a stored terrain_color outside 0..3
        // shows no selection.
        selectValue(dlg, kItemColours, info.terrain_color);

        fillConditions(dlg, kFirstWin, "WinConditions", "STRWINCOND%03d");
        fillConditions(dlg, kFirstLose, "LoseConditions", "STRLOSECOND%03d");
        // Lists are filled before anything is selected, since selectValue searches only the
        // entries present; the same order holds for every list below.
        for (int slot = 0; slot < kConditionSlots; ++slot) {
            selectValue(dlg, kFirstWin + slot, doc_Page(page_).subgoals_win[slot]);
            selectValue(dlg, kFirstLose + slot, doc_Page(page_).subgoals_lose[slot]);
        }

        showNumber(dlg, kFireMissions, info.arty);
        // Box k (1..30) shows bit k of visible_if; bits 0 and 31 have no box.
        for (int k = 1; k <= kCampaignVars; ++k)
            dlg.setCheck(kFirstCampaignVar + k - 1, (info.visible_if >> k & 1u) != 0);
        showNumber(dlg, kWaterLevel, info.water_level);
        showNumber(dlg, kFogLevel, info.fog_level);
        // fog_color is packed as 0xRRGGBB: 0x804020 shows red 128, green 64 and blue 32.
        showNumber(dlg, kFogRed, static_cast<int32_t>(info.fog_color >> 16 & 0xFF));
        showNumber(dlg, kFogGreen, static_cast<int32_t>(info.fog_color >> 8 & 0xFF));
        showNumber(dlg, kFogBlue, static_cast<int32_t>(info.fog_color & 0xFF));

        fillCodes(dlg, kWeather, "Weather", kWeatherTable);
        selectValue(dlg, kWeather, info.weather_type);
        dlg.listReset(kSky);
        // At most kMaxSunsets sky entries are listed, each carrying its definition id as its
        // value.
        for (int32_t i = 0; i < std::min(g_sunsets.count, kMaxSunsets); ++i)
            dlg.listAdd(kSky, g_sunsets.defs[i].name, g_sunsets.defs[i].id);
        selectValue(dlg, kSky, info.sunset);

        fillCodes(dlg, kClass, "Characters", kClassTable, -1);
        for (const LoadoutList& list : kLoadoutLists) fillCodes(dlg, list.control, "Weapons", list.table);
        // Each opening starts on the grenadier class. class_ must be set before showLoadout reads
        // its column.
        class_ = kGrenadier;
        selectValue(dlg, kClass, class_);
        showLoadout(dlg);

        for (int control : {kTeammatePrimary, kTeammateSecondary}) fillCodes(dlg, control, "CHARACTERS", kTeammateTable);
        selectValue(dlg, kTeammatePrimary, info.teammate[0]);
        selectValue(dlg, kTeammateSecondary, info.teammate[1]);
        showNumber(dlg, kWindSpeed, info.wind[0]);
        showNumber(dlg, kWindDirection, info.wind[1]);
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (control == kClass && what == Notify::SelectionChanged) {
            // The previous class's selections are saved before class_ changes; in the other order
            // they would be written into the new class's column.
            keepLoadout(dlg);
            // No selection gives -1, which makes classChosen false and disables the equipment
            // lists.
            class_ = chosenValue(dlg, kClass).value_or(-1);
            showLoadout(dlg);
        } else if (control == kOk && what == Notify::Clicked) {
            store(dlg);
            dlg.end(1);
        } else if (control == kCancel && what == Notify::Clicked) {
            // Cancel ends with the same 1 as OK but skips store, so nothing reaches the page.
            dlg.end(1);
        }
    }

private:
    void fillTerrains(DialogHandle dlg, const char* current) {
        dlg.listReset(kTerrain);
        // Only names shorter than the page's terrain field are listed, leaving room for the
        // terminator when one is stored.
        if (const std::optional<StringList> names = files_List("*.trn"))
            for (const std::string& name : names->texts)
                if (name.size() < sizeof(GeneralInfo::terrain)) dlg.listAdd(kTerrain, name);
        const int count = dlg.listCount(kTerrain);
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i)
            if (sameTerrain(dlg.listText(kTerrain, i), current)) found = i;
        // found stays -1 when no listed file matches the page's terrain, leaving the list without
        // a selection; store then keeps the page's name.
        dlg.listSelect(kTerrain, found);
    }

    bool classChosen() const { return class_ >= 0 && class_ < static_cast<int32_t>(kClasses); }

    // The equipment lists show the loadout of the chosen class; without one
    // they show nothing and cannot be used.
    void showLoadout(DialogHandle dlg) {
        for (size_t list = 0; list < kLoadoutLists.size(); ++list) {
            const int control = kLoadoutLists[list].control;
            // loadouts_ is indexed only when classChosen holds, which keeps class_ within the five
            // columns.
            if (classChosen()) selectValue(dlg, control, loadouts_[list][static_cast<size_t>(class_)]);
            else dlg.listSelect(control, -1);
            dlg.enable(control, classChosen());
        }
    }

    void keepLoadout(DialogHandle dlg) {
        if (!classChosen()) return;
        for (size_t list = 0; list < kLoadoutLists.size(); ++list)
            storeChoice(dlg, kLoadoutLists[list].control, loadouts_[list][static_cast<size_t>(class_)]);
    }

    void store(DialogHandle dlg) {
        MissionDoc& doc = doc_Page(page_);
        GeneralInfo& info = doc.info;
        ModelProgress status = status_ModelProgress(owner_);

        // With no terrain chosen, the page's own name is used, so the comparison below finds no
        // change and nothing is reloaded.
        const int terrain_entry = dlg.listSelection(kTerrain);
        const std::string terrain = terrain_entry >= 0 ? dlg.listText(kTerrain, terrain_entry) : info.terrain;
        // The progress hooks are optional. begin runs on every OK, whether or not the terrain
        // changed, and end at the close of store pairs with it.
        if (status.begin) status.begin(fmt_Format(TextTool_Get(kLabels, "LOADING..."), {terrain.c_str()}));

        dlgtext_StoreBox(dlg, kName, info.name, kGeneralNameLimit);
        dlgtext_StoreBox(dlg, kDesigner, info.designer, kGeneralNameLimit);
        dlgtext_StoreBox(dlg, kDialogFile, info.cnv_file, kGeneralFileLimit);
        dlgtext_StoreBox(dlg, kMissionFile, info.tt_file, kGeneralFileLimit);

        // The terrain is reloaded only when it differs by sameTerrain's rule; a given callback
        // returning false keeps both the page's name and its pictures.
        if (!sameTerrain(terrain, info.terrain) && (!may_replace_terrain_ || may_replace_terrain_(page_))) {
            // The name is stored before terrain_LoadPage is called with the page index.
            dlgtext_Store(info.terrain, terrain);
            terrain_LoadPage(page_);
        }

        storeChoice(dlg, kItemColours, info.terrain_color);
        for (int slot = 0; slot < kConditionSlots; ++slot) {
            storeCondition(dlg, kFirstWin + slot, doc.subgoals_win[slot]);
            storeCondition(dlg, kFirstLose + slot, doc.subgoals_lose[slot]);
        }
        info.arty = readNumber(dlg, kFireMissions);
        // Only bits 1..30 have boxes; the others stay as they were.
        for (int k = 1; k <= kCampaignVars; ++k) {
            if (dlg.checked(kFirstCampaignVar + k - 1)) info.visible_if |= 1u << k;
            else info.visible_if &= ~(1u << k);
        }
        for (const FlagBox& box : kFlagBoxes) {
            if (dlg.checked(box.control)) info.attrib |= box.bit;
            else info.attrib &= ~box.bit;
        }
        info.water_level = readNumber(dlg, kWaterLevel);
        // Fog level is clamped to 0..7: 9 becomes 7 and -2 becomes 0.
        info.fog_level = std::clamp(readNumber(dlg, kFogLevel), 0, kFogLevelMax);
        // Each channel keeps only its low 8 bits, so 300 becomes 44 (300 & 255) rather than being
        // clamped.
        auto channel = [&](int control) { return static_cast<uint32_t>(readNumber(dlg, control)) & 0xFFu; };
        info.fog_color = channel(kFogRed) << 16 | channel(kFogGreen) << 8 | channel(kFogBlue);
        storeChoice(dlg, kWeather, info.weather_type);
        storeChoice(dlg, kSky, info.sunset);

        // Saves the selections of the class currently shown, which onCommand has not saved yet,
        // before the copy replaces the page's loadouts.
        keepLoadout(dlg);
        for (size_t list = 0; list < kLoadoutLists.size(); ++list)
            for (size_t cls = 0; cls < kClasses; ++cls) (info.*kLoadoutLists[list].field)[cls] = loadouts_[list][cls];

        storeChoice(dlg, kTeammatePrimary, info.teammate[0]);
        storeChoice(dlg, kTeammateSecondary, info.teammate[1]);
        const int32_t speed = readNumber(dlg, kWindSpeed);
        info.wind[0] = speed > kWindSpeedMax ? kWindSpeedStored : speed;
        info.wind[1] = readNumber(dlg, kWindDirection);

        if (status.end) status.end();
    }

    static void storeCondition(DialogHandle dlg, int control, int8_t& field) {
        // Values come from fillConditions, which offers at most 128 positions, so 0..127 fit the
        // signed byte unchanged.
        if (const std::optional<int32_t> value = chosenValue(dlg, control)) field = static_cast<int8_t>(*value);
    }

    WindowId owner_;
    int32_t page_;
    // The class whose loadout column the equipment lists show; -1 or any other value outside 0..4
    // means none.
    int32_t class_ = kGrenadier;
    // Rows follow kLoadoutLists and columns the classes 0..4.
    Loadouts loadouts_{};
    // Optional veto on replacing the terrain; null lets every terrain change through.
    bool (*may_replace_terrain_)(int) = nullptr;
};

}  // namespace

int geninfo_RunDialog(WindowId owner, bool (*may_replace_terrain)(int page)) {
    // The behaviour lives on the stack only for the modal call, and that call's result is returned
    // unchanged.
    GeneralInfoBehaviour behaviour(owner, may_replace_terrain);
    return ui_DialogModal("GENERALINFO", behaviour, owner);
}
