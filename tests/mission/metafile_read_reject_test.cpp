/*
 * Drives the metafile loader with text that must fail and checks how it fails. Each table test
 * places a bad line after a two-line prefix and any accepted lines, then adds a closing "end".
 * expectRejected loads the text through the shared base and requires a load result of 0. It also
 * requires exactly one Stop-icon message naming the bad line's 1-based number and its text. The
 * remaining tests check that reading stops at the bad line, that blank, comment and CR LF lines
 * each count once, and that a file ending inside a block fails with no message at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/metafile.h"
#include "mission/metafile_test_support.h"

namespace {

class MetafileReject : public ::testing::Test, protected MetafileTestBase {
protected:
    // Loads text whose line `bad_line` (counted from 1) must be rejected with
    // the parse-failure message, and nothing after it read.
    void expectRejected(const std::string& text, uint32_t bad_line, const std::string& line_text, bool crlf = false) {
        // Cleared first so a table of cases can share one fixture: the size check below must see
        // only the messages from this load.
        platform.shown.clear();
        EXPECT_EQ(loadText(text, crlf), 0);
        // ASSERT ends the helper when there is no message or more than one, so the reads of index
        // 0 below never run on an empty list.
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].caption, kParseCaption);
        EXPECT_EQ(platform.shown[0].text, metafileTest_BadLineText(bad_line, line_text));
        EXPECT_EQ(platform.shown[0].icon, MbIcon::Stop);
    }
};

// Two lines before every case, so the number counts comment and blank lines.
const std::string kPrefix = "// mission metafile\n\n";

// One case: the text before the bad line, the bad line itself and the text after it, joined in
// that order by each test.
struct RejectCase {
    std::string before;  // accepted lines ahead of the bad one
    std::string bad;     // the rejected line
    // Follows the bad line; reading stops at the rejection, so this line is never read, but it
    // keeps the rest of the file well formed.
    std::string after = "end\n";
};

uint32_t lineCount(const std::string& text) {
    uint32_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Concatenates `times` copies of `line`; used to fill a trigger or action sub-block to its limit.
std::string repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

}  // namespace

TEST_F(MetafileReject, BlockNumbersOutsideTheirTables) {
    // Each number is negative or one past the end of its table. 4294967295 is refused too, whether
    // it is read as out of range or as -1 after a 32-bit wrap.
    const std::vector<RejectCase> cases = {
        {"", "begin item -1"},
        {"", "begin item 5000"},
        {"", "begin waypoint 128"},
        {"", "begin waypoint -1"},
        {"", "begin event 256"},
        {"", "begin event -5"},
        {"", "begin group 64"},
        {"", "begin wav_list 32"},
        {"", "begin layer 32"},
        {"", "begin layer -1"},
        {"", "begin areatrig 100"},
        {"", "begin item 4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        // The line number is the prefix lines plus the accepted lines, plus one for the bad line.
        // For example, 2 prefix lines plus "begin general_information" puts the bad line at 4.
        expectRejected(kPrefix + c.before + c.bad + "\n" + c.after, lineCount(kPrefix + c.before) + 1, c.bad);
    }
}

TEST_F(MetafileReject, CountsAndIndicesOutsideTheirTables) {
    const std::string general = "begin general_information\n";
    const std::string event = "begin event 3\n";
    // An eight-number line; the same text also serves as action lines below, since the same line
    // limit applies to both sub-blocks.
    const std::string trigger = "  1 2 3 4 5 6 7 8\n";
    // Counts may reach the table size but not pass it. default_loadout's first number must be 0 to
    // 4, and each waypoint-name list takes at most eight values. The last three cases show that an
    // eleventh sub-block line is refused whatever count its begin line declared. A second triggers
    // sub-block counts again from zero, so 4 lines before it do not shorten its limit.
    const std::vector<RejectCase> cases = {
        {general, "num_items 5001"},
        {general, "num_items -1"},
        {general, "num_events 257"},
        {general, "num_events -1"},
        {general, "default_loadout 5 1 1 1 1 1"},
        {general, "default_loadout -1 1 1 1 1 1"},
        {general, "wp_names_blue 1 2 3 4 5 6 7 8 9"},
        {general + "wp_names_blue 1 2 3 4 5 6 7 8\n", "wp_names_red 1 2 3 4 5 6 7 8 9 10"},
        {event, "begin triggers 11"},
        {event, "begin triggers -1"},
        {event, "begin actions 11"},
        {event + "begin triggers 10\n" + repeat(trigger, 10), "11 11 11 11 11 11 11 11"},
        {event + "begin actions 2\n" + repeat(trigger, 10), "0 12 5 -1 -1 -1 3 0"},
        {event + "begin triggers 1\n" + repeat(trigger, 4) + "end\nbegin triggers 1\n" + repeat(trigger, 10),
         "9 9 9 9 9 9 9 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        expectRejected(kPrefix + c.before + c.bad + "\n" + c.after, lineCount(kPrefix + c.before) + 1, c.bad);
    }
}

TEST_F(MetafileReject, KeywordsABlockDoesNotKnow) {
    // Each keyword is refused only where it stands. At top level this covers type_id, a bare end,
    // a bare begin, unknown block names, triggers outside an event and a lone empty quoted token.
    // Inside blocks it covers keywords from another block kind, such as description in an item or
    // a nested begin event.
    const std::vector<RejectCase> cases = {
        {"", "type_id 3"},
        {"", "end"},
        {"", "begin"},
        {"", "begin mission 1"},
        {"", "begin triggers 2"},
        {"", "\"\""},
        {"begin general_information\n", "colour 3"},
        {"begin general_information\n", "begin item 1"},
        {"begin item 0\n", "gustiness 4"},
        {"begin item 0\n", "description \"x\""},
        {"begin waypoint 1\n", "commander 1"},
        {"begin group 1\n", "speed 2"},
        {"begin wav_list 1\n", "color 1"},
        {"begin layer 1\n", "attrib 1"},
        {"begin areatrig 1\n", "name x"},
        {"begin event 1\n", "type 3"},
        {"begin event 1\n", "begin conditions 2"},
        {"begin event 1\n", "begin event 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        expectRejected(kPrefix + c.before + c.bad + "\n" + c.after, lineCount(kPrefix + c.before) + 1, c.bad);
    }
}

TEST_F(MetafileReject, RejectedLineStopsTheReadingAndKeepsWhatCameBefore) {
    std::string text = kPrefix +
                       "begin general_information\n"
                       "name \"Kept\"\n"
                       "bogus 1\n"
                       "designer \"Never read\"\n"
                       "end general_information\n";
    expectRejected(text, 5, "bogus 1");
    // The name line before the failure stays stored. The designer line after it is never read, so
    // that field keeps its cleared empty value.
    EXPECT_STREQ(doc->info.name, "Kept");
    EXPECT_STREQ(doc->info.designer, "");
}

TEST_F(MetafileReject, LineNumbersCountEveryPhysicalLineInCrLfFiles) {
    std::string text = kPrefix + "begin item 0\n\n// note\ntype_id 1\nweight 4\nend\n";
    // Loaded with CR LF line ends: each CR LF pair counts as one line, and the blank and comment
    // lines count like any other.
    expectRejected(text, 7, "weight 4", true);
}

TEST_F(MetafileReject, UnknownKeywordInAWindZoneIsIgnoredButRejectedInAnItem) {
    platform.shown.clear();
    // In a wind block the same unknown keyword is skipped: the load succeeds and shows no message.
    EXPECT_EQ(loadText("begin wind 1\n gustiness 4\nend\n"), 1);
    EXPECT_TRUE(platform.shown.empty());
    expectRejected("begin item 0\ngustiness 4\nend\n", 2, "gustiness 4");
}

TEST_F(MetafileReject, FileEndingInsideABlockFailsWithoutAMessage) {
    // Each file stops inside an open block or sub-block. The load returns 0 yet shows nothing,
    // unlike a rejected line.
    const std::vector<std::string> cases = {
        "begin general_information\n name x\n",
        "begin item 0\n type_id 100\n",
        "begin waypoint 1\n",
        "begin event 0\n",
        "begin event 0\n begin triggers 1\n  1 2 3 4 5 6 7 8\n",
        "begin event 0\n begin actions 1\n  1 2 3 4 5 6 7 8\n end actions\n",
        "begin group 3\n",
        "begin wav_list 0\n",
        "begin layer 0\n",
        "begin wind 1\n name x\n",
        "begin areatrig 1\n",
        "begin briefing\n brief x\n",
        // "end" is briefing text, not the end of the briefing.
        "begin briefing\n brief x\nend\n",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        platform.shown.clear();
        // Every case must fail quietly; the message list is cleared per case, so a message from an
        // earlier case cannot hide one from this case.
        EXPECT_EQ(loadText(text), 0);
        EXPECT_TRUE(platform.shown.empty());
    }
}

TEST_F(MetafileReject, EveryBlockClosesWithItsEndLine) {
    // A block closes on a line whose first word is end, in any case and with any words after it,
    // as in "End whatever follows". Nested triggers and actions close the same way. The briefing
    // is the exception and needs endbriefing.
    const std::vector<std::string> cases = {
        "begin general_information\nend\n",
        "begin item 0\nEnd whatever follows\n",
        "begin waypoint 1\nend waypoint\n",
        "begin event 0\n begin triggers 0\n end\n begin actions 0\n end actions\nend event\n",
        "begin group 3\nend\n",
        "begin wav_list 0\nend\n",
        "begin layer 0\nend\n",
        "begin wind 2\nend\n",
        "begin areatrig 1\nend\n",
        "begin briefing\nendbriefing\n",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        platform.shown.clear();
        EXPECT_EQ(loadText(text), 1);
        EXPECT_TRUE(platform.shown.empty());
    }
}
