#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/info_panels.h"
#include "mapview/interaction.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "support/scoped_text_tool.h"
#include "support/put_item.h"

namespace info_test {

// Texts of the panels, worded apart from the shipped ones so a test sees which
// key a line came from.
inline std::vector<TextTableSection> panelTexts() {
    return {
        {"Center Info", {{"KZ_CENTER_POS", "centre %g / %g"}}},
        {"Med Selection",
         {{"NO_ITEMS", "nothing selected"},
          {"SELECTED_NUM", "%i selected"},
          {"ITEM_NUM", "item #%i"},
          {"ITEM_NAME", "type %s"},
          {"SSN#", "ssn %i"},
          {"ITEM_TYPE", "category %i"},
          {"HEADING", "heading %i"},
          {"ITEM_WAYPOINT", "waypoints %i"},
          {"ITEM_X_POS", "x %i"},
          {"ITEM_Y_POS", "y %i"},
          {"ITEM_Z_POS", "z %i"},
          {"LAYER", "LAYER"},
          {"LAYER_NUM", "no. %i"},
          {"GROUP_COLON", "GROUP"},
          {"GROUP_NONE", "no group"}}},
    };
}

// A depth plane that is zero but for a few texels near the corners, so that
// heights near the origin and across the terrain's edges can be worked out by
// hand. Texel (row, column); row 1023 is the southernmost.
inline void fillTestPlane(PageTerrain& terrain) {
    terrain.depth_map.assign(kTerrainSamples, 0);
    auto at = [&terrain](int row, int column) -> uint32_t& {
        return terrain.depth_map[static_cast<size_t>(row) * kTerrainSide + static_cast<size_t>(column)];
    };
    at(1023, 0) = 1000;
    at(1022, 0) = 2000;
    at(1023, 1) = 3000;
    at(1022, 1) = 5000;
    at(1023, 2) = 100;
    at(1023, 1023) = 1200;
    at(0, 0) = 800;
    at(0, 1023) = 400;
    at(1, 0) = 600;
    at(1, 1023) = 200;
}

// Records the commands that reach the main window.
class CommandRecorder : public WindowHandler {
public:
    void onCommand(int id) override { commands.push_back(id); }
    std::vector<int> commands;
};

// A main window with both info panels on a headless platform, the panel
// texts above, fresh pages, view state, interaction state and terrain
// pictures, and strict text lookups and formatting (a missing key or a format
// that does not fit its values fails the test).
class InfoPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        ASSERT_TRUE(texts_.loaded());
        TextTool_SetStrict(true);
        fmt_SetStrict(true);
        ui_SetPlatform(&platform);
        g_shell.metrics = {kCw, kLh};
        WindowSpec main;
        main.kind = WindowKind::Main;
        g_shell.main_window = ui_CreateWindow(main, main_window);
        WindowSpec panel;
        panel.parent = g_shell.main_window;
        panel.rect = {0, 0, 200, 300};
        g_shell.item_info = ui_CreateWindow(panel, info_ItemPanelHandler());
        g_shell.center_info = ui_CreateWindow(panel, info_CenterPanelHandler());
    }

    void TearDown() override {
        EXPECT_TRUE(TextTool_Misses().empty()) << TextTool_Misses().front();
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
        ui_SetPlatform(nullptr);
        resetAll();
    }

    std::vector<HeadlessPaint::Text> paintItem() { return platform.paint(g_shell.item_info).texts; }
    std::vector<HeadlessPaint::Text> paintCenter() { return platform.paint(g_shell.center_info).texts; }

    // The line that follows `label` in the item panel; empty when none does.
    std::string lineAfter(const std::string& label) {
        const std::vector<HeadlessPaint::Text> texts = paintItem();
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].line == label) return texts[i + 1].line;
        ADD_FAILURE() << "no line " << label;
        return {};
    }

    void leftClick(WindowId panel) { platform.mouse(panel, {MouseAction::Press, MouseButton::Left, 3, 3, {}}); }

    // Appends an item of the type to the current page and selects it; its index.
    int32_t selectNew(int32_t type_id, int32_t x = 0, int32_t y = 0, int32_t z = 0) {
        MissionDoc& doc = doc_CurrentPage();
        const int32_t index = test_PutItem(doc, type_id, x, y, z);
        doc.items[index].id = index + 100;
        doc_SelectAdd(doc, static_cast<uint32_t>(index));
        return index;
    }

    static constexpr int kCw = 7;
    static constexpr int kLh = 13;
    HeadlessPlatform platform;
    CommandRecorder main_window;

private:
    static void resetAll() {
        TextTool_SetStrict(false);
        TextTool_ClearMisses();
        fmt_Reset();
        docs_Reset();
        view_Reset();
        interaction_Reset();
        terrain_Reset();
        shell_Reset();
    }
    ScopedTextTool texts_{panelTexts()};
};

}  // namespace info_test
