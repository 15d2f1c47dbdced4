/*
 * Validates a keyed text table held in one memory block and answers lookups against it without
 * copying or changing the block. table_FromOwnedBlock finds the block's last zero byte, and
 * indexBlock uses it to check every count, offset and text before filling a TextTable with one
 * SectionIndex per section. Lookups then walk a section's zero-terminated key names and map a
 * key's position to a string entry through textOf. A separate global holds the table that
 * TextTool_Get searches, and table_Free clears it when it frees that same table.
 */
#include "foundation/texttable.h"

#include <cstring>
#include <vector>

namespace {

// Sizes in bytes of the header, of each string entry (only its first u32 is read) and of each
// directory record (key-name offset, key count).
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kSectionRecordSize = 8;

// Built by indexBlock; both pointers point into the block, so the block must outlive the table.
struct SectionIndex {
    const char* name;
    const char* keys;      // the first of its key names
    uint32_t key_count;
    // The sum of the key counts of all earlier sections: sections with 3 and 2 keys get first
    // entries 0 and 3, so key 1 of the second section is entry 4.
    uint32_t first_entry;  // entry number of its first key
};

struct TextToolState {
    const TextTable* table = nullptr;
};
TextToolState g_texttool;

// Assembled byte by byte, so the result is little-endian whatever the host's byte order and
// whatever the alignment of p.
uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Folds ASCII letters only, so bytes from 0x80 up must match exactly; a shorter name fails where
// its zero byte meets a nonzero byte, as "ab" against "abc".
bool equalsNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
        if (x == 0) return true;
    }
}

// The block under validation. A text starting at `pos` ends inside the block
// exactly when some zero byte stands at or after it, so one look at the last
// zero byte answers that for every text.
struct BlockView {
    const uint8_t* bytes;
    uint64_t length;
    // With length 10 and the last zero byte at index 7 this is 8: holdsText(7) is true and
    // holdsText(8) is false.
    uint64_t last_zero_plus_one;  // 0 when the block holds no zero byte

    bool holdsText(uint64_t pos) const { return pos < last_zero_plus_one; }
    // Position after the text at pos (which must hold a text).
    uint64_t afterText(uint64_t pos) const {
        // holdsText(pos) guarantees a zero byte at or after pos, so memchr never returns null
        // here.
        const void* zero = std::memchr(bytes + pos, 0, static_cast<size_t>(length - pos));
        return static_cast<uint64_t>(static_cast<const uint8_t*>(zero) - bytes) + 1;
    }
};

}  // namespace

struct TextTable {
    const uint8_t* bytes = nullptr;
    uint32_t string_count = 0;
    uint32_t string_data = 0;  // offset of the first byte after the entries
    std::vector<SectionIndex> sections;
    void* owned_block = nullptr;
    void (*release)(void*) = nullptr;

    // The text of a section's key, or null when its entry number reaches the
    // string count.
    const char* textOf(const SectionIndex& section, uint32_t key) const {
        // Widened to 64 bits so first_entry + key cannot wrap before the comparison.
        uint64_t entry = static_cast<uint64_t>(section.first_entry) + key;
        // indexBlock checks only entries below string_count, and section key counts are not tied
        // to it, so this test keeps reads inside the checked entries.
        if (entry >= string_count) return nullptr;
        uint32_t offset = readU32(bytes + kHeaderSize + entry * kEntrySize);
        return reinterpret_cast<const char*>(bytes) + string_data + offset;
    }
};

namespace {

// Checks every count, offset and text of the block and fills the index.
bool indexBlock(TextTable& table, const BlockView& view) {
    if (view.length < kHeaderSize) return false;
    uint32_t directory = readU32(view.bytes + 4);
    uint32_t string_count = readU32(view.bytes + 12);

    // Computed in 64 bits so a string count near 2^32 cannot wrap; once string_data fits in the
    // block, every entry read in the loop below does too.
    uint64_t string_data = kHeaderSize + static_cast<uint64_t>(string_count) * kEntrySize;
    if (string_data > view.length) return false;
    for (uint32_t entry = 0; entry < string_count; ++entry) {
        uint32_t offset = readU32(view.bytes + kHeaderSize + static_cast<uint64_t>(entry) * kEntrySize);
        // Every entry's text must end at a zero byte inside the block; that check is what lets
        // textOf hand out a pointer without any further test.
        if (!view.holdsText(string_data + offset)) return false;
    }

    // The 4-byte section count stored at the directory offset must lie inside the block.
    uint64_t records = static_cast<uint64_t>(directory) + 4;
    if (records > view.length) return false;
    uint32_t section_count = readU32(view.bytes + directory);
    uint64_t names = records + static_cast<uint64_t>(section_count) * kSectionRecordSize;
    if (names > view.length) return false;

    // Every key name takes at least its zero byte, so a table cannot hold more
    // keys than bytes; checking that first also bounds the walks below.
    uint64_t key_total = 0;
    for (uint32_t s = 0; s < section_count; ++s)
        key_total += readU32(view.bytes + records + static_cast<uint64_t>(s) * kSectionRecordSize + 4);
    // This also keeps key_total at or below the block length, which fits in 32 bits, so the
    // first_entry cast below cannot truncate.
    if (key_total > view.length) return false;

    std::vector<SectionIndex> sections;
    sections.reserve(section_count);
    key_total = 0;
    for (uint32_t s = 0; s < section_count; ++s) {
        if (!view.holdsText(names)) return false;
        const uint8_t* record = view.bytes + records + static_cast<uint64_t>(s) * kSectionRecordSize;
        uint64_t keys = records + readU32(record);
        uint32_t key_count = readU32(record + 4);
        // keys may equal the length only when key_count is 0; any key there fails holdsText.
        if (keys > view.length) return false;
        uint64_t pos = keys;
        // Each key name is checked once here, so later walks with nextName never leave the block.
        for (uint32_t k = 0; k < key_count; ++k) {
            if (!view.holdsText(pos)) return false;
            pos = view.afterText(pos);
        }
        sections.push_back({reinterpret_cast<const char*>(view.bytes + names),
                            reinterpret_cast<const char*>(view.bytes + keys), key_count,
                            static_cast<uint32_t>(key_total)});
        key_total += key_count;
        names = view.afterText(names);
    }

    // The table is written only after every check has passed, so a rejected block leaves it as
    // constructed.
    table.bytes = view.bytes;
    table.string_count = string_count;
    table.string_data = static_cast<uint32_t>(string_data);
    table.sections = std::move(sections);
    return true;
}

const SectionIndex* sectionAt(const TextTable* table, uint32_t section) {
    if (!table || section >= table->sections.size()) return nullptr;
    return &table->sections[section];
}

const char* nextName(const char* name) { return name + std::strlen(name) + 1; }

}  // namespace

const TextTable* table_FromOwnedBlock(void* block, uint32_t length, void (*release)(void* block)) {
    if (!block) return nullptr;
    BlockView view{static_cast<const uint8_t*>(block), length, 0};
    // Scanning back from the end finds the last zero byte; with no zero byte (or length 0),
    // last_zero_plus_one stays 0 and every holdsText fails.
    for (uint64_t i = length; i > 0; --i) {
        if (view.bytes[i - 1] == 0) {
            view.last_zero_plus_one = i;
            break;
        }
    }
    auto* table = new TextTable;
    if (!indexBlock(*table, view)) {
        delete table;
        return nullptr;
    }
    // Without release the block is only borrowed: owned_block stays null and table_Free leaves the
    // block alone.
    table->owned_block = release ? block : nullptr;
    table->release = release;
    return table;
}

const TextTable* table_FromBlock(void* block, uint32_t length) { return table_FromOwnedBlock(block, length, nullptr); }

void table_Free(const TextTable* table) {
    if (!table) return;
    // Clearing the global makes TextTool_Get return kBadTextToolString instead of reading a freed
    // table.
    if (g_texttool.table == table) g_texttool.table = nullptr;
    if (table->release) table->release(table->owned_block);
    delete table;
}

const char* table_Find(const TextTable* table, const char* section, const char* key) {
    if (!table || !section || !key) return nullptr;
    for (const SectionIndex& s : table->sections) {
        if (!equalsNoCase(s.name, section)) continue;
        const char* name = s.keys;
        for (uint32_t position = 0; position < s.key_count; ++position, name = nextName(name)) {
            if (!equalsNoCase(name, key)) continue;
            // The first matching key decides, even when textOf gives null because its entry lies
            // past the string count.
            return table->textOf(s, position);
        }
        return nullptr;
    }
    return nullptr;
}

void TextTool_Set(const TextTable* table) { g_texttool.table = table; }
const TextTable* TextTool_Table() { return g_texttool.table; }

const char* TextTool_Get(const char* section, const char* key) {
    const char* text = table_Find(g_texttool.table, section, key);
    // An empty text counts as missing and also gives kBadTextToolString.
    return text && *text ? text : kBadTextToolString;
}

uint32_t table_SectionCount(const TextTable* table) {
    return table ? static_cast<uint32_t>(table->sections.size()) : 0;
}

const char* table_SectionName(const TextTable* table, uint32_t section) {
    const SectionIndex* s = sectionAt(table, section);
    return s ? s->name : nullptr;
}

uint32_t table_KeyCount(const TextTable* table, uint32_t section) {
    const SectionIndex* s = sectionAt(table, section);
    return s ? s->key_count : 0;
}

const char* table_KeyName(const TextTable* table, uint32_t section, uint32_t key) {
    const SectionIndex* s = sectionAt(table, section);
    if (!s || key >= s->key_count) return nullptr;
    const char* name = s->keys;
    for (uint32_t k = 0; k < key; ++k) name = nextName(name);
    return name;
}

const char* table_Text(const TextTable* table, uint32_t section, uint32_t key) {
    const SectionIndex* s = sectionAt(table, section);
    if (!s || key >= s->key_count) return nullptr;
    // The key is within the section, yet textOf can still return null past the string count.
    return table->textOf(*s, key);
}

uint32_t table_StringCount(const TextTable* table) { return table ? table->string_count : 0; }

void table_WalkKeys(const TextTable* table, uint32_t section,
                    const std::function<void(uint32_t key, const char* name, const char* text)>& visit) {
    const SectionIndex* s = sectionAt(table, section);
    if (!s) return;
    const char* name = s->keys;
    for (uint32_t k = 0; k < s->key_count; ++k, name = nextName(name)) {
        // text is null for a key whose entry lies past the string count; name is valid because
        // indexBlock walked every key name.
        visit(k, name, table->textOf(*s, k));
    }
}
