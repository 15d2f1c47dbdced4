#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pictures of a page's terrain that the map view and the strip window
// draw. They belong to the page slot, not to the mission record, so the
// clipboard and the copy buffer never carry them.

inline constexpr int kTerrainSide = 1024;
inline constexpr size_t kTerrainSamples = static_cast<size_t>(kTerrainSide) * kTerrainSide;
inline constexpr int kStripWidth = 768;
inline constexpr int kStripHeight = 256;
inline constexpr uint32_t kFirstOrderEdge = 0x404040;

// The 256 characters lie in the detail textures as 16 x 16 tiles of 64 x 64
// texels, character c in tile row c / 16 and tile column c % 16.
inline constexpr int kCharacterSide = 64;
inline constexpr int kCharactersPerRow = kTerrainSide / kCharacterSide;
inline constexpr size_t terrain_CharacterOrigin(uint32_t character) {
    return static_cast<size_t>(character / kCharactersPerRow) * kCharacterSide * kTerrainSide +
           static_cast<size_t>(character % kCharactersPerRow) * kCharacterSide;
}

// Bitmap information header of the strip picture (rows top to bottom).
struct StripHeader {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bit_count;
    uint32_t compression;
    uint32_t image_size;
    int32_t x_pels_per_metre;
    int32_t y_pels_per_metre;
    uint32_t colours_used;
    uint32_t colours_important;
};

struct PageTerrain {
    std::vector<uint32_t> colour_map;     // 0x00RRGGBB, 1024 x 1024
    std::vector<uint32_t> depth_map;      // heights in the low 16 bits
    std::vector<uint32_t> first_order;    // 0 or kFirstOrderEdge
    std::vector<uint8_t> char_map;        // ground character per sample
    std::array<uint8_t, 768> char_palette{};  // red, green, blue
    // The characters: 16 x 16 tiles of 64 x 64 pixels, as read and as shaded.
    std::vector<uint32_t> detail;
    std::vector<uint32_t> detail_blend;
    std::vector<uint32_t> strip;          // 768 x 256
    StripHeader strip_header{};
    uint32_t detail_flag = 0;
    uint32_t char_map_modified = 0;
};

extern std::array<PageTerrain, 2> g_page_terrain;

// Frees the pictures of both pages.
void terrain_Reset();
// Loads the pictures of a page from its terrain name. 0 only when the terrain
// definition could not be read; a missing picture stays black.
int terrain_LoadPage(int page);
// The metafile reader's terrain step: loads the pictures of the page that doc
// is (the clipboard and the copy buffer have none).
struct MissionDoc;
void terrain_LoadForDoc(MissionDoc& doc);
// 1 when the colour map was filled from a 1024 x 1024 baseline JFIF file.
int jpeg_LoadColourMap(int page);

// Depth of an 8-bit height picture: a weighted 3 x 3 blur with wrap-around.
void terrain_SmoothDepth(const uint8_t* grey, std::vector<uint32_t>& depth);
// 0 where a sample equals its four neighbours (with wrap-around), else dark grey.
void terrain_FirstOrder(const std::vector<uint32_t>& depth, std::vector<uint32_t>& first_order);
