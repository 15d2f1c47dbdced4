#pragma once
#include <cstdint>

// The program's own heap for bulk game data: three fixed arenas, first-fit
// placement at the caller's alignment, a 16-byte header before every block.
enum class MemArena : int { Main = 0, Image = 1, Archive = 2 };

inline constexpr uint32_t kMemDefaultArenaSize = 0xF00000u;  // a size setting of 0 means this
inline constexpr uint32_t kMemMainArenaSize = 0x2800000u;    // what start-up gives the main arena
inline constexpr uint32_t kMemFirstSerial = 0x1000000u;

// Returns every arena to the runtime heap and restores the power-on state
// (selector on the main arena, size settings 0, diagnostic level 0).
void mem_Reset();

// Size setting of an arena (0 = kMemDefaultArenaSize) and the diagnostic level.
void mem_SetSizeSetting(MemArena arena, uint32_t size);
void mem_SetDiagLevel(uint32_t level);

// Initialises the currently selected arena. 0, or -1 when the heap cannot supply it.
int32_t mem_Init();
int32_t mem_InitImageArena();
int32_t mem_InitArchiveArena();
// Start-up order: main size setting 0x2800000, then main, image, archive.
void mem_StartUp();

// alignment must be a power of two (anything else gives null); tag is kept
// by pointer, never copied.
void* mem_GetMemEx(uint32_t size, uint32_t alignment, uint32_t reserved, const char* tag);
void* mem_GetMem(uint32_t size, uint32_t alignment, uint32_t reserved);
int32_t mem_FreeMem(void* pointer);

void* mem_GetImageMem(uint32_t size);
int32_t mem_FreeImageMem(void* pointer);
void* mem_GetArchiveMem(uint32_t size, const char* tag);
int32_t mem_FreeArchiveMem(void* pointer);

// Inspection for tests and diagnostics.
MemArena mem_SelectedArena();
bool mem_ArenaReady(MemArena arena);
uint32_t mem_BlockSerial(const void* pointer);    // 0 when not a live block of the selected arena
const char* mem_BlockTag(const void* pointer);    // null when untagged or not live
uint32_t mem_LiveBlocks(MemArena arena);          // the base block included
// The same questions about a named arena, whichever is selected.
uint32_t mem_BlockSerial(MemArena arena, const void* pointer);
const char* mem_BlockTag(MemArena arena, const void* pointer);
