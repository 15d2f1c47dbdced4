/*
 * Tests the binary text-table reader against a hand-built fixture and damaged copies of it. The
 * fixture has four sections, two named "Dialog Message" ignoring case, seven strings, an empty
 * text and a key whose entry lies past the string count. Keys take entries in stored order: 3, 2,
 * 1 and 2 keys give entries 0–7. TextTableTest builds a table on the fixture for each test and
 * frees it afterwards. Tests cover lookups, the text-tool fallback, walking by index, released
 * blocks, corruptions table_FromBlock must reject and odd layouts it must accept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/texttable.h"
#include "foundation/texttable_fixture.h"

namespace {

using namespace texttable_fixture;

class TextTableTest : public ::testing::Test {
protected:
    // The table points into raw.bytes, and members outlive TearDown, so raw is still alive when
    // the table is freed.
    RawTable raw = fixture();
    const TextTable* table = nullptr;

    void SetUp() override {
        TextTool_Set(nullptr);
        table = table_FromBlock(raw.bytes.data(), static_cast<uint32_t>(raw.bytes.size()));
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override {
        table_Free(table);
        TextTool_Set(nullptr);
    }
};

struct FindCase {
    const char* section;
    const char* key;
    const char* expected;  // null: not found
};

TEST_F(TextTableTest, FindAnswersLikeTheEditorLooksUp) {
    // Matching ignores case but is otherwise exact: a prefix, an extra character or a trailing
    // blank misses. Only the first section of a given name is searched, so LATER in the second one
    // is never found. Short's second key gets entry 3 + 2 + 1 + 1 = 7, which equals the string
    // count.
    const std::vector<FindCase> cases = {
        {"Dialog Message", "CANT_CREATE_DIB", "Cannot create DIB"},
        {"dialog message", "cant_create_dib", "Cannot create DIB"},
        {"DIALOG MESSAGE", "Cant_Create_Dib", "Cannot create DIB"},
        {"Dialog Message", "SHARED", "dialog shared"},
        {"menu text", "shared", "menu shared"},
        {"Menu Text", "ONLY_IN_MENU", "menu only"},
        {"Dialog Message", "ONLY_IN_MENU", nullptr},  // another section only
        {"Dialog Message", "LATER", nullptr},         // in the second section of that name
        {"Dialog Message", "EMPTY", ""},
        {"Short", "A", "short a"},
        {"Short", "PAST_END", nullptr},  // entry number 7 with 7 strings
        {"Dialog", "CANT_CREATE_DIB", nullptr},
        {"Dialog Message ", "CANT_CREATE_DIB", nullptr},
        {"Dialog Message", "CANT_CREATE", nullptr},
        {"Dialog Message", "CANT_CREATE_DIB_", nullptr},
        {"Dialog Message", "", nullptr},
        {"", "A", nullptr},
        {"Missing", "A", nullptr},
        {nullptr, "A", nullptr},
        {"Short", nullptr, nullptr},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + " / " + (c.key ? c.key : "(null)"));
        const char* text = table_Find(table, c.section, c.key);
        if (!c.expected) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.expected);
        }
    }
    // A null table finds nothing.
    EXPECT_EQ(table_Find(nullptr, "Short", "A"), nullptr);
}

// The result points into the caller's block, so it stays valid only as long as that block.
TEST_F(TextTableTest, FindPointsIntoTheBlockWithoutCopying) {
    const char* text = table_Find(table, "Menu Text", "ONLY_IN_MENU");
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text, raw.bytes.data());
    EXPECT_LT(text, raw.bytes.data() + raw.bytes.size());
}

// An empty text counts as not found here: EMPTY gives kBadTextToolString although table_Find
// returns "". Without a registered table every lookup gives the fallback.
TEST_F(TextTableTest, TextToolGetNeverAnswersNothing) {
    const std::vector<FindCase> before_set = {{"Dialog Message", "CANT_CREATE_DIB", kBadTextToolString}};
    for (const FindCase& c : before_set) EXPECT_STREQ(TextTool_Get(c.section, c.key), c.expected);

    TextTool_Set(table);
    EXPECT_EQ(TextTool_Table(), table);
    const std::vector<FindCase> cases = {
        {"dialog message", "CANT_CREATE_DIB", "Cannot create DIB"},
        {"Dialog Message", "EMPTY", kBadTextToolString},
        {"Dialog Message", "LATER", kBadTextToolString},
        {"Short", "PAST_END", kBadTextToolString},
        {"Nope", "A", kBadTextToolString},
        {nullptr, "A", kBadTextToolString},
        {"Short", nullptr, kBadTextToolString},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + " / " + (c.key ? c.key : "(null)"));
        EXPECT_STREQ(TextTool_Get(c.section, c.key), c.expected);
    }
}

// Walking visits keys table_Find cannot reach, such as the second "dialog MESSAGE" section and
// PAST_END. A key past the string count has a name but a null text.
TEST_F(TextTableTest, WalkingGivesTheStoredOrder) {
    ASSERT_EQ(table_SectionCount(table), 4u);
    EXPECT_EQ(table_StringCount(table), 7u);
    EXPECT_STREQ(table_SectionName(table, 2), "dialog MESSAGE");
    ASSERT_EQ(table_KeyCount(table, 1), 2u);
    EXPECT_STREQ(table_KeyName(table, 1, 1), "SHARED");
    EXPECT_STREQ(table_Text(table, 1, 1), "menu shared");
    EXPECT_STREQ(table_Text(table, 3, 0), "short a");
    EXPECT_EQ(table_Text(table, 3, 1), nullptr);
    EXPECT_STREQ(table_KeyName(table, 3, 1), "PAST_END");

    std::vector<std::string> walked;
    table_WalkKeys(table, 0, [&](uint32_t key, const char* name, const char* text) {
        walked.push_back(std::to_string(key) + ":" + name + "=" + (text ? text : "(none)"));
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"0:CANT_CREATE_DIB=Cannot create DIB", "1:EMPTY=", "2:SHARED=dialog shared"}));
    walked.clear();
    table_WalkKeys(table, 3, [&](uint32_t, const char* name, const char* text) {
        walked.push_back(std::string(name) + "=" + (text ? text : "(none)"));
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"A=short a", "PAST_END=(none)"}));
}

// Indexes past the last section or key, and a null table, give null or zero, and walking an absent
// section calls the callback never.
TEST_F(TextTableTest, OutOfRangeIndexesGiveNothing) {
    EXPECT_EQ(table_SectionName(table, 4), nullptr);
    EXPECT_EQ(table_KeyCount(table, 4), 0u);
    EXPECT_EQ(table_KeyName(table, 0, 3), nullptr);
    EXPECT_EQ(table_Text(table, 0, 3), nullptr);
    EXPECT_EQ(table_KeyName(table, 9, 0), nullptr);
    EXPECT_EQ(table_SectionCount(nullptr), 0u);
    EXPECT_EQ(table_SectionName(nullptr, 0), nullptr);
    bool visited = false;
    table_WalkKeys(table, 4, [&](uint32_t, const char*, const char*) { visited = true; });
    EXPECT_FALSE(visited);
}

// Freeing the registered table clears the registration, so TextTool_Get falls back instead of
// using the freed table.
TEST_F(TextTableTest, FreeingTheRegisteredTableUnregistersIt) {
    TextTool_Set(table);
    table_Free(table);
    table = nullptr;
    EXPECT_EQ(TextTool_Table(), nullptr);
    EXPECT_STREQ(TextTool_Get("Short", "A"), kBadTextToolString);
}

TEST(TextTable, OwnedBlockIsReleasedOnFreeAndLeftToTheCallerOnFailure) {
    // Statics let the release lambda work without captures.
    static int released;
    static void* released_block;
    released = 0;
    released_block = nullptr;
    auto release = [](void* block) {
        ++released;
        released_block = block;
    };

    RawTable good = fixture();
    const TextTable* table = table_FromOwnedBlock(good.bytes.data(), static_cast<uint32_t>(good.bytes.size()), release);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(released, 0);
    table_Free(table);
    EXPECT_EQ(released, 1);
    // On free, release runs exactly once with the very block that was passed in.
    EXPECT_EQ(released_block, good.bytes.data());

    std::string damaged = "short";
    EXPECT_EQ(table_FromOwnedBlock(damaged.data(), static_cast<uint32_t>(damaged.size()), release), nullptr);
    // A rejected block is not released; it stays with the caller.
    EXPECT_EQ(released, 1);
}

TEST(TextTable, TablesWithoutSectionsOrStringsAreValidAndFindNothing) {
    RawTable empty = buildRaw({}, {});
    const TextTable* table = table_FromBlock(empty.bytes.data(), static_cast<uint32_t>(empty.bytes.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table_SectionCount(table), 0u);
    EXPECT_EQ(table_Find(table, "", ""), nullptr);
    table_Free(table);

    // Keys but no strings at all: every key reaches the string count.
    RawTable keys_only = buildRaw({{"S", {"K"}}}, {});
    table = table_FromBlock(keys_only.bytes.data(), static_cast<uint32_t>(keys_only.bytes.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table_Find(table, "S", "K"), nullptr);
    table_Free(table);
}

// Each case damages the valid fixture; every one must be rejected.
struct DamageCase {
    const char* name;
    std::function<void(RawTable&)> damage;
};

TEST(TextTable, DamagedTablesAreRejected) {
    // 0x10000000 entries of 16 bytes total exactly 2^32 bytes, which wraps to zero in 32-bit
    // arithmetic. 0x20000000 section records of 8 bytes wrap the same way. A text offset equal to
    // the end of the data leaves no room for a terminator.
    const std::vector<DamageCase> cases = {
        {"empty block", [](RawTable& t) { t.bytes.clear(); }},
        {"shorter than the header", [](RawTable& t) { t.bytes.resize(15); }},
        {"string count past the end", [](RawTable& t) { t.putU32(12, 0x00100000); }},
        {"string count whose entries wrap 32 bits", [](RawTable& t) { t.putU32(12, 0x10000000); }},
        {"string count of all ones", [](RawTable& t) { t.putU32(12, 0xFFFFFFFF); }},
        {"entries reaching exactly past the end",
         [](RawTable& t) { t.putU32(12, static_cast<uint32_t>((t.bytes.size() - 16) / 16 + 1)); }},
        {"text offset past the end", [](RawTable& t) { t.putU32(t.entry(2), 0x7FFFFFF0); }},
        {"text offset of all ones", [](RawTable& t) { t.putU32(t.entry(0), 0xFFFFFFFF); }},
        {"text offset at the very end",
         [](RawTable& t) { t.putU32(t.entry(6), static_cast<uint32_t>(t.bytes.size() - t.string_data)); }},
        {"text without a terminator before the end",
         [](RawTable& t) {
             // The offset points at the old end, and "tail" is appended with no zero after it.
             t.putU32(t.entry(6), static_cast<uint32_t>(t.bytes.size() - t.string_data));
             t.bytes += "tail";
         }},
        {"directory past the end", [](RawTable& t) { t.putU32(4, static_cast<uint32_t>(t.bytes.size())); }},
        {"directory count straddling the end", [](RawTable& t) { t.putU32(4, static_cast<uint32_t>(t.bytes.size() - 3)); }},
        {"directory offset of all ones", [](RawTable& t) { t.putU32(4, 0xFFFFFFFF); }},
        {"section count past the end", [](RawTable& t) { t.putU32(t.directory, 1000); }},
        {"section count whose records wrap 32 bits", [](RawTable& t) { t.putU32(t.directory, 0x20000000); }},
        {"section count of all ones", [](RawTable& t) { t.putU32(t.directory, 0xFFFFFFFF); }},
        {"last key name without a terminator", [](RawTable& t) { t.bytes.pop_back(); }},
        {"last section name without a terminator",
         [](RawTable& t) {
             // Emptying every record first removes key names from play, so the only fault left is
             // the cut-off section name.
             for (uint32_t s = 0; s < 4; ++s) {
                 t.putU32(t.record(s), 0);
                 t.putU32(t.record(s) + 4, 0);
             }
             t.bytes.resize(t.key_names[3] - 2);  // before the gap byte and the last name's zero
         }},
        {"section names cut off", [](RawTable& t) { t.bytes.resize(t.section_names + 3); }},
        {"section names cut off after a terminator", [](RawTable& t) { t.bytes.resize(t.section_names + 15); }},
        {"key names offset past the end", [](RawTable& t) { t.putU32(t.record(1), 0x00FFFFFF); }},
        {"keyless section whose key names offset is past the end",
         [](RawTable& t) {
             // One byte past the end is rejected even with no keys, while exactly the end is
             // accepted among the valid layouts.
             t.putU32(t.record(2), static_cast<uint32_t>(t.bytes.size() + 1 - t.records));
             t.putU32(t.record(2) + 4, 0);
         }},
        {"key names offset wrapping 32 bits", [](RawTable& t) { t.putU32(t.record(0), 0xFFFFFFFE); }},
        {"key names offset at the very end",
         [](RawTable& t) { t.putU32(t.record(3), static_cast<uint32_t>(t.bytes.size() - t.records)); }},
        {"key count beyond the file's size", [](RawTable& t) { t.putU32(t.record(3) + 4, 0x7FFFFFFF); }},
        {"key names running past the end",
         [](RawTable& t) {
             t.putU32(t.record(3), static_cast<uint32_t>(t.bytes.size() - 7 - t.records));  // at "SHARED"
         }},
        {"key count of all ones", [](RawTable& t) { t.putU32(t.record(0) + 4, 0xFFFFFFFF); }},
        {"key counts whose sum wraps 32 bits",
         [](RawTable& t) {
             // 0xFFFFFFFF plus 2 wraps to 1, so a check on the wrapped sum alone would pass.
             t.putU32(t.record(0) + 4, 0xFFFFFFFF);
             t.putU32(t.record(1) + 4, 2);
         }},
        {"sections sharing key names, more keys than bytes",
         [](RawTable& t) {
             // Each section's 150 empty names fit in the 200 zero bytes, but the 600 keys in total
             // exceed the block's size.
             size_t shared = t.bytes.size();
             t.bytes.append(200, '\0');
             for (uint32_t s = 0; s < 4; ++s) {
                 t.putU32(t.record(s), static_cast<uint32_t>(shared - t.records));
                 t.putU32(t.record(s) + 4, 150);
             }
             ASSERT_GT(4u * 150u, t.bytes.size());
         }},
        {"more keys than bytes",
         [](RawTable& t) { t.putU32(t.record(2) + 4, static_cast<uint32_t>(t.bytes.size())); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        RawTable raw = fixture();
        c.damage(raw);
        const TextTable* table = table_FromBlock(raw.bytes.data(), static_cast<uint32_t>(raw.bytes.size()));
        EXPECT_EQ(table, nullptr);
        // table_Free accepts null, so a case that wrongly passes still frees its table.
        table_Free(table);
    }
    // A null block is rejected whatever size is claimed.
    EXPECT_EQ(table_FromBlock(nullptr, 100), nullptr);
}

// Layouts the format allows that a writer might not produce must still read.
TEST(TextTable, UnusualButValidLayoutsAreAccepted) {
    struct LayoutCase {
        const char* name;
        std::function<void(RawTable&)> change;
        const char* section;
        const char* key;
        const char* expected;
    };
    // Entries may share one text offset, a text may end on the block's last byte, and a keyless
    // section may point exactly at the end. Key names may also overlap the section names.
    const std::vector<LayoutCase> cases = {
        {"two entries sharing one text",
         [](RawTable& t) { t.putU32(t.entry(3), 0); },
         "Menu Text", "ONLY_IN_MENU", "Cannot create DIB"},
        {"text ending at the last byte of the file",
         [](RawTable& t) {
             // The block's last byte is the zero ending the last key name, so the text there is
             // empty.
             t.putU32(t.entry(6), static_cast<uint32_t>(t.bytes.size() - 1 - t.string_data));
         },
         "Short", "A", ""},
        {"section without keys whose key offset is the end of the file",
         [](RawTable& t) {
             t.putU32(t.record(2), static_cast<uint32_t>(t.bytes.size() - t.records));
             t.putU32(t.record(2) + 4, 0);
         },
         "Short", "A", "later"},  // the next section now starts one entry earlier
        {"key names inside the section names",
         [](RawTable& t) {
             // Section 3's one key name is read from the start of the section names, the first of
             // which is "Dialog Message".
             t.putU32(t.record(3), static_cast<uint32_t>(t.section_names - t.records));
             t.putU32(t.record(3) + 4, 1);
         },
         "Short", "dialog message", "short a"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RawTable raw = fixture();
        c.change(raw);
        const TextTable* table = table_FromBlock(raw.bytes.data(), static_cast<uint32_t>(raw.bytes.size()));
        ASSERT_NE(table, nullptr);
        const char* text = table_Find(table, c.section, c.key);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.expected);
        table_Free(table);
    }
}

}  // namespace
