#include <algorithm>
#include <bit>

#include "foundation/textread.h"

namespace {

// The key stream: one byte per step from a 32-bit value that starts at the key.
struct KeyStream {
    uint32_t value;
    uint8_t next() {
        value = std::rotl(std::rotl(value, 11) + value, 4) ^ 1u;
        return static_cast<uint8_t>(value);
    }
};

void applyKeyStream(uint8_t* data, size_t length, uint32_t key) {
    KeyStream stream{key};
    for (size_t i = 0; i < length; ++i) data[i] ^= stream.next();
}

}  // namespace

void text_Unscramble(uint8_t* data, size_t length, uint32_t key) {
    if (!data) return;
    std::reverse(data, data + length);
    applyKeyStream(data, length, key);
}

void text_Scramble(uint8_t* data, size_t length, uint32_t key) {
    if (!data) return;
    applyKeyStream(data, length, key);
    std::reverse(data, data + length);
}
