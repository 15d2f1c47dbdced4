/*
 * Exercises the image readers and the PCX writer on files built byte by byte in a scratch
 * directory. pcxFile and tgaHeader assemble headers at the field offsets the readers expect, and
 * write() puts the bytes on disk. The tests then read the files back into the fixture's ImageDesc
 * and inspect pixels, palette, geometry and flags. The same ImageDesc is reused across reads
 * within a test; it is cleared in SetUp and released in TearDown. The switches are reset on both
 * sides because r16_Read's output depends on them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/switches.h"
#include "gamedata/image.h"
#include "support/scratch.h"

namespace {

// Each test runs in a fresh directory with fresh arenas and file layer.
class ImageTest : public ::testing::Test {
protected:
    ScratchDir dir;
    WorkingDirectory cwd{dir.path()};
    // Value-initialised so that image_Clear and image_Release work on known fields even before any
    // read.
    ImageDesc image{};

    void SetUp() override {
        mem_Reset();
        mem_StartUp();
        file_Reset();
        // Restores the default switches so that a test that turns one on, such as sixteen_bit,
        // cannot leak it into the next test.
        g_switches = Switches{};
        image_Clear(image);
    }
    void TearDown() override {
        image_Release(image);
        file_Reset();
        mem_Reset();
        g_switches = Switches{};
    }

    static void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        scratch_WriteFile(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    // Reads the 32-bit pixel at (x, y) from a row-major buffer of 4 bytes per pixel. memcpy is
    // used so the buffer needs no particular alignment. This is meaningful only after a reader
    // that produces 32-bit pixels.
    uint32_t px(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, image.pixels + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4, 4);
        return v;
    }
};

// Every index gets a distinct colour built from its own value, so any entry can be checked by
// arithmetic: index 200 is red 200, green 55, blue 100.
std::array<uint8_t, 768> testPalette() {
    std::array<uint8_t, 768> p{};
    for (int i = 0; i < 256; ++i) {
        p[i * 3 + 0] = static_cast<uint8_t>(i);        // red
        p[i * 3 + 1] = static_cast<uint8_t>(255 - i);  // green
        p[i * 3 + 2] = static_cast<uint8_t>(i / 2);    // blue
    }
    return p;
}

// A PCX built by hand: header fields, coded rows as given, palette.
std::vector<uint8_t> pcxFile(int width, int height, int bytes_per_line, const std::vector<uint8_t>& rows,
                             int bits = 8, int planes = 1) {
    std::vector<uint8_t> f;
    f.reserve(128 + rows.size() + 769);
    // The header is 128 bytes, zero except for the fields set below.
    f.resize(128, 0);
    f[0] = 10, f[1] = 5, f[2] = 1, f[3] = static_cast<uint8_t>(bits);
    // Extents are stored as width - 1 and height - 1, low byte first; a 3 x 2 picture stores 2 and
    // 1.
    f[8] = static_cast<uint8_t>(width - 1), f[9] = static_cast<uint8_t>((width - 1) >> 8);
    f[10] = static_cast<uint8_t>(height - 1), f[11] = static_cast<uint8_t>((height - 1) >> 8);
    f[65] = static_cast<uint8_t>(planes);
    f[66] = static_cast<uint8_t>(bytes_per_line), f[67] = static_cast<uint8_t>(bytes_per_line >> 8);
    f.insert(f.end(), rows.begin(), rows.end());
    // The byte 12 and the 768 palette bytes follow the coded rows, so the file ends with the
    // palette.
    f.push_back(12);
    auto pal = testPalette();
    f.insert(f.end(), pal.begin(), pal.end());
    return f;
}

// Decoding: 1 is a literal, 0xC2 7 is a run of two 7s, and 9 is the padding byte, giving the row
// 1, 7, 7. Then 0xC3 0 is three zeros followed by another padding 9. The padding never reaches the
// pixels, and the palette sits right after the six pixel bytes.
TEST_F(ImageTest, PcxWithPaddedLinesDropsThePaddingAndKeepsThePalette) {
    // 3 x 2 picture, 4 bytes per line; the 4th byte of each line is padding (value 9).
    write("pad.pcx", pcxFile(3, 2, 4, {1, 0xC2, 7, 9, 0xC3, 0, 9}));
    ASSERT_EQ(pcx_Read8(image, "pad.pcx"), kImageOk);
    EXPECT_STREQ(image.name, "pad");
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    const std::vector<uint8_t> expected = {1, 7, 7, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + 6), expected);
    EXPECT_EQ(image.palette, image.pixels + 6);
    // Entry 200: red 200, green 55, blue 100, stored blue, green, red, 0.
    EXPECT_EQ(image.palette[200 * 4 + 0], 100);
    EXPECT_EQ(image.palette[200 * 4 + 1], 55);
    EXPECT_EQ(image.palette[200 * 4 + 2], 200);
    EXPECT_EQ(image.palette[200 * 4 + 3], 0);
    // Set because pixel index 0 appears in the second row.
    EXPECT_TRUE(image.flags & kImageHasIndexZero);
    EXPECT_FALSE(image.flags & kImagePowerOfTwo);
}

// For each size the rows are coded as one-pixel runs of index 5, so index 0 never appears and that
// flag must stay clear.
TEST_F(ImageTest, PcxGeometryFields) {
    struct Case {
        int w, h;
        uint16_t log2w, log2h;
        uint32_t wmask, hmask;
        bool pow2;
    };
    // A side that is not a power of two gets a log2 and a mask of 0, as 100 does, while 64 gives
    // log2 6 and mask 63. Only the 256 x 256 case is expected to carry kImagePowerOfTwo.
    for (const Case& c : {Case{256, 256, 8, 8, 255, 255, true}, Case{100, 64, 0, 6, 0, 63, false},
                          Case{1, 2, 0, 1, 0, 1, false}}) {
        std::vector<uint8_t> rows;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) rows.insert(rows.end(), {0xC1, 5});
        write("g.pcx", pcxFile(c.w, c.h, c.w, rows));
        ASSERT_EQ(pcx_Read8(image, "g.pcx"), kImageOk) << c.w << "x" << c.h;
        EXPECT_EQ(image.log2_width, c.log2w);
        EXPECT_EQ(image.log2_height, c.log2h);
        EXPECT_EQ(image.width_mask, c.wmask);
        EXPECT_EQ(image.height_mask, c.hmask);
        EXPECT_EQ((image.flags & kImagePowerOfTwo) != 0, c.pow2);
        EXPECT_FALSE(image.flags & kImageHasIndexZero);
        EXPECT_EQ(image.pixel_count, static_cast<uint32_t>(c.w * c.h));
    }
}

// Indices 10 and 200 map to green 255 - 10 = 245 and 255 - 200 = 55, which land in bits 8 to 15 of
// each pixel; no palette is kept.
TEST_F(ImageTest, PcxReadGreenKeepsOnlyTheGreenOfEachColour) {
    write("c.pcx", pcxFile(2, 1, 2, {10, 0xC1, 200}));
    ASSERT_EQ(pcx_ReadGreen(image, "c.pcx"), kImageOk);
    EXPECT_EQ(image.palette, nullptr);
    EXPECT_EQ(px(0, 0), static_cast<uint32_t>(245) << 8);
    EXPECT_EQ(px(1, 0), static_cast<uint32_t>(55) << 8);
}

TEST_F(ImageTest, ReadersRefuseDamagedOrForeignFiles) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int (*reader)(ImageDesc&, const char*);
        int expected;
    };
    // In this header the width is at byte 12, the height at 14 and the depth at 16, so it
    // announces 4 x 4 pixels at 24 bits, which is 48 bytes of pixels.
    std::vector<uint8_t> tga_cut = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0};
    tga_cut.resize(tga_cut.size() + 10);  // 16 pixels of 3 bytes announced, 10 bytes present
    // A colour map of 200 entries of 24 bits needs 600 bytes, but only 3 bytes follow the header.
    std::vector<uint8_t> tga_map_cut = {0, 1, 1, 0, 0, 200, 0, 24, 0, 0, 0, 0, 1, 0, 1, 0, 8, 0, 1, 2, 3};
    // 0x83 is a run packet repeating one 3-byte pixel four times, yet only two bytes of that pixel
    // are present.
    std::vector<uint8_t> tga_rle_cut = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0, 0x83, 1, 2};
    // Announces width 2 and height 2, which is four 2-byte samples, but holds only three.
    std::vector<uint8_t> r16_short = {'R', '1', '6', 'a', 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 2, 0, 3, 0};
    // "PCX rows past the end" announces 4 x 4 yet codes only one run of four bytes, so the decoder
    // runs out of data. The four-byte PCX stops inside its own header.
    const std::vector<Case> cases = {
        {"24-bit PCX", pcxFile(2, 2, 2, {0xC2, 1, 0xC2, 1}, 24, 1), pcx_Read8, kImageBadFormat},
        {"three-plane PCX", pcxFile(2, 2, 2, {0xC2, 1, 0xC2, 1}, 8, 3), pcx_Read8, kImageBadFormat},
        {"PCX rows past the end", pcxFile(4, 4, 4, {0xC4, 1}), pcx_Read8, kImageBadFormat},
        {"PCX green rows past the end", pcxFile(4, 4, 4, {0xC4, 1}), pcx_ReadGreen, kImageBadFormat},
        {"PCX shorter than its palette", {10, 5, 1, 8}, pcx_Read8, kImageBadFormat},
        {"TGA pixels past the end", tga_cut, tga_Read, kImageBadFormat},
        {"TGA colour map past the end", tga_map_cut, tga_Read, kImageBadFormat},
        {"TGA run-length packets past the end", tga_rle_cut, tga_Read, kImageBadFormat},
        {"TGA shorter than its header", {0, 0, 2}, tga_Read, kImageBadFormat},
        {"R16 with a wrong fourth magic byte", {'R', '1', '6', 'b', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, r16_Read, kImageBadFormat},
        {"R16 shorter than its samples", r16_short, r16_Read, kImageBadFormat},
    };
    for (const Case& c : cases) {
        write("bad.img", c.bytes);
        EXPECT_EQ(c.reader(image, "bad.img"), c.expected) << c.what;
    }
    // A file that does not exist is reported as kImageMissing, which is distinct from
    // kImageBadFormat.
    EXPECT_EQ(pcx_Read8(image, "missing.pcx"), kImageMissing);
    EXPECT_EQ(tga_Read(image, "missing.tga"), kImageMissing);
    EXPECT_EQ(r16_Read(image, "missing.r16"), kImageMissing);
}

// Builds the 18-byte TGA header. The map-type byte is set only when a colour map length is given,
// and the map length takes two little-endian bytes. Width and height use only their low byte, so
// sizes above 255 cannot be built with this helper.
std::vector<uint8_t> tgaHeader(int type, int w, int h, int depth, int map_length = 0, int map_bits = 0, int id_length = 0) {
    return {static_cast<uint8_t>(id_length), static_cast<uint8_t>(map_length ? 1 : 0), static_cast<uint8_t>(type), 0, 0,
            static_cast<uint8_t>(map_length), static_cast<uint8_t>(map_length >> 8), static_cast<uint8_t>(map_bits),
            0, 0, 0, 0, static_cast<uint8_t>(w), 0, static_cast<uint8_t>(h), 0, static_cast<uint8_t>(depth),
            0x20 /* origin top left: still turned */};
}

// In every case the first pixel in the file ends up in the bottom row. For example, the 1 x 2
// picture with pixels 1,2,3 and 4,5,6 reads back with 0x060504 on top. The three bytes of each
// 24-bit pixel are copied in file order into the low three bytes of the 32-bit pixel.
TEST_F(ImageTest, TgaKindsAreDecodedAndAlwaysTurnedUpsideDown) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> expected;  // rows top to bottom after the turn
    };
    auto with = [](std::vector<uint8_t> head, std::initializer_list<uint8_t> body) {
        head.insert(head.end(), body);
        return head;
    };
    // In the run cases, 0x81 repeats the next pixel twice and 0x83 asks for four copies with only
    // one pixel left, so decoding stops at the last pixel; 0x01 is a literal packet of two pixels.
    // Unsupported depths, image type 9 and 16-bit map entries still return kImageOk but yield
    // all-zero pixels.
    const std::vector<Case> cases = {
        {"true colour 24", with(tgaHeader(2, 1, 2, 24), {1, 2, 3, 4, 5, 6}), {0x060504, 0x030201}},
        {"true colour 32 keeps alpha", with(tgaHeader(2, 2, 1, 32), {1, 2, 3, 0x80, 4, 5, 6, 7}), {0x80030201, 0x07060504}},
        {"grey", with(tgaHeader(3, 1, 2, 8), {0x10, 0x20}), {0x202020, 0x101010}},
        {"colour-mapped", with(tgaHeader(1, 1, 2, 8, 2, 24), {1, 2, 3, 4, 5, 6, 1, 0}), {0x030201, 0x060504}},
        {"id field skipped", with(tgaHeader(2, 1, 1, 24, 0, 0, 2), {0xEE, 0xEE, 7, 8, 9}), {0x090807}},
        {"run crossing the last pixel stops there", with(tgaHeader(10, 3, 1, 24), {0x81, 1, 1, 1, 0x83, 2, 2, 2}),
         {0x010101, 0x010101, 0x020202}},
        {"literal packet", with(tgaHeader(10, 2, 1, 24), {0x01, 1, 2, 3, 4, 5, 6}), {0x030201, 0x060504}},
        {"16-bit true colour gives a black picture", with(tgaHeader(2, 1, 1, 16), {0xFF, 0xFF}), {0}},
        {"type 9 gives a black picture", with(tgaHeader(9, 1, 1, 8), {1}), {0}},
        {"colour map of 16-bit entries gives a black picture", with(tgaHeader(1, 1, 1, 8, 1, 16), {1, 2, 0}), {0}},
    };
    for (const Case& c : cases) {
        write("t.tga", c.bytes);
        ASSERT_EQ(tga_Read(image, "t.tga"), kImageOk) << c.what;
        EXPECT_STREQ(image.name, "t");
        // Sized from pixel_count, so an image smaller or larger than expected shows up as a
        // mismatch instead of a read past the buffer.
        std::vector<uint32_t> got(image.pixel_count);
        std::memcpy(got.data(), image.pixels, got.size() * 4);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(ImageTest, R16KeepsTheHighByteOrUsesTheFalseColourRamp) {
    // The magic "R16a" is followed by width 2 and height 1 as little-endian 32-bit values, then
    // the samples 0x1234 and 0xFFFF, low byte first.
    write("h.r16", {'R', '1', '6', 'a', 2, 0, 0, 0, 1, 0, 0, 0, 0x34, 0x12, 0xFF, 0xFF});
    ASSERT_EQ(r16_Read(image, "h.r16"), kImageOk);
    // Without the switch only the high byte is kept, placed in bits 8 to 15, so 0x1234 gives
    // 0x1200.
    EXPECT_EQ(px(0, 0), 0x1200u);
    EXPECT_EQ(px(1, 0), 0xFF00u);

    // With sixteen_bit set, the reader maps each full sample through r16_FalseColour instead.
    g_switches.sixteen_bit = true;
    ASSERT_EQ(r16_Read(image, "h.r16"), kImageOk);
    EXPECT_EQ(px(0, 0), r16_FalseColour(0x1234));
    EXPECT_EQ(px(1, 0), r16_FalseColour(0xFFFF));
}

// Only the top 11 bits of a sample select the colour, so v runs from 0 to 2047 and the sample
// passed is v shifted left by 5.
TEST(R16FalseColour, RampBands) {
    struct Case {
        int v;  // sample >> 5
        uint32_t rgb;
    };
    // One sample from each band and its edges, worked out from the band formulas.
    const std::vector<Case> cases = {
        {0, 0x000040},      {191, 0x0000FF},    {192, 0x002040},    {383, 0x007FFF},
        {384, 0x004040},    {576, 0x004020},    {767, 0x00FF7F},    {768, 0x004000},
        {960, 0x204000},    {1152, 0x404000},   {1344, 0x402000},   {1535, 0xFF7F00},
        {1536, 0x400000},   {1728, 0x400020},   {1920, 0x400040},   {2047, 0xBF00BF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r16_FalseColour(static_cast<uint16_t>(c.v << 5)), c.rgb) << "v=" << c.v;
}

// The expected codes show the rules. A run holds at most 63 bytes (0xFF), so 64 equal bytes split
// into 63 and 1. A byte of 0xC0 or more is always coded as a one-byte run. A lone low byte is
// written bare, except as the last byte of the row, where it is coded as a run.
TEST(PcxEncode, RunLengthRules) {
    struct Case {
        const char* what;
        std::vector<uint8_t> row;
        std::vector<uint8_t> coded;
    };
    const std::vector<Case> cases = {
        {"64 equal bytes", std::vector<uint8_t>(64, 5), {0xFF, 5, 0xC1, 5}},
        {"two different bytes", {1, 2}, {1, 0xC1, 2}},
        {"single high byte", {0xC5, 1}, {0xC1, 0xC5, 0xC1, 1}},
        {"63 equal bytes end the row", std::vector<uint8_t>(63, 0), {0xFF, 0}},
        {"run then single", {3, 3, 3, 4}, {0xC3, 3, 0xC1, 4}},
    };
    const auto pal = testPalette();
    for (const Case& c : cases) {
        // Encodes the row as a picture of that width and height 1. The output is therefore the
        // 128-byte header, the coded row, the byte 12 and the 768 palette bytes.
        auto bytes = pcx_Encode8(c.row, pal, static_cast<int>(c.row.size()), 1);
        ASSERT_EQ(bytes.size(), 128 + c.coded.size() + 769) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 128, bytes.begin() + 128 + static_cast<std::ptrdiff_t>(c.coded.size())), c.coded)
            << c.what;
        EXPECT_EQ(bytes[128 + c.coded.size()], 12) << c.what;
    }
}

TEST_F(ImageTest, WrittenPcxReadsBackWithItsPaletteAndHeader) {
    std::vector<uint8_t> pixels(37 * 5);
    // The formula mixes repeated and varied values, including bytes at and above 0xC0, so the
    // round trip exercises the coding rules. The width 37 is odd.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7) % 256 / (i % 3 + 1));
    const auto pal = testPalette();
    ASSERT_EQ(pcx_Write8(pixels.data(), pal.data(), "out.pcx", 37, 5), 1);
    ASSERT_EQ(pcx_Read8(image, "out.pcx"), kImageOk);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + pixels.size()), pixels);
    for (int i = 0; i < 256; ++i) {
        // The file palette is red, green, blue, while the reader stores each entry as blue, green,
        // red in four bytes, hence the swapped indices.
        EXPECT_EQ(image.palette[i * 4 + 2], pal[i * 3 + 0]);
        EXPECT_EQ(image.palette[i * 4 + 1], pal[i * 3 + 1]);
        EXPECT_EQ(image.palette[i * 4 + 0], pal[i * 3 + 2]);
    }
    std::ifstream in("out.pcx", std::ios::binary);
    std::vector<uint8_t> head(128);
    in.read(reinterpret_cast<char*>(head.data()), 128);
    EXPECT_EQ(head[0], 10);
    EXPECT_EQ(head[1], 5);
    EXPECT_EQ(head[2], 1);
    EXPECT_EQ(head[3], 8);
    EXPECT_EQ(head[65], 1);
    // The bytes-per-line field equals the width, 37, with no rounding to an even count.
    EXPECT_EQ(head[66], 37);
    EXPECT_EQ(head[68], 1);
}

TEST_F(ImageTest, PcxWriteToAnUncreatableFileFailsAndKeepsNothing) {
    std::vector<uint8_t> pixels(4, 1);
    const auto pal = testPalette();
    // pcx_Write8 returns 0 when the file cannot be created, compared with 1 on success in the test
    // above.
    EXPECT_EQ(pcx_Write8(pixels.data(), pal.data(), "no/such/dir/out.pcx", 2, 2), 0);
}

}  // namespace
