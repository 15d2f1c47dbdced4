/*
 * Builds the value lists that the trigger and action dialogs show for one selector. selector_Fill
 * clears the caller's list and, by the selector's kind, adds entries from the current page's
 * records, fixed counts, a number range, code-name tables or the page's four win or lose condition
 * slots. Each helper appends {text, value} pairs in display order. Texts are looked up when the
 * list is filled, so the list reflects the page current at that moment.
 */
#include "events/selectors.h"


#include "events/code_tables.h"
#include "events/field_text.h"
#include "foundation/missionstrings.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mission/doc.h"

namespace {

// The first entry of lists in which value 0 means "none".
const char* nullText() { return TextTool_Get(kTriggersSection, kNullKey); }

// "NULL" carrying 0, then "%2i - %s" for 1..last with each record's description.
template <typename Record>
void addNumbered(std::vector<SelectorEntry>& list, const Record* records, int32_t last) {
    // Record 0 gets no numbered entry because value 0 is the null entry, so named entries start at
    // index 1 and records must hold at least last + 1 elements; with last = 3 the values are 0, 1,
    // 2, 3.
    list.push_back({nullText(), 0});
    for (int32_t k = 1; k <= last; ++k)
        list.push_back({fmt_Format("%2i - %s", {k, field_Text(records[k].description).c_str()}), k});
}

void addCodeNames(std::vector<SelectorEntry>& list, std::span<const CodeName> rows, const char* section) {
    // Entries keep the table's row order and carry each row's code, not its position.
    for (const CodeName& row : rows) list.push_back({TextTool_Get(section, row.key), row.code});
}

// Win or lose conditions 1..4 of the page; -1 marks an unused slot.
void addConditions(std::vector<SelectorEntry>& list, const int8_t (&codes)[4], const char* key_format,
                   const char* section) {
    // All four slots are listed, even unused ones, which show as "k - " followed by the null text.
    for (int32_t k = 1; k <= 4; ++k) {
        // The entry's value is the slot number k (1..4), not the stored code; the code only picks
        // the text, e.g. codes {5, -1, ...} give slot 1 the string whose key is key_format filled
        // with 5.
        const int32_t code = codes[k - 1];
        std::string text = nullText();
        if (code != -1) {
            const char* found =
                table_Find(MissionStrings_Table(), section, fmt_Format(key_format, {code}).c_str());
            // A code with no string in the section shows kBadTextToolString instead of leaving the
            // entry out.
            text = found ? found : kBadTextToolString;
        }
        list.push_back({fmt_Format("%i - %s", {k, text.c_str()}), k});
    }
}

}  // namespace

void selector_Fill(const Selector& selector, std::vector<SelectorEntry>& list) {
    // The list is cleared first, so callers can reuse one vector across selectors.
    list.clear();
    const MissionDoc& page = doc_CurrentPage();
    switch (selector.kind) {
        case SelectorKind::None: break;
        case SelectorKind::Group: addNumbered(list, page.groups, kGroups - 1); break;
        case SelectorKind::WaypointList: addNumbered(list, page.waypoint_lists, kWaypointLists - 1); break;
        case SelectorKind::Area: addNumbered(list, page.area_triggers, kAreaTriggers - 1); break;
        case SelectorKind::Event:
            // Events are listed from slot 0 with no null entry, so value 0 is a real event here.
            for (int32_t k = 0; k < kMaxEvents; ++k)
                list.push_back({fmt_Format("(%i) %s", {k, field_Text(page.events[k].name).c_str()}), k});
            break;
        case SelectorKind::CampaignVariable:
            list.push_back({nullText(), 0});
            // A null entry, then 31 fixed entries with values 1..31.
            for (int32_t k = 1; k <= 31; ++k)
                list.push_back({fmt_Format(TextTool_Get(kTriggersSection, "CAMP_VAR_NUM"), {k}), k});
            break;
        case SelectorKind::WaypointNumber:
            list.push_back({nullText(), 0});
            for (int32_t k = 1; k <= 31; ++k) list.push_back({fmt_Format("%i", {k}), k});
            break;
        case SelectorKind::Number:
            // The range is inclusive; when lo is greater than hi the list stays empty.
            for (int64_t k = selector.lo; k <= selector.hi; ++k)
                list.push_back({fmt_Format("%i", {static_cast<int32_t>(k)}), static_cast<int32_t>(k)});
            break;
        case SelectorKind::Weapon: addCodeNames(list, weapon_Table(), kWeaponsSection); break;
        case SelectorKind::Team: addCodeNames(list, team_Table(), kTeamsSection); break;
        case SelectorKind::WinCondition:
            addConditions(list, page.subgoals_win, "STRWINCOND%0.3i", kWinConditionsSection);
            break;
        case SelectorKind::LoseCondition:
            addConditions(list, page.subgoals_lose, "STRLOSECOND%0.3i", kLoseConditionsSection);
            break;
    }
}
