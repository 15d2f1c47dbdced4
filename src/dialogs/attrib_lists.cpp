// The lists of the item attributes dialog: the type list of a category (with
// the show-all switch), and the lists whose line index or carried value is
// the stored field.
#include <cstring>
#include <string>
#include <string_view>

#include "dialogs/attrib_form.h"
#include "dialogs/dialog_text.h"
#include "dialogs/insert_item.h"
#include "events/code_tables.h"
#include "events/field_text.h"
#include "foundation/missionstrings.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"

namespace attrib {
namespace {

// A list line's text: its section and key in the text table.
struct Line {
    const char* section;
    const char* key;
};

constexpr const char* kMessages = "Dialog Message";
constexpr const char* kResources = "Med Resources";

// The line index is the stored map_symbol, with NONE as 0.
constexpr Line kMapSymbols[] = {
    {kResources, "NONE"},           {"Map Symbols", "CIRCLE"}, {"Map Symbols", "FILLEDCIRCLE"},
    {"Map Symbols", "DIAMOND"},     {"Map Symbols", "CROSS"},  {"Map Symbols", "PERSON"},
    {"Map Symbols", "BOX"},         {"Map Symbols", "CIRCLEX"}, {"Map Symbols", "TRIANGLE"},
};
// The line index is the stored team value.
constexpr Line kTeams[] = {
    {kTeamsSection, "NEUTRALTEAM"}, {kTeamsSection, "GOODTEAM"},   {kTeamsSection, "EVILTEAM"},
    {kTeamsSection, "YELLOWTEAM"},  {kTeamsSection, "VIOLETTEAM"},
};
constexpr Line kAlertStates[] = {{"Colors", "GREEN"}, {"Colors", "YELLOW"}, {"Colors", "RED"}};

// The weapon codes the NPC weapon list leaves out.
constexpr int32_t kUnlistedWeapons[] = {3, 46};

template <std::size_t N>
void fillKeyed(DialogHandle dlg, int control, const Line (&lines)[N]) {
    // The list is emptied first, so reopening the dialog does not add the lines twice.
    dlg.listReset(control);
    for (const Line& line : lines) dlg.listAdd(control, TextTool_Get(line.section, line.key));
}

// "NONE", then the numbered records 1..last with their descriptions.
template <typename Record>
void fillNumbered(DialogHandle dlg, int control, const Record* records, int last) {
    // Line k shows record k, so the line index equals the stored id. Record 0 is never shown; its
    // line is NONE.
    dlg.listReset(control);
    dlg.listAdd(control, TextTool_Get(kResources, "NONE"));
    for (int k = 1; k <= last; ++k) dlg.listAdd(control, dlgtext_NumberedLine(k, field_Text(records[k].description)));
}

// Line k is the mission string of key_format formatted with k, for k = 0, 1,
// 2 ... while the table has such a key.
void fillMissionStrings(DialogHandle dlg, int control, const char* section, const char* key_format) {
    // When there is no mission string table, the list stays empty.
    dlg.listReset(control);
    const TextTable* strings = MissionStrings_Table();
    if (strings == nullptr) return;
    for (int32_t k = 0;; ++k) {
        const char* text = table_Find(strings, section, fmt_Format(key_format, {k}).c_str());
        // The list stops at the first missing key. For example, keys numbered 000 and 001 with 002
        // missing give two lines, and later keys are not shown.
        if (text == nullptr) break;
        dlg.listAdd(control, text);
    }
}

void fillLayers(DialogHandle dlg, const MissionDoc& doc) {
    dlg.listReset(kLayer);
    // One line per layer. An unnamed layer shows LAYERNAME with its number counted from 1.
    for (int n = 0; n < kLayers; ++n) {
        const std::string name = field_Text(doc.layers[n].description);
        dlg.listAdd(kLayer, name.empty() ? fmt_Format(TextTool_Get(kMessages, "LAYERNAME"), {n + 1})
                                         : dlgtext_NumberedLine(n + 1, name));
    }
}

// Each line carries the weapon code, because the skipped codes break any match between line index
// and code.
void fillWeapons(DialogHandle dlg) {
    dlg.listReset(kWeapon);
    for (const CodeName& row : weapon_Table()) {
        bool listed = true;
        for (int32_t code : kUnlistedWeapons) listed = listed && row.code != code;
        if (listed) dlg.listAdd(kWeapon, TextTool_Get(kWeaponsSection, row.key), row.code);
    }
}

}  // namespace

void attrib_FillTypeList(DialogHandle dlg, uint32_t category) {
    dlg.listReset(kSubtype);
    // Stops at the first index items_At does not know. Each line carries the definition index, not
    // the type id.
    for (int32_t i = 0;; ++i) {
        const ItemDef* def = items_At(i);
        if (def == nullptr) break;
        if (def->category != category || !insert_IsOffered(*def)) continue;
        // strnlen bounds the name by its array, so a name that fills the array is still read only
        // within it.
        dlg.listAdd(kSubtype, std::string_view(def->name, strnlen(def->name, sizeof def->name)), i);
    }
}

int attrib_TypeLine(DialogHandle dlg, int32_t type_id) {
    const int count = dlg.listCount(kSubtype);
    // A linear search through the line values. It returns the first line whose definition has this
    // id.
    for (int line = 0; line < count; ++line) {
        const ItemDef* def = items_At(dlg.listValue(kSubtype, line));
        if (def != nullptr && def->id == type_id) return line;
    }
    return -1;
}

int attrib_WeaponLine(DialogHandle dlg, int32_t code) {
    const int count = dlg.listCount(kWeapon);
    for (int line = 0; line < count; ++line)
        if (dlg.listValue(kWeapon, line) == code) return line;
    return 0;
}

void attrib_FillLists(DialogHandle dlg, const MissionDoc& doc) {
    // Each list is filled independently, so the order of these calls does not matter.
    fillLayers(dlg, doc);
    fillKeyed(dlg, kMapSymbol, kMapSymbols);
    fillNumbered(dlg, kGroup, doc.groups, kGroups - 1);
    fillKeyed(dlg, kTeam, kTeams);
    fillMissionStrings(dlg, kName, "PeopleNames", "STRNAME%0.3i");
    fillKeyed(dlg, kAlert, kAlertStates);
    fillWeapons(dlg);
    fillNumbered(dlg, kWaypointList, doc.waypoint_lists, kWaypointLists - 1);
    fillMissionStrings(dlg, kWaypointName, "WPNames", "STRWPNAME%0.3i");
}

}  // namespace attrib
