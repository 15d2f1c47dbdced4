// The character map: choosing a character from the strip and painting it
// into the current page's map.
#include "mapview/charmap.h"

#include <algorithm>
#include <cstddef>

#include "gamedata/terrain_pictures.h"
#include "mapview/camera.h"
#include "mission/doc.h"
#include "shell/shell.h"

CharmapState g_charmap;

void charmap_Reset() { g_charmap = CharmapState{}; }

int32_t charmap_PickCharacter(int32_t scroll, int x, int y) {
    // Each strip column stacks four characters; with scroll 3, pixel (70, 130) is column 1, row 2,
    // so character 2 + (1 + 3) x 4 = 18.
    return y / kCharacterSide + (x / kCharacterSide + scroll) * 4;
}

bool charmap_Paint(int px, int py) {
    const int page = doc_CurrentPageIndex();
    PageTerrain& terrain = g_page_terrain[static_cast<size_t>(page)];
    if (terrain.char_map.size() != kTerrainSamples) return false;
    // The flag is set before the panel and world checks, so every step on a page with a map marks
    // it modified.
    terrain.char_map_modified = 1;
    const Size panel = ui_ClientSize(g_shell.map_panel);
    if (px < 0 || py < 0 || px >= panel.width || py >= panel.height) return false;
    WorldPoint p;
    if (!screen_to_world(px, py, p)) return false;
    // Rows run from north to south; the negation wraps like the renderer's.
    const size_t row = ((0u - static_cast<uint32_t>(p.y)) >> 8) & (kTerrainSide - 1);
    const size_t column = (static_cast<uint32_t>(p.x) >> 8) & (kTerrainSide - 1);
    uint8_t& texel = terrain.char_map[row * kTerrainSide + column];
    const auto character = static_cast<uint8_t>(g_charmap.pages[page].character);
    // An unchanged texel writes nothing and causes no repaint.
    if (texel == character) return false;
    texel = character;
    shell_InvalidateMap(false);
    return true;
}

void charmap_ComposeStrip(int page) {
    PageTerrain& terrain = g_page_terrain[static_cast<size_t>(page)];
    const StripPage& strip = g_charmap.pages[page];
    terrain.strip.assign(static_cast<size_t>(kStripWidth) * kStripHeight, 0);
    // A page without characters shows black cells.
    if (terrain.detail.size() != kTerrainSamples) return;
    // Clamping keeps the twelve columns within the 64: scroll 52 shows characters 208 to 255.
    const int32_t scroll = std::clamp(strip.scroll, 0, kStripScrollMax);
    for (int c = 0; c < kStripColumns; ++c) {
        for (int r = 0; r < 4; ++r) {
            const auto character = static_cast<uint32_t>((scroll + c) * 4 + r);
            const uint32_t* from = terrain.detail.data() + terrain_CharacterOrigin(character);
            // Strip row r starts r x 64 x 768 pixels in, column c another c x 64.
            uint32_t* to = terrain.strip.data() + static_cast<size_t>(r) * kCharacterSide * kStripWidth +
                           static_cast<size_t>(c) * kCharacterSide;
            for (int y = 0; y < kCharacterSide; ++y, from += kTerrainSide, to += kStripWidth) {
                for (int x = 0; x < kCharacterSide; ++x)
                    to[x] = strip.alpha_view ? (from[x] >> 24) * 0x010101u : from[x] & 0xFFFFFFu;
            }
        }
    }
}
