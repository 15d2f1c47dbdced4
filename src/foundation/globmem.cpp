/*
 * Tracks each heap block in a map keyed by the data pointer it returns. The map entry owns the
 * bytes, so erasing the entry releases them. Running totals change on each allocation and free,
 * and every block takes the next serial from the totals. glob_Reset replaces the whole state,
 * which releases all blocks.
 */
#include "foundation/globmem.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

namespace {

struct GlobBlock {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t size = 0;
    uint32_t serial = 0;
    std::string tag;
};

struct GlobState {
    std::unordered_map<const void*, GlobBlock> live;
    GlobTotals totals;
};
GlobState g_glob;

const GlobBlock* find(const void* pointer) {
    const auto it = g_glob.live.find(pointer);
    return it == g_glob.live.end() ? nullptr : &it->second;
}

}  // namespace

void* glob_Alloc(const char* tag, uint32_t size) {
    if (size == 0) return nullptr;
    GlobBlock block;
    // The value-initialising new[] with () gives the cleared bytes. nothrow turns a refused
    // request into a null check instead of an exception.
    block.bytes.reset(new (std::nothrow) uint8_t[size]());
    if (!block.bytes) return nullptr;
    block.size = size;
    // Serials start at 1, so glob_Serial can use 0 to mean "not a live block".
    block.serial = g_glob.totals.next_serial++;
    block.tag = tag ? tag : "";
    void* pointer = block.bytes.get();
    g_glob.live.emplace(pointer, std::move(block));
    ++g_glob.totals.live_blocks;
    g_glob.totals.live_bytes += size;
    return pointer;
}

void glob_Free(void* pointer) {
    const auto it = g_glob.live.find(pointer);
    if (it == g_glob.live.end()) return;
    // The fill must come before erase, while the unique_ptr still owns the bytes.
    std::memset(it->second.bytes.get(), 0xDD, it->second.size);
    --g_glob.totals.live_blocks;
    g_glob.totals.live_bytes -= it->second.size;
    g_glob.live.erase(it);
}

GlobTotals glob_Totals() { return g_glob.totals; }

uint32_t glob_Serial(const void* pointer) {
    const GlobBlock* block = find(pointer);
    return block ? block->serial : 0;
}

const char* glob_Tag(const void* pointer) {
    const GlobBlock* block = find(pointer);
    return block ? block->tag.c_str() : nullptr;
}

void glob_Reset() { g_glob = GlobState{}; }
