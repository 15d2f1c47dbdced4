/*
 * Tests the memory manager's three arenas, main, image and archive. Each arena begins with a
 * zero-sized base block and places every further block behind a 16-byte header. A request takes
 * the lowest gap between live blocks, or the space behind the last block, that fits its aligned
 * data, and every block gets a new serial number. Freeing a block makes its space reusable. The
 * image and archive wrappers work in their own arena and leave the main arena selected, and a
 * diagnostic level decides which calls print traces to stderr. Each test resets the manager before
 * and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/mem.h"

namespace {

uintptr_t addressOf(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

class MemTest : public ::testing::Test {
protected:
    void SetUp() override { mem_Reset(); }
    void TearDown() override { mem_Reset(); }

    // Sets the main arena's size and initialises only that arena; the image and archive arenas
    // stay unready.
    static void initMain(uint32_t size) {
        mem_SetSizeSetting(MemArena::Main, size);
        ASSERT_EQ(mem_Init(), 0);
    }
};

TEST_F(MemTest, StartUpReadiesThreeArenasEachHoldingOnlyItsBaseBlock) {
    EXPECT_FALSE(mem_ArenaReady(MemArena::Main));
    mem_StartUp();
    for (MemArena arena : {MemArena::Main, MemArena::Image, MemArena::Archive}) {
        EXPECT_TRUE(mem_ArenaReady(arena));
        EXPECT_EQ(mem_LiveBlocks(arena), 1u);
    }
    EXPECT_EQ(mem_SelectedArena(), MemArena::Main);
}

// The arena base is 64-aligned and the base block has size 0, so the first
// block's data starts 32 bytes in (two headers) for alignments up to 32.
struct CapacityCase {
    const char* what;
    uint32_t size_setting;
    std::vector<uint32_t> before;  // blocks placed first, alignment 4
    uint32_t alignment;
    uint32_t request;
    bool fits;
};

class MemCapacity : public MemTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(MemCapacity, RequestFitsExactlyUpToTheArenaEnd) {
    const CapacityCase& c = GetParam();
    initMain(c.size_setting);
    // Blocks placed first push the candidate position behind them.
    for (uint32_t size : c.before) ASSERT_NE(mem_GetMem(size, 4, 0), nullptr);
    const uint32_t live = mem_LiveBlocks(MemArena::Main);
    void* pointer = mem_GetMemEx(c.request, c.alignment, 0, "Capacity");
    EXPECT_EQ(pointer != nullptr, c.fits);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), live + (c.fits ? 1u : 0u));
}

// With alignment 64 the data cannot start at +32, so it moves to +64 with its header at +48,
// leaving 4096 - 64 bytes. A size setting of 0 uses kMemDefaultArenaSize. The largest request must
// not wrap round to a small size. Alignments that are not powers of two, as 0, 3 and 48, are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Arena, MemCapacity,
    ::testing::Values(
        CapacityCase{"align4_exact", 4096, {}, 4, 4096 - 32, true},
        CapacityCase{"align4_one_more", 4096, {}, 4, 4096 - 31, false},
        CapacityCase{"align32_exact", 4096, {}, 32, 4096 - 32, true},
        CapacityCase{"align32_one_more", 4096, {}, 32, 4096 - 31, false},
        CapacityCase{"align64_exact", 4096, {}, 64, 4096 - 64, true},
        CapacityCase{"align64_one_more", 4096, {}, 64, 4096 - 63, false},
        // behind a 100-byte block at +32: next data at +148 (align 4), +160 (align 32)
        CapacityCase{"behind_block_exact", 4096, {100}, 4, 4096 - 148, true},
        CapacityCase{"behind_block_one_more", 4096, {100}, 4, 4096 - 147, false},
        CapacityCase{"behind_block_align32_exact", 4096, {100}, 32, 4096 - 160, true},
        CapacityCase{"behind_block_align32_one_more", 4096, {100}, 32, 4096 - 159, false},
        CapacityCase{"default_size_exact", 0, {}, 16, kMemDefaultArenaSize - 32, true},
        CapacityCase{"default_size_one_more", 0, {}, 16, kMemDefaultArenaSize - 31, false},
        CapacityCase{"largest_request_does_not_wrap", 4096, {}, 4, 0xFFFFFFFFu, false},
        CapacityCase{"huge_alignment_past_the_end", 4096, {}, 0x80000000u, 0, false},
        CapacityCase{"alignment_zero_rejected", 4096, {}, 0, 16, false},
        CapacityCase{"alignment_three_rejected", 4096, {}, 3, 16, false},
        CapacityCase{"alignment_48_rejected", 4096, {}, 48, 16, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Four blocks of 100, 200, 300 and 400 bytes at alignment 4 sit at data
// offsets +0, +116, +332 and +648 from the first (each header starts where the
// previous block's data ends). Behind the last: +1064 at alignment 4, +1120 at
// alignment 64 (the first block is at base+32).
struct GapCase {
    const char* what;
    std::vector<int> freed;
    uint32_t request;
    uint32_t alignment;
    intptr_t expected_offset;  // from the first block's original pointer
};

class MemGaps : public MemTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(MemGaps, RequestTakesTheLowestGapThatHoldsIt) {
    const GapCase& c = GetParam();
    initMain(4096);
    std::vector<void*> blocks;
    for (uint32_t size : {100u, 200u, 300u, 400u}) blocks.push_back(mem_GetMem(size, 4, 0));
    for (void* block : blocks) ASSERT_NE(block, nullptr);
    ASSERT_EQ(addressOf(blocks[1]) - addressOf(blocks[0]), 116u);
    for (int index : c.freed) ASSERT_EQ(mem_FreeMem(blocks[static_cast<size_t>(index)]), 0);

    void* placed = mem_GetMem(c.request, c.alignment, 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(static_cast<intptr_t>(addressOf(placed) - addressOf(blocks[0])), c.expected_offset);
    // The new block must not have overwritten any block that is still live.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const bool was_freed = std::find(c.freed.begin(), c.freed.end(), static_cast<int>(i)) != c.freed.end();
        if (!was_freed) {
            EXPECT_NE(mem_BlockSerial(blocks[i]), 0u) << "block " << i << " must stay live";
        }
    }
}

// Freeing blocks 1 and 2 leaves one gap from +100 to block 3's header at +632, with data from
// +116, so 516 bytes fit and 517 do not. With block 0 freed, the gap above the base block holds
// only 100 bytes, so 150 goes into block 2's 300-byte gap at +332. At alignment 64, block 1's gap
// starts data at +160, and 156 bytes reach exactly to block 2's header at +316.
INSTANTIATE_TEST_SUITE_P(
    Arena, MemGaps,
    ::testing::Values(
        GapCase{"same_size_fills_the_gap_exactly", {1}, 200, 4, 116},
        GapCase{"smaller_request_in_the_gap", {1}, 50, 4, 116},
        GapCase{"one_byte_too_many_goes_behind_the_last", {1}, 201, 4, 1064},
        GapCase{"two_neighbours_make_one_gap", {1, 2}, 516, 4, 116},
        GapCase{"merged_gap_one_byte_short", {1, 2}, 517, 4, 1064},
        GapCase{"first_gap_too_small_second_taken", {0, 2}, 150, 4, 332},
        GapCase{"gap_above_the_base_block", {0, 2}, 100, 4, 0},
        GapCase{"alignment_shrinks_the_gap_exact", {1}, 156, 64, 160},
        GapCase{"alignment_shrinks_the_gap_one_more", {1}, 157, 64, 1120},
        GapCase{"freed_last_block_space_is_reused", {3}, 1000, 4, 648}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MemTest, SerialsCountFromTheBaseBlockAndAreNeverReused) {
    initMain(4096);
    void* first = mem_GetMemEx(8, 4, 0, "first");
    void* second = mem_GetMemEx(8, 4, 0, "second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The base block's data pointer lies one header in front of the first block's header.
    const void* base_data = static_cast<const char*>(first) - 16;
    EXPECT_EQ(mem_BlockSerial(base_data), kMemFirstSerial);
    EXPECT_STREQ(mem_BlockTag(base_data), "MemMgr Base");
    EXPECT_EQ(mem_BlockSerial(first), kMemFirstSerial + 1);
    EXPECT_EQ(mem_BlockSerial(second), kMemFirstSerial + 2);

    ASSERT_EQ(mem_FreeMem(first), 0);
    EXPECT_EQ(mem_BlockSerial(first), 0u);
    void* third = mem_GetMemEx(8, 4, 0, "third");
    // third reuses first's freed place but gets a fresh serial.
    EXPECT_EQ(third, first);
    EXPECT_EQ(mem_BlockSerial(third), kMemFirstSerial + 3);
    EXPECT_STREQ(mem_BlockTag(third), "third");
}

TEST_F(MemTest, TagIsTheCallersPointerNotACopy) {
    initMain(4096);
    static const char kOneText[] = "Same Text";
    static const char kOtherText[] = "Same Text";
    void* one = mem_GetMemEx(4, 4, 0, kOneText);
    void* other = mem_GetMemEx(4, 4, 0, kOtherText);
    void* untagged = mem_GetMem(4, 4, 0);
    // EXPECT_EQ on const char* compares addresses, so two arrays with equal text tell a stored
    // pointer from a copied string.
    EXPECT_EQ(mem_BlockTag(one), kOneText);
    EXPECT_EQ(mem_BlockTag(other), kOtherText);
    EXPECT_EQ(mem_BlockTag(untagged), nullptr);
}

TEST_F(MemTest, SizeZeroRequestsGiveDistinctAlignedLiveBlocks) {
    initMain(4096);
    std::set<void*> seen;
    for (int i = 0; i < 3; ++i) {
        void* pointer = mem_GetMem(0, 16, 0);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(addressOf(pointer) % 16, 0u);
        EXPECT_TRUE(seen.insert(pointer).second);
    }
    // A size-zero block still takes a header, so three requests give distinct places and, with the
    // base block, four live blocks.
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), 4u);
}

struct AlignmentCase {
    uint32_t alignment;
    uint32_t first_size;
};

class MemAlignment : public MemTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(MemAlignment, SuccessiveBlocksAreAlignedWithTheHeaderBetween) {
    const auto [alignment, first_size] = GetParam();
    initMain(4096);
    void* first = mem_GetMem(first_size, alignment, 0);
    void* second = mem_GetMem(1, alignment, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(addressOf(first) % alignment, 0u);
    EXPECT_EQ(addressOf(second) % alignment, 0u);
    // second's header (16 bytes) starts at or after first's data end,
    EXPECT_GE(addressOf(second) - 16, addressOf(first) + first_size);
    // at the first aligned place that leaves room for it
    EXPECT_LT(addressOf(second), addressOf(first) + first_size + 16 + alignment);
}

// Alignment 1, and first sizes that are not multiples of the alignment, check the rounding after
// the header.
INSTANTIATE_TEST_SUITE_P(Arena, MemAlignment,
                         ::testing::Values(AlignmentCase{1, 7}, AlignmentCase{4, 1}, AlignmentCase{16, 33},
                                           AlignmentCase{32, 1}, AlignmentCase{32, 32}, AlignmentCase{64, 5},
                                           AlignmentCase{256, 100}));

// Every failing release returns -1 and changes no arena.
struct BadFreeCase {
    const char* what;
    std::function<void*(void* main_block, void* image_block)> pointer;
};

class MemBadFree : public MemTest, public ::testing::WithParamInterface<BadFreeCase> {};

TEST_P(MemBadFree, FailsAndChangesNothing) {
    mem_StartUp();
    void* main_block = mem_GetMem(64, 4, 0);
    void* neighbour = mem_GetMem(64, 4, 0);
    void* image_block = mem_GetImageMem(64);
    ASSERT_NE(main_block, nullptr);
    ASSERT_NE(neighbour, nullptr);
    ASSERT_NE(image_block, nullptr);
    void* pointer = GetParam().pointer(main_block, image_block);

    EXPECT_EQ(mem_FreeMem(pointer), -1);
    // The base block and two blocks stay live, less the one block the already_freed case released
    // itself.
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), 3u - (pointer == main_block ? 1u : 0u));
    EXPECT_EQ(mem_LiveBlocks(MemArena::Image), 2u);
    EXPECT_NE(mem_BlockSerial(neighbour), 0u);
    EXPECT_NE(mem_BlockSerial(MemArena::Image, image_block), 0u);
}

char g_not_in_any_arena[32];

INSTANTIATE_TEST_SUITE_P(
    Arena, MemBadFree,
    ::testing::Values(
        BadFreeCase{"null", [](void*, void*) -> void* { return nullptr; }},
        BadFreeCase{"block_of_the_image_arena", [](void*, void* image) { return image; }},
        BadFreeCase{"already_freed",
                    [](void* block, void*) {
                        EXPECT_EQ(mem_FreeMem(block), 0);
                        return block;
                    }},
        // The base block is the last block's "successor" only if next = 0 were
        // taken for an offset; it must never be released.
        BadFreeCase{"base_block", [](void* block, void*) -> void* { return static_cast<char*>(block) - 16; }},
        BadFreeCase{"inside_a_block", [](void* block, void*) -> void* { return static_cast<char*>(block) + 8; }},
        BadFreeCase{"outside_every_arena", [](void*, void*) -> void* { return g_not_in_any_arena; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MemTest, BaseBlockOfAnEmptyArenaCannotBeFreed) {
    initMain(4096);
    void* only = mem_GetMem(8, 4, 0);
    // main_block is the first block, so 16 bytes before it is the base block's data.
    void* base_data = static_cast<char*>(only) - 16;
    ASSERT_EQ(mem_FreeMem(only), 0);
    EXPECT_EQ(mem_FreeMem(base_data), -1);
    EXPECT_EQ(mem_BlockSerial(base_data), kMemFirstSerial);
}

TEST_F(MemTest, FreeingTheLastBlockKeepsTheOthers) {
    initMain(4096);
    void* first = mem_GetMem(10, 4, 0);
    void* last = mem_GetMem(10, 4, 0);
    ASSERT_EQ(mem_FreeMem(last), 0);
    EXPECT_NE(mem_BlockSerial(first), 0u);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), 2u);
}

struct WrapperCase {
    const char* what;
    MemArena arena;
    int32_t (*init)();
    void* (*get)(uint32_t size);
    int32_t (*release)(void* pointer);
    const char* expected_tag;
};

void* getArchiveMemTagged(uint32_t size) { return mem_GetArchiveMem(size, "PFF HEADERS"); }

class MemWrappers : public MemTest, public ::testing::WithParamInterface<WrapperCase> {};

TEST_P(MemWrappers, WorkInTheirArenaAndSelectMainAgain) {
    const WrapperCase& c = GetParam();
    initMain(4096);
    // Before its arena is initialised, a wrapper gets nothing and must still leave the main arena
    // selected.
    EXPECT_EQ(c.get(64), nullptr) << "no arena yet";
    EXPECT_EQ(mem_SelectedArena(), MemArena::Main);

    ASSERT_EQ(c.init(), 0);
    EXPECT_EQ(mem_SelectedArena(), MemArena::Main);
    void* pointer = c.get(64);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(mem_SelectedArena(), MemArena::Main);
    // Wrapper blocks come out 32-aligned.
    EXPECT_EQ(addressOf(pointer) % 32, 0u);
    EXPECT_NE(mem_BlockSerial(c.arena, pointer), 0u);
    EXPECT_EQ(mem_BlockSerial(pointer), 0u) << "not a block of the main arena";
    EXPECT_STREQ(mem_BlockTag(c.arena, pointer), c.expected_tag);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), 1u);

    // mem_FreeMem looks only in the main arena, so the block needs the wrapper's own release, and
    // a second release finds nothing.
    EXPECT_EQ(mem_FreeMem(pointer), -1) << "freeing on the main arena";
    EXPECT_EQ(c.release(pointer), 0);
    EXPECT_EQ(mem_SelectedArena(), MemArena::Main);
    EXPECT_EQ(mem_LiveBlocks(c.arena), 1u);
    EXPECT_EQ(c.release(pointer), -1);
}

INSTANTIATE_TEST_SUITE_P(Arena, MemWrappers,
                         ::testing::Values(WrapperCase{"image", MemArena::Image, mem_InitImageArena, mem_GetImageMem,
                                                       mem_FreeImageMem, nullptr},
                                           WrapperCase{"archive", MemArena::Archive, mem_InitArchiveArena,
                                                       getArchiveMemTagged, mem_FreeArchiveMem, "PFF HEADERS"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MemTest, WrapperInitUsesItsOwnSizeSetting) {
    initMain(4096);
    mem_SetSizeSetting(MemArena::Image, 1024);
    ASSERT_EQ(mem_InitImageArena(), 0);
    // 1024 - 32 fills the image arena exactly behind its base block, so even one more byte cannot
    // fit.
    EXPECT_NE(mem_GetImageMem(1024 - 32), nullptr);
    EXPECT_EQ(mem_GetImageMem(1), nullptr);
    // the main arena kept its own size
    EXPECT_NE(mem_GetMem(2048, 4, 0), nullptr);
}

TEST_F(MemTest, ArenaTooSmallForItsBaseBlockIsRefused) {
    // Eight bytes cannot hold the base block's 16-byte header, so the arena stays unready and
    // every request fails.
    mem_SetSizeSetting(MemArena::Main, 8);
    EXPECT_EQ(mem_Init(), -1);
    EXPECT_FALSE(mem_ArenaReady(MemArena::Main));
    EXPECT_EQ(mem_GetMem(0, 4, 0), nullptr);
}

TEST_F(MemTest, ReinitialisingAnArenaDropsItsBlocks) {
    initMain(4096);
    void* block = mem_GetMem(16, 4, 0);
    // Re-initialising drops every block: the old pointer is refused, and serials start again right
    // after kMemFirstSerial.
    ASSERT_EQ(mem_Init(), 0);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), 1u);
    EXPECT_EQ(mem_FreeMem(block), -1);
    EXPECT_EQ(mem_BlockSerial(mem_GetMem(16, 4, 0)), kMemFirstSerial + 1);
}

TEST_F(MemTest, ResetReturnsToThePowerOnState) {
    mem_StartUp();
    void* block = mem_GetMem(16, 4, 0);
    mem_SetDiagLevel(10);
    mem_Reset();
    for (MemArena arena : {MemArena::Main, MemArena::Image, MemArena::Archive}) {
        EXPECT_FALSE(mem_ArenaReady(arena));
        EXPECT_EQ(mem_LiveBlocks(arena), 0u);
    }
    // After the reset every arena is unready, so the request, the free and the image request all
    // fail.
    testing::internal::CaptureStderr();
    EXPECT_EQ(mem_GetMem(16, 4, 0), nullptr);
    EXPECT_EQ(mem_FreeMem(block), -1);
    EXPECT_EQ(mem_GetImageMem(16), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "diagnostic level back to 0";
}

struct TraceCase {
    const char* what;
    uint32_t level;
    std::function<void()> action;
    std::string expected;  // the whole trace text
};

class MemTrace : public MemTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(MemTrace, TracesOnlyAtItsLevel) {
    const TraceCase& c = GetParam();
    mem_SetSizeSetting(MemArena::Main, 256);
    mem_SetDiagLevel(c.level);
    testing::internal::CaptureStderr();
    c.action();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
}

void initAndAsk(uint32_t size) {
    mem_Init();
    mem_GetMemEx(size, 4, 0, "Item Defs");
}

void freeNothing() {
    mem_Init();
    mem_FreeMem(nullptr);
}

void freeStranger() {
    mem_Init();
    mem_FreeMem(g_not_in_any_arena);
}

// Builds the expected line with the same %p formatting, so the pointer text matches whatever the
// platform prints.
std::string freeStrangerText() {
    char text[80];
    std::snprintf(text, sizeof text, "mem_FreeMem(): Failed to free pointer 0x%p\n",
                  static_cast<void*>(g_not_in_any_arena));
    return text;
}

// In a 256-byte arena a 1000-byte request fails and an 8-byte one succeeds. Level 1 prints only
// the mem_Init line, level 2 adds failed requests and bad frees, and level 10 adds each successful
// request, which level 9 does not.
INSTANTIATE_TEST_SUITE_P(
    Arena, MemTrace,
    ::testing::Values(
        TraceCase{"level0_silent_on_everything", 0, [] { initAndAsk(1000); freeNothing(); }, ""},
        TraceCase{"level1_not_failures", 1, [] { initAndAsk(1000); }, "mem_Init()\n"},
        TraceCase{"level2_reports_failed_request", 2, [] { initAndAsk(1000); },
                  "mem_Init()\nmem_GetMemEx(): Failed to allocate 1000 bytes ('Item Defs')"},
        TraceCase{"level2_reports_null_free", 2, freeNothing,
                  "mem_Init()\nmem_FreeMem(): Cannot free NULL pointer\n"},
        TraceCase{"level2_reports_stranger_free", 2, freeStranger, "mem_Init()\n" + freeStrangerText()},
        TraceCase{"level9_not_requests", 9, [] { initAndAsk(8); }, "mem_Init()\n"},
        TraceCase{"level10_reports_requests", 10, [] { initAndAsk(8); },
                  "mem_Init()\nmem_GetMemEx(): 8 bytes ('Item Defs')\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MemTest, InitFailureIsTracedAtLevelOne) {
    // A 4-byte arena fails to initialise, and level 1 already reports that failure.
    mem_SetSizeSetting(MemArena::Main, 4);
    mem_SetDiagLevel(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(mem_Init(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "mem_Init()\nmem_Init(): failed\n");
}

}  // namespace
