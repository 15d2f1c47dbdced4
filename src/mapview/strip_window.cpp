// The strip window: the characters in columns of four, twelve columns on
// show, a scroll bar below them. It always shows and sets the current page's
// choice, whichever page it was opened for.
#include <algorithm>
#include <cstddef>

#include "gamedata/terrain_pictures.h"
#include "mapview/charmap.h"
#include "mission/doc.h"
#include "shell/shell.h"

namespace {

// Each column holds four characters, so the count on show is four times the columns.
constexpr int kShown = kStripColumns * 4;  // characters on show

class StripWindow : public WindowHandler {
public:
    explicit StripWindow(int page) : page_(page) {}

    // Only a left press inside the strip picks a character, and the choice goes to the current
    // page; charmap_PickCharacter turns the press and the scroll into a character.
    void onMouse(const MouseEvent& event) override {
        if (event.button != MouseButton::Left || event.action != MouseAction::Press) return;
        if (event.x < 0 || event.y < 0 || event.x >= kStripWidth || event.y >= kStripHeight) return;
        StripPage& strip = current();
        strip.character = charmap_PickCharacter(strip.scroll, event.x, event.y);
        repaint();
    }

    // The scroll counts columns: a line step moves one, a page step moves kStripColumns, and the
    // thumb sets it outright. The result is clamped to 0..kStripScrollMax (PageLeft at 0 stays 0),
    // and the bar is set to match.
    void onScroll(ScrollRequest request, int thumb) override {
        StripPage& strip = current();
        int32_t position = strip.scroll;
        switch (request) {
            case ScrollRequest::LineLeft: position -= 1; break;
            case ScrollRequest::LineRight: position += 1; break;
            case ScrollRequest::PageLeft: position -= kStripColumns; break;
            case ScrollRequest::PageRight: position += kStripColumns; break;
            case ScrollRequest::ThumbPosition:
            case ScrollRequest::ThumbTrack: position = thumb; break;
        }
        strip.scroll = std::clamp(position, 0, kStripScrollMax);
        ui_SetScrollBar(id(), 0, kStripScrollMax, strip.scroll);
        repaint();
    }

    // Tab shows the alpha of the characters instead of their colours, and back.
    bool onKey(Key key, Modifiers) override {
        if (key != Key::Tab) return false;
        StripPage& strip = current();
        strip.alpha_view = !strip.alpha_view;
        repaint();
        return true;
    }

    // Composes the current page's strip into its terrain record and draws it with grid lines every
    // kCharacterSide pixels. It then outlines the chosen character when that character is on show.
    void onPaint(Painter& painter) override {
        const int page = doc_CurrentPageIndex();
        charmap_ComposeStrip(page);
        const PageTerrain& terrain = g_page_terrain[static_cast<size_t>(page)];
        painter.image({terrain.strip.data(), kStripWidth, kStripHeight, kStripWidth}, 0, 0);
        for (int x = 0; x < kStripWidth; x += kCharacterSide) painter.line(x, 0, x, kStripHeight, kStripGridRgb);
        for (int y = 0; y < kStripHeight; y += kCharacterSide) painter.line(0, y, kStripWidth, y, kStripGridRgb);
        const StripPage& strip = g_charmap.pages[page];
        // With four characters per column, character 9 at scroll 1 is shown at 5: column 5 / 4 =
        // 1, row 5 % 4 = 1.
        const int32_t shown = strip.character - 4 * strip.scroll;
        if (shown < 0 || shown >= kShown) return;
        const int x0 = shown / 4 * kCharacterSide, y0 = shown % 4 * kCharacterSide;
        const int x1 = x0 + kCharacterSide, y1 = y0 + kCharacterSide;
        painter.line(x0, y0, x1, y0, kStripChoiceRgb);
        painter.line(x1, y0, x1, y1, kStripChoiceRgb);
        painter.line(x1, y1, x0, y1, kStripChoiceRgb);
        painter.line(x0, y1, x0, y0, kStripChoiceRgb);
    }

    // Clearing the entry lets the next open create a new window.
    void onDestroy() override { g_shell.charmap_windows[page_] = {}; }

private:
    // The strip state comes from the documents' current page, not page_, so a window opened for
    // either page edits the current one.
    static StripPage& current() { return g_charmap.pages[doc_CurrentPageIndex()]; }
    WindowId id() const { return g_shell.charmap_windows[page_].id; }
    void repaint() const {
        ui_Invalidate(id(), false);
        ui_Update(id());
    }

    int page_;  // the page the window was opened for, whose entry names it
};

// There is one handler per page, living for the whole process, so the handler pointer kept in the
// shell entry stays valid; page must be 0 or 1.
StripWindow g_strip_windows[2] = {StripWindow(0), StripWindow(1)};

}  // namespace

// Returns the page's open window if there is one. Otherwise it creates an owned window of the
// strip's size with a horizontal scroll bar, records it, starts in colour view and puts the bar at
// the page's kept scroll.
WindowId charmap_OpenStripWindow(WindowId owner, int page) {
    CharmapWindow& entry = g_shell.charmap_windows[page];
    // A page has one strip window at most.
    if (entry.id != kNoWindow) return entry.id;
    WindowSpec spec;
    spec.kind = WindowKind::Owned;
    spec.parent = owner;
    spec.rect = {0, 0, kStripWidth, kStripHeight};
    spec.background = 0xFFFFFF;
    spec.client_edge = true;
    spec.horizontal_scroll = true;
    StripWindow& handler = g_strip_windows[page];
    const WindowId id = ui_CreateWindow(spec, handler);
    // The entry stays empty, so a later call tries again.
    if (id == kNoWindow) return kNoWindow;
    entry = {id, &handler};
    g_charmap.pages[page].alpha_view = false;
    ui_SetScrollBar(id, 0, kStripScrollMax, g_charmap.pages[page].scroll);
    return id;
}
