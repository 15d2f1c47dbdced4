/*
 * Checks the sample pack's loaded text tables against the data files they are built from. The
 * PackText fixture loads the pack through PackSession and asserts that all three tables are
 * present before any test body runs. One test parses the text sources and compares the printed
 * result with each loaded table. The others read the pack's definition files with the small
 * whitespace splitter below and match their entries one-to-one against the keys of a named
 * section.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "support/pack.h"

namespace {

// The text tables of the sample pack as the editor loads them at start-up.
class PackText : public ::testing::Test {
protected:
    PackSession pack;
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so no test below reaches a
        // table that failed to load.
        ASSERT_NE(pack.text, nullptr) << "text.bin did not load from " << MISSED_DATA_DIR;
        ASSERT_NE(pack.strings, nullptr) << "kzqtwpn.bin did not load";
        ASSERT_NE(pack.names, nullptr) << "vo3items.bin did not load";
        fmt_Reset();
    }
    void TearDown() override { fmt_Reset(); }
};

// Splits a line at runs of whitespace, so "  begin  crate_01 " gives {"begin", "crate_01"}. An
// empty or blank line gives an empty vector, which callers skip by checking the size.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

TEST_F(PackText, TheArchivedTablesHoldTheCompiledSources) {
    struct Table {
        const TextTable* table;
        std::vector<std::string> sources;  // relative to data/
    };
    std::vector<std::string> text_sources;
    // Only .txt files are taken. Each gets a "text/" prefix so its name is relative to data/, like
    // the other tables' sources.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MISSED_SOURCE_DIR) + "/data/text"))
        if (entry.path().extension() == ".txt") text_sources.push_back("text/" + entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting hands the sources to the parser in the
    // same order on every system.
    std::sort(text_sources.begin(), text_sources.end());
    ASSERT_FALSE(text_sources.empty());
    const std::vector<Table> tables = {
        {pack.text, text_sources},
        {pack.strings, {"names/kzqtwpn.txt"}},
        {pack.names, {"names/vo3items.txt"}},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.sources.front());
        std::vector<std::string> texts;
        for (const std::string& name : t.sources) texts.push_back(pack_ReadSource(name));
        std::vector<TableSource> sources;
        for (size_t i = 0; i < texts.size(); ++i) sources.push_back({t.sources[i], texts[i]});
        std::vector<TableSection> sections;
        TableSourceError error;
        // An ASSERT leaves the whole test body, so a parse error in one table also stops the
        // remaining tables from being checked.
        ASSERT_TRUE(tablesrc_ParseAll(sources, sections, error)) << tablesrc_ErrorText(error);
        EXPECT_EQ(tablesrc_Decompile(t.table), tablesrc_Print(sections));
    }
}

// A numbered family as the editor reads it: from 000 up to the first missing key.
std::vector<std::string> readFamily(const TextTable* table, const char* section, const char* key_format) {
    std::vector<std::string> texts;
    // Keys are formatted from k, so with "STRWPNAME%0.3i" the value k = 12 looks up
    // "STRWPNAME012". The loop ends only at the first key that table_Find does not return.
    for (int k = 0;; ++k) {
        const char* text = table_Find(table, section, fmt_Format(key_format, {k}).c_str());
        if (!text) return texts;
        texts.push_back(text);
    }
}

// Linear, case-sensitive search by exact name. The first match wins, and UINT32_MAX stands for not
// found.
uint32_t sectionIndex(const TextTable* table, const char* name) {
    for (uint32_t s = 0; s < table_SectionCount(table); ++s)
        if (std::string(table_SectionName(table, s)) == name) return s;
    return UINT32_MAX;
}

TEST_F(PackText, MissionStringFamiliesAreReadWholeAndHoldRealLists) {
    struct Family {
        const char* section;
        const char* key_format;
    };
    const std::vector<Family> families = {
        {"WPNames", "STRWPNAME%0.3i"},
        {"PeopleNames", "STRNAME%0.3i"},
        {"WinConditions", "STRWINCOND%0.3i"},
        {"LoseConditions", "STRLOSECOND%0.3i"},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.section);
        uint32_t s = sectionIndex(pack.strings, f.section);
        ASSERT_NE(s, UINT32_MAX);
        std::vector<std::string> read = readFamily(pack.strings, f.section, f.key_format);
        // Nothing in the section lies beyond a gap where the editor would stop.
        EXPECT_EQ(read.size(), table_KeyCount(pack.strings, s));
        EXPECT_GE(read.size(), 20u) << "the dialogs offer these as lists to choose from";
        std::set<std::string> distinct(read.begin(), read.end());
        EXPECT_EQ(distinct.size(), read.size()) << "two entries of one list read the same";
        for (const std::string& text : read) EXPECT_FALSE(text.empty());
    }
}

struct ItemType {
    std::string name;
    int id = 0;
    int variants = 0;
};

// Each "begin" line opens a new type, and later "id" and "random_size" lines fill in the most
// recent one. Lines with fewer than two words and lines before the first "begin" are ignored, and
// fields without their line stay 0.
std::vector<ItemType> itemTypes(const std::string& items_def) {
    std::vector<ItemType> types;
    std::istringstream in(items_def);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> w = words(line);
        if (w.size() < 2) continue;
        if (w[0] == "begin") types.push_back({w[1]});
        if (types.empty()) continue;
        // For example, "id 100042" gives 42 and so the key "STR_ITM0042". std::stoi throws on a
        // value that is not a number, which fails the test with an exception.
        if (w[0] == "id") types.back().id = std::stoi(w[1]) - 100000;
        if (w[0] == "random_size") types.back().variants = std::stoi(w[1]);
    }
    return types;
}

TEST_F(PackText, EveryItemTypeHasADisplayNameAndEveryNameAType) {
    std::vector<ItemType> types = itemTypes(pack_ReadFile("plain/items.def"));
    ASSERT_GE(types.size(), 100u);
    std::set<std::string> keys;
    for (const ItemType& type : types) {
        std::string key = fmt_Format("STR_ITM%04i", {type.id});
        SCOPED_TRACE(type.name + " " + key);
        EXPECT_TRUE(keys.insert(key).second) << "two types share the number";
        const char* display = table_Find(pack.names, "VO3 Item Names", key.c_str());
        ASSERT_NE(display, nullptr);
        ASSERT_NE(*display, '\0');
        if (type.variants > 0) {
            // Insertion cuts the display name after its first '_' and appends a
            // variant number; that only finds the variants when the name ends
            // like the type's own "_NN".
            std::string name(display);
            size_t cut = name.find('_');
            ASSERT_NE(cut, std::string::npos);
            // A type "crate_02" passes with the display name "Wooden_02", since both ends are
            // "_02". "Wooden_Box_02" fails, because the cut falls at its first '_' and leaves
            // "_Box_02".
            EXPECT_EQ(name.substr(cut), type.name.substr(type.name.find('_')));
        } else {
            EXPECT_EQ(std::string(display).find('_'), std::string::npos);
        }
    }
    uint32_t s = sectionIndex(pack.names, "VO3 Item Names");
    ASSERT_NE(s, UINT32_MAX);
    // The reverse direction: every key of the section must be one built from some type's id.
    table_WalkKeys(pack.names, s, [&](uint32_t, const char* name, const char*) {
        EXPECT_TRUE(keys.count(name)) << name << " names no item type";
    });
}

TEST_F(PackText, EverySunsetHasADisplayNameAndEveryNameASunset) {
    std::set<std::string> presets;
    for (const char* file : {"sunsets.def", "loose/sunsets.def"}) {
        std::istringstream in(pack_ReadSource(file));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> w = words(line);
            if (w.size() >= 2 && w[0] == "begin") presets.insert(w[1]);
        }
    }
    ASSERT_GE(presets.size(), 10u);
    for (const std::string& preset : presets) {
        const char* display = table_Find(pack.names, "SunSettings", preset.c_str());
        ASSERT_NE(display, nullptr) << preset;
        EXPECT_NE(*display, '\0') << preset;
    }
    uint32_t s = sectionIndex(pack.names, "SunSettings");
    ASSERT_NE(s, UINT32_MAX);
    // Every preset was found, and the key count equals the number of presets, so the section's
    // keys and the presets match one-to-one.
    EXPECT_EQ(table_KeyCount(pack.names, s), presets.size());
}

}  // namespace
