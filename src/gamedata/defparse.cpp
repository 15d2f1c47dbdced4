/*
 * Turns definition-file text into saturated 32-bit integers, doubles and 16.16 fixed-point values,
 * and copies text into fixed zero-padded fields, never reading past a text's terminating zero.
 */
#include "gamedata/defparse.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int32_t def_Number(const char* text) {
    if (!text) return 0;
    while (isBlank(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int64_t value = 0;
    // kLimit is 2^31. Once the value passes it, further digits are not added, so the int64 cannot
    // overflow and the clamps below still saturate. "-2147483648" reaches exactly 2^31 and negates
    // to the int32 minimum; "99999999999" stops growing and returns the maximum.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value <= kLimit) value = value * 10 + (*text - '0');
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double def_Fraction(const char* text) {
    if (!text) return 0.0;
    while (isBlank(*text)) ++text;
    bool negative = false;
    // The sign is taken here and applied at the end, so a leading '+' is accepted as well as '-'.
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    const char* end = text + std::strlen(text);
    double value = 0.0;
    auto [stop, ec] = std::from_chars(text, end, value, std::chars_format::general);
    // Text without a number, such as "abc", gives 0.0.
    if (ec == std::errc::invalid_argument) return 0.0;
    if (ec == std::errc::result_out_of_range) {
        // Too small or too large for a double: a negative exponent means the
        // former (the runtime gives 0), anything else the latter (infinity).
        bool tiny = false;
        // On a range error from_chars leaves value untouched but stop still marks the end of the
        // matched number, so the exponent's sign is looked for there: "1e-400" gives 0.0, "1e400"
        // infinity.
        for (const char* p = text; p < stop; ++p)
            if ((*p == 'e' || *p == 'E') && p + 1 < stop && p[1] == '-') tiny = true;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

int32_t def_Truncate(double value) {
    if (std::isnan(value)) return 0;
    // Out-of-range values and infinities are caught before the cast, which would be undefined for
    // them.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// For example "1.5" gives 98304 and "-0.25" gives -16384.
int32_t def_Fixed16(const char* text) { return def_Truncate(def_Fraction(text) * 65536.0); }

void def_CopyText(char* field, size_t field_size, const char* text, size_t max_chars) {
    if (field_size == 0) return;
    // A zero-size field is left untouched; otherwise one byte always stays free for the
    // terminator.
    if (max_chars > field_size - 1) max_chars = field_size - 1;
    size_t length = 0;
    if (text)
        while (length < max_chars && text[length] != '\0') ++length;
    if (length) std::memcpy(field, text, length);
    // The whole rest of the field is zeroed, so a 16-byte field given 20 characters keeps 15 plus
    // a zero, and a shorter text leaves no stale bytes behind it.
    std::memset(field + length, 0, field_size - length);
}
