#pragma once
#include <cstdint>

// The 23 named colours that waypoint lists, groups, area triggers and layers
// refer to by index. The names double as text keys in section "Colors".
inline constexpr int kColorCount = 23;

struct ColorEntry {
    uint8_t blue, green, red, zero;
    char name[32];
};

extern const ColorEntry g_color_table[kColorCount];

// Index of the colour name, ignoring case; 0 when unknown.
int32_t color_IndexOf(const char* name);
// 0x00RRGGBB of a colour index; indices outside the table give white.
uint32_t color_Rgb(int32_t index);
