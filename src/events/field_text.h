#pragma once
#include <cstring>
#include <string>

// The text of a fixed-width, zero-terminated record field. A field that a
// damaged file left without its terminator is read to its width only.
template <size_t N>
std::string field_Text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}
