/*
 * Holds the token-level helpers of the reader: MetaLine caps and trims a line's token count and
 * returns "" for any index past it, while integers and percentages are parsed from decimal text.
 * Keywords are compared regardless of case, and text is copied into fixed fields with cutting and
 * a terminator.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "mission/metafile_read_detail.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The count is capped at kMaxTokens, so at() never reads past the token array.
MetaLine::MetaLine(const TokenRecord& t) : tokens(t), count(t.count > kMaxTokens ? kMaxTokens : t.count) {
    // Only one trailing empty token is dropped.
    if (count > 0 && tokens.tokens[count - 1][0] == '\0') --count;
}

int32_t MetaLine::number(uint32_t index) const { return metafile_ParseInt(at(index)); }

bool MetaLine::is(uint32_t index, const char* keyword) const { return metafile_KeywordIs(at(index), keyword); }

int32_t metafile_ParseInt(const char* text) {
    while (isBlank(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    uint32_t value = 0;
    // Accumulating in unsigned arithmetic makes overflow wrap instead of being undefined. The
    // final cast turns "-5", held as 0u - 5, back into -5.
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<uint32_t>(*text - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

int32_t metafile_ParsePercent(const char* text) {
    while (isBlank(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // from_chars rejects a sign of its own here, so "--5" stays "not a number".
    if (*text == '+' || *text == '-') return 0;
    double value = 0.0;
    // Accepts forms such as "0.75" or "1e-2". Anything after the number is ignored, so "0.75x"
    // gives 75.
    auto [end, error] = std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    (void)end;
    if (error != std::errc() || !std::isfinite(value)) return 0;
    // Truncation is toward zero: 0.759 becomes 75.9 and then 75. The sign, taken off above, is
    // applied after scaling.
    double scaled = std::trunc(value * 100.0);
    if (negative) scaled = -scaled;
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    // Results at or beyond the 32-bit range clamp to its ends.
    if (scaled <= kLow) return std::numeric_limits<int32_t>::min();
    if (scaled >= kHigh) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

// Only ASCII letters are folded. Both strings must end together, so "end" does not match
// "endbriefing".
bool metafile_KeywordIs(const char* token, const char* keyword) {
    for (; *token && *keyword; ++token, ++keyword)
        if (lower(*token) != lower(*keyword)) return false;
    return *token == '\0' && *keyword == '\0';
}

void metafile_CopyText(char* field, size_t capacity, const char* text) {
    // With zero capacity nothing is written, not even a terminator.
    if (capacity == 0) return;
    size_t length = std::strlen(text);
    // Keeps one byte for the terminator: text of 10 characters into a 4-byte field stores 3
    // characters.
    if (length > capacity - 1) length = capacity - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}
