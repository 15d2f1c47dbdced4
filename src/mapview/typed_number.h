#pragma once
#include <cstdint>
#include <string_view>

// Numbers typed into the edits of the map dialogs.

// The leading integer of the text as atoi reads it: blanks, an optional sign,
// then digits up to the first other character. Text without digits gives 0;
// a value beyond the 32-bit range is held at the nearer end of it.
int32_t typed_Int(std::string_view text);

// The text read as a decimal number as atof reads it (blanks, a sign, digits
// with a point and an exponent), truncated toward zero to a whole number and
// held within the 32-bit range. Text that is not a number gives 0.
int32_t typed_Truncated(std::string_view text);

// The text as an unsigned count: blanks, then digits up to the first other
// character. Text without leading digits (a sign included) gives 0; a value
// beyond 32 bits gives the largest one.
uint32_t typed_Unsigned(std::string_view text);

// World units of a length typed as whole metres and 1/256 metres
// (metres * 256 + fraction), held within the 32-bit range.
int32_t typed_WorldUnits(int32_t metres, int32_t fraction);
