#pragma once
#include <cstdint>
#include <functional>

// Keyed text tables ("text.bin", "kzqtwpn.bin", "vo3items.bin").
//
// File layout, little-endian u32 numbers:
//   0  (not read)   4  offset of the section directory   8  (not read)
//   12 N, the number of strings, then N entries of 16 bytes whose first u32 is
//   the text's offset from the string data (the byte after the last entry).
//   Directory: S, then S records (offset of the section's key names counted
//   from the first record, key count K), then the S section names.
//   The string of key j of section i is entry K(0) + ... + K(i-1) + j.
// The block is checked and indexed into a small descriptor once; it is never
// rewritten, so it may come from a read-only buffer.
struct TextTable;

inline constexpr const char* kBadTextToolString = "Bad Texttool String";

// Loads a table through the file layer (disk or archive) and validates every
// count and offset against the file's length. Null when missing or damaged.
const TextTable* table_Load(const char* name);
// Parses a table already in memory (the block must outlive the table). Null when damaged.
const TextTable* table_FromBlock(void* block, uint32_t length);
// The same, and the table owns the block: table_Free hands it to release. On
// failure the block is not released; it stays the caller's.
const TextTable* table_FromOwnedBlock(void* block, uint32_t length, void (*release)(void* block));
// Releases a table made by table_Load or table_FromBlock (tests and tools only;
// the editor keeps its tables for the whole run). Null is ignored.
void table_Free(const TextTable* table);

// The text of the key, or null when the section or key is not found. An empty
// text is found (returns ""). Names compare without regard to ASCII case; the
// search stays in the first section whose name matches; a key whose entry
// number reaches the string count is not found.
const char* table_Find(const TextTable* table, const char* section, const char* key);

void TextTool_Set(const TextTable* table);
const TextTable* TextTool_Table();
// Never null: the text, or kBadTextToolString when not loaded, not found or empty.
const char* TextTool_Get(const char* section, const char* key);

// Walking a table in its stored order (dump, tests). Out-of-range indexes give
// 0 or null.
uint32_t table_SectionCount(const TextTable* table);
const char* table_SectionName(const TextTable* table, uint32_t section);
uint32_t table_KeyCount(const TextTable* table, uint32_t section);
const char* table_KeyName(const TextTable* table, uint32_t section, uint32_t key);
const char* table_Text(const TextTable* table, uint32_t section, uint32_t key);  // null past the string count
uint32_t table_StringCount(const TextTable* table);
// Visits the keys of a section in stored order in one pass (table_KeyName
// walks from the section's first key on every call); text is null past the
// string count.
void table_WalkKeys(const TextTable* table, uint32_t section,
                    const std::function<void(uint32_t key, const char* name, const char* text)>& visit);
