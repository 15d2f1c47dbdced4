/*
 * Checks the map view's compositing by rendering into a white surface of known size and reading
 * back single pixels. RenderTest resets the documents, view, camera, interaction and terrain state
 * around each test and starts with no picture and no grid, so only what a test switches on
 * appears. PresentTest adds a headless platform and a map panel whose paint handler calls
 * render_PaintMapPanel, so painting the panel composes and shows the surface, while present()
 * shows it without composing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/texttable.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/camera.h"
#include "mapview/interaction.h"
#include "mapview/render.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "support/scoped_text_tool.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kYellow = 0xFFFF00;

// Renders into a surface of exactly the given size over a white picture, so
// that the black grid shows.
class RenderTest : public ::testing::Test {
protected:
    // The globals are shared by all tests, so a leftover zoom, selection or mouse mode would
    // change the pixels; picture and grid start off.
    void SetUp() override {
        docs_Reset();
        view_Reset();
        camera_Reset();
        interaction_Reset();
        terrain_Reset();
        g_view.show_flags = kShowFlagsInitial;
        g_view.map_mode = kMapNoPicture;
        g_view.grid_visible = 0;
    }
    void TearDown() override {
        surface_Release();
        docs_Reset();
        view_Reset();
        camera_Reset();
        interaction_Reset();
    }
    static void whiteSurface(int w, int h) {
        ASSERT_TRUE(surface_CreateSized(w, h));
        std::fill_n(g_surface.pixels.get(), w * h, kWhite);
    }
    static uint32_t at(int x, int y) { return g_surface.pixels[y * g_surface.width + x]; }
};

TEST_F(RenderTest, BoundarySquaresOfTheTerrainAndBeyond) {
    whiteSurface(100, 100);
    g_view.zoom = 20.0f / 262144.0f;  // 1024 m in 20 pixels
    render_Compose(doc_Page(0));
    // With the centre at (50, 50), the terrain edges lie 20 pixels out and the outer square 40, so
    // row 70, row 30 and column 30 hit the terrain boundary, and row 90 and column 90 the outer
    // one.
    EXPECT_EQ(at(50, 70), kGreen) << "south edge of the terrain";
    EXPECT_EQ(at(50, 30), kGreen) << "north edge";
    EXPECT_EQ(at(30, 50), kGreen) << "west edge";
    EXPECT_EQ(at(50, 90), kRed) << "south edge of the outer square";
    EXPECT_EQ(at(90, 50), kRed) << "east edge of the outer square";
    EXPECT_EQ(at(50, 50), kWhite) << "the picture is kept in map mode 4";
}

TEST_F(RenderTest, GridOf64CellsEachWayAroundTheCentre) {
    whiteSurface(400, 400);
    g_view.grid_visible = 1;
    g_view.grid_size = 1024;
    g_view.zoom = 1.0f / 256.0f;  // a cell is 4 pixels
    g_view.center[0] = 1024 * 10 + 300;  // the grid keeps to whole cells
    render_Compose(doc_Page(0));
    // Vertical lines at world x = 10240 + k * 1024, that is 4k - 300/256
    // pixels from the centre column 200, cut toward zero: 199 for k = 0,
    // 199 - 4j to the west, 198 + 4k to the east. Rows 151 and 190 hold no
    // horizontal line (those are at 200 +- 4k).
    EXPECT_EQ(at(199, 151), 0u);
    // k = -1 gives 199 - 4 = 195 and k = 1 gives 198 + 4 = 202; columns 201 and 203 fall between
    // lines.
    EXPECT_EQ(at(195, 151), 0u);
    EXPECT_EQ(at(202, 151), 0u);
    EXPECT_EQ(at(201, 151), kWhite);
    EXPECT_EQ(at(203, 151), kWhite);
    // 32 cells to each side: the outermost vertical lines, then white.
    EXPECT_EQ(at(199 - 4 * 32, 190), 0u);
    EXPECT_EQ(at(199 - 4 * 32 - 1, 190), kWhite);
    EXPECT_EQ(at(198 + 4 * 32, 190), 0u);
    EXPECT_EQ(at(198 + 4 * 32 + 1, 190), kWhite);
    // Column 330 is where a 33rd line to the east would fall; it stays white, so the grid stops
    // after 32 cells.
    EXPECT_EQ(at(198 + 4 * 33, 190), kWhite);
}

TEST_F(RenderTest, NothingAtAllWhileIdle) {
    whiteSurface(50, 50);
    g_view.zoom = 20.0f / 262144.0f;
    // With idle_work set, render_Compose draws nothing and takes no camera snapshot, so the reset
    // camera zoom stays 0.
    g_view.idle_work = 1;
    render_Compose(doc_Page(0));
    EXPECT_EQ(at(25, 45), kWhite);
    EXPECT_EQ(g_camera.zoom, 0.0f) << "no camera taken";
}

TEST_F(RenderTest, PendingMoveAndPasteArePreviewedAtTheirOffset) {
    MissionDoc& page = doc_Page(0);
    const int32_t item = doc_AddItem(page, 6005, 0, 0, 0);
    ASSERT_GE(item, 0);
    page.items[item].category = 4;
    // At 1/16 pixel per world unit, the offset of 16 * 40 = 640 units puts the preview 40 pixels
    // east of the centre column 100, at 140.
    g_view.zoom = 1.0f / 16.0f;
    struct Case {
        uint32_t mode;
        bool selected_on_page;
    } cases[] = {{kMouseMoving, true}, {kMousePasting, false}};
    // Moving previews the page's own selection; pasting previews the clipboard's selection with
    // nothing selected on the page, so each case has one source only.
    for (const auto& c : cases) {
        doc_SelectClear(page);
        if (c.selected_on_page) doc_SelectAdd(page, static_cast<uint32_t>(item));
        doc_Clear(g_docs.clipboard);
        if (!c.selected_on_page) {
            const int32_t copy = doc_AddItem(g_docs.clipboard, 6005, 0, 0, 0);
            g_docs.clipboard.items[copy].category = 4;
            doc_SelectAdd(g_docs.clipboard, static_cast<uint32_t>(copy));
        }
        g_interaction.mouse_mode = c.mode;
        g_interaction.offset = {16 * 40, 0, 0};  // 40 pixels east
        whiteSurface(200, 100);
        render_Compose(page);
        // The marker's facing pointer runs north from its centre.
        EXPECT_EQ(at(140, 95 - 50), kYellow) << c.mode;
    }
}

class PresentTest : public RenderTest {
protected:
    struct Panel : WindowHandler {
        void onPaint(Painter& painter) override { render_PaintMapPanel(painter); }
    };
    // The platform is installed before ui_CreateWindow registers the 120 by 60 panel with it; the
    // id is kept in g_shell.map_panel for paint and present().
    void SetUp() override {
        RenderTest::SetUp();
        ui_SetPlatform(&platform_);
        WindowSpec spec;
        spec.rect = {0, 0, 120, 60};
        g_shell.map_panel = ui_CreateWindow(spec, panel_);
    }
    void TearDown() override {
        shell_Reset();
        ui_SetPlatform(nullptr);
        RenderTest::TearDown();
    }
    HeadlessPlatform platform_;
    Panel panel_;
    ScopedTextTool texts_{{{"Tool Modes", {{"INSERT_MODE", "INSERT"}}}}};
};

TEST_F(PresentTest, PaintRendersAndShowsTheSurfaceWithTheInsertModeTextRightAligned) {
    // 128 is the surface width a 120-pixel panel gets: 120 + 16 = 136, rounded down to a multiple
    // of 16.
    whiteSurface(128, 60);
    g_view.zoom = 20.0f / 262144.0f;
    g_view.insert_mode = 1;
    const HeadlessPaint& paint = platform_.paint(g_shell.map_panel);
    ASSERT_EQ(paint.images.size(), 1u);
    EXPECT_EQ(paint.images[0].width, 128);
    EXPECT_EQ(paint.images[0].pixels[50 * 128 + 64], kGreen) << "rendered: the terrain's south edge";
    const int client_width = ui_ClientSize(g_shell.map_panel).width;
    ASSERT_EQ(paint.texts.size(), 1u);
    // The label ends 10 pixels in from the client's right edge, so it starts six character widths
    // of INSERT further left, 10 pixels from the top.
    EXPECT_EQ(paint.texts[0], (HeadlessPaint::Text{client_width - 10 - 6 * FontMetrics{}.cw, 10, "INSERT"}));
}

TEST_F(PresentTest, PresentOutsideAPaintShowsTheSurfaceAsItStands) {
    whiteSurface(128, 60);
    g_view.zoom = 20.0f / 262144.0f;
    render_Compose(doc_Page(0));
    g_surface.pixels[0] = 0x123456;
    g_view.zoom = 1.0f;  // a new render would look different
    present();
    const auto* window = platform_.window(g_shell.map_panel);
    ASSERT_EQ(window->paints, 1);
    ASSERT_EQ(window->last_paint.images.size(), 1u);
    EXPECT_EQ(window->last_paint.images[0].pixels[0], 0x123456u);
    EXPECT_EQ(window->last_paint.images[0].pixels[50 * 128 + 64], kGreen);
    EXPECT_NE(g_camera.zoom, 1.0f) << "not composed anew";
}

}  // namespace
