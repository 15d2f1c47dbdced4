#include "foundation/mem.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr uint32_t kHeaderSize = 16;
constexpr std::align_val_t kArenaAlignment{64};
constexpr const char* kBaseTag = "MemMgr Base";

// The 16 bytes in front of every block. Pointers would not fit in 16 bytes on
// a 64-bit build, so the tag is a reference into the state's tag table
// (0 = none) and next is the successor's offset from the arena base (0 = none:
// the base block at offset 0 is never anybody's successor).
struct BlockHeader {
    uint32_t size;
    uint32_t serial;
    uint32_t tag;
    uint32_t next;
};
static_assert(sizeof(BlockHeader) == kHeaderSize);

// The list head is always the base block at offset 0.
struct ArenaDescriptor {
    uint8_t* base = nullptr;
    uint32_t size = 0;
    uint32_t serial = 0;
};

struct MemState {
    std::array<ArenaDescriptor, 3> arenas{};
    std::array<uint32_t, 3> size_settings{};
    MemArena selected = MemArena::Main;
    uint32_t diag_level = 0;
    std::vector<const char*> tags;  // tag reference n names tags[n - 1]
};
MemState g_mem;

size_t indexOf(MemArena arena) { return static_cast<size_t>(arena); }
ArenaDescriptor& arenaOf(MemArena arena) { return g_mem.arenas[indexOf(arena)]; }

__attribute__((format(printf, 2, 3))) void trace(uint32_t level, const char* format, ...) {
    if (g_mem.diag_level < level) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

const char* printable(const char* tag) { return tag ? tag : "(null)"; }

// Headers sit wherever the caller's alignment puts them (alignment 1 is
// legal), so they are copied rather than accessed in place.
BlockHeader loadHeader(const ArenaDescriptor& arena, uint32_t offset) {
    BlockHeader header;
    std::memcpy(&header, arena.base + offset, sizeof header);
    return header;
}

void storeHeader(const ArenaDescriptor& arena, uint32_t offset, const BlockHeader& header) {
    std::memcpy(arena.base + offset, &header, sizeof header);
}

uint32_t tagReference(const char* tag) {
    if (!tag) return 0;
    for (size_t i = 0; i < g_mem.tags.size(); ++i)
        if (g_mem.tags[i] == tag) return static_cast<uint32_t>(i + 1);
    g_mem.tags.push_back(tag);
    return static_cast<uint32_t>(g_mem.tags.size());
}

const char* tagText(uint32_t reference) { return reference ? g_mem.tags[reference - 1] : nullptr; }

void release(ArenaDescriptor& arena) {
    if (arena.base) ::operator delete(arena.base, kArenaAlignment);
    arena = {};
}

// Offset of the header in front of pointer, if pointer could be the data of
// some block of the arena (base block included); false otherwise.
bool headerOffsetOf(const ArenaDescriptor& arena, const void* pointer, uint32_t& offset) {
    if (!arena.base || !pointer) return false;
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const auto base = reinterpret_cast<uintptr_t>(arena.base);
    if (address < base + kHeaderSize || address > base + arena.size) return false;
    offset = static_cast<uint32_t>(address - base - kHeaderSize);
    return true;
}

// Header of the live block whose data starts at pointer, base block included.
bool findLive(const ArenaDescriptor& arena, const void* pointer, BlockHeader& found) {
    uint32_t wanted = 0;
    if (!headerOffsetOf(arena, pointer, wanted)) return false;
    uint32_t offset = 0;
    for (;;) {
        const BlockHeader header = loadHeader(arena, offset);
        if (offset == wanted) {
            found = header;
            return true;
        }
        if (header.next == 0 || header.next > wanted) return false;
        offset = header.next;
    }
}

void* getMemIn(MemArena which, uint32_t size, uint32_t alignment, const char* tag) {
    if (!arenaOf(which).base) return nullptr;
    g_mem.selected = which;
    void* pointer = mem_GetMemEx(size, alignment, 0, tag);
    g_mem.selected = MemArena::Main;
    return pointer;
}

int32_t freeMemIn(MemArena which, void* pointer) {
    if (!arenaOf(which).base) return -1;
    g_mem.selected = which;
    const int32_t result = mem_FreeMem(pointer);
    g_mem.selected = MemArena::Main;
    return result;
}

int32_t initArena(MemArena which) {
    g_mem.selected = which;
    const int32_t result = mem_Init();
    g_mem.selected = MemArena::Main;
    return result;
}

}  // namespace

void mem_Reset() {
    for (auto& arena : g_mem.arenas) release(arena);
    g_mem = MemState{};
}

void mem_SetSizeSetting(MemArena arena, uint32_t size) { g_mem.size_settings[indexOf(arena)] = size; }

void mem_SetDiagLevel(uint32_t level) { g_mem.diag_level = level; }

int32_t mem_Init() {
    ArenaDescriptor& arena = arenaOf(g_mem.selected);
    // Initialising an arena again replaces it; its blocks are gone.
    release(arena);
    const uint32_t setting = g_mem.size_settings[indexOf(g_mem.selected)];
    const uint32_t size = setting ? setting : kMemDefaultArenaSize;
    arena.serial = kMemFirstSerial;

    auto* memory = size < kHeaderSize ? nullptr
                                      : static_cast<uint8_t*>(::operator new(size, kArenaAlignment, std::nothrow));
    trace(1, "mem_Init()\n");
    if (!memory) {
        trace(1, "mem_Init(): failed\n");
        return -1;
    }
    arena.base = memory;
    arena.size = size;
    storeHeader(arena, 0, BlockHeader{0, arena.serial, tagReference(kBaseTag), 0});
    ++arena.serial;
    return 0;
}

int32_t mem_InitImageArena() { return initArena(MemArena::Image); }

int32_t mem_InitArchiveArena() { return initArena(MemArena::Archive); }

void mem_StartUp() {
    mem_SetSizeSetting(MemArena::Main, kMemMainArenaSize);
    mem_Init();
    mem_InitImageArena();
    mem_InitArchiveArena();
}

void* mem_GetMemEx(uint32_t size, uint32_t alignment, uint32_t /*reserved*/, const char* tag) {
    trace(10, "mem_GetMemEx(): %u bytes ('%s')\n", size, printable(tag));
    ArenaDescriptor& arena = arenaOf(g_mem.selected);
    const bool power_of_two = alignment != 0 && (alignment & (alignment - 1)) == 0;
    if (arena.base && power_of_two) {
        // First fit in address order: behind each block, the first multiple of
        // alignment that leaves room for the new header between the block's
        // data end and the data. 64-bit arithmetic: no request can wrap around.
        const auto base = reinterpret_cast<uintptr_t>(arena.base);
        const uint64_t end = uint64_t{base} + arena.size;
        const uint64_t mask = ~(uint64_t{alignment} - 1);
        uint32_t offset = 0;
        for (;;) {
            BlockHeader block = loadHeader(arena, offset);
            const uint64_t data =
                (uint64_t{base} + offset + block.size + 2 * kHeaderSize + alignment - 1) & mask;
            const uint64_t limit = block.next ? uint64_t{base} + block.next : end;
            if (data + size <= limit) {
                const auto placed = static_cast<uint32_t>(data - base - kHeaderSize);
                storeHeader(arena, placed, BlockHeader{size, arena.serial, tagReference(tag), block.next});
                block.next = placed;
                storeHeader(arena, offset, block);
                ++arena.serial;
                return arena.base + placed + kHeaderSize;
            }
            if (!block.next) break;
            offset = block.next;
        }
    }
    trace(2, "mem_GetMemEx(): Failed to allocate %u bytes ('%s')", size, printable(tag));
    return nullptr;
}

void* mem_GetMem(uint32_t size, uint32_t alignment, uint32_t reserved) {
    return mem_GetMemEx(size, alignment, reserved, nullptr);
}

int32_t mem_FreeMem(void* pointer) {
    if (!pointer) {
        trace(2, "mem_FreeMem(): Cannot free NULL pointer\n");
        return -1;
    }
    const ArenaDescriptor& arena = arenaOf(g_mem.selected);
    uint32_t wanted = 0;
    // Offset 0 is the base block, which no block names as its successor.
    if (headerOffsetOf(arena, pointer, wanted) && wanted != 0) {
        uint32_t offset = 0;
        for (;;) {
            BlockHeader block = loadHeader(arena, offset);
            if (block.next == wanted) {
                block.next = loadHeader(arena, wanted).next;
                storeHeader(arena, offset, block);
                return 0;
            }
            if (block.next == 0 || block.next > wanted) break;
            offset = block.next;
        }
    }
    trace(2, "mem_FreeMem(): Failed to free pointer 0x%p\n", pointer);
    return -1;
}

void* mem_GetImageMem(uint32_t size) { return getMemIn(MemArena::Image, size, 32, nullptr); }

int32_t mem_FreeImageMem(void* pointer) { return freeMemIn(MemArena::Image, pointer); }

void* mem_GetArchiveMem(uint32_t size, const char* tag) { return getMemIn(MemArena::Archive, size, 32, tag); }

int32_t mem_FreeArchiveMem(void* pointer) { return freeMemIn(MemArena::Archive, pointer); }

MemArena mem_SelectedArena() { return g_mem.selected; }

bool mem_ArenaReady(MemArena arena) { return arenaOf(arena).base != nullptr; }

uint32_t mem_BlockSerial(MemArena arena, const void* pointer) {
    BlockHeader header;
    return findLive(arenaOf(arena), pointer, header) ? header.serial : 0;
}

const char* mem_BlockTag(MemArena arena, const void* pointer) {
    BlockHeader header;
    return findLive(arenaOf(arena), pointer, header) ? tagText(header.tag) : nullptr;
}

uint32_t mem_BlockSerial(const void* pointer) { return mem_BlockSerial(g_mem.selected, pointer); }

const char* mem_BlockTag(const void* pointer) { return mem_BlockTag(g_mem.selected, pointer); }

uint32_t mem_LiveBlocks(MemArena arena) {
    const ArenaDescriptor& descriptor = arenaOf(arena);
    if (!descriptor.base) return 0;
    uint32_t count = 1;
    for (uint32_t offset = loadHeader(descriptor, 0).next; offset; offset = loadHeader(descriptor, offset).next)
        ++count;
    return count;
}
