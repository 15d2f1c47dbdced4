// The keyboard table of the main window.
#include <cstdint>

#include "foundation/wrap.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

// Holding Ctrl multiplies the step by 256; for example, Ctrl+Right moves each selected item by
// +256 on x. Selected indices at or beyond num_items are skipped. Both coordinates go through
// wrap_Add.
void moveSelection(int32_t dx, int32_t dy) {
    if (ui_KeyState().ctrl) {
        dx *= 256;
        dy *= 256;
    }
    MissionDoc& doc = doc_CurrentPage();
    for (int32_t i = 0; i < doc.num_selected; ++i) {
        const uint32_t index = doc.selected[i];
        if (index >= static_cast<uint32_t>(doc.num_items)) continue;
        int32_t* position = doc.items[index].position;
        position[0] = wrap_Add(position[0], dx);
        position[1] = wrap_Add(position[1], dy);
    }
    shell_Redraw();
}

// Each press multiplies the zoom, so two presses give 1.21 times. When the limit is passed, the
// zoom is clamped and no redraw follows.
void zoomIn() {
    g_view.zoom *= 1.1f;
    if (g_view.zoom > kZoomMax) {
        g_view.zoom = kZoomMax;
        return;
    }
    shell_Redraw();
}

void zoomOut() {
    g_view.zoom *= 0.9f;
    if (g_view.zoom < kZoomMin) {
        g_view.zoom = kZoomMin;
        return;
    }
    shell_Redraw();
}

// Moves the view centre by a tenth of the grid along one axis.
void moveCentre(int axis, int sign) {
    // The step uses integer division, so a grid of 64 moves the centre by 6, and any grid below 10
    // gives a step of 0.
    const int32_t step = g_view.grid_size / 10;
    g_view.center[axis] = wrap_Add(g_view.center[axis], sign > 0 ? step : -step);
    shell_InvalidateCenterInfo();
    shell_Redraw();
}

}  // namespace

// The return value is true for every key handled here, false otherwise. F4 is taken and does
// nothing.
bool shell_Key(Key key) {
    switch (key) {
        case Key::Tab: {
            // Tab goes to the character-map handler of the current page, if there is one, together
            // with the current modifier state; without a handler it is still treated as handled.
            const CharmapWindow& charmap = g_shell.charmap_windows[doc_CurrentPageIndex()];
            if (charmap.handler) charmap.handler->onKey(Key::Tab, ui_KeyState());
            return true;
        }
        case Key::Space: shell_Redraw(); return true;
        case Key::PageUp:
        case Key::Pad9:
        case Key::PadAdd: zoomIn(); return true;
        case Key::PageDown:
        case Key::Pad3:
        case Key::PadSubtract: zoomOut(); return true;
        case Key::Left: moveSelection(-1, 0); return true;
        case Key::Right: moveSelection(1, 0); return true;
        // Up adds to y and Down subtracts from it.
        case Key::Up: moveSelection(0, 1); return true;
        case Key::Down: moveSelection(0, -1); return true;
        case Key::Insert: shell_Command(kCmdInsertMode); return true;
        case Key::Delete: shell_Command(kCmdDelete); return true;
        case Key::U:
            shell_Command(kCmdUnselectAll);
            ui_SetFocus(g_shell.main_window);
            return true;
        case Key::Pad4: moveCentre(0, -1); return true;
        case Key::Pad6: moveCentre(0, 1); return true;
        case Key::Pad2: moveCentre(1, -1); return true;
        case Key::Pad8: moveCentre(1, 1); return true;
        case Key::F1: shell_Command(kCmdColourMap); return true;
        case Key::F2: shell_Command(kCmdDepthMap); return true;
        case Key::F3: shell_Command(kCmdFirstOrderMap); return true;
        case Key::F4: return true;
        default: return false;
    }
}
