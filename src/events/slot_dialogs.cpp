// One behaviour serves the trigger and the action dialog: a type list, a
// second list (the trigger's condition or the action's AI subtype) and four
// variable lists whose labels and selectors the catalogue gives.
#include "events/slot_dialogs.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "events/catalog.h"
#include "events/selectors.h"
#include "foundation/texttable.h"
#include "platform/dialog.h"

namespace {

// Section of the text table from which every caption, label and button text is taken.
constexpr const char* kLabels = "Dialog Message";
constexpr int kOk = 1;
constexpr int kCancel = 2;

// Triggers and actions keep their type and second code in the same words.
constexpr int kTypeWord = kTrigType;
constexpr int kBoxWord = kTrigCondition;
// One SlotBehaviour reads and writes both record kinds through kTypeWord and kBoxWord; the build
// fails if the catalogue ever gives triggers and actions different word positions.
static_assert(kActType == kTypeWord && kActSubtype == kBoxWord);

// Trigger-only controls.
constexpr int kTrue = 4302;
constexpr int kFalse = 4303;
constexpr int kAnd = 4312;
constexpr int kOr = 4313;
constexpr int kXor = 4314;

// A static control paired with the key of its text.
struct Labelled {
    int control;
    const char* key;  // in "Dialog Message"
};

// Everything that differs between the trigger and the action dialog: template, control ids, static
// texts, and the catalogue functions that give the type order and names, the second list's order
// and names for a type, and the variable layout for a (type, box) pair.
struct SlotLayout {
    const char* template_name;
    const char* title_key;
    int type_list;
    int box_list;
    std::array<int, kEventVariables> var_labels;
    std::array<int, kEventVariables> var_lists;
    std::vector<Labelled> texts;  // labels, group boxes and buttons
    std::span<const int32_t> (*type_order)();
    const char* (*type_name)(int32_t type);
    std::span<const int32_t> (*box_order)(int32_t type);
    const char* (*box_name)(int32_t type, int32_t box);
    VariableLayout (*variables)(int32_t type, int32_t box);
};

// Only this layout lists the TRUE/FALSE and AND/OR/XOR controls, matching the trigger flag that
// makes onInit and store touch them.
const SlotLayout kTriggerLayout{
    "EVENTTRIGGERS", "EVENT_TRIGGER", 4300, 4301, {4304, 4305, 4306, 4307}, {4308, 4309, 4310, 4311},
    {{1196, "TRIGGER_TYPE"}, {1197, "TRIGGER_CONDITION"}, {1195, "TRIGGER_IF"}, {kTrue, "TRUE"}, {kFalse, "FALSE"},
     {1198, "TRIGGER_VARIABLES"}, {1199, "LOGIC"}, {kAnd, "AND"}, {kOr, "OR"}, {kXor, "XOR"}, {kCancel, "CANCEL"},
     {kOk, "OK"}},
    catalog_TriggerTypeOrder, catalog_TriggerTypeName, catalog_ConditionOrder, catalog_ConditionName,
    catalog_TriggerLayout};

// No logic controls; the action dialog is created with trigger false, so they are never read or
// written.
const SlotLayout kActionLayout{
    "EVENTACTIONS", "EVENT_ACTION", 4400, 4409, {4401, 4402, 4403, 4404}, {4405, 4406, 4407, 4408},
    {{4410, "ACTION_TYPE"}, {4411, "ACTION_SUBTYPE"}, {4412, "ACTION_VARIABLES"}, {kCancel, "CANCEL"}, {kOk, "OK"}},
    catalog_ActionOrder, catalog_ActionName, catalog_SubtypeOrder, catalog_SubtypeName, catalog_ActionLayout};

// Selects the first entry that carries the value, else the first entry.
void selectValue(DialogHandle dlg, int list, int32_t value) {
    const int count = dlg.listCount(list);
    for (int i = 0; i < count; ++i) {
        if (dlg.listValue(list, i) == value) {
            dlg.listSelect(list, i);
            return;
        }
    }
    // An empty list is left with no selection (-1).
    dlg.listSelect(list, count > 0 ? 0 : -1);
}

// Returns the value carried by the selected entry, not its position.
int32_t chosenValue(DialogHandle dlg, int list) { return dlg.listValue(list, dlg.listSelection(list)); }

// Edits the words of a trigger or an action: word 1 the type, word 2 the
// condition or subtype, words 3..6 the variables; a trigger's logic flags in word 0.
class SlotBehaviour : public DialogBehaviour {
public:
    // Both the layout and the record's words are held by reference. The words are written only in
    // store, so the caller's record stays as it was until OK.
    SlotBehaviour(const SlotLayout& layout, int32_t (&words)[8], bool trigger)
        : layout_(layout), words_(words), trigger_(trigger) {}

    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kLabels, layout_.title_key));
        for (const Labelled& l : layout_.texts) dlg.setText(l.control, TextTool_Get(kLabels, l.key));

        // The type must be chosen before fillBox, because the box order depends on type_. fillBox
        // must run before fillVariables, because the variable layout depends on box_. A stored
        // type missing from the list falls back to the first type.
        for (int32_t type : layout_.type_order()) dlg.listAdd(layout_.type_list, layout_.type_name(type), type);
        selectValue(dlg, layout_.type_list, words_[kTypeWord]);
        type_ = chosenValue(dlg, layout_.type_list);
        fillBox(dlg, words_[kBoxWord]);
        fillVariables(dlg);

        if (trigger_) {
            // The X-OR button is hidden, but a stored X-OR bit still checks it. When both the OR
            // and X-OR bits are set, OR wins.
            dlg.show(kXor, false);
            const int32_t logic = words_[kTrigLogic];
            dlg.checkRadio(kTrue, kFalse, (logic & kLogicNegated) ? kFalse : kTrue);
            dlg.checkRadio(kAnd, kXor, (logic & kLogicOr) ? kOr : (logic & kLogicXor) ? kXor : kAnd);
        }
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (control == layout_.type_list && what == Notify::SelectionChanged) {
            const int32_t type = chosenValue(dlg, layout_.type_list);
            // Reselecting the current type returns early, so the box and the variable choices are
            // kept. A real change resets the box to value 0, or to the first entry if 0 is absent.
            if (type == type_) return;
            type_ = type;
            fillBox(dlg, 0);
            fillVariables(dlg);
        } else if (control == layout_.box_list && what == Notify::SelectionChanged) {
            const int32_t box = chosenValue(dlg, layout_.box_list);
            // A box change rebuilds only the variable lists.
            if (box == box_) return;
            box_ = box;
            fillVariables(dlg);
        } else if (control == kOk && what == Notify::Clicked) {
            // The record is written before the dialog ends. end(1) makes ui_DialogModal return 1,
            // which the public functions treat as OK.
            store(dlg);
            dlg.end(1);
        } else if (control == kCancel && what == Notify::Clicked) {
            // Ends with 0 and writes nothing.
            dlg.end(0);
        }
    }

private:
    // Rebuilds the second list for type_ and selects wanted if present, else the first entry. box_
    // is then read back from the selection, so it is always a value the list offers.
    void fillBox(DialogHandle dlg, int32_t wanted) {
        dlg.listReset(layout_.box_list);
        for (int32_t box : layout_.box_order(type_)) dlg.listAdd(layout_.box_list, layout_.box_name(type_, box), box);
        selectValue(dlg, layout_.box_list, wanted);
        box_ = chosenValue(dlg, layout_.box_list);
    }

    // Labels and lists of the layout of (type, box); each list with a
    // selector shows the record's stored value.
    void fillVariables(DialogHandle dlg) {
        const VariableLayout layout = layout_.variables(type_, box_);
        // Types whose layout says the second list is unused get it disabled, though it keeps its
        // entries.
        dlg.enable(layout_.box_list, layout.box_enabled);
        // Reused for each variable, since selector_Fill clears it every time.
        std::vector<SelectorEntry> entries;
        for (int v = 0; v < kEventVariables; ++v) {
            const int list = layout_.var_lists[v];
            // Unused variables still get their label, and their list is emptied and disabled.
            dlg.setText(layout_.var_labels[v], layout.labels[v]);
            dlg.listReset(list);
            const bool used = layout.selectors[v].kind != SelectorKind::None;
            dlg.enable(list, used);
            if (!used) continue;
            selector_Fill(layout.selectors[v], entries);
            for (const SelectorEntry& entry : entries) dlg.listAdd(list, entry.text, entry.value);
            // Preselects the stored word. A value the new list lacks falls back to the first
            // entry, e.g. stored 40 with a Number selector of 1..10 selects "1", which OK then
            // writes.
            selectValue(dlg, list, words_[kVar1 + v]);
        }
    }

    void store(DialogHandle dlg) {
        words_[kTypeWord] = type_;
        words_[kBoxWord] = box_;
        for (int v = 0; v < kEventVariables; ++v) words_[kVar1 + v] = chosenValue(dlg, layout_.var_lists[v]);
        if (!trigger_) return;
        // Only the negation, OR and X-OR bits are cleared; the other logic bits pass through
        // unchanged. Negation is set when TRUE is not checked.
        int32_t logic = words_[kTrigLogic] & ~(kLogicNegated | kLogicOr | kLogicXor);
        if (!dlg.checked(kTrue)) logic |= kLogicNegated;
        if (dlg.checked(kOr)) logic |= kLogicOr;
        if (dlg.checked(kXor)) logic |= kLogicXor;
        words_[kTrigLogic] = logic;
    }

    const SlotLayout& layout_;
    int32_t (&words_)[8];
    bool trigger_;
    // type_ and box_ mirror the selected values, so change notifications can tell a real change
    // from a reselection.
    int32_t type_ = 0;
    int32_t box_ = 0;
};

}  // namespace

// trigger = true turns on the logic controls. The result is true only when the dialog ended with 1
// (OK).
bool slotdlg_EditTrigger(TriggerRecord& trigger, WindowId owner) {
    SlotBehaviour behaviour(kTriggerLayout, trigger.w, true);
    return ui_DialogModal(kTriggerLayout.template_name, behaviour, owner) == 1;
}

bool slotdlg_EditAction(ActionRecord& action, WindowId owner) {
    SlotBehaviour behaviour(kActionLayout, action.w, false);
    return ui_DialogModal(kActionLayout.template_name, behaviour, owner) == 1;
}
