/*
 * Drives the character-map strip window of the started editor through the headless platform and
 * checks what its paints show and how clicks, scrolling, Tab and page changes update g_charmap.
 * The fixture fills each page's characters with texels that encode the character number and texel
 * position, so a shown pixel tells which character and texel it came from. The strip shows 12
 * columns of 4 characters, 64 pixels square, with character (scroll + column) * 4 + row in each
 * cell; each test reads the window's last paint after its interaction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/terrain_pictures.h"
#include "mapview/charmap.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

// Texel (x, y) of character t in the characters of the tests: alpha t, red t,
// green y, blue x.
uint32_t plainPixel(uint32_t t, uint32_t x, uint32_t y) { return t << 24 | t << 16 | y << 8 | x; }

// The editor started with the characters above on both pages and the strip
// window opened by command 234 on page 1.
class StripWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startUp();
        // Each of the 256 characters is a 64 by 64 block placed at terrain_CharacterOrigin(c) in a
        // kTerrainSide-wide detail array; the rest of the array stays 0.
        for (PageTerrain& t : g_page_terrain) {
            t.detail.assign(kTerrainSamples, 0);
            for (uint32_t c = 0; c < 256; ++c)
                for (uint32_t y = 0; y < 64; ++y)
                    for (uint32_t x = 0; x < 64; ++x)
                        t.detail[terrain_CharacterOrigin(c) + y * kTerrainSide + x] = plainPixel(c, x, y);
        }
        shell_Command(kCmdCharacterMapMode);
        strip = g_shell.charmap_windows[0].id;
        ASSERT_NE(strip, kNoWindow);
    }

    void clickStrip(int x, int y) {
        platform.mouse(strip, {MouseAction::Press, MouseButton::Left, x, y, {}});
        platform.mouse(strip, {MouseAction::Release, MouseButton::Left, x, y, {}});
    }
    const HeadlessPlatform::Window& window() const { return *platform.window(strip); }
    // The pixel at (x, y) of the strip as the last paint showed it.
    uint32_t shown(int x, int y) const {
        const HeadlessPaint& paint = window().last_paint;
        // A fixed marker comes back when the paint has not exactly one image, so the comparison
        // fails instead of indexing a missing image.
        if (paint.images.size() != 1) return 0xDEADBEEF;
        return paint.images[0].pixels[static_cast<size_t>(y) * kStripWidth + static_cast<size_t>(x)];
    }
    // Keeps drawing order; red lines are the grid and green ones the outline of the chosen
    // character.
    std::vector<HeadlessPaint::Line> linesIn(uint32_t rgb) const {
        std::vector<HeadlessPaint::Line> out;
        for (const HeadlessPaint::Line& line : window().last_paint.lines)
            if (line.rgb == rgb) out.push_back(line);
        return out;
    }

    WindowId strip = kNoWindow;
};

TEST_F(StripWindowTest, OpensOwnedByTheMainWindowWithTheScrollBarAtTheStart) {
    const HeadlessPlatform::Window& w = window();
    EXPECT_EQ(w.spec.kind, WindowKind::Owned);
    EXPECT_EQ(w.spec.parent, g_shell.main_window);
    EXPECT_TRUE(w.spec.horizontal_scroll);
    EXPECT_EQ(w.spec.background, 0xFFFFFFu);
    EXPECT_EQ(w.client, (Size{768, 256}));
    EXPECT_EQ(w.scroll_min, 0);
    // 256 characters in columns of 4 make 64 columns; with 12 visible the scroll runs from 0 to 64
    // - 12 = 52.
    EXPECT_EQ(w.scroll_max, 52);
    EXPECT_EQ(w.scroll_pos, 0);
    EXPECT_EQ(w.text, "");
}

TEST_F(StripWindowTest, ShowsTwelveColumnsOfFourCharactersOnARedGridWithTheChoiceInGreen) {
    g_charmap.pages[0].scroll = 2;
    g_charmap.pages[0].character = 17;
    platform.paint(strip);
    ASSERT_EQ(window().last_paint.images.size(), 1u);
    const HeadlessPaint::Image& image = window().last_paint.images[0];
    EXPECT_EQ(image.x, 0);
    EXPECT_EQ(image.y, 0);
    EXPECT_EQ(image.width, 768);
    EXPECT_EQ(image.height, 256);
    // Character (2 + c) * 4 + r in cell (c, r), upright, without its alpha.
    struct Probe {
        int x, y;
        uint32_t character, tx, ty;
    };
    // For example (130, 70) is column 2, row 1, so character (2 + 2) * 4 + 1 = 17 at texel (2, 6);
    // (700, 200) is column 10, row 3, giving 12 * 4 + 3 = 51 at texel (60, 8).
    for (const Probe& p : {Probe{0, 0, 8, 0, 0}, Probe{63, 5, 8, 63, 5}, Probe{64, 0, 12, 0, 0},
                           Probe{130, 70, 17, 2, 6}, Probe{767, 255, 55, 63, 63}, Probe{700, 200, 51, 60, 8}})
        EXPECT_EQ(shown(p.x, p.y), plainPixel(p.character, p.tx, p.ty) & 0xFFFFFF) << p.x << "," << p.y;

    std::vector<HeadlessPaint::Line> grid;
    // One red line on each cell's left and top edge, 12 vertical and 4 horizontal, with none along
    // x = 768 or y = 256.
    for (int x = 0; x <= 704; x += 64) grid.push_back({x, 0, x, 256, 0xFF0000});
    for (int y = 0; y <= 192; y += 64) grid.push_back({0, y, 768, y, 0xFF0000});
    EXPECT_EQ(linesIn(0xFF0000), grid);
    // Character 17 sits in column 2, row 1, so its outline is the square from (128, 64) to (192,
    // 128), drawn as four lines clockwise from the top-left corner.
    EXPECT_EQ(linesIn(0x00FF00), (std::vector<HeadlessPaint::Line>{{128, 64, 192, 64, 0x00FF00},
                                                                   {192, 64, 192, 128, 0x00FF00},
                                                                   {192, 128, 128, 128, 0x00FF00},
                                                                   {128, 128, 128, 64, 0x00FF00}}));
}

TEST_F(StripWindowTest, AChoiceScrolledOutOfViewHasNoOutline) {
    // At scroll 2 the visible characters are 8 through (2 + 11) * 4 + 3 = 55, so 7 and 56 lie just
    // outside.
    for (int32_t character : {7, 56}) {
        g_charmap.pages[0].scroll = 2;
        g_charmap.pages[0].character = character;
        platform.paint(strip);
        EXPECT_TRUE(linesIn(0x00FF00).empty()) << character;
    }
}

TEST_F(StripWindowTest, APageWithoutCharactersShowsBlackCells) {
    g_page_terrain[0].detail.clear();
    platform.paint(strip);
    EXPECT_EQ(shown(130, 70), 0u);
    EXPECT_EQ(shown(767, 255), 0u);
}

// ---- Choosing ------------------------------------------------------------------------------------------

struct PickCase {
    int32_t scroll;
    int x, y;
    int32_t character;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.scroll << " " << c.x << "," << c.y; }

class StripPickTest : public StripWindowTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(StripPickTest, AClickChoosesTheCharacterUnderItAndOutlinesIt) {
    const PickCase& c = GetParam();
    g_charmap.pages[0].scroll = c.scroll;
    const int paints = window().paints;
    clickStrip(c.x, c.y);
    EXPECT_EQ(g_charmap.pages[0].character, c.character);
    EXPECT_EQ(window().paints, paints + 1);
    EXPECT_EQ(linesIn(0x00FF00).size(), 4u);
}

// At scroll 0, (63, 64) is column 0 row 1, character 1, and (64, 63) is column 1 row 0, character
// 4; at scroll 52, (767, 255) gives (52 + 11) * 4 + 3 = 255 and (0, 0) gives 52 * 4 = 208.
INSTANTIATE_TEST_SUITE_P(Cases, StripPickTest,
                         ::testing::Values(PickCase{2, 130, 70, 17}, PickCase{0, 0, 0, 0}, PickCase{0, 63, 64, 1},
                                           PickCase{0, 64, 63, 4}, PickCase{0, 767, 255, 47},
                                           PickCase{52, 767, 255, 255}, PickCase{52, 0, 0, 208}));

TEST_F(StripWindowTest, OtherButtonsAndPointsOutsideTheStripChooseNothing) {
    g_charmap.pages[0].character = 9;
    platform.mouse(strip, {MouseAction::Press, MouseButton::Right, 130, 70, {}});
    platform.mouse(strip, {MouseAction::Move, MouseButton::None, 130, 70, {}});
    // Each point is one pixel outside the 768 by 256 client; the right press and the move before
    // them choose nothing either.
    clickStrip(768, 10);
    clickStrip(10, 256);
    clickStrip(-1, 10);
    EXPECT_EQ(g_charmap.pages[0].character, 9);
}

// ---- Scrolling ----------------------------------------------------------------------------------------

struct ScrollCase {
    const char* name;
    int32_t from;
    ScrollRequest request;
    int thumb;
    int32_t to;
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class StripScrollTest : public StripWindowTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(StripScrollTest, MovesWithinTheFirstAndLastColumns) {
    const ScrollCase& c = GetParam();
    g_charmap.pages[0].scroll = c.from;
    const int paints = window().paints;
    platform.scroll(strip, c.request, c.thumb);
    EXPECT_EQ(g_charmap.pages[0].scroll, c.to);
    EXPECT_EQ(window().scroll_pos, c.to);
    EXPECT_EQ(window().paints, paints + 1);
    EXPECT_EQ(shown(0, 0), plainPixel(static_cast<uint32_t>(c.to) * 4, 0, 0) & 0xFFFFFF);
}

// Line requests move one column and page requests 12, the visible width (10 to 22, 30 to 18);
// every result, thumb positions included, is clamped to 0..52, so 70 gives 52 and -4 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripScrollTest,
    ::testing::Values(ScrollCase{"line_right", 3, ScrollRequest::LineRight, 0, 4},
                      ScrollCase{"line_left", 3, ScrollRequest::LineLeft, 0, 2},
                      ScrollCase{"line_left_at_the_start_stays", 0, ScrollRequest::LineLeft, 0, 0},
                      ScrollCase{"line_right_at_the_end_stays", 52, ScrollRequest::LineRight, 0, 52},
                      ScrollCase{"page_right", 10, ScrollRequest::PageRight, 0, 22},
                      ScrollCase{"page_right_at_50_stops_at_52", 50, ScrollRequest::PageRight, 0, 52},
                      ScrollCase{"page_left", 30, ScrollRequest::PageLeft, 0, 18},
                      ScrollCase{"page_left_near_the_start_stops_at_0", 5, ScrollRequest::PageLeft, 0, 0},
                      ScrollCase{"thumb_position", 0, ScrollRequest::ThumbPosition, 17, 17},
                      ScrollCase{"thumb_track", 40, ScrollRequest::ThumbTrack, 3, 3},
                      ScrollCase{"thumb_beyond_the_end", 0, ScrollRequest::ThumbTrack, 70, 52},
                      ScrollCase{"thumb_before_the_start", 9, ScrollRequest::ThumbPosition, -4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The alpha view -------------------------------------------------------------------------------------

TEST_F(StripWindowTest, TabShowsTheAlphaAsGreyAndTabAgainTheColours) {
    g_charmap.pages[0].scroll = 52;  // characters 208..255
    // The strip handles Tab and shows each pixel's alpha as grey; at scroll 52, (0, 64) is column
    // 0 row 1, character 52 * 4 + 1 = 209, whose alpha is 209.
    EXPECT_TRUE(platform.key(strip, Key::Tab));
    EXPECT_TRUE(g_charmap.pages[0].alpha_view);
    EXPECT_EQ(shown(767, 255), 0xFFFFFFu) << "character 255 is opaque: white";
    EXPECT_EQ(shown(0, 64), 209u * 0x010101u);
    // The main window passes Tab on, wherever the focus is.
    EXPECT_TRUE(platform.key(g_shell.main_window, Key::Tab));
    EXPECT_FALSE(g_charmap.pages[0].alpha_view);
    EXPECT_EQ(shown(767, 255), plainPixel(255, 63, 63) & 0xFFFFFF);
}

TEST_F(StripWindowTest, ATransparentCharacterShowsBlackInTheAlphaView) {
    platform.key(strip, Key::Tab);
    // At scroll 0, (10, 10) is in character 0, whose alpha is 0, and (74, 10) in character 4,
    // shown as grey 4.
    EXPECT_EQ(shown(10, 10), 0u);
    EXPECT_EQ(shown(64 + 10, 10), 4u * 0x010101u);
}

TEST_F(StripWindowTest, OtherKeysAreLeftToTheSystem) {
    EXPECT_FALSE(platform.key(strip, Key::A));
    EXPECT_FALSE(g_charmap.pages[0].alpha_view);
}

// ---- Pages --------------------------------------------------------------------------------------------

TEST_F(StripWindowTest, TheWindowWorksOnWhicheverPageIsCurrent) {
    clickStrip(130, 70);  // character 9 on page 1
    shell_Command(kCmdPage2);
    g_page_terrain[1].detail.assign(kTerrainSamples, 0xFF000000);  // opaque black characters on page 2
    // PageRight moves page 2's scroll from 0 to 12, so the click at (0, 64), column 0 row 1, picks
    // (12 + 0) * 4 + 1 = 49.
    platform.scroll(strip, ScrollRequest::PageRight);
    clickStrip(0, 64);
    EXPECT_EQ(g_charmap.pages[1].scroll, 12);
    EXPECT_EQ(g_charmap.pages[1].character, 49);
    // Page 1 keeps its own scroll and choice, 0 and 9, in its own entry of g_charmap.pages.
    EXPECT_EQ(g_charmap.pages[0].scroll, 0);
    EXPECT_EQ(g_charmap.pages[0].character, 9);
    EXPECT_EQ(shown(130, 70), 0u) << "page 2's characters";
}

TEST_F(StripWindowTest, ReopeningOnAPageKeepsItsChoiceAndScrollButNotTheAlphaView) {
    platform.scroll(strip, ScrollRequest::ThumbPosition, 30);
    // At scroll 30, (70, 10) is column 1 row 0, character (30 + 1) * 4 = 124.
    clickStrip(70, 10);
    platform.key(strip, Key::Tab);
    // The same command closes the open strip window; issuing it again opens the window anew, whose
    // id is read back from charmap_windows.
    shell_Command(kCmdCharacterMapMode);
    EXPECT_EQ(platform.window(strip), nullptr);
    shell_Command(kCmdCharacterMapMode);
    const WindowId again = g_shell.charmap_windows[0].id;
    ASSERT_NE(again, kNoWindow);
    EXPECT_EQ(platform.window(again)->scroll_pos, 30);
    EXPECT_EQ(g_charmap.pages[0].character, 124);
    EXPECT_FALSE(g_charmap.pages[0].alpha_view);
}

}  // namespace
}  // namespace shell_test
