#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// printf-style formatting of untrusted format texts (text-table entries).
// Every conversion is checked against the argument actually passed; a missing
// or mismatched argument renders harmlessly and is never read.
//
// Accepted: %d %i %u %x %X %o %c %s %f %F %e %E %g %G %a %A and %%; flags
// - + space # 0; a width and a precision, each as digits or '*'; the length
// modifiers hh h l ll L j z t q are accepted and ignored (every integer is
// shown at its full value).
// - Integer conversions want an integer argument, floating conversions a
//   double, %s a non-null text, %c an integer (a code of 0 writes nothing).
//   Anything else renders kFmtMarker (padded to the width) and still uses up
//   the argument, so the conversions after it keep their arguments.
// - %u %x %X %o show a negative value that fits in 32 bits as its 32-bit two's
//   complement, as the editor's numbers are 32-bit.
// - '*' takes an integer argument as the width (negative: left-justified) or
//   the precision (negative: none), like printf; without one the field has no
//   width or precision.
// - Widths and precisions are clamped to kFmtMaxField.
// - %n, %p, positional arguments ("%1$s") and any other conversion are not
//   supported: the directive is copied to the output as it stands, and no
//   argument is used. A lone '%' at the end is copied as well.
inline constexpr const char* kFmtMarker = "<?>";
inline constexpr int kFmtMaxField = 512;

struct FmtArg {
    enum class Kind { Int, Double, Text } kind;
    int64_t i = 0;
    double d = 0.0;
    const char* s = nullptr;

    FmtArg(int v) : kind(Kind::Int), i(v) {}
    FmtArg(long v) : kind(Kind::Int), i(v) {}
    FmtArg(long long v) : kind(Kind::Int), i(v) {}
    FmtArg(unsigned v) : kind(Kind::Int), i(v) {}
    FmtArg(unsigned long v) : kind(Kind::Int), i(static_cast<int64_t>(v)) {}
    FmtArg(double v) : kind(Kind::Double), d(v) {}
    FmtArg(const char* v) : kind(Kind::Text), s(v) {}
};

std::string fmt_Format(std::string_view format, std::initializer_list<FmtArg> args);
// Into a fixed field: always zero-terminated, cut to capacity - 1. Returns the
// length written. Null out or capacity 0 writes nothing and returns 0.
size_t fmt_FormatTo(char* out, size_t capacity, std::string_view format, std::initializer_list<FmtArg> args);
// The same for an argument list built at run time.
std::string fmt_FormatArgs(std::string_view format, std::span<const FmtArg> args);
size_t fmt_FormatArgsTo(char* out, size_t capacity, std::string_view format, std::span<const FmtArg> args);

// Strict mode, for the test suite: every mismatch (missing argument, wrong
// kind, unused argument, unsupported or incomplete directive) is recorded so
// a test can fail on it. Outside strict mode nothing is recorded; the output
// is the same either way.
void fmt_SetStrict(bool on);
bool fmt_Strict();
const std::string& fmt_LastMismatch();   // empty when none since the last clear
uint32_t fmt_MismatchCount();
void fmt_ClearMismatches();
// Strict mode off and the record cleared.
void fmt_Reset();
