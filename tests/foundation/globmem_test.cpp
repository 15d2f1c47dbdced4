/*
 * Tests the global allocator, which hands out zeroed blocks carrying a copied tag and a serial
 * number that rises by one per block, and keeps running totals of live blocks and bytes. Freeing
 * lowers the totals, and afterwards serial and tag lookups on the block report nothing. A
 * repeated, foreign or null free leaves the totals as they were. Each test resets the allocator
 * before and after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/globmem.h"

namespace {

class GlobMemTest : public ::testing::Test {
protected:
    void SetUp() override { glob_Reset(); }
    void TearDown() override { glob_Reset(); }
};

TEST_F(GlobMemTest, BlocksAreClearedTaggedWithACopyAndNumberedInOrder) {
    char tag[] = "_STRINGLIST";
    auto* first = static_cast<uint8_t*>(glob_Alloc(tag, 40));
    ASSERT_NE(first, nullptr);
    tag[0] = 'X';  // the block keeps its own copy
    void* second = glob_Alloc(nullptr, 3);
    ASSERT_NE(second, nullptr);

    for (int i = 0; i < 40; ++i) EXPECT_EQ(first[i], 0) << i;
    EXPECT_STREQ(glob_Tag(first), "_STRINGLIST");
    EXPECT_STREQ(glob_Tag(second), "");
    EXPECT_EQ(glob_Serial(second), glob_Serial(first) + 1);

    const GlobTotals totals = glob_Totals();
    EXPECT_EQ(totals.live_blocks, 2u);
    // The 40 and 3 bytes of the two live blocks.
    EXPECT_EQ(totals.live_bytes, 43u);
    EXPECT_EQ(totals.next_serial, glob_Serial(second) + 1);
}

TEST_F(GlobMemTest, ASizeOfZeroGivesNothingAndLeavesTheTotals) {
    EXPECT_EQ(glob_Alloc("_EDIRLIST", 0), nullptr);
    const GlobTotals totals = glob_Totals();
    EXPECT_EQ(totals.live_blocks, 0u);
    EXPECT_EQ(totals.live_bytes, 0u);
    // A refused size-zero request uses no serial, so next_serial still holds its default value.
    EXPECT_EQ(totals.next_serial, GlobTotals{}.next_serial);
}

TEST_F(GlobMemTest, FreeingLowersTheCountByOneAndTheSumByTheSize) {
    void* kept = glob_Alloc("kept", 10);
    void* freed = glob_Alloc("freed", 25);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(freed, nullptr);
    const uint32_t next = glob_Totals().next_serial;

    glob_Free(freed);
    GlobTotals totals = glob_Totals();
    EXPECT_EQ(totals.live_blocks, 1u);
    EXPECT_EQ(totals.live_bytes, 10u);
    EXPECT_EQ(totals.next_serial, next);  // serials are never reused
    // A freed block reads back as serial 0 with a null tag, which is how the test tells it is
    // gone.
    EXPECT_EQ(glob_Serial(freed), 0u);
    EXPECT_EQ(glob_Tag(freed), nullptr);
    EXPECT_STREQ(glob_Tag(kept), "kept");

    // A second free of the same block, a foreign pointer and null change nothing.
    int foreign = 0;
    glob_Free(freed);
    glob_Free(&foreign);
    glob_Free(nullptr);
    totals = glob_Totals();
    EXPECT_EQ(totals.live_blocks, 1u);
    EXPECT_EQ(totals.live_bytes, 10u);
}

TEST_F(GlobMemTest, ResetReleasesEveryLiveBlock) {
    void* block = glob_Alloc("left over", 8);
    ASSERT_NE(block, nullptr);
    glob_Reset();
    EXPECT_EQ(glob_Totals().live_blocks, 0u);
    EXPECT_EQ(glob_Totals().live_bytes, 0u);
    // After glob_Reset the old block no longer has a serial.
    EXPECT_EQ(glob_Serial(block), 0u);
}

}  // namespace
