#pragma once
#include <cstdint>

#include "platform/window.h"

// Character-map editing: the strip window, a palette of the 256 characters
// from which one is picked, and the painting of the picked character into a
// page's character map from the map panel.

inline constexpr int kStripColumns = 12;        // columns of four characters on show at a time
inline constexpr int kStripScrollMax = 52;      // 64 columns, less the twelve on show
inline constexpr uint32_t kStripGridRgb = 0xFF0000;
inline constexpr uint32_t kStripChoiceRgb = 0x00FF00;

// What the strip window of a page shows and what painting on that page writes.
struct StripPage {
    int32_t scroll = 0;     // first column of characters on show, 0..kStripScrollMax
    int32_t character = 0;  // the character that painting writes, 0..255
    bool alpha_view = false;  // show the characters' alpha as grey
};

struct CharmapState {
    StripPage pages[2];
};

extern CharmapState g_charmap;

void charmap_Reset();

// The character under pixel (x, y) of the strip with the given first column.
int32_t charmap_PickCharacter(int32_t scroll, int x, int y);

// One paint step of the map panel at pixel (px, py): the current page's
// chosen character goes into its character map at the texel under the pixel
// (as the last render showed it), and a changed texel has the map panel
// repainted. The page's map counts as modified after every step, changed or
// not. Nothing is written when the pixel is off the panel or names no world
// point, and nothing at all happens on a page without a character map. True
// when a texel changed.
bool charmap_Paint(int px, int py);

// Composes the strip picture of a page (768 x 256) from its characters and
// the page's scroll position and alpha view.
void charmap_ComposeStrip(int page);

// Opens the strip window for a page, owned by `owner`. Until it is destroyed
// the page's entry in the shell's character-map windows names it.
WindowId charmap_OpenStripWindow(WindowId owner, int page);
