// The "INSERTITEM" dialog, the choice it leaves behind, and the lookup of
// the definition an insertion places.
#include "dialogs/insert_item.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/safeformat.h"
#include "foundation/switches.h"
#include "foundation/textcmp.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "platform/dialog.h"

// The one shared state: the dialog reads the last choice in onInit and writes it on OK or Close,
// and insert_Rand advances its generator.
InsertState g_insert;

namespace {

constexpr int kOk = 1;
constexpr int kClose = 2;
constexpr int kDefinitionList = 2830;
constexpr int kRandomFacing = 2832;

// Definitions carrying either flag are kept out of the lists unless every
// type is offered ("/SHOWALL").
constexpr uint32_t kHiddenDefinition = kItemDV1 | kItemDV2;

// Ties a radio button's control id to its text key and the item category it lists.
struct CategoryButton {
    int control;
    const char* label;  // key in "Dialog Message"
    uint32_t category;
};

constexpr CategoryButton kCategoryButtons[] = {
    {2800, "DECORATIONS", kCategoryDecoration}, {2801, "PEOPLE", kCategoryPerson},
    {2802, "BUILDINGS", kCategoryBuilding},     {2803, "VEHICLES", kCategoryVehicle},
    {2804, "OBJECTS", kCategoryObject},         {2805, "MARKERS", kCategoryMarker},
};
// The radio group is bounded by these ids, which match the first and last controls in
// kCategoryButtons.
constexpr int kFirstCategory = 2800;
constexpr int kLastCategory = 2805;

// Linear lookups over the buttons; nullptr when nothing matches, as for category 0 before any
// choice.
const CategoryButton* buttonOfControl(int control) {
    for (const CategoryButton& b : kCategoryButtons)
        if (b.control == control) return &b;
    return nullptr;
}

const CategoryButton* buttonOfCategory(uint32_t category) {
    for (const CategoryButton& b : kCategoryButtons)
        if (b.category == category) return &b;
    return nullptr;
}

// A definition's name as stored, never reading past its field.
std::string_view definitionName(const ItemDef& def) { return {def.name, strnlen(def.name, sizeof def.name)}; }

// Copies at most the field's capacity less one character and terminates.
void storeChosenName(std::string_view name) {
    char* field = g_insert.choice.chosen_name;
    const std::size_t length = std::min(name.size(), sizeof g_insert.choice.chosen_name - 1);
    std::memcpy(field, name.data(), length);
    field[length] = '\0';
}

// The list holds, in definition order, every definition of the category
// that is offered; each entry carries its definition's index.
void fillList(DialogHandle dlg, uint32_t category) {
    dlg.listReset(kDefinitionList);
    // Walks definitions by index until items_At returns null.
    for (int32_t i = 0;; ++i) {
        const ItemDef* def = items_At(i);
        if (!def) break;
        if (def->category != category) continue;
        if (!insert_IsOffered(*def)) continue;
        dlg.listAdd(kDefinitionList, definitionName(*def), i);
    }
}

class InsertItemBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get("Dialog Message", "INSERT_ITEM"));
        for (const CategoryButton& b : kCategoryButtons) dlg.setText(b.control, TextTool_Get("Dialog Message", b.label));
        dlg.setText(kRandomFacing, TextTool_Get("Dialog Message", "RANDOM_FACING"));
        dlg.setText(kOk, TextTool_Get("Dialog Message", "OK"));
        dlg.setText(kClose, TextTool_Get("Dialog Message", "CANCEL"));

        const InsertChoice& choice = g_insert.choice;
        // Category 0, before the first choice, matches no button, so no radio is checked and the
        // list stays empty until a category is clicked.
        if (const CategoryButton* b = buttonOfCategory(choice.category)) {
            dlg.checkRadio(kFirstCategory, kLastCategory, b->control);
            fillList(dlg, b->category);
            const int count = dlg.listCount(kDefinitionList);
            for (int line = 0; line < count; ++line) {
                // The earlier choice is found again by its name; no matching line leaves nothing
                // selected.
                if (dlg.listText(kDefinitionList, line) == choice.chosen_name) {
                    dlg.listSelect(kDefinitionList, line);
                    break;
                }
            }
        }
        dlg.setCheck(kRandomFacing, choice.random_facing);
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked) return;
        // A category click only refills the list; which category counts is read from the radio
        // buttons on OK.
        if (const CategoryButton* b = buttonOfControl(control)) {
            fillList(dlg, b->category);
            return;
        }
        InsertChoice& choice = g_insert.choice;
        switch (control) {
            // The random-facing box is stored when clicked, so it stays even if the dialog is then
            // closed with Close.
            case kRandomFacing: choice.random_facing = dlg.checked(kRandomFacing); break;
            case kOk: {
                choice.cancelled = false;
                const int line = dlg.listSelection(kDefinitionList);
                // -1 when no line is selected; then chosen_name keeps the previous name.
                choice.selected_line = line;
                // The last checked button wins; with none checked the earlier category stays.
                for (const CategoryButton& b : kCategoryButtons)
                    if (dlg.checked(b.control)) choice.category = b.category;
                if (line >= 0) storeChosenName(dlg.listText(kDefinitionList, line));
                dlg.end(1);
                break;
            }
            case kClose:
                // Close only marks the choice cancelled; category, name and facing stay for the
                // next opening.
                choice.cancelled = true;
                dlg.end(0);
                break;
            default: break;
        }
    }
};

// Index of the definition with this name (case ignored), or -1.
int32_t definitionNamed(const char* name) {
    // The index is accepted only when the definition there has exactly this name, case ignored;
    // otherwise -1.
    const int32_t index = items_FindByName(name);
    const ItemDef* def = items_At(index);
    return def && text_EqualNoCase(def->name, name) ? index : -1;
}

}  // namespace

// Default member values: category 0, no selected line, empty name, generator seed 1.
void insert_Reset() { g_insert = InsertState{}; }

int32_t insert_Rand() {
    // Unsigned arithmetic wraps modulo 2^32; from seed 1 the state becomes 2745024.
    g_insert.random_state = g_insert.random_state * 214013u + 2531011u;
    // Bits 16..30 give 0..32767; the state 2745024 shifted right by 16 gives the first value, 41.
    return static_cast<int32_t>((g_insert.random_state >> 16) & 0x7FFFu);
}

int insert_RunDialog(WindowId owner) {
    InsertItemBehaviour behaviour;
    return ui_DialogModal("INSERTITEM", behaviour, owner);
}

bool insert_IsOffered(const ItemDef& def) { return (def.attributes & kHiddenDefinition) == 0 || g_switches.show_all; }

int32_t insert_ResolveType(const char* chosen_name) {
    if (chosen_name == nullptr) return -1;
    const int32_t chosen = definitionNamed(chosen_name);
    if (chosen < 0) return -1;
    return insert_ResolveVariant(chosen);
}

int32_t insert_ResolveVariant(int32_t definition) {
    const ItemDef* def = items_At(definition);
    if (def == nullptr) return -1;
    // A damaged definition may carry a negative count; it has no variants.
    const int32_t variants = def->random_size;
    // Without variants the named definition places itself.
    if (variants <= 0) return definition;

    // "TREE_BIG" with 4 variants places one of "TREE_01" .. "TREE_04".
    std::string base(definitionName(*def));
    // The base keeps the name up to and including its first underscore; a name without one is used
    // whole, so "TREE" gives "TREE03".
    const std::size_t underscore = base.find('_');
    if (underscore != std::string::npos) base.resize(underscore + 1);
    // r runs from 1 to variants: with 4 variants and a draw of 13, 13 % 4 + 1 = 2, naming
    // "TREE_02".
    const int32_t r = insert_Rand() % variants + 1;
    const std::string variant = fmt_Format("%s%02i", {base.c_str(), r});
    const int32_t found = definitionNamed(variant.c_str());
    return found >= 0 ? found : definition;
}
