#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "foundation/texttable_fixture.h"
#include "foundation/texttable_source.h"

namespace {

using namespace texttable_fixture;

// A compiled table that frees itself.
struct Compiled {
    std::string bytes;
    const TextTable* table = nullptr;
    TableSourceError error;
    bool ok = false;

    explicit Compiled(std::string_view source) {
        ok = tablesrc_Compile(source, "test.txt", bytes, error);
        // The table points into bytes, so both live and die together inside this object.
        if (ok) table = table_FromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // table_Free accepts null, so a failed compile needs no special case here.
    ~Compiled() { table_Free(table); }
    // A copy would share the table and free it twice, and its table would point into the other
    // object's bytes.
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
};

TEST(TableSource, CanonicalSourceRoundTripsThroughTheTable) {
    // Canonical form escapes key characters only where they would otherwise be misread. That means
    // a leading or trailing blank, a leading '#', '[' or '"', and any '='. Inner blanks and later
    // '#', '[' or '"' stay as written, and an empty key leaves nothing before the '='. Section
    // names may hold ']', be empty or start with '#'. Latin-1 bytes pass through raw, and
    // continuation lines sit under the first line's opening quote.
    const std::vector<std::string> sources = {
        "",
        "[Dialog Message]\n"
        "ASCII_PARSE = \"Parse Error\"\n"
        "BAD_LINE_NUMBER = \"Error in line %i:\\n\"\n"
        "                  \"%s\"\n",
        "[Empty Section]\n",
        "[First]\nA = \"1\"\n\n[Second]\n\n[Third]\nA = \"3\"\nB = \"\"\n",
        "[S]\nEND_BREAK = \"line\\n\"\nTWO_BREAKS = \"\\n\"\n             \"\\n\"\nCRLF = \"a\\r\\n\"\n       \"b\"\n",
        "[S]\nESCAPES = \"tab\\there \\\\ \\\"quoted\\\" \\x01\\x1F\\x7F % done\"\n",
        "[S]\nLATIN1 = \"Gr\xFC\xDF\xE9 \xA9\"\n",
        "[S]\nA\\x3DB = \"key with an equals sign\"\n\\x23HASH = \"x\"\n\\x5BBRACKET = \"x\"\n\\x22QUOTE = \"x\"\n",
        "[S]\n\\x20PADDED\\x20 = \"x\"\nINNER SPACE = \"x\"\n\\tTAB = \"x\"\nLATE#HASH[\" = \"x\"\n = \"empty key\"\n",
        "[ padded section ]\nA = \"x\"\n\n[a]b]\n\n[]\n\n[tab\\there\\\\]\n\n[#not a comment]\n",
        "[Same Key Names]\nA = \"first\"\n\n[Other]\nA = \"second\"\n",
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        Compiled compiled(source);
        ASSERT_TRUE(compiled.ok) << tablesrc_ErrorText(compiled.error);
        ASSERT_NE(compiled.table, nullptr);
        EXPECT_EQ(tablesrc_Decompile(compiled.table), source);

        std::vector<TableSection> sections;
        TableSourceError error;
        ASSERT_TRUE(tablesrc_Parse(source, "test.txt", sections, error));
        EXPECT_EQ(tablesrc_Print(sections), source);
    }
}

struct LookupCase {
    std::string source;
    std::string section;
    std::string key;
    std::string text;
    std::string canonical;  // what decompiling the compiled table gives
};

TEST(TableSource, CompiledTablesAnswerLookups) {
    const std::vector<LookupCase> cases = {
        {"# a comment\n[S]\n  # indented comment\nK = \"v\"  # trailing comment\n", "s", "k", "v",
         "[S]\nK = \"v\"\n"},
        {"[S]\n   KEY=\"v\"   \n", "S", "KEY", "v", "[S]\nKEY = \"v\"\n"},
        {"[S]\r\nK = \"a\"\r\n  \"b\"\r\n", "S", "K", "ab", "[S]\nK = \"ab\"\n"},
        {"\xEF\xBB\xBF[S]\nK = \"v\"\n", "S", "K", "v", "[S]\nK = \"v\"\n"},
        {"[S]\nK = \"\\x41\\x62\"", "S", "K", "Ab", "[S]\nK = \"Ab\"\n"},
        {"[S]\nK = \"one\\n\"\n\t\"two\\n\"\n\"three\"\n", "S", "K", "one\ntwo\nthree",
         "[S]\nK = \"one\\n\"\n    \"two\\n\"\n    \"three\"\n"},
        {"[S]\nK = \"x\\\"y\"\n", "S", "K", "x\"y", "[S]\nK = \"x\\\"y\"\n"},
        {"[S]\nK = \"\"\n", "S", "K", "", "[S]\nK = \"\"\n"},
        {"[S]\nA = \"1\"\n[T]\nA = \"2\"\n", "t", "a", "2", "[S]\nA = \"1\"\n\n[T]\nA = \"2\"\n"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.source);
        Compiled compiled(c.source);
        ASSERT_TRUE(compiled.ok) << tablesrc_ErrorText(compiled.error);
        const char* text = table_Find(compiled.table, c.section.c_str(), c.key.c_str());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), c.text);
        EXPECT_EQ(tablesrc_Decompile(compiled.table), c.canonical);
    }
}

struct ErrorCase {
    std::string source;
    uint32_t line;
    std::string message_part;
};

TEST(TableSource, ErrorsNameTheFileAndLine) {
    // A '#' after ']' is not a comment but keeps the header from ending with ']'. A continuation
    // must follow its key line directly, so a blank line, comment or header between them fails on
    // the continuation's line. Repeated keys and sections are matched ignoring case, and the
    // message names the first one's line. A zero byte in the source is refused.
    const std::vector<ErrorCase> cases = {
        {"K = \"v\"\n", 1, "before the first [Section]"},
        {"\n\n[S]\nnot a key line\n", 4, "expected KEY = \"text\""},
        {"[Open\n", 1, "must end with ']'"},
        {"[S] # comment\n", 1, "must end with ']'"},
        {"[\n", 1, "must end with ']'"},
        {"[S]\nK = v\n", 2, "must stand in double quotes"},
        {"[S]\nK =\n", 2, "must stand in double quotes"},
        {"[S]\nK = \"v\n", 2, "no closing quote"},
        {"[S]\nK = \"v\\\"\n", 2, "no closing quote"},
        {"[S]\nK = \"v\" x\n", 2, "unexpected characters after the closing quote"},
        {"[S]\nK = \"a\" \"b\"\n", 2, "unexpected characters after the closing quote"},
        {"[S]\nK = \"a\\qb\"\n", 2, "unknown escape \\q"},
        {"[S]\nK = \"\\x4\"\n", 2, "\\x needs two hexadecimal digits"},
        {"[S]\nK = \"\\xG1\"\n", 2, "\\x needs two hexadecimal digits"},
        {"[S]\nK = \"\\x00\"\n", 2, "\\x00 cannot stand in a text"},
        {"[S]\nK\\ = \"v\"\n", 2, "key: a '\\' ends the text"},
        {"[S\\z]\n", 1, "section name: unknown escape"},
        {"[S]\n\"orphan\"\n", 2, "continues a key's text only right below it"},
        {"[S]\nK = \"a\"\n\n\"b\"\n", 4, "right below it"},
        {"[S]\nK = \"a\"\n# note\n\"b\"\n", 4, "right below it"},
        {"[S]\nK = \"a\"\n[T]\n\"b\"\n", 4, "right below it"},
        {"[S]\nA = \"1\"\nB = \"2\"\na = \"3\"\n", 4, "key a repeats the key on line 2 in section [S]"},
        {"[S]\nA = \"1\"\n\n[s]\n", 4, "section [s] repeats the section on line 1"},
        {std::string("[S]\nK = \"a\0b\"\n", 13), 2, "zero byte"},
        {"[S]\r\nA = \"1\"\r\nB = 2\r\n", 3, "double quotes"},
        {"[S]\nA = \"1\"\n[T]\nB = \"2\"\nC = \"\\x\"", 5, "two hexadecimal digits"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.source);
        // Seeded with a marker so the test sees that a failed compile writes nothing to the
        // output.
        std::string bytes = "unchanged";
        TableSourceError error;
        ASSERT_FALSE(tablesrc_Compile(c.source, "data/text/english.txt", bytes, error));
        EXPECT_EQ(bytes, "unchanged");
        EXPECT_EQ(error.file, "data/text/english.txt");
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.message_part), std::string::npos) << error.message;
        // The full error text is "file:line: message".
        EXPECT_EQ(tablesrc_ErrorText(error),
                  "data/text/english.txt:" + std::to_string(c.line) + ": " + error.message);
    }
}

TEST(TableSource, UnreachableEntriesDecompileAsCommentsAndKeepTheLookups) {
    RawTable raw = fixture();
    const TextTable* original = table_FromBlock(raw.bytes.data(), static_cast<uint32_t>(raw.bytes.size()));
    ASSERT_NE(original, nullptr);
    std::string source = tablesrc_Decompile(original);
    EXPECT_EQ(source,
              "[Dialog Message]\n"
              "CANT_CREATE_DIB = \"Cannot create DIB\"\n"
              "EMPTY = \"\"\n"
              "SHARED = \"dialog shared\"\n"
              "\n"
              "[Menu Text]\n"
              "ONLY_IN_MENU = \"menu only\"\n"
              "SHARED = \"menu shared\"\n"
              "\n"
              "# never searched: repeats an earlier section name\n"
              "# [dialog MESSAGE]\n"
              "# LATER = \"later\"\n"
              "\n"
              "[Short]\n"
              "A = \"short a\"\n"
              "# never found: its entry lies past the string count\n"
              "# PAST_END = \"\"\n");

    // Those comment lines drop out on compile, yet the rebuilt table must answer every lookup the
    // same way, misses included.
    Compiled rebuilt(source);
    ASSERT_TRUE(rebuilt.ok) << tablesrc_ErrorText(rebuilt.error);
    const std::vector<std::pair<const char*, const char*>> lookups = {
        {"Dialog Message", "CANT_CREATE_DIB"}, {"Dialog Message", "EMPTY"},  {"Dialog Message", "SHARED"},
        {"Dialog Message", "LATER"},           {"Menu Text", "ONLY_IN_MENU"}, {"Menu Text", "SHARED"},
        {"Short", "A"},                        {"Short", "PAST_END"},         {"Menu Text", "CANT_CREATE_DIB"},
    };
    for (const auto& [section, key] : lookups) {
        SCOPED_TRACE(std::string(section) + " / " + key);
        const char* before = table_Find(original, section, key);
        const char* after = table_Find(rebuilt.table, section, key);
        // Both must miss or both must hit; only hits are compared by text.
        ASSERT_EQ(before == nullptr, after == nullptr);
        if (before) {
            EXPECT_STREQ(before, after);
        }
    }
    table_Free(original);

    // A repeated key inside one section, written by a tool that does not check.
    std::string bytes;
    // tablesrc_Write takes sections directly and accepts a key that repeats another ignoring case,
    // which the source compiler would refuse.
    ASSERT_TRUE(tablesrc_Write({{"S", {{"A", "first\nline"}, {"a", "second"}, {"B", "b"}}}}, bytes));
    const TextTable* repeated = table_FromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(tablesrc_Decompile(repeated),
              "[S]\n"
              "A = \"first\\n\"\n"
              "    \"line\"\n"
              "# never found: repeats an earlier key of this section\n"
              "# a = \"second\"\n"
              "B = \"b\"\n");
    table_Free(repeated);
}

TEST(TableSource, WriterLaysOutTheFileAsTheReaderExpects) {
    std::string bytes;
    ASSERT_TRUE(tablesrc_Write({{"AB", {{"K", "xy"}}}, {"C", {}}}, bytes));
    // Reads the little-endian 32-bit value at a byte offset.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    // Header, one entry, "xy\0" padded to 4, then the directory.
    EXPECT_EQ(u32(0), 0u);
    EXPECT_EQ(u32(8), 0u);
    // Offset 12 is the string count. The single 16-byte entry follows the 16-byte header, and
    // u32(16) is its text offset counted from the string data at 32.
    EXPECT_EQ(u32(12), 1u);
    EXPECT_EQ(u32(16), 0u);
    EXPECT_EQ(bytes.substr(32, 3), std::string("xy\0", 3));
    // The directory follows the text padded to a multiple of four: 32 plus 3 bytes of "xy\0"
    // rounds up to 36.
    uint32_t directory = u32(4);
    ASSERT_EQ(directory, 36u);
    EXPECT_EQ(u32(directory), 2u);
    // Each section record is 8 bytes, a key-names offset counted from the start of the records and
    // then a key count. Two records end at records + 16, where the section names begin.
    uint32_t records = directory + 4;
    EXPECT_EQ(u32(records + 4), 1u);
    EXPECT_EQ(u32(records + 12), 0u);
    EXPECT_EQ(bytes.substr(records + 16, 5), std::string("AB\0C\0", 5));
    // The first record's offset locates its key names relative to the records.
    EXPECT_EQ(bytes.substr(records + u32(records), 2), std::string("K\0", 2));
    // 40 + 16 + 5 + 2 = 63 bytes; nothing pads the end.
    EXPECT_EQ(bytes.size(), records + 16 + 5 + 2);

    struct BadWrite {
        const char* name;
        std::vector<TableSection> sections;
    };
    // A zero byte anywhere in a name or text is refused, and the output stays as it was.
    const std::vector<BadWrite> bad = {
        {"zero in a section name", {{std::string("A\0B", 3), {}}}},
        {"zero in a key", {{"S", {{std::string("K\0", 2), "v"}}}}},
        {"zero in a text", {{"S", {{"K", std::string("v\0w", 3)}}}}},
    };
    for (const BadWrite& b : bad) {
        SCOPED_TRACE(b.name);
        std::string out = "unchanged";
        EXPECT_FALSE(tablesrc_Write(b.sections, out));
        EXPECT_EQ(out, "unchanged");
    }
}

TEST(TableSource, SampleTableIsCanonicalAndFormatsTheParseMessage) {
    std::ifstream in(std::string(MISSED_SOURCE_DIR) + "/data/text/sample.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Compiled compiled(source);
    ASSERT_TRUE(compiled.ok) << tablesrc_ErrorText(compiled.error);
    EXPECT_EQ(tablesrc_Decompile(compiled.table), source);
    EXPECT_STREQ(table_Find(compiled.table, "Dialog Message", "ASCII_PARSE"), "Parse Error");

    const char* format = table_Find(compiled.table, "Dialog Message", "BAD_LINE_NUMBER");
    ASSERT_NE(format, nullptr);
    // Strict mode counts any mismatch between the format's directives and the arguments given.
    fmt_Reset();
    fmt_SetStrict(true);
    std::string message = fmt_Format(format, {7, "WAYPOINT 3 x"});
    EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
    // Resetting again keeps strict mode from reaching later tests.
    fmt_Reset();
    size_t number = message.find('7');
    size_t line = message.find("WAYPOINT 3 x");
    ASSERT_NE(number, std::string::npos);
    ASSERT_NE(line, std::string::npos);
    // The number argument must come out before the line text in the formatted message.
    EXPECT_LT(number, line);
}

}  // namespace
