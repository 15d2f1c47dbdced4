/*
 * Pins down the text-to-number helpers of the definition parser with tables of inputs and expected
 * results. def_Number reads an integer prefix and clamps it to the 32-bit range, def_Fixed16 turns
 * decimal text into a value scaled by 65536, def_Truncate narrows a double toward zero with
 * saturation, and def_CopyText fills a fixed character field. Each parameterised suite pairs a
 * case struct with a PrintTo so that failures name the input text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "gamedata/defparse.h"

namespace {

struct NumberCase {
    const char* text;
    int32_t expected;
};
// Lets gtest print a case by its input text instead of dumping the struct's bytes in failure
// output.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }

class DefNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DefNumberTest, ReadsLikeTheRuntimeAndSaturates) {
    EXPECT_EQ(def_Number(GetParam().text), GetParam().expected) << GetParam().text;
}

// The cases show the reading rules: leading blanks and one sign are skipped, and digits stop at
// the first other character, so "12abc" gives 12 and "1.9" gives 1. Text with no digits gives 0,
// and any value past either end of the 32-bit range clamps to INT32_MAX or INT32_MIN.
INSTANTIATE_TEST_SUITE_P(Texts, DefNumberTest,
                         ::testing::Values(NumberCase{"42", 42}, NumberCase{"-42", -42}, NumberCase{"+7", 7},
                                           NumberCase{"  \t19", 19}, NumberCase{"12abc", 12}, NumberCase{"abc", 0},
                                           NumberCase{"", 0}, NumberCase{"-", 0}, NumberCase{"1.9", 1},
                                           NumberCase{"2147483647", INT32_MAX}, NumberCase{"2147483648", INT32_MAX},
                                           NumberCase{"-2147483648", INT32_MIN},
                                           NumberCase{"-99999999999999999999", INT32_MIN},
                                           NumberCase{"99999999999999999999999999", INT32_MAX}));

TEST(DefNumber, NullIsZero) { EXPECT_EQ(def_Number(nullptr), 0); }

struct FixedCase {
    const char* text;
    int32_t expected;  // fraction × 65536, truncated toward zero
};
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.text; }

class DefFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(DefFixedTest, ConvertsWithTruncation) {
    EXPECT_EQ(def_Fixed16(GetParam().text), GetParam().expected) << GetParam().text;
}

// Worked values: 1.5 × 65536 = 98304. 1.99999999 × 65536 is about 131071.99, which is cut to
// 131071. ±0.00001 × 65536 is about ±0.66, which is cut to 0 in both directions. Exponents are
// read, NaN gives 0, and infinities or huge magnitudes clamp.
INSTANTIATE_TEST_SUITE_P(Texts, DefFixedTest,
                         ::testing::Values(FixedCase{"1.5", 98304}, FixedCase{"2", 131072}, FixedCase{"-1.5", -98304},
                                           FixedCase{".5", 32768}, FixedCase{"+0.25", 16384}, FixedCase{"1.", 65536},
                                           FixedCase{"1e1", 655360}, FixedCase{"  3.0x", 196608},
                                           FixedCase{"0.00001", 0}, FixedCase{"-0.00001", 0},
                                           FixedCase{"1.99999999", 131071}, FixedCase{"abc", 0}, FixedCase{"", 0},
                                           FixedCase{"1e300", INT32_MAX}, FixedCase{"-1e300", INT32_MIN},
                                           FixedCase{"1e999", INT32_MAX}, FixedCase{"1e-999", 0},
                                           FixedCase{"nan", 0}, FixedCase{"-inf", INT32_MIN}));

TEST(DefTruncate, TowardZeroAndSaturating) {
    EXPECT_EQ(def_Truncate(2.9), 2);
    EXPECT_EQ(def_Truncate(-2.9), -2);
    // 2147483647.5 lies just above INT32_MAX, so it saturates rather than wrapping; the next line
    // checks the same at the negative end.
    EXPECT_EQ(def_Truncate(2147483647.5), INT32_MAX);
    EXPECT_EQ(def_Truncate(-2147483648.9), INT32_MIN);
    EXPECT_EQ(def_Truncate(std::numeric_limits<double>::quiet_NaN()), 0);
}

// An 8-byte field holds at most 7 characters plus its terminator, so the 10-character source is
// cut to "abcdefg".
TEST(DefCopyText, CutsAndClearsTheRestOfTheField) {
    char field[8];
    std::memset(field, 'z', sizeof field);
    def_CopyText(field, sizeof field, "abcdefghij");
    EXPECT_EQ(std::string(field), "abcdefg");

    std::memset(field, 'z', sizeof field);
    def_CopyText(field, sizeof field, "ab");
    EXPECT_EQ(std::string(field), "ab");
    // Every byte after the copied text is zeroed, not only the one right after it.
    for (size_t i = 2; i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << i;

    // The fourth argument caps the source length. A cap above the field size still leaves room for
    // the terminator, and a null source clears the field.
    def_CopyText(field, sizeof field, "abcdefghij", 5);
    EXPECT_EQ(std::string(field), "abcde");
    def_CopyText(field, sizeof field, "abcdefghij", 100);
    EXPECT_EQ(std::string(field), "abcdefg");
    def_CopyText(field, sizeof field, nullptr);
    EXPECT_EQ(std::string(field), "");
}

}  // namespace
