/*
 * Checks the printf-style formatter that takes typed FmtArg values instead of a C variable
 * argument list. A conversion must match the kind of its argument; if it does not, the formatter
 * renders the marker <?> and, in strict mode, records a mismatch. The fixture resets the module
 * and turns strict mode on before every test, then resets it afterwards, so the mismatch count and
 * last message start empty. The tests cover printf-like output, clamping of width and precision to
 * kFmtMaxField, the mismatch messages, non-strict mode, and the bounded writers fmt_FormatTo and
 * fmt_FormatArgsTo.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/safeformat.h"

namespace {

class SafeFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // fmt_Reset also switches strict mode off, as the non-strict test checks, so strict mode
        // must be set after it and not before.
        fmt_Reset();
        fmt_SetStrict(true);
    }
    void TearDown() override { fmt_Reset(); }
};

// One formatting case: the format, its typed arguments and the exact output expected with no
// mismatch recorded.
struct FormatCase {
    std::string format;
    std::vector<FmtArg> args;
    std::string expected;
};

// Labels each failure with its format so a failing row in the case table can be found.
std::string traceOf(const FormatCase& c) { return "format \"" + c.format + "\""; }

TEST_F(SafeFormatTest, ConversionsMatchingTheirArgumentsFormatLikePrintf) {
    // Expected outputs follow printf, with some points of this formatter. Integers that fit 32
    // bits wrap as 32-bit for %u and %x (-1 gives ffffffff), while larger ones print as 64-bit.
    // Length modifiers such as h and hh do not narrow the value (70000 stays 70000, 300 gives
    // 12c). %c uses the low byte (0x141 gives A) and prints nothing for zero. A precision turns
    // the 0 flag off. A negative star width left-justifies, and a negative star precision means no
    // precision.
    const std::vector<FormatCase> cases = {
        {"plain text", {}, "plain text"},
        {"%d", {42}, "42"},
        {"%i", {-7}, "-7"},
        {"%u", {7u}, "7"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "ff"},
        {"%X", {255}, "FF"},
        {"%x", {-1}, "ffffffff"},
        {"%x", {-0x100000000LL}, "ffffffff00000000"},
        {"%#x", {255}, "0xff"},
        {"%#X", {255}, "0XFF"},
        {"%#x", {0}, "0"},
        {"%o", {8}, "10"},
        {"%#o", {8}, "010"},
        {"%#o", {0}, "0"},
        {"%d", {LLONG_MIN}, "-9223372036854775808"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%05d", {42}, "00042"},
        {"%05d", {-42}, "-0042"},
        {"%#06x", {255}, "0x00ff"},
        {"%-05d|", {42}, "42   |"},
        {"%+d", {5}, "+5"},
        {"%+d", {-5}, "-5"},
        {"% d", {5}, " 5"},
        {"%+ d", {5}, "+5"},
        {"%+u", {5}, "5"},
        {"%.3d", {7}, "007"},
        {"%.3d", {-7}, "-007"},
        {"%0.3i", {7}, "007"},
        {"%0.3i", {1234}, "1234"},
        {"%04i", {7}, "0007"},
        {"%02i", {123}, "123"},
        {"%.0d|", {0}, "|"},
        {"%5.3d", {7}, "  007"},
        {"%08.3d", {7}, "     007"},
        {"%ld", {123L}, "123"},
        {"%lu", {4000000000UL}, "4000000000"},
        {"%lld", {-9000000000000LL}, "-9000000000000"},
        {"%hd", {70000}, "70000"},
        {"%hhx %zu %jd %td %qd", {300, 1, 2, 3, 4}, "12c 1 2 3 4"},
        {"%c", {65}, "A"},
        {"%3c|", {65}, "  A|"},
        {"%-3c|", {65}, "A  |"},
        {"[%c]", {0}, "[]"},
        {"%c", {0x141}, "A"},
        {"%s", {"abc"}, "abc"},
        {"%5s|", {"abc"}, "  abc|"},
        {"%-5s|", {"abc"}, "abc  |"},
        {"%.2s", {"abc"}, "ab"},
        {"%.0s|", {"abc"}, "|"},
        {"%2s", {"abcdef"}, "abcdef"},
        {"%s", {""}, ""},
        {"%f", {1.5}, "1.500000"},
        {"%.2f", {3.14159}, "3.14"},
        {"%8.3f|", {3.14159}, "   3.142|"},
        {"%-8.1f|", {2.25}, "2.2     |"},
        {"%+.1f", {2.0}, "+2.0"},
        {"%#.0f", {3.0}, "3."},
        {"%010.2f", {-1.5}, "-000001.50"},
        {"%e", {12345.678}, "1.234568e+04"},
        {"%E", {0.5}, "5.000000E-01"},
        {"%g", {0.0001}, "0.0001"},
        {"%G", {1e-10}, "1E-10"},
        {"%#g", {1.0}, "1.00000"},
        {"%F", {2.5}, "2.500000"},
        {"%a", {1.0}, "0x1p+0"},
        {"%%", {}, "%"},
        {"100%% of %d", {3}, "100% of 3"},
        {"%*d|", {5, 42}, "   42|"},
        {"%-*d|", {5, 42}, "42   |"},
        {"%*d|", {-5, 42}, "42   |"},
        {"%.*f", {2, 3.14159}, "3.14"},
        {"%.*s|", {-1, "abc"}, "abc|"},
        {"%.*d", {4, 7}, "0007"},
        {"%*.*s|", {4, 1, "xyz"}, "   x|"},
        {"STRWPNAME%0.3i", {12}, "STRWPNAME012"},
        {"STRNAME%0.3i", {0}, "STRNAME000"},
        {"STR_ITM%04i", {6005}, "STR_ITM6005"},
        {"Error in line %i:\n%s", {7, "[Items]"}, "Error in line 7:\n[Items]"},
        {"%s, %d, %s", {"a", 1, "b"}, "a, 1, b"},
    };
    // Every case must format without a mismatch; the count is cleared after each case so that one
    // bad case does not also fail every case after it.
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(traceOf(c));
        EXPECT_EQ(fmt_FormatArgs(c.format, c.args), c.expected);
        // On failure, the streamed last message names the conversion and argument at fault.
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        fmt_ClearMismatches();
    }
}

TEST_F(SafeFormatTest, WidthAndPrecisionAreClampedSoAFormatCannotAskForHugeOutput) {
    // A width of 999999999 is clamped to kFmtMaxField characters: all spaces except the digit at
    // the end.
    std::string wide = fmt_Format("%999999999d", {1});
    ASSERT_EQ(wide.size(), static_cast<size_t>(kFmtMaxField));
    EXPECT_EQ(wide.back(), '1');
    EXPECT_EQ(wide.find_first_not_of(' '), wide.size() - 1);

    // 4294967297 is one more than 2^32, so a precision read into 32 bits with wrap-around would
    // become 1; the full clamped run of zeros shows that it saturates instead.
    std::string digits = fmt_Format("%.4294967297d", {1});
    ASSERT_EQ(digits.size(), static_cast<size_t>(kFmtMaxField));
    EXPECT_EQ(digits.find_first_not_of('0'), digits.size() - 1);

    // Star widths are clamped as well; INT_MIN left-justifies with its magnitude clamped, giving 1
    // followed by kFmtMaxField - 1 spaces.
    EXPECT_EQ(fmt_Format("%*d", {INT_MAX, 1}).size(), static_cast<size_t>(kFmtMaxField));
    EXPECT_EQ(fmt_Format("%*d", {INT_MIN, 1}), "1" + std::string(kFmtMaxField - 1, ' '));
    // Precision on %f limits the fraction digits: 1.0 yields "1." and kFmtMaxField digits, so the
    // size is 2 + kFmtMaxField.
    std::string fraction = fmt_Format("%.100000f", {1.0});
    EXPECT_EQ(fraction.size(), 2u + kFmtMaxField);
    EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
}

// One case that should render markers or verbatim text and record the given number of mismatches.
struct MismatchCase {
    std::string format;
    std::vector<FmtArg> args;
    std::string expected;
    uint32_t mismatches;
    std::string last_mismatch_part;  // a piece of the last recorded mismatch
};

TEST_F(SafeFormatTest, MismatchesRenderAMarkerAndAreRecorded) {
    const char* null_text = nullptr;
    // Conversions the formatter cannot handle, such as %n, %p, positional %1$s or an unknown
    // letter, are copied verbatim and use no argument, so the next conversion still gets it (%n%d
    // with 5 gives %n5). Arguments left over add one more mismatch that reports how many were
    // passed and used, which is why the star, positional and broken cases count two. A star width
    // or precision of the wrong kind is dropped with a mismatch, and the value is printed without
    // it.
    const std::vector<MismatchCase> cases = {
        {"%d", {"text"}, "<?>", 1, "conversion 1 (%d) wants an integer, got a text"},
        {"%i", {2.5}, "<?>", 1, "wants an integer, got a number with a fraction"},
        {"%x", {"text"}, "<?>", 1, "wants an integer"},
        {"%s", {5}, "<?>", 1, "conversion 1 (%s) wants a text, got an integer"},
        {"%s", {null_text}, "<?>", 1, "got a null text"},
        {"%f", {5}, "<?>", 1, "wants a number with a fraction, got an integer"},
        {"%c", {"x"}, "<?>", 1, "wants an integer, got a text"},
        {"%5s|", {7}, "  <?>|", 1, "wants a text"},
        {"%-5d|", {"x"}, "<?>  |", 1, "wants an integer"},
        {"%d and %d", {1}, "1 and <?>", 1, "conversion 2 (%d) has no argument"},
        {"%s", {}, "<?>", 1, "conversion 1 (%s) has no argument"},
        {"%-*d|", {}, "<?>|", 2, "has no argument"},
        {"%d", {1, 2}, "1", 1, "2 arguments passed, 1 used"},
        {"no conversions", {"x"}, "no conversions", 1, "1 arguments passed, 0 used"},
        // A swapped order hits both conversions and still uses both arguments.
        {"%s in line %i", {7, "text"}, "<?> in line <?>", 2, "conversion 2 (%i) wants an integer, got a text"},
        {"%n", {}, "%n", 1, "unsupported conversion \"%n\""},
        {"%n%d", {5}, "%n5", 1, "unsupported conversion \"%n\""},
        {"%p", {}, "%p", 1, "unsupported conversion \"%p\""},
        {"%-08.3lk", {}, "%-08.3lk", 1, "unsupported conversion \"%-08.3lk\""},
        {"%*n", {5}, "%*n", 2, "1 arguments passed, 0 used"},
        {"%1$s", {"a"}, "%1$s", 2, "1 arguments passed, 0 used"},
        {"50%", {}, "50%", 1, "incomplete conversion \"%\" at the end"},
        {"%-0", {}, "%-0", 1, "incomplete conversion \"%-0\" at the end"},
        {"%.3l", {1}, "%.3l", 2, "1 arguments passed, 0 used"},
        {std::string("%\0d", 3), {1}, std::string("%\0d", 3), 2, "1 arguments passed, 0 used"},
        {"%*d|", {"x", 5}, "5|", 1, "conversion 1 (%*d) wants an integer, got a text"},
        {"%.*s|", {2.0, "abc"}, "abc|", 1, "wants an integer, got a number with a fraction"},
    };
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE("format \"" + c.format + "\"");
        // Cleared before each case so that the count and last message belong to this case only.
        fmt_ClearMismatches();
        EXPECT_EQ(fmt_FormatArgs(c.format, c.args), c.expected);
        EXPECT_EQ(fmt_MismatchCount(), c.mismatches);
        EXPECT_NE(fmt_LastMismatch().find(c.last_mismatch_part), std::string::npos) << fmt_LastMismatch();
        // Every message quotes the whole format, including the cases copied verbatim.
        EXPECT_NE(fmt_LastMismatch().find(c.format), std::string::npos) << "the message names the format";
    }
}

// Non-strict mode renders the same markers and verbatim text as strict mode but records neither a
// count nor a message.
TEST_F(SafeFormatTest, OutsideStrictModeTheOutputIsTheSameAndNothingIsRecorded) {
    fmt_SetStrict(false);
    EXPECT_FALSE(fmt_Strict());
    EXPECT_EQ(fmt_Format("%s in line %i, %n", {7, "text", 3}), "<?> in line <?>, %n");
    EXPECT_EQ(fmt_MismatchCount(), 0u);
    EXPECT_EQ(fmt_LastMismatch(), "");

    // Switching strict mode back on records again; fmt_Reset then clears the count and message and
    // leaves strict mode off.
    fmt_SetStrict(true);
    fmt_Format("%d", {});
    EXPECT_EQ(fmt_MismatchCount(), 1u);
    fmt_Reset();
    EXPECT_FALSE(fmt_Strict());
    EXPECT_EQ(fmt_MismatchCount(), 0u);
    EXPECT_EQ(fmt_LastMismatch(), "");
}

// fmt_FormatTo takes a capacity that includes the terminating zero and returns the characters
// written without it, so capacity n gives at most n - 1 characters.
TEST_F(SafeFormatTest, FormatToCutsToTheCapacityAndNeverWritesPastIt) {
    struct CutCase {
        size_t capacity;
        std::string expected;
    };
    const std::vector<CutCase> cases = {
        {1, ""}, {2, "L"}, {8, "Line 42"}, {9, "Line 42:"}, {10, "Line 42: "}, {16, "Line 42: x"}, {64, "Line 42: x"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity));
        // Eight guard bytes past the capacity must stay '#' to show that nothing is written beyond
        // it.
        std::vector<char> buffer(c.capacity + 8, '#');
        size_t written = fmt_FormatTo(buffer.data(), c.capacity, "Line %d: %s", {42, "x"});
        EXPECT_EQ(written, c.expected.size());
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        for (size_t i = c.capacity; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << "byte " << i;
    }

    char untouched[4] = {'#', '#', '#', '#'};
    // Capacity 0 writes no byte, not even the terminating zero, and a null buffer returns 0.
    EXPECT_EQ(fmt_FormatTo(untouched, 0, "abc", {}), 0u);
    EXPECT_EQ(std::string(untouched, 4), "####");
    EXPECT_EQ(fmt_FormatTo(nullptr, 10, "abc", {}), 0u);

    std::vector<char> buffer(6, '#');
    const FmtArg args[] = {FmtArg(7)};
    // The array form cuts the same way: "00007" in capacity 4 keeps "000" and returns 3, the count
    // written rather than the full length.
    EXPECT_EQ(fmt_FormatArgsTo(buffer.data(), 4, "%05d", args), 3u);
    EXPECT_EQ(std::string(buffer.data()), "000");
    EXPECT_EQ(buffer[4], '#');
}

}  // namespace
