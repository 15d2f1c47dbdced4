#pragma once
#include <cstdint>

// Converts a 32-bit pixel (blue, green, red, alpha bytes) for blending: the
// colour is scaled by about alpha / 512 and the fourth byte becomes about
// 127 - alpha / 2, so an opaque pixel keeps half its colour and blend byte 0.
inline uint32_t preshade(uint32_t pixel) {
    auto widen = [](uint32_t v) { return (v * 257u) >> 1; };
    const uint32_t a = widen(pixel >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t c = ((widen((pixel >> shift) & 0xFF) * a) >> 16) >> 7;
        out |= (c > 255 ? 255 : c) << shift;
    }
    const uint32_t blend = (((a * (a | 0x7F7Fu)) >> 16) >> 7) ^ 0x7Fu;
    return out | (blend & 0xFF) << 24;
}
