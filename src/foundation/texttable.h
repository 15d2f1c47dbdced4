#pragma once
#include <cstdint>

// Keyed text tables ("text.bin", "kzqtwpn.bin", "vo3items.bin").
struct TextTable;

inline constexpr const char* kBadTextToolString = "Bad Texttool String";

// Loads a table through the file layer (disk or archive) and validates every
// count and offset against the file's length. Null when missing or damaged.
const TextTable* table_Load(const char* name);
// Parses a table already in memory (the block must outlive the table). Null when damaged.
const TextTable* table_FromBlock(void* block, uint32_t length);
// Releases a table made by table_Load or table_FromBlock (tests and tools only;
// the editor keeps its tables for the whole run).
void table_Free(const TextTable* table);

// The text of the key, or null when the section or key is not found. An empty
// text is found (returns "").
const char* table_Find(const TextTable* table, const char* section, const char* key);

void TextTool_Set(const TextTable* table);
const TextTable* TextTool_Table();
// Never null: the text, or kBadTextToolString when not loaded, not found or empty.
const char* TextTool_Get(const char* section, const char* key);

// Walking a table in its stored order (dump, tests).
uint32_t table_SectionCount(const TextTable* table);
const char* table_SectionName(const TextTable* table, uint32_t section);
uint32_t table_KeyCount(const TextTable* table, uint32_t section);
const char* table_KeyName(const TextTable* table, uint32_t section, uint32_t key);
const char* table_Text(const TextTable* table, uint32_t section, uint32_t key);  // null past the string count
