#pragma once
#include <cstddef>
#include <cstdint>

// Value conversions shared by the definition-file readers (items.def, *.trn,
// sunsets.def). Input is untrusted: nothing here overflows or reads past the
// text's terminating zero.

// Decimal integer as the runtime reads it: leading blanks, an optional sign,
// digits up to the first non-digit; 0 when there are none. Values beyond the
// 32-bit range saturate.
int32_t def_Number(const char* text);

// Decimal fraction (digits, point, exponent) up to the first character that
// does not fit; 0.0 when there is no number. Locale-independent.
double def_Fraction(const char* text);

// Truncation toward zero, saturating at the 32-bit range; NaN gives 0.
int32_t def_Truncate(double value);

// fraction(text) × 65536, truncated: the 16.16 fixed-point fields.
int32_t def_Fixed16(const char* text);

// Copies text into a fixed field of field_size bytes, keeping at most
// max_chars characters (and never more than field_size - 1); always
// zero-terminated. A null text clears the field.
void def_CopyText(char* field, size_t field_size, const char* text, size_t max_chars);
inline void def_CopyText(char* field, size_t field_size, const char* text) {
    def_CopyText(field, field_size, text, field_size - 1);
}
