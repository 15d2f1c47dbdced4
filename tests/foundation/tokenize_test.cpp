/*
 * Tests text_Tokenize, which splits one line into at most 30 tokens in a shared buffer and returns
 * their count and pointers. A parameterised suite matches lines against expected tokens. Blanks,
 * tabs and commas separate words, a run of them counts as one separator, and quotes keep
 * separators inside a token. A trailing separator or closing quote adds an empty final token.
 * Other tests cut the line to 1,000 characters after leading blanks and reject a null line.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/textread.h"

namespace {

// Copies each token into a string so comparisons do not depend on the shared buffer.
std::vector<std::string> tokensOf(const TokenRecord& record) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < record.count; ++i) out.emplace_back(record.tokens[i]);
    return out;
}

// words(3, ",") gives "w1,w2,w3".
std::string words(int count, const char* separator) {
    std::string line;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) line += separator;
        line += "w" + std::to_string(i);
    }
    return line;
}

struct TokenCase {
    const char* name;
    std::string line;
    std::vector<std::string> expected;
};

// Lets googletest show a failing case by its name.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TokenizeTest : public ::testing::TestWithParam<TokenCase> {
protected:
    // Clears the tokenizer's shared state before each case.
    void SetUp() override { text_Reset(); }
};

TEST_P(TokenizeTest, SplitsLineIntoExpectedTokens) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(tokensOf(text_Tokenize(c.line.c_str())), c.expected) << "line: " << c.line;
}

std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back("w" + std::to_string(i));
    return out;
}

std::vector<std::string> append(std::vector<std::string> v, const std::string& last) {
    v.push_back(last);
    return v;
}

// Empty quotes give no token except the final empty one. A touching quote starts a new token, and
// CR and LF are ordinary characters. At the 30-token limit a trailing empty token is dropped, and
// a quoted thirtieth token ends at its quote.
const TokenCase kTokenCases[] = {
    {"KeywordAndName", "type_id tank", {"type_id", "tank"}},
    {"CommaAndTwoSpacesAreOneSeparator", "a,  b", {"a", "b"}},
    {"TabsCommasSpacesMixed", "a\tb,c d", {"a", "b", "c", "d"}},
    {"QuotedWordsThenWord", "\"two words\" third", {"two words", "third"}},
    {"QuotesKeepCommasAndTabs", "name \"a, b\tc\"x", {"name", "a, b\tc", "x"}},
    {"QuoteTouchingWordStartsNewToken", "x\"y z\"w", {"x", "y z", "w"}},
    {"LeadingBlanksSkipped", " \t  lead word", {"lead", "word"}},
    {"EmptyLine", "", {}},
    {"BlanksOnly", "  \t ", {}},
    {"LeadingCommaGivesNoEmptyFirstToken", ",a", {"a"}},
    {"FinalCommaGivesEmptyToken", "word,12,", {"word", "12", ""}},
    {"FinalSpaceGivesEmptyToken", "a ", {"a", ""}},
    {"FinalQuotedTextGivesEmptyToken", "name \"quoted text\"", {"name", "quoted text", ""}},
    {"EmptyQuotesGiveNoToken", "a \"\" b", {"a", "b"}},
    {"EmptyQuotesAtEndGiveOnlyTheFinalEmptyToken", "a \"\"", {"a", ""}},
    {"UnterminatedQuoteRunsToEnd", "\"open, text", {"open, text"}},
    {"SlashWordIsAnOrdinaryToken", "//comment line", {"//comment", "line"}},
    {"CarriageReturnAndLineFeedAreOrdinary", "a\rb\n c", {"a\rb\n", "c"}},
    {"FortyWordsGiveThirty", words(40, " "), numbered(1, 30)},
    {"ThirtyWordsAndFinalCommaDropTheEmptyToken", words(30, ",") + ",", numbered(1, 30)},
    {"TwentyNineWordsAndFinalCommaKeepTheEmptyToken", words(29, ",") + ",", append(numbered(1, 29), "")},
    {"ThirtiethTokenQuotedEndsAtItsQuote", words(29, " ") + " \"last one\" more", append(numbered(1, 29), "last one")},
};

// Names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Lines, TokenizeTest, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(Tokenize, LineOf1200CharactersIsCutTo1000BeforeSplitting) {
    text_Reset();
    // 995 'a', a blank, then 204 'b': only four 'b' stand inside the first 1,000.
    std::string line = std::string(995, 'a') + " " + std::string(204, 'b');
    TokenRecord record = text_Tokenize(line.c_str());
    ASSERT_EQ(record.count, 2u);
    EXPECT_EQ(std::string(record.tokens[0]), std::string(995, 'a'));
    EXPECT_EQ(std::string(record.tokens[1]), "bbbb");
}

TEST(Tokenize, LeadingBlanksDoNotCountTowardsTheCut) {
    text_Reset();
    // Three leading blanks are skipped, then the first 1,000 characters are kept, so "yyy" is cut.
    std::string line = "  \t" + std::string(1000, 'x') + "yyy";
    TokenRecord record = text_Tokenize(line.c_str());
    ASSERT_EQ(record.count, 1u);
    EXPECT_EQ(std::string(record.tokens[0]), std::string(1000, 'x'));
}

TEST(Tokenize, NullLineGivesNoTokens) {
    text_Reset();
    EXPECT_EQ(text_Tokenize(nullptr).count, 0u);
}

TEST(Tokenize, TokensPointIntoTheSharedBufferNotTheLine) {
    text_Reset();
    std::string line = "alpha beta";
    TokenRecord record = text_Tokenize(line.c_str());
    ASSERT_EQ(record.count, 2u);
    // Overwriting the line leaves the tokens unchanged, so they are copies held outside it.
    line.assign(line.size(), 'z');
    EXPECT_STREQ(record.tokens[0], "alpha");
    EXPECT_STREQ(record.tokens[1], "beta");
}

}  // namespace
