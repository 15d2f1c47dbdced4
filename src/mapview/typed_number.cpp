/*
 * Reads typed text the way atoi and atof would, but holds every result inside the 32-bit range.
 * The digit loop stops once it passes its limit, so nothing overflows.
 */
#include "mapview/typed_number.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

// The leading digits, stopping once the value passes `limit`.
int64_t digits(std::string_view text, int64_t limit) {
    // Returns limit + 1 as soon as the value passes limit (for example twelve nines with limit
    // 2147483648), so the callers' clamp sees an out-of-range value without overflow.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > limit) return limit + 1;
    }
    return value;
}

}  // namespace

int32_t typed_Int(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The limit is 2^31, so "-2147483648" reaches kIntMin exactly.
    const int64_t magnitude = digits(text, -kIntMin);
    return static_cast<int32_t>(std::clamp(negative ? -magnitude : magnitude, kIntMin, kIntMax));
}

int32_t typed_Truncated(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits or a point start a number here ("inf" and "nan" give 0).
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return 0;
    double value = 0.0;
    // from_chars reads no leading '+', so the sign is taken off beforehand and applied after.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument) return 0;
    if (error == std::errc::result_out_of_range) {
        // Too small to be anything but 0, or too large for any whole number.
        const std::string_view read(text.data(), static_cast<size_t>(end - text.data()));
        const size_t exponent = read.find_first_of("eE");
        // An exponent with a minus, as in "1e-400", means the value underflowed to 0; otherwise it
        // is too large, as in "1e400".
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < read.size() && read[exponent + 1] == '-';
        if (tiny) return 0;
        return negative ? static_cast<int32_t>(kIntMin) : static_cast<int32_t>(kIntMax);
    }
    if (negative) value = -value;
    // The value is compared as a double first, since casting an out-of-range double to int32 is
    // undefined.
    if (value >= static_cast<double>(kIntMax)) return static_cast<int32_t>(kIntMax);
    if (value <= static_cast<double>(kIntMin)) return static_cast<int32_t>(kIntMin);
    return static_cast<int32_t>(value);
}

uint32_t typed_Unsigned(std::string_view text) {
    constexpr int64_t kMax = std::numeric_limits<uint32_t>::max();
    // A sign is not a digit, so "-5" gives 0.
    return static_cast<uint32_t>(std::min(digits(skipBlanks(text), kMax), kMax));
}

int32_t typed_WorldUnits(int32_t metres, int32_t fraction) {
    // Computed in 64 bits: 10 m with fraction 128 gives 2688.
    return static_cast<int32_t>(std::clamp(int64_t{metres} * 256 + fraction, kIntMin, kIntMax));
}
