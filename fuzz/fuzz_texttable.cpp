// Text tables from untrusted bytes: the table reader with its walks and
// lookups, the formatter on every text, and the source compiler, with the
// round-trip properties checked on whatever parses.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Two lookups agree when both miss, or when both hit with equal text; a hit against a miss counts
// as a mismatch.
bool sameLookup(const TextTable* a, const TextTable* b, const char* section, const char* key) {
    const char* x = table_Find(a, section, key);
    const char* y = table_Find(b, section, key);
    if (!x || !y) return x == y;
    return std::strcmp(x, y) == 0;
}

void exerciseTable(const TextTable* table) {
    uint32_t sections = table_SectionCount(table);
    for (uint32_t s = 0; s < sections; ++s) {
        const char* section = table_SectionName(table, s);
        require(section != nullptr);
        uint32_t looked_up = 0;
        table_WalkKeys(table, s, [&](uint32_t key, const char* name, const char* text) {
            require(name != nullptr);
            // This compares pointers, so for the first four keys the walk must hand out the very
            // string that table_KeyName returns, not just equal text.
            if (key < 4) require(table_KeyName(table, s, key) == name);
            // Every text is formatted with an int, a string and a double, whatever placeholders it
            // holds, so mismatched or missing placeholders are exercised.
            if (text) fmt_Format(text, {7, "line text", 2.5});
            // Only the first eight keys of each section are looked up, which bounds the work on
            // sections with many keys.
            if (looked_up++ < 8) table_Find(table, section, name);
        });
        table_Find(table, section, "ASCII_PARSE");
    }
    table_Find(table, "Dialog Message", "BAD_LINE_NUMBER");
    // While this table is the global text tool, the lookup must still return a text even if the
    // table lacks that key; it is unset afterwards so nothing keeps pointing at a table that is
    // about to be freed.
    TextTool_Set(table);
    require(TextTool_Get("Dialog Message", "ASCII_PARSE") != nullptr);
    TextTool_Set(nullptr);

    // Whatever reads decompiles to source that compiles to a table with the
    // same lookups.
    std::string source = tablesrc_Decompile(table);
    std::string rebuilt_bytes;
    TableSourceError error;
    require(tablesrc_Compile(source, "decompiled", rebuilt_bytes, error));
    const TextTable* rebuilt = table_FromBlock(rebuilt_bytes.data(), static_cast<uint32_t>(rebuilt_bytes.size()));
    require(rebuilt != nullptr);
    // The comparison is capped at 8 sections by 8 keys; for example, a table of 20 sections of 30
    // keys compares 64 lookups.
    for (uint32_t s = 0; s < sections && s < 8; ++s) {
        const char* section = table_SectionName(table, s);
        uint32_t keys = table_KeyCount(table, s);
        for (uint32_t k = 0; k < keys && k < 8; ++k)
            require(sameLookup(table, rebuilt, section, table_KeyName(table, s, k)));
    }
    table_Free(rebuilt);
}

void exerciseSource(const uint8_t* data, size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    std::string bytes;
    TableSourceError error;
    if (!tablesrc_Compile(source, "fuzz.txt", bytes, error)) {
        require(!tablesrc_ErrorText(error).empty());
        return;
    }
    const TextTable* table = table_FromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    require(table != nullptr);
    std::vector<TableSection> sections;
    require(tablesrc_Parse(source, "fuzz.txt", sections, error));
    std::string canonical = tablesrc_Decompile(table);
    require(canonical == tablesrc_Print(sections));
    std::string again;
    require(tablesrc_Compile(canonical, "canonical", again, error));
    // Byte equality makes the canonical text a fixed point: compiling it gives the same block as
    // compiling the original source.
    require(again == bytes);
    table_Free(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fmt_Reset();
    // table_FromBlock takes a 32-bit size, so a larger input skips the binary reader but still
    // reaches the source compiler below.
    if (size <= UINT32_MAX) {
        std::vector<uint8_t> block(data, data + size);
        if (const TextTable* table = table_FromBlock(block.data(), static_cast<uint32_t>(block.size()))) {
            exerciseTable(table);
            table_Free(table);
        }
    }
    exerciseSource(data, size);
    return 0;
}
