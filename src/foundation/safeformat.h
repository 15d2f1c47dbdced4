#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// printf-style formatting of untrusted format texts (text-table entries).
// Every conversion is checked against the argument actually passed; a missing
// or mismatched argument renders harmlessly and is never read.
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
// length written.
size_t fmt_FormatTo(char* out, size_t capacity, std::string_view format, std::initializer_list<FmtArg> args);

// Strict mode, for the test suite: every mismatch (missing argument, wrong
// kind, unused argument) is recorded so a test can fail on it.
void fmt_SetStrict(bool on);
bool fmt_Strict();
const std::string& fmt_LastMismatch();   // empty when none since the last clear
uint32_t fmt_MismatchCount();
void fmt_ClearMismatches();
