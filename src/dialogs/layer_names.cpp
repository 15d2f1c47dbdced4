// The "LAYERNAMES" dialog: the name and colour of each layer of the page.
// The name lands in the layer as it is typed; a colour lands when chosen and
// shows on the map at once.
#include <cstdint>
#include <string>

#include "dialogs/dialog_text.h"
#include "dialogs/small_dialogs.h"
#include "events/field_text.h"
#include "foundation/texttable.h"
#include "mission/colors.h"
#include "mission/doc.h"
#include "platform/dialog.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSection = "Dialog Message";
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kLayerList = 4900;
constexpr int kNameLabel = 4901;
constexpr int kNameBox = 4902;
constexpr int kColorLabel = 4903;
constexpr int kColorList = 1238;
// Typed names are cut to 79 characters; a longer name already in the field is shown whole and kept
// until edited.
constexpr std::size_t kNameMax = 79;

// List lines are numbered from 1, layer indexes from 0.
std::string layerLine(const LayerRecord& layer, int number) {
    return dlgtext_NumberedLine(number, field_Text(layer.description));
}

class LayerNamesBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kSection, "LAYER_NAMES"));
        dlg.setText(kNameLabel, TextTool_Get(kSection, "NAME"));
        dlg.setText(kColorLabel, TextTool_Get(kSection, "Color"));
        dlg.setText(kOk, TextTool_Get(kSection, "OK"));
        const MissionDoc& doc = doc_CurrentPage();
        for (int n = 0; n < kLayers; ++n) dlg.listAdd(kLayerList, layerLine(doc.layers[n], n + 1), n);
        for (int32_t c = 0; c < kColorCount; ++c) dlg.listAdd(kColorList, TextTool_Get("Colors", g_color_table[c].name), c);
        dlg.listSelect(kLayerList, 0);
        current_ = 0;
        show(dlg);
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        switch (control) {
            case kLayerList:
                if (what != Notify::SelectionChanged) return;
                // The box still holds the layer being left, so its name is stored before current_
                // moves to the new line.
                storeName(dlg);
                // A selection outside the layer table keeps the current layer.
                if (const int line = dlg.listSelection(kLayerList); line >= 0 && line < kLayers) current_ = line;
                show(dlg);
                break;
            case kNameBox:
                if (what != Notify::EditChanged) return;
                storeName(dlg);
                // Each edit stores the name and rewrites that layer's list line, so the list
                // follows the typing.
                dlg.listReplace(kLayerList, current_, layerLine(layer(), current_ + 1));
                break;
            case kColorList: {
                if (what != Notify::SelectionChanged) return;
                const int32_t color = dlg.listValue(kColorList, dlg.listSelection(kColorList));
                // Only a non-negative value reaches the layer; the redraw shows the new colour on
                // the map at once.
                if (color < 0) return;
                layer().color = color;
                shell_Redraw();
                break;
            }
            case kOk:
            case kCancel:
                if (what != Notify::Clicked) return;
                // Both buttons store the name and end with 1; changes already made stay, so Cancel
                // undoes nothing.
                storeName(dlg);
                dlg.end(1);
                break;
            default: break;
        }
    }

private:
    // Fetches the current page on each call and indexes it by current_, kept within the layer
    // table.
    LayerRecord& layer() const { return doc_CurrentPage().layers[current_]; }

    // Writes the box back only when it differs from the stored name, cut to kNameMax.
    void storeName(DialogHandle dlg) const { dlgtext_StoreBox(dlg, kNameBox, layer().description, kNameMax); }

    // The current layer's name and colour; a colour outside the table selects none.
    void show(DialogHandle dlg) const {
        dlgtext_ShowBox(dlg, kNameBox, field_Text(layer().description), kNameMax);
        dlg.listSelect(kColorList, layer().color);
    }

    int current_ = 0;
};

}  // namespace

int layers_RunNamesDialog(WindowId owner) {
    LayerNamesBehaviour behaviour;
    return ui_DialogModal("LAYERNAMES", behaviour, owner);
}
