#pragma once
#include <cstdint>

// Small tagged blocks on the runtime heap with running totals of the live
// ones, so a leak shows by its tag and serial.

struct GlobTotals {
    uint32_t live_blocks = 0;
    uint64_t live_bytes = 0;   // sum of the callers' sizes
    uint32_t next_serial = 1;
};

// size cleared bytes tagged with a copy of tag (null: an empty tag), or null
// when size is 0 or the heap refuses. The block joins the end of the chain.
void* glob_Alloc(const char* tag, uint32_t size);
// Fills the caller's bytes with 0xDD, unlinks the block and releases it.
// Null and pointers that are not live blocks are ignored.
void glob_Free(void* pointer);

GlobTotals glob_Totals();
// The block's serial and tag copy; 0 and null when not a live block.
uint32_t glob_Serial(const void* pointer);
const char* glob_Tag(const void* pointer);

// Releases every live block and restores the totals (tests start clean).
void glob_Reset();
