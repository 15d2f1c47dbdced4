/*
 * Looks up and converts the fixed table of named colours that the document refers to by index.
 * color_IndexOf turns a colour name into its table position, and color_Rgb turns a position into a
 * packed value.
 */
#include "mission/colors.h"

#include "foundation/textcmp.h"

// Stored as blue, green, red, zero.
const ColorEntry g_color_table[kColorCount] = {
    {0, 143, 255, 0, "ORANGE"},     {0, 0, 0, 0, "BLACK"},
    {0, 255, 255, 0, "YELLOW"},     {0, 0, 255, 0, "RED"},
    {0, 255, 0, 0, "GREEN"},        {255, 0, 0, 0, "BLUE"},
    {143, 143, 143, 0, "GRAY"},     {220, 220, 220, 0, "LTGRAY"},
    {143, 0, 143, 0, "PURPLE"},     {255, 255, 0, 0, "CYAN"},
    {6, 113, 187, 0, "BROWN"},      {134, 145, 0, 0, "AQUA"},
    {106, 0, 178, 0, "INDIGO"},     {53, 172, 244, 0, "TAN"},
    {143, 143, 0, 0, "TEAL"},       {0, 0, 143, 0, "DARKRED"},
    {255, 255, 255, 0, "WHITE"},    {255, 143, 143, 0, "VIOLET"},
    {143, 0, 255, 0, "PINK"},       {255, 0, 255, 0, "MAGENTA"},
    {143, 0, 0, 0, "DARKBLUE"},     {0, 143, 0, 0, "DARKGREEN"},
    {0, 123, 160, 0, "DARKYELLOW"},
};

// This is a linear scan in table order that returns the first match. Text keys such as "white" or
// "White" both give 16.
int32_t color_IndexOf(const char* name) {
    for (int32_t i = 0; i < kColorCount; ++i) {
        if (text_EqualNoCase(g_color_table[i].name, name)) {
            return i;
        }
    }
    return 0;
}

uint32_t color_Rgb(int32_t index) {
    if (index < 0 || index >= kColorCount) {
        return 0x00FFFFFFu;
    }
    const ColorEntry& c = g_color_table[index];
    // The stored bytes are repacked as red, green, blue from high to low. For example, index 3
    // stores blue 0, green 0 and red 255, which gives 0x00FF0000.
    return (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | uint32_t{c.blue};
}
