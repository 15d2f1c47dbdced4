#pragma once
#include <cctype>

// Equality of two zero-terminated texts without regard to the case of ASCII
// letters. A null text equals nothing, not even another null.
inline bool text_EqualNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    for (;; ++a, ++b) {
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb) {
            return false;
        }
        if (ca == 0) {
            return true;
        }
    }
}
