/*
 * Checks the low-level value readers used when loading a metafile: integer and percentage parsing,
 * keyword matching without regard to case, and copying text into fixed-size fields. Each parser
 * case is a table of input text and expected result, and the input is printed on failure so a
 * broken case names itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "mission/metafile_read_detail.h"

// Reading stops at the first character that isn't a digit, so "3.9" gives 3 and "0x10" gives 0. A
// sign must be followed at once by a digit, so "- 5" gives 0.
TEST(MetafileValues, IntegersReadUpToTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"42", 42},           {"  -17", -17},       {"+8", 8},        {"12abc", 12},
        {"3.9", 3},           {"abc", 0},           {"", 0},          {"-", 0},
        {"- 5", 0},           {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        // Past 32 bits the value wraps, as an unsigned field would keep it.
        {"4294967295", -1},   {"4294967296", 0},    {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(metafile_ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

// The value times 100 is cut toward zero, e.g. "-0.339" gives -33.9 and then -33. NaN, infinity
// and "1e400" give 0, while "1e30" is clamped to the int range.
TEST(MetafileValues, FractionsTimesAHundredTruncateTowardZero) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"0.75", 75},     {".75", 75},          {"1", 100},          {"-0.339", -33},  {"+0.5", 50},
        {"0.999", 99},    {"-0.999", -99},      {"1e-2", 1},         {"2.5abc", 250},  {"abc", 0},
        {"", 0},          {"--1", 0},           {"nan", 0},          {"inf", 0},       {"1e400", 0},
        {"1e30", INT_MAX}, {"-1e30", INT_MIN},  {" 0.4", 40},
    };
    for (const auto& c : cases) EXPECT_EQ(metafile_ParsePercent(c.text), c.expected) << '"' << c.text << '"';
}

TEST(MetafileValues, KeywordsCompareWithoutCase) {
    EXPECT_TRUE(metafile_KeywordIs("BEGIN", "begin"));
    EXPECT_TRUE(metafile_KeywordIs("Wp_Names_Blue", "wp_names_blue"));
    // A keyword that is only a prefix of the other does not match, whichever side is the longer.
    EXPECT_FALSE(metafile_KeywordIs("attribA", "attrib"));
    EXPECT_FALSE(metafile_KeywordIs("attrib", "attribA"));
    EXPECT_FALSE(metafile_KeywordIs("", "end"));
}

TEST(MetafileValues, TextIsCutToTheFieldAndTerminated) {
    char field[5];
    // The field is pre-filled with '#' so the checks below prove that the terminator is written by
    // the copy itself.
    std::memset(field, '#', sizeof field);
    // Only 4 of the 8 characters fit, because the fifth byte of the field is kept for the
    // terminator.
    metafile_CopyText(field, "abcdefgh");
    EXPECT_STREQ(field, "abcd");
    // The shorter copy must end at "xy", so the "cd" left from the previous copy is hidden.
    metafile_CopyText(field, "xy");
    EXPECT_STREQ(field, "xy");
    metafile_CopyText(field, "");
    EXPECT_STREQ(field, "");
}
