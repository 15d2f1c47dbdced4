/*
 * Loads a table file through the file layer and lets the table own the block, so table_Free
 * releases it with mem_FreeMem; a block that fails validation is freed here instead.
 */
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/texttable.h"

namespace {
void releaseLoadedBlock(void* block) { mem_FreeMem(block); }
}  // namespace

const TextTable* table_Load(const char* name) {
    if (!name) return nullptr;
    void* block = file_LoadFileEx(name);
    if (!block) return nullptr;
    const TextTable* table = table_FromOwnedBlock(block, file_LastLoadSize(), releaseLoadedBlock);
    if (!table) mem_FreeMem(block);
    return table;
}
