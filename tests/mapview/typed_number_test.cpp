/*
 * Parameterised tests pin down how the typed_ helpers turn text and metre counts into integers.
 * Each suite runs one assertion over a table of cases. Each case has a name that becomes the
 * test's suffix, and that name is all PrintTo shows on failure. The cases cover an atoi-like
 * integer read, a decimal read truncated toward zero, an unsigned read, and metres plus 1/256
 * fractions made into world units. Each suite holds results outside its type's range at the
 * nearest bound instead of wrapping them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "mapview/typed_number.h"

namespace {

// These are the bounds that the out-of-range cases expect results to be held at.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct IntCase {
    const char* name;
    std::string text;
    int32_t value;
};
// Google Test prints a parameter through this overload on failure; printing only the name keeps
// long input texts out of the message.
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }

class TypedIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TypedIntTest, ReadsTheLeadingIntegerAsAtoiDoes) { EXPECT_EQ(typed_Int(GetParam().text), GetParam().value); }

// The clamp shows in the last cases: 2147483648 is one past kMax and stays kMax. Twenty-odd
// leading zeros before 7 still read as -7, so a long run of digits alone does not hit the bound.
// The name generator's results must stay unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedIntTest,
    ::testing::Values(IntCase{"plain", "42", 42}, IntCase{"negative", "-17", -17}, IntCase{"plus", "+8", 8},
                      IntCase{"blanks_first", " \t 12", 12}, IntCase{"stops_at_a_point", "2.9", 2},
                      IntCase{"stops_at_a_letter", "35m", 35}, IntCase{"empty", "", 0},
                      IntCase{"letters", "abc", 0}, IntCase{"sign_alone", "-", 0}, IntCase{"two_signs", "--5", 0},
                      IntCase{"blank_after_sign", "- 5", 0}, IntCase{"largest", "2147483647", kMax},
                      IntCase{"smallest", "-2147483648", kMin}, IntCase{"above_the_range", "2147483648", kMax},
                      IntCase{"far_above", "99999999999999999999999", kMax},
                      IntCase{"far_below", "-99999999999999999999999", kMin},
                      IntCase{"leading_zeros", "-0000000000000000000000007", -7}),
    [](const auto& info) { return std::string(info.param.name); });

class TypedTruncatedTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TypedTruncatedTest, ReadsADecimalNumberAndTruncatesItTowardZero) {
    EXPECT_EQ(typed_Truncated(GetParam().text), GetParam().value);
}

// A leading point still reads (".9" gives 0), and an exponent applies before the cut ("1.5e2"
// gives 150). The words inf and nan count as no number, and "1e-999" underflows to 0 instead of
// being held at a bound.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTruncatedTest,
    ::testing::Values(IntCase{"whole", "85", 85}, IntCase{"fraction_cut", "99.9", 99},
                      IntCase{"negative_fraction_toward_zero", "-2.7", -2}, IntCase{"plus", "+7.5", 7},
                      IntCase{"blanks_first", "  12.25", 12}, IntCase{"point_first", ".9", 0},
                      IntCase{"exponent", "1.5e2", 150}, IntCase{"stops_at_a_letter", "42percent", 42},
                      IntCase{"empty", "", 0}, IntCase{"letters", "abc", 0}, IntCase{"point_alone", ".", 0},
                      IntCase{"infinity_is_no_number", "inf", 0}, IntCase{"nan_is_no_number", "nan", 0},
                      IntCase{"above_the_range", "3000000000.5", kMax}, IntCase{"below_the_range", "-3e9", kMin},
                      IntCase{"exponent_too_large", "1e999", kMax}, IntCase{"negative_too_large", "-1e999", kMin},
                      IntCase{"exponent_too_small", "1e-999", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnsignedCase {
    const char* name;
    std::string text;
    uint32_t value;
};
void PrintTo(const UnsignedCase& c, std::ostream* os) { *os << c.name; }

class TypedUnsignedTest : public ::testing::TestWithParam<UnsignedCase> {};

TEST_P(TypedUnsignedTest, ReadsLeadingDigitsOnly) { EXPECT_EQ(typed_Unsigned(GetParam().text), GetParam().value); }

// A minus sign is not a digit, so "-3" gives 0, and any value past 4294967295 stays at that
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedUnsignedTest,
    ::testing::Values(UnsignedCase{"plain", "200", 200}, UnsignedCase{"blanks_first", "  3", 3},
                      UnsignedCase{"stops_at_a_letter", "3x", 3}, UnsignedCase{"minus", "-3", 0},
                      UnsignedCase{"empty", "", 0}, UnsignedCase{"letters", "group", 0},
                      UnsignedCase{"largest", "4294967295", 4294967295u},
                      UnsignedCase{"above_the_range", "4294967296", 4294967295u},
                      UnsignedCase{"far_above", "123456789012345678901234567890", 4294967295u}),
    [](const auto& info) { return std::string(info.param.name); });

// The inputs are whole metres and a fraction in 1/256 metre, and units is the expected result.
struct UnitsCase {
    const char* name;
    int32_t metres, fraction, units;
};
void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class TypedUnitsTest : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(TypedUnitsTest, MetresAndFractionsMakeWorldUnitsWithinTheRange) {
    EXPECT_EQ(typed_WorldUnits(GetParam().metres, GetParam().fraction), GetParam().units);
}

// The result is metres * 256 + fraction. For example, -1 and 128 give -256 + 128 = -128, and 2 and
// -5 give 507, so the fraction may be negative or exceed 255. 8388607 * 256 + 255 is exactly kMax
// and -8388608 * 256 is exactly kMin, so one unit more either way is held at the bound.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TypedUnitsTest,
    ::testing::Values(UnitsCase{"whole_metres", 3, 0, 768}, UnitsCase{"minus_one_and_a_half", -1, 128, -128},
                      UnitsCase{"fraction_beyond_a_metre", 1, 300, 556}, UnitsCase{"negative_fraction", 2, -5, 507},
                      UnitsCase{"largest", 8388607, 255, kMax}, UnitsCase{"smallest", -8388608, 0, kMin},
                      UnitsCase{"just_above", 8388607, 256, kMax}, UnitsCase{"just_below", -8388608, -1, kMin},
                      UnitsCase{"far_above", kMax, kMax, kMax}, UnitsCase{"far_below", kMin, kMin, kMin}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
