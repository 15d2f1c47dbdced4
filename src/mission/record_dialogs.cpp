// One behaviour serves the three record-table dialogs; a layout per table
// names its controls and which fields it has.
#include "mission/record_dialogs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "events/listing.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mission/colors.h"
#include "mission/doc.h"
#include "mission/doc_internal.h"
#include "platform/dialog.h"

namespace {

// Section name passed to TextTool_Get for every caption and label set here, apart from the colour
// names and the commander list's "NONE" entry.
constexpr const char* kLabels = "Dialog Message";
// Ids 1 and 2 follow the dialog convention where Escape and the close box click control 2. Both
// buttons store the shown record and end with 1.
constexpr int kOk = 1;
constexpr int kCancel = 2;
// Caption control for the colour list. It gets text only in layouts that have a colour list.
constexpr int kColourLabel = 1000;

// The area colour list offers ORANGE .. WHITE only.
constexpr int32_t kAreaColourChoices = 17;

// One check box and the attrib bit it mirrors. A slot left at control 0 is skipped by show, store
// and isFlagBox.
struct FlagBox {
    int control = 0;      // 0: no box
    uint32_t bit = 0;
    const char* key = nullptr;  // label key; nullptr keeps the template's caption
};

// Control ids and field choices for one table's dialog. A zero colour_list, count_line or
// commander_list means that part is absent, and each use tests for it before touching the control
// or the matching RecordFields pointer.
struct Layout {
    const char* template_name;
    const char* title_key;
    int32_t records;  // numbers 1..records-1
    int list;
    int description;
    int description_label;
    int colour_list;  // 0: none
    // How many entries of g_color_table the colour list offers, counting from index 0. Each
    // entry's value is its index.
    int32_t colour_choices;
    int count_line;  // 0: none
    int select_button;
    const char* select_key;
    int print_button;
    ListingKind listing;
    std::array<FlagBox, 3> flags;
    bool flags_drawn;    // the map shows the flags
    int commander_list;  // 0: none
};

// Indexed by static_cast<int>(RecordTable), so the rows must stay in the enum's order: waypoint
// lists, area triggers, groups. Group flag boxes have null keys and keep their template captions.
// Only groups have a commander list, and area triggers have no member count line.
constexpr Layout kLayouts[] = {
    {"EDITWAYPOINTS", "WAYPOINTS", kWaypointLists, 4100, 4101, 1194, 4105, kColorCount, 4102, 4104, "SELECT_MARKERS",
     4109, ListingKind::WaypointLists,
     {{{4106, kWaypointNoLoop, "WAYPOINT_NOLOOP"},
       {4107, kWaypointBlueTeam, "WAYPOINT_BLUE"},
       {4108, kWaypointRedTeam, "WAYPOINT_RED"}}},
     true, 0},
    {"EDITAREATRIGGERS", "AREA_TRIGGERS", kAreaTriggers, 1174, 1171, 1194, 1170, kAreaColourChoices, 0, 1167,
     "SELECT_MARKERS", 1166, ListingKind::AreaTriggers, {}, false, 0},
    {"EDITGROUPS", "GROUPS", kGroups, 4600, 4601, 1193, 0, 0, 4602, 4603, "SELECT_MEMBERS", 4608, ListingKind::Groups,
     {{{4606, 1u << 0, nullptr}, {4607, 1u << 1, nullptr}}}, false, 4605},
};

// The fields of one record that the dialog reads and writes.
struct RecordFields {
    // Points into the record itself, so writes through these fields change the page at once. show
    // and store fetch them afresh on each call.
    std::span<char> description;
    uint32_t* attrib = nullptr;
    int32_t* colour = nullptr;     // nullptr: not edited here
    int32_t* commander = nullptr;  // nullptr: none
    int32_t member_count = 0;
};

// Maps a table and number to that record's fields. number must index into the table. A table
// outside the switch gives an empty span and null pointers.
RecordFields fieldsOf(MissionDoc& doc, RecordTable table, int32_t number) {
    switch (table) {
        case RecordTable::WaypointLists: {
            WaypointListRecord& r = doc.waypoint_lists[number];
            return {r.description, &r.attrib, &r.color, nullptr, r.member_count};
        }
        case RecordTable::AreaTriggers: {
            AreaTriggerRecord& r = doc.area_triggers[number];
            return {r.description, &r.attrib, &r.color, nullptr, 0};
        }
        case RecordTable::Groups: {
            GroupRecord& r = doc.groups[number];
            return {r.description, &r.attrib, nullptr, &r.commander, r.member_count};
        }
    }
    return {};
}

// strnlen stops at the field's end, so a field with no terminating zero yields all its bytes. A
// field holding "Gate\0\0" gives "Gate".
std::string fieldText(std::span<const char> field) { return std::string(field.data(), strnlen(field.data(), field.size())); }

// Clears the whole field, then copies at most size-1 bytes, so the last byte stays zero. For
// example, "abcdef" in a 4-byte field becomes "abc\0".
void setField(std::span<char> field, const std::string& text) {
    std::fill(field.begin(), field.end(), '\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), field.size() - 1));
}

// Number 7 with "North gate" gives " 7 - North gate"; %2i pads single digits to two columns.
std::string entryText(int32_t number, const std::string& description) {
    return fmt_Format("%2i - %s", {number, description.c_str()});
}

// Adds the record's members to the selection in item index order.
void selectMembers(MissionDoc& doc, RecordTable table, int32_t number) {
    // Area triggers and groups scan live items in order, which already yields ascending indexes.
    // Waypoint lists keep their own member array, which must be clamped and sorted.
    const int32_t live = doc_LiveCount(doc);
    std::vector<uint32_t> members;
    switch (table) {
        case RecordTable::WaypointLists: {
            const WaypointListRecord& list = doc.waypoint_lists[number];
            // Clamping keeps the copy inside the members array even when a loaded member_count is
            // negative or above kWaypointMembers.
            const int32_t count = std::clamp(list.member_count, 0, kWaypointMembers);
            members.assign(list.members, list.members + count);
            std::sort(members.begin(), members.end());
            break;
        }
        case RecordTable::AreaTriggers:
            for (int32_t i = 0; i < live; ++i)
                if (doc.items[i].type_id == kAreaMarkerType && doc.items[i].wpnumber == number)
                    members.push_back(static_cast<uint32_t>(i));
            break;
        case RecordTable::Groups:
            for (int32_t i = 0; i < live; ++i)
                if (doc.items[i].group_id == number) members.push_back(static_cast<uint32_t>(i));
            break;
    }
    for (uint32_t index : members) doc_SelectAdd(doc, index);
}

class RecordsBehaviour : public DialogBehaviour {
public:
    // Binds to the page that is current at construction. redraw_map is held by reference, so it
    // must outlive the dialog, which the blocking modal call in records_RunDialog provides.
    RecordsBehaviour(RecordTable table, const std::function<void()>& redraw_map)
        : table_(table), layout_(kLayouts[static_cast<int>(table)]), doc_(doc_CurrentPage()), redraw_map_(redraw_map) {}

    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kLabels, layout_.title_key));
        dlg.setText(layout_.description_label, TextTool_Get(kLabels, "DESCRIPTION"));
        dlg.setText(layout_.select_button, TextTool_Get(kLabels, layout_.select_key));
        dlg.setText(layout_.print_button, TextTool_Get(kLabels, "PRINT_LIST"));
        dlg.setText(kOk, TextTool_Get(kLabels, "OK"));
        for (const FlagBox& flag : layout_.flags)
            if (flag.control != 0 && flag.key != nullptr) dlg.setText(flag.control, TextTool_Get(kLabels, flag.key));
        dlg.setTextLimit(layout_.description, kRecordDescriptionLimit);

        // Entry i holds record i+1 with value i+1; listReplace relies on this when it rewrites
        // entry shown_-1.
        for (int32_t n = 1; n < layout_.records; ++n) dlg.listAdd(layout_.list, entryText(n, description(n)), n);
        dlg.listSelect(layout_.list, 0);
        if (layout_.colour_list != 0) {
            dlg.setText(kColourLabel, TextTool_Get(kLabels, "COLOR"));
            for (int32_t i = 0; i < layout_.colour_choices; ++i)
                dlg.listAdd(layout_.colour_list, TextTool_Get("Colors", g_color_table[i].name), i);
        }
        if (layout_.commander_list != 0) {
            // NONE takes entry 0, so entry n is record n. show and store use the entry index as
            // the commander number.
            dlg.listAdd(layout_.commander_list, TextTool_Get("Med Resources", "NONE"), 0);
            for (int32_t n = 1; n < layout_.records; ++n)
                dlg.listAdd(layout_.commander_list, entryText(n, description(n)), n);
        }
        // Setting a selection from code sends no notification, so record 1, matching entry 0, is
        // shown directly.
        show(dlg, 1);
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (control == layout_.list && what == Notify::SelectionChanged) {
            // Each branch stores before acting. Here that saves the record still named by shown_
            // before show moves to the new one, so edits land in the right record.
            store(dlg);
            const int entry = dlg.listSelection(layout_.list);
            // No selection yields 0, which the range test rejects, leaving the current record
            // shown.
            const int32_t number = entry < 0 ? 0 : dlg.listValue(layout_.list, entry);
            if (number >= 1 && number < layout_.records) show(dlg, number);
        } else if (control == layout_.description && what == Notify::EditChanged) {
            store(dlg);
            const std::string text = entryText(shown_, description(shown_));
            // Keeps the entry text in step with typing. The commander list has NONE in front,
            // hence index shown_ there rather than shown_-1.
            dlg.listReplace(layout_.list, shown_ - 1, text);
            if (layout_.commander_list != 0) dlg.listReplace(layout_.commander_list, shown_, text);
        } else if (control == layout_.colour_list && what == Notify::SelectionChanged) {
            store(dlg);
            redraw();
        } else if (isFlagBox(control) && what == Notify::Clicked) {
            store(dlg);
            // Only waypoint list flags appear on the map, so group flag clicks redraw nothing.
            if (layout_.flags_drawn) redraw();
        } else if (what != Notify::Clicked) {
            return;
        } else if (control == layout_.select_button) {
            store(dlg);
            selectMembers(doc_, table_, shown_);
            redraw();
        } else if (control == layout_.print_button) {
            store(dlg);
            listing_Print(layout_.listing, doc_, 0);
        } else if (control == kOk || control == kCancel) {
            store(dlg);
            // Cancel stores and ends with 1 as OK does, since edits already sit in the page.
            dlg.end(1);
        }
    }

private:
    std::string description(int32_t number) { return fieldText(fieldsOf(doc_, table_, number).description); }

    // The control != 0 test stops id 0 from matching an unused flag slot.
    bool isFlagBox(int control) const {
        return control != 0 && std::any_of(layout_.flags.begin(), layout_.flags.end(),
                                           [control](const FlagBox& flag) { return flag.control == control; });
    }

    void redraw() const {
        // An empty std::function is skipped, so callers may pass none.
        if (redraw_map_) redraw_map_();
    }

    void show(DialogHandle dlg, int32_t number) {
        // Set first so that the next store writes back into this record.
        shown_ = number;
        const RecordFields record = fieldsOf(doc_, table_, number);
        dlg.setText(layout_.description, fieldText(record.description));
        if (layout_.count_line != 0)
            dlg.setText(layout_.count_line, fmt_Format(TextTool_Get(kLabels, "SIZE"), {record.member_count}));
        if (layout_.colour_list != 0) {
            // Entry i holds colour index i; a colour without an entry shows none.
            const int32_t colour = *record.colour;
            dlg.listSelect(layout_.colour_list, colour >= 0 && colour < layout_.colour_choices ? colour : -1);
        }
        for (const FlagBox& flag : layout_.flags)
            if (flag.control != 0) dlg.setCheck(flag.control, (*record.attrib & flag.bit) != 0);
        if (layout_.commander_list != 0) {
            const int32_t commander = *record.commander;
            // A commander from 0 up to records-1 selects its own entry. Any other number clears
            // the selection, so store leaves the field alone.
            dlg.listSelect(layout_.commander_list, commander >= 0 && commander < layout_.records ? commander : -1);
        }
    }

    // Writes what the dialog shows into the shown record. The edit shows at
    // most kRecordDescriptionLimit characters, so a longer description from a
    // file is replaced only once the user changes it. A list without a
    // selection (a value that has no entry) leaves its field as it was.
    void store(DialogHandle dlg) {
        const RecordFields record = fieldsOf(doc_, table_, shown_);
        const std::string typed = dlg.text(layout_.description, kRecordDescriptionLimit);
        const std::string held = fieldText(record.description);
        if (typed != held.substr(0, kRecordDescriptionLimit)) setField(record.description, typed);
        if (layout_.colour_list != 0) {
            const int entry = dlg.listSelection(layout_.colour_list);
            if (entry >= 0) *record.colour = dlg.listValue(layout_.colour_list, entry);
        }
        for (const FlagBox& flag : layout_.flags) {
            if (flag.control == 0) continue;
            // Each box sets or clears only its own bit, so attrib bits without a box keep their
            // values.
            if (dlg.checked(flag.control))
                *record.attrib |= flag.bit;
            else
                *record.attrib &= ~flag.bit;
        }
        if (layout_.commander_list != 0) {
            const int entry = dlg.listSelection(layout_.commander_list);
            // Choosing NONE stores 0.
            if (entry >= 0) *record.commander = entry;
        }
    }

    RecordTable table_;
    const Layout& layout_;
    MissionDoc& doc_;
    const std::function<void()>& redraw_map_;
    // Starts at 1, matching the record onInit shows. Record 0 is never shown.
    int32_t shown_ = 1;
};

}  // namespace

// The behaviour lives on this frame for the whole modal call. The template comes from the same
// layout row the behaviour uses.
int records_RunDialog(RecordTable table, WindowId owner, const std::function<void()>& redraw_map) {
    RecordsBehaviour behaviour(table, redraw_map);
    return ui_DialogModal(kLayouts[static_cast<int>(table)].template_name, behaviour, owner);
}
