// The map panel's window procedure.
#include <algorithm>
#include <array>

#include "foundation/texttable.h"
#include "mapview/interaction.h"
#include "mapview/render.h"
#include "mapview/surface.h"
#include "platform/ui.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

// The commands of the two right-button menus, which the main window carries out.
constexpr std::array kMenuCommands = {
    kCmdCopy,         kCmdNumericMove, kCmdExit,           kCmdCut,          kCmdPaste,       kCmdDelete,
    kCmdInsertMode,   kCmdItemAttributes, kCmdMove,        kCmdUnhideAll,    kCmdHideSelected, kCmdHideUnselected,
    kCmdViewByType,   kCmdViewBySide,  kCmdSelectType,     kCmdGroupRotate,  kCmdViewByLayer, kCmdSelectBlinkGroup,
};

// Each panel event is handed on: mouse and wheel to the interaction code, paint to the renderer,
// and destroying the panel ends the message loop with ui_Quit(0).
class MapPanel : public WindowHandler {
public:
    void onCommand(int id) override {
        // Only ids listed in kMenuCommands reach the main window; any other command the panel
        // receives is dropped.
        if (std::find(kMenuCommands.begin(), kMenuCommands.end(), id) != kMenuCommands.end())
            ui_SendCommand(g_shell.main_window, id);
    }
    void onMouse(const MouseEvent& event) override { interaction_Mouse(event); }
    void onWheel(int steps, int x, int y, Modifiers) override { interaction_Wheel(steps, x, y); }
    void onPaint(Painter& painter) override { render_PaintMapPanel(painter); }
    // The surface follows the panel's size.
    void onResize(Size client) override {
        // The surface is rebuilt only when it has no pixels or its height or width no longer
        // match; width is compared through surface_WidthFor, not the raw client width.
        if (g_surface.pixels && g_surface.height == client.height &&
            g_surface.width == surface_WidthFor(client.width))
            return;
        // A failed create only shows a message; the redraw runs either way.
        if (!surface_Create(client.width, client.height))
            ui_MessageBox(TextTool_Get("Dialog Message", "CANT_CREATE_DIB"), "");
        shell_Redraw();
    }
    void onDestroy() override { ui_Quit(0); }
};

MapPanel g_map_panel;

}  // namespace

WindowHandler& map_PanelHandler() { return g_map_panel; }
