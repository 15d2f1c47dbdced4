/*
 * Fills each of the two page slots with the terrain pictures named by the page's terrain
 * definition: a colour map, a depth map with its flatness mask, the detail texture with a shaded
 * copy, and the character map with its palette. terrain_LoadPage clears every plane to black,
 * reads the definition into the shared g_terrain, then runs the loaders in turn and derives the
 * flatness mask last from the finished depth map. Pictures go into fixed 1024 x 1024 planes,
 * cropped when larger and left black where smaller. The page's water level is taken from the
 * definition at the end.
 */
#include "gamedata/terrain_pictures.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "gamedata/image.h"
#include "gamedata/pixels.h"
#include "gamedata/terrain_def.h"
#include "mission/doc.h"

std::array<PageTerrain, 2> g_page_terrain;

namespace {

constexpr size_t kSide = kTerrainSide;

// Case-insensitive suffix test; a name shorter than the extension never matches, and "MAP.TGA"
// matches ".tga".
bool hasExtension(const char* name, const char* extension) {
    const size_t n = std::strlen(name), e = std::strlen(extension);
    return n >= e && strcasecmp(name + n - e, extension) == 0;
}

// Places a picture from its first rows and columns as far as they reach; the
// rest of the plane keeps what it had (black after the clear).
template <typename T>
void place(const T* source, int width, int height, std::vector<T>& plane) {
    // Negative sides count as 0 and sides past 1024 are cut, while source rows still advance by
    // the full width, so a 2048-wide picture gives its top-left 1024 x 1024 corner.
    const size_t w = std::min<size_t>(static_cast<size_t>(std::max(width, 0)), kSide);
    const size_t h = std::min<size_t>(static_cast<size_t>(std::max(height, 0)), kSide);
    for (size_t y = 0; y < h; ++y)
        std::copy_n(source + y * static_cast<size_t>(width), w, plane.begin() + static_cast<std::ptrdiff_t>(y * kSide));
}

const uint32_t* pixels32(const ImageDesc& image) { return reinterpret_cast<const uint32_t*>(image.pixels); }

void clearPlanes(PageTerrain& t) {
    // Every plane is refilled to its full size, so later code can rely on kTerrainSamples entries
    // even when a picture fails to load.
    t.colour_map.assign(kTerrainSamples, 0);
    t.depth_map.assign(kTerrainSamples, 0);
    t.first_order.assign(kTerrainSamples, 0);
    t.char_map.assign(kTerrainSamples, 0);
    t.detail.assign(kTerrainSamples, 0);
    t.detail_blend.assign(kTerrainSamples, 0);
    t.strip.assign(static_cast<size_t>(kStripWidth) * kStripHeight, 0);
    // Either detail loader drops this flag to 0 when its file name lacks the expected extension.
    t.detail_flag = 1;
    // The painting of the pictures replaced here is gone: nothing is left to save.
    t.char_map_modified = 0;
}

void loadColourMap(int page, const TerrainDef& def) {
    // A JFIF colour map takes precedence over the definition's color_map entry.
    if (jpeg_LoadColourMap(page)) return;
    PageTerrain& t = g_page_terrain[static_cast<size_t>(page)];
    ImageDesc image{};
    int result = kImageBadFormat;
    // Only .tga and .pcx names are tried; any other extension leaves kImageBadFormat and the plane
    // black, and the image is released whatever the result.
    if (hasExtension(def.color_map, ".tga")) result = tga_Read(image, def.color_map);
    else if (hasExtension(def.color_map, ".pcx")) result = pcx_ReadGreen(image, def.color_map);
    if (result == kImageOk) place(pixels32(image), image.width, image.height, t.colour_map);
    image_Release(image);
}

void loadDepthMap(PageTerrain& t, const TerrainDef& def) {
    ImageDesc image{};
    // An .r16 picture goes in directly; an 8-bit .pcx is first placed into a zeroed full-size grey
    // plane so the blur always reads a whole square.
    if (hasExtension(def.elev_map, ".r16")) {
        if (r16_Read(image, def.elev_map) == kImageOk) place(pixels32(image), image.width, image.height, t.depth_map);
    } else if (hasExtension(def.elev_map, ".pcx")) {
        if (pcx_Read8(image, def.elev_map) == kImageOk) {
            std::vector<uint8_t> grey(kTerrainSamples, 0);
            place(image.pixels, image.width, image.height, grey);
            terrain_SmoothDepth(grey.data(), t.depth_map);
        }
    }
    image_Release(image);
}

void loadDetailTexture(PageTerrain& t, const TerrainDef& def) {
    if (!hasExtension(def.detail_color, ".tga")) {
        t.detail_flag = 0;
        return;
    }
    ImageDesc image{};
    if (tga_Read(image, def.detail_color) == kImageOk) {
        place(pixels32(image), image.width, image.height, t.detail);
        // detail_blend holds the preshade result of each texel of detail, index for index.
        std::transform(t.detail.begin(), t.detail.end(), t.detail_blend.begin(), preshade);
        // Describes the 768 x 256, 32-bit uncompressed strip; the negative height means rows run
        // top to bottom.
        t.strip_header = StripHeader{40, kStripWidth, -kStripHeight, 1, 32, 0, 0, 1000, 1000, 0, 0};
    }
    image_Release(image);
}

void loadCharacterMap(PageTerrain& t, const TerrainDef& def) {
    if (!hasExtension(def.detail_map, ".pcx")) {
        t.detail_flag = 0;
        return;
    }
    ImageDesc image{};
    if (pcx_Read8(image, def.detail_map) == kImageOk) {
        place(image.pixels, image.width, image.height, t.char_map);
        image_PaletteRgb(image, t.char_palette.data());
        t.char_map_modified = 0;
    }
    image_Release(image);
}

}  // namespace

void terrain_Reset() {
    for (auto& t : g_page_terrain) t = PageTerrain{};
}

void terrain_SmoothDepth(const uint8_t* grey, std::vector<uint32_t>& depth) {
    depth.resize(kTerrainSamples);
    // kSide is a power of two, so the mask wraps indices: at y = 0, y - 1 underflows and masks to
    // row 1023.
    constexpr size_t mask = kSide - 1;
    for (size_t y = 0; y < kSide; ++y) {
        const uint8_t* up = grey + ((y - 1) & mask) * kSide;
        const uint8_t* row = grey + y * kSide;
        const uint8_t* down = grey + ((y + 1) & mask) * kSide;
        for (size_t x = 0; x < kSide; ++x) {
            const size_t l = (x - 1) & mask, r = (x + 1) & mask;
            const uint64_t c = row[x];
            const uint64_t e = uint64_t{row[l]} + row[r] + up[x] + down[x];
            const uint64_t d = uint64_t{up[l]} + up[r] + down[l] + down[r];
            // Weights are 512 per corner, 768 per edge neighbour and 2304 for the centre, 7424 in
            // all; a flat grey of 255 gives 255 x 7424 = 1893120, times 2259 shifted right 16 =
            // 65255, near the top of the 16-bit range.
            depth[y * kSide + x] = static_cast<uint32_t>((((512 * d + 768 * (e + 3 * c)) * 2259) >> 16) & 0xFFFF);
        }
    }
}

void terrain_FirstOrder(const std::vector<uint32_t>& depth, std::vector<uint32_t>& first_order) {
    first_order.resize(kTerrainSamples);
    constexpr size_t mask = kSide - 1;
    for (size_t y = 0; y < kSide; ++y)
        for (size_t x = 0; x < kSide; ++x) {
            const uint32_t c = depth[y * kSide + x];
            // Only the four direct neighbours, wrapping at the edges, are compared; diagonals are
            // not.
            const bool flat = c == depth[((y + 1) & mask) * kSide + x] && c == depth[((y - 1) & mask) * kSide + x] &&
                              c == depth[y * kSide + ((x + 1) & mask)] && c == depth[y * kSide + ((x - 1) & mask)];
            first_order[y * kSide + x] = flat ? 0 : kFirstOrderEdge;
        }
}

int terrain_LoadPage(int page) {
    if (page < 0 || page > 1) return 0;
    PageTerrain& t = g_page_terrain[static_cast<size_t>(page)];
    MissionDoc& doc = doc_Page(page);
    // Clearing comes before the empty-name check, so a page naming no terrain ends with black
    // planes and still returns 1.
    clearPlanes(t);
    if (!doc.info.terrain[0]) return 1;
    // g_terrain is shared by both pages; after this call it describes this page's terrain.
    if (!trn_Load(doc.info.terrain, &g_terrain)) return 0;

    loadColourMap(page, g_terrain);
    loadDepthMap(t, g_terrain);
    loadDetailTexture(t, g_terrain);
    loadCharacterMap(t, g_terrain);
    terrain_FirstOrder(t.depth_map, t.first_order);
    // water_height is the level times 32768, so shifting by 15 recovers it: 163840 gives 5.
    doc.info.terrain_water_level = g_terrain.water_height >> 15;
    return 1;
}

void terrain_LoadForDoc(MissionDoc& doc) {
    // The doc is matched by address against the two page records, so any other document loads
    // nothing.
    for (int page = 0; page < 2; ++page)
        if (&doc == &doc_Page(page)) terrain_LoadPage(page);
}
