/*
 * Tests text_Scramble and text_Unscramble against hand-worked byte vectors and by round trips. It
 * also tests text_SetExtension, which replaces or appends a file name's extension inside a
 * fixed-size buffer. Each known-answer vector runs both ways: scrambling the plain bytes and
 * unscrambling the scrambled ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/textread.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Key streams worked out by hand from v = rotl(rotl(v, 11) + v, 4) ^ 1:
//   key 1: 0x00008011, 0x40108111, 0x4190B11D -> bytes 0x11, 0x11, 0x1D
//   key 0: 0x00000001, 0x00008011             -> bytes 0x01, 0x11
struct ScrambleVector {
    const char* name;
    uint32_t key;
    Bytes plain;
    Bytes scrambled;
};

void PrintTo(const ScrambleVector& c, std::ostream* os) { *os << c.name; }

// The expected bytes come out in reverse order, each plain byte XORed with the key-stream byte of
// its own position. For ABC with key 1, the first output byte is C ^ 0x1D, using the stream's
// third byte, and the last is A ^ 0x11.
const ScrambleVector kVectors[] = {
    {"ThreeBytesKeyOne", 1, {'A', 'B', 'C'}, {0x43 ^ 0x1D, 0x42 ^ 0x11, 0x41 ^ 0x11}},
    {"TwoBytesKeyZero", 0, {'A', 'B'}, {0x42 ^ 0x11, 0x41 ^ 0x01}},
    {"OneByteKeyOne", 1, {0x00}, {0x11}},
};

class ScrambleVectorTest : public ::testing::TestWithParam<ScrambleVector> {};

TEST_P(ScrambleVectorTest, ScrambleGivesTheKnownBytes) {
    const auto& v = GetParam();
    Bytes data = v.plain;
    text_Scramble(data.data(), data.size(), v.key);
    EXPECT_EQ(data, v.scrambled);
}

TEST_P(ScrambleVectorTest, UnscrambleGivesThePlainBytesBack) {
    const auto& v = GetParam();
    Bytes data = v.scrambled;
    text_Unscramble(data.data(), data.size(), v.key);
    EXPECT_EQ(data, v.plain);
}

INSTANTIATE_TEST_SUITE_P(KnownAnswers, ScrambleVectorTest, ::testing::ValuesIn(kVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scramble, RoundTripOfOddAndEvenLengthsWithTheItemsKey) {
    // Odd and even lengths from 2 up to 1001 bytes round-trip with the same key; the first check
    // shows that scrambling changed the data.
    for (size_t length : {2u, 7u, 256u, 1001u}) {
        Bytes plain(length);
        // A byte pattern that varies across the whole buffer.
        for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 5);
        Bytes data = plain;
        text_Scramble(data.data(), data.size(), 0x6B4F2E91u);
        EXPECT_NE(data, plain) << length;
        text_Unscramble(data.data(), data.size(), 0x6B4F2E91u);
        EXPECT_EQ(data, plain) << length;
    }
}

TEST(Scramble, LengthZeroTouchesNothing) {
    // The guard bytes on both sides of a zero-length call must keep their values.
    uint8_t guard[2] = {0xAA, 0x55};
    text_Unscramble(guard + 1, 0, 0x6B4F2E91u);
    text_Scramble(guard + 1, 0, 0x6B4F2E91u);
    EXPECT_EQ(guard[0], 0xAA);
    EXPECT_EQ(guard[1], 0x55);
}

struct ExtensionCase {
    const char* name;
    const char* input;
    size_t capacity;
    const char* extension;
    const char* expected;
};

void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

// The extension starts at the first dot of the last path component after / or \, so a dot in a
// directory name is ignored and tank.lod1.3di loses both extensions. The capacity includes the
// terminating zero: abc.x in 6 bytes becomes abc.j, abcd gets only the dot, and abcde, which
// already fills 5 bytes, gets nothing added.
const ExtensionCase kExtensionCases[] = {
    {"ReplacesExtension", "desert.trn", 64, "jpg", "desert.jpg"},
    {"AppendsWhenNoDot", "desert", 64, "trn", "desert.trn"},
    {"TwoDotsKeepOnlyBeforeTheFirst", "tank.lod1.3di", 64, "3di", "tank.3di"},
    {"LongerExtension", "a.b", 64, "jpeg", "a.jpeg"},
    {"TrailingDot", "model.", 64, "3di", "model.3di"},
    {"DotInDirectoryIsNotTheExtension", "/tmp/build.dir/terrain.trn", 64, "jpg", "/tmp/build.dir/terrain.jpg"},
    {"DotInDirectoryNameWithoutExtension", "data.v2/terrain", 64, "trn", "data.v2/terrain.trn"},
    {"BackslashSeparatesToo", "maps.old\\desert", 64, "trn", "maps.old\\desert.trn"},
    {"RelativeDotDirectory", "./desert.trn", 64, "jpg", "./desert.jpg"},
    {"ExactFit", "abc.x", 8, "jpg", "abc.jpg"},
    {"ExtensionCutToFit", "abc.x", 6, "jpg", "abc.j"},
    {"OnlyTheDotFits", "abcd", 6, "trn", "abcd."},
    {"NothingFitsBehindTheName", "abcde", 6, "trn", "abcde"},
    {"EmptyExtension", "abc.def", 16, "", "abc."},
};

class SetExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(SetExtensionTest, GivesExpectedNameAndStaysInsideTheBuffer) {
    const auto& c = GetParam();
    // The buffer is followed by guard bytes that must stay untouched.
    std::vector<char> buffer(c.capacity + 8, '#');
    // strncpy leaves no terminator when the input fills the capacity, so the last byte inside the
    // capacity is set to zero.
    std::strncpy(buffer.data(), c.input, c.capacity);
    buffer[c.capacity - 1] = '\0';
    text_SetExtension(buffer.data(), c.capacity, c.extension);
    EXPECT_STREQ(buffer.data(), c.expected);
    for (size_t i = c.capacity; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#') << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Names, SetExtensionTest, ::testing::ValuesIn(kExtensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With capacity zero, even the first byte must be left alone.
TEST(SetExtension, CapacityZeroWritesNothing) {
    char name[4] = {'a', 'b', 'c', 'd'};
    text_SetExtension(name, 0, "trn");
    EXPECT_EQ(std::string(name, 4), "abcd");
}

}  // namespace
