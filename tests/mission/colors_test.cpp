/*
 * Checks the mission colour table against a list of 23 expected names and RGB values. Each entry
 * stores its colour as blue, green, red and a zero byte, and color_Rgb packs that back as
 * 0xRRGGBB. color_IndexOf finds a name regardless of case. Unknown names give index 0, and indices
 * outside 0..22 give white.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "mission/colors.h"

namespace {

struct NamedColor {
    int32_t index;
    const char* name;
    uint32_t rgb;
};

// The expected colours are written as 0xRRGGBB and indexed by their place in g_color_table.
const NamedColor kColors[] = {
    {0, "ORANGE", 0xFF8F00},     {1, "BLACK", 0x000000},     {2, "YELLOW", 0xFFFF00},
    {3, "RED", 0xFF0000},        {4, "GREEN", 0x00FF00},     {5, "BLUE", 0x0000FF},
    {6, "GRAY", 0x8F8F8F},       {7, "LTGRAY", 0xDCDCDC},    {8, "PURPLE", 0x8F008F},
    {9, "CYAN", 0x00FFFF},       {10, "BROWN", 0xBB7106},    {11, "AQUA", 0x009186},
    {12, "INDIGO", 0xB2006A},    {13, "TAN", 0xF4AC35},      {14, "TEAL", 0x008F8F},
    {15, "DARKRED", 0x8F0000},   {16, "WHITE", 0xFFFFFF},    {17, "VIOLET", 0x8F8FFF},
    {18, "PINK", 0xFF008F},      {19, "MAGENTA", 0xFF00FF},  {20, "DARKBLUE", 0x00008F},
    {21, "DARKGREEN", 0x008F00}, {22, "DARKYELLOW", 0xA07B00},
};

TEST(ColorTable, EveryEntryHasItsNameAndColourStoredBlueGreenRedZero) {
    for (const NamedColor& c : kColors) {
        SCOPED_TRACE(c.name);
        const ColorEntry& entry = g_color_table[c.index];
        EXPECT_STREQ(entry.name, c.name);
        // Each component is one byte of the packed value: red is bits 16..23, green bits 8..15 and
        // blue bits 0..7.
        EXPECT_EQ(entry.red, (c.rgb >> 16) & 0xFF);
        EXPECT_EQ(entry.green, (c.rgb >> 8) & 0xFF);
        EXPECT_EQ(entry.blue, c.rgb & 0xFF);
        EXPECT_EQ(entry.zero, 0);
        EXPECT_EQ(color_Rgb(c.index), c.rgb);
        EXPECT_EQ(color_IndexOf(c.name), c.index);
    }
}

TEST(ColorTable, RawBytesOfAnEntryAreBlueGreenRedZero) {
    // BROWN is 187, 113, 6 as red, green, blue: distinct bytes show the order.
    unsigned char bytes[4];
    // Copying the first four bytes of the entry checks its memory layout without going through the
    // field names.
    std::memcpy(bytes, &g_color_table[10], 4);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes[1], 113);
    EXPECT_EQ(bytes[2], 187);
    EXPECT_EQ(bytes[3], 0);
}

// A name must match whole, so a trailing blank, a tab, extra letters or a bare prefix all miss. A
// miss or a null pointer gives 0, the same index as ORANGE, so the index alone cannot tell the two
// apart.
TEST(ColorIndexOf, IgnoresCaseAndGivesZeroForUnknownNames) {
    struct Case {
        const char* name;
        int32_t index;
    };
    const Case cases[] = {
        {"darkyellow", 22}, {"DarkGreen", 21}, {"lTgRaY", 7}, {"white", 16},
        {"", 0},            {"RED ", 0},       {"REDX", 0},   {"DARK", 0},
        {"PURPLE\t", 0},    {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(color_IndexOf(c.name), c.index);
    }
}

// 0 and 22 are the first and last valid indices. One step past either end already gives 0xFFFFFF.
TEST(ColorRgb, IndicesOutsideTheTableGiveWhite) {
    for (int32_t index : {-1, 23, 24, 255, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(color_Rgb(index), 0xFFFFFFu);
    }
    EXPECT_EQ(color_Rgb(22), 0xA07B00u);
    EXPECT_EQ(color_Rgb(0), 0xFF8F00u);
}

}  // namespace
