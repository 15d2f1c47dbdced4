#include "mapview/info_panels.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/interaction.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/ui.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

// The text starts this many pixels inside the client area.
constexpr int kInset = 5;

constexpr const char* kSelection = "Med Selection";

// A fixed-width text field up to its terminator, never past its end.
template <size_t N>
std::string fieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

const char* selectionText(const char* key) { return TextTool_Get(kSelection, key); }

// Draws the panel's lines from the top-left inset downwards.
class LineWriter {
public:
    LineWriter(Painter& painter, int indent) : painter_(painter), indent_(indent) {}
    void draw(const std::string& line) { painter_.text(x_, y_, line); }
    void down(int pixels) { y_ += pixels; }
    void indent() { x_ = kInset + indent_; }
    void outdent() { x_ = kInset; }

private:
    Painter& painter_;
    int indent_;
    int x_ = kInset;
    int y_ = kInset;
};

std::string layerLine(const MissionDoc& doc, int32_t layer) {
    const std::string name = layer >= 0 && layer < kLayers ? fieldText(doc.layers[layer].description) : "";
    const int64_t shown = static_cast<int64_t>(layer) + 1;  // layers are shown counted from 1
    if (name.empty()) return fmt_Format(selectionText("LAYER_NUM"), {shown});
    return fmt_Format("%i - %s", {shown, name.c_str()});
}

std::string groupLine(const MissionDoc& doc, int32_t group) {
    const std::string description = group >= 0 && group < kGroups ? fieldText(doc.groups[group].description) : "";
    if (!description.empty()) return fmt_Format("%i - %s", {group, description.c_str()});
    if (group != 0) return fmt_Format(selectionText("LAYER_NUM"), {group});
    return selectionText("GROUP_NONE");
}

// Height shown for the item: its own z, plus the ground height under it when
// absolute heights are on. Whole metres, rounded down; the sum is taken in
// 64 bits so a height near the top of the world does not wrap.
int64_t shownHeight(const ItemRecord& item) {
    int64_t z = item.position[2];
    if (g_view.show_flags & kShowAbsoluteHeights)
        z += map_GroundHeight(g_page_terrain[doc_CurrentPageIndex()], item.position[0], item.position[1]);
    return z >> 8;
}

void paintItemDetails(LineWriter& out, const MissionDoc& doc, int32_t index) {
    const int lh = g_shell.metrics.lh;
    const ItemRecord& item = doc.items[index];
    out.draw(fmt_Format(selectionText("ITEM_NUM"), {index}));
    out.down(lh);
    out.indent();

    const ItemDef* def = items_At(item.type_handle);
    const std::string type_name = def != nullptr ? fieldText(def->name) : "";
    auto line = [&](const char* key, FmtArg value) {
        out.draw(fmt_FormatArgs(selectionText(key), std::span<const FmtArg>(&value, 1)));
        out.down(lh);
    };
    line("ITEM_NAME", type_name.c_str());
    line("SSN#", item.id);
    line("ITEM_TYPE", item.category);
    line("HEADING", item.facing[0]);
    line("ITEM_WAYPOINT", item.waypoint_id);
    line("ITEM_X_POS", item.position[0] >> 8);
    line("ITEM_Y_POS", item.position[1] >> 8);
    line("ITEM_Z_POS", shownHeight(item));

    out.down(lh / 2);
    out.outdent();
    out.draw(selectionText("LAYER"));
    out.down(lh);
    out.indent();
    out.draw(layerLine(doc, item.layer));

    out.down(lh + lh / 2);
    out.outdent();
    out.draw(selectionText("GROUP_COLON"));
    out.down(lh);
    out.indent();
    out.draw(groupLine(doc, item.group_id));

    out.down(lh);
    out.outdent();
    out.draw(fmt_Format("Blink Groups: A:%i  B:%i", {int{item.blink_group_a}, int{item.blink_group_b}}));
}

bool isLeftPress(const MouseEvent& event) {
    return event.action == MouseAction::Press && event.button == MouseButton::Left;
}

// Both panels ignore every other mouse event and post the quit message when
// they go, as the main window does.
class CenterPanel : public WindowHandler {
public:
    void onPaint(Painter& painter) override { info_PaintCenter(painter); }
    void onMouse(const MouseEvent& event) override {
        if (isLeftPress(event) && g_interaction.drag_state == kDragNone)
            ui_SendCommand(g_shell.main_window, kCmdViewCentre);
    }
    void onDestroy() override { ui_Quit(0); }
};

class ItemPanel : public WindowHandler {
public:
    void onPaint(Painter& painter) override { info_PaintItem(painter); }
    void onMouse(const MouseEvent& event) override {
        // Not while a drag, a move or a paste is under way.
        if (isLeftPress(event) && g_interaction.drag_state == kDragNone && g_interaction.mouse_mode == kMouseIdle)
            ui_SendCommand(g_shell.main_window, kCmdItemAttributes);
    }
    void onDestroy() override { ui_Quit(0); }
};

// The panels keep no state of their own: they paint from the view state and
// the current page.
struct InfoPanelHandlers {
    CenterPanel center;
    ItemPanel item;
};
InfoPanelHandlers g_info_panel_handlers;

}  // namespace

void info_PaintCenter(Painter& painter) {
    LineWriter out(painter, 0);
    out.draw(fmt_Format(TextTool_Get("Center Info", "KZ_CENTER_POS"),
                        {g_view.center[0] / 256.0, g_view.center[1] / 256.0}));
}

void info_PaintItem(Painter& painter) {
    const MissionDoc& doc = doc_CurrentPage();
    LineWriter out(painter, g_shell.metrics.cw);
    const int32_t selected = doc.num_selected > kMaxItems ? kMaxItems : doc.num_selected;
    if (selected <= 0) {
        out.draw(selectionText("NO_ITEMS"));
        return;
    }
    out.draw(fmt_Format(selectionText("SELECTED_NUM"), {selected}));
    const int lh = g_shell.metrics.lh;
    out.down(lh + lh / 2);
    // The item shown is the one selected last; a damaged list that names no
    // live item shows only the count.
    const uint32_t index = doc.selected[selected - 1];
    const int32_t live = doc.num_items > kMaxItems ? kMaxItems : doc.num_items;
    if (live <= 0 || index >= static_cast<uint32_t>(live)) return;
    paintItemDetails(out, doc, static_cast<int32_t>(index));
}

WindowHandler& info_CenterPanelHandler() { return g_info_panel_handlers.center; }
WindowHandler& info_ItemPanelHandler() { return g_info_panel_handlers.item; }
