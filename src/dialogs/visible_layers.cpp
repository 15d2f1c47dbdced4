// The "VISIBLELAYERS" dialog: a check box per layer for whether the map shows
// it, and the page's default layer, which new items are put on and which is
// therefore always shown.
#include <cstdint>
#include <string>

#include "dialogs/dialog_text.h"
#include "dialogs/small_dialogs.h"
#include "events/field_text.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mission/doc.h"
#include "platform/dialog.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSection = "Dialog Message";
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kVisibilityGroup = 1205;
constexpr int kDefaultLabel = 1206;
constexpr int kFirstBox = 4800;  // + layer number
constexpr int kShowAll = 4851;
constexpr int kHideAll = 4852;
constexpr int kDefaultList = 4853;

// A layer's name with its number, or the numbered stand-in for an unnamed one.
std::string layerLabel(const LayerRecord& layer, int number) {
    const std::string name = field_Text(layer.description);
    if (name.empty()) return fmt_Format(TextTool_Get(kSection, "LAYERNAME"), {number});
    return dlgtext_NumberedLine(number, name);
}

bool isLayer(int32_t n) { return n >= 0 && n < kLayers; }

class VisibleLayersBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        dlg.setCaption(TextTool_Get(kSection, "VISIBLE_LAYERS"));
        dlg.setText(kVisibilityGroup, TextTool_Get(kSection, "LAYER_VISIBILITY"));
        dlg.setText(kDefaultLabel, TextTool_Get(kSection, "DEFAULT_LAYER"));
        dlg.setText(kShowAll, TextTool_Get(kSection, "SHOW_ALL"));
        dlg.setText(kHideAll, TextTool_Get(kSection, "HIDE_ALL"));
        dlg.setText(kOk, TextTool_Get(kSection, "OK"));
        const MissionDoc& doc = doc_CurrentPage();
        for (int n = 0; n < kLayers; ++n) {
            const std::string label = layerLabel(doc.layers[n], n + 1);
            dlg.setText(kFirstBox + n, label);
            dlg.listAdd(kDefaultList, label, n);
        }
        // A default layer outside the table leaves the list without a line.
        dlg.listSelect(kDefaultList, doc.info.default_layer);
        refresh(dlg);
    }

    void onCommand(DialogHandle dlg, int control, Notify what) override {
        GeneralInfo& info = doc_CurrentPage().info;
        if (control == kDefaultList) {
            // Selecting the line in onInit sends no notification, so the
            // user's very first choice already counts.
            if (what != Notify::SelectionChanged) return;
            const int32_t layer = dlg.listValue(kDefaultList, dlg.listSelection(kDefaultList));
            if (!isLayer(layer)) return;
            info.default_layer = layer;
            changed(dlg);
            return;
        }
        if (what != Notify::Clicked) return;
        if (control >= kFirstBox && control < kFirstBox + kLayers) {
            const uint32_t bit = 1u << (control - kFirstBox);
            if (dlg.checked(control))
                info.hidden_layers &= ~bit;
            else
                info.hidden_layers |= bit;
            changed(dlg);
            return;
        }
        switch (control) {
            case kShowAll:
                info.hidden_layers = 0;
                changed(dlg);
                break;
            case kHideAll:
                info.hidden_layers = 0xFFFFFFFFu;
                changed(dlg);
                break;
            case kOk:
            case kCancel: dlg.end(1); break;
            default: break;
        }
    }

private:
    static void changed(DialogHandle dlg) {
        refresh(dlg);
        shell_Redraw();
    }

    // The default layer is always shown; a box is checked when its layer is.
    static void refresh(DialogHandle dlg) {
        GeneralInfo& info = doc_CurrentPage().info;
        if (isLayer(info.default_layer)) info.hidden_layers &= ~(1u << info.default_layer);
        for (int n = 0; n < kLayers; ++n) dlg.setCheck(kFirstBox + n, !(info.hidden_layers >> n & 1));
    }
};

}  // namespace

int layers_RunVisibleDialog(WindowId owner) {
    VisibleLayersBehaviour behaviour;
    return ui_DialogModal("VISIBLELAYERS", behaviour, owner);
}
