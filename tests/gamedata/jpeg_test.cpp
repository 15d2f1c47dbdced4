/*
 * Checks jpeg_Decode against the cjpeg and djpeg command-line tools, which must be on the path.
 * Each case writes a synthetic PNM, encodes it with cjpeg under chosen options, and decodes the
 * result twice: once with djpeg as the reference and once with jpeg_Decode. It then allows at most
 * 2 levels of difference per channel. Further tests check that progressive and arithmetic files
 * come back Unsupported, that every truncated prefix fails without reading past the end, that
 * hand-built bad headers get the right error, and that jpeg_ScanFrame counts only a frame that
 * follows a JFIF APP0 segment.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamedata/jpeg.h"
#include "support/scratch.h"

// The reference encoder and decoder (cjpeg, djpeg) make the test pictures and
// say what the decoded pixels should be.
namespace {

namespace fs = std::filesystem;

struct TempDir {
    ScratchDir scratch;
    // Relies on scratch being declared first, so the directory exists before its path is copied.
    fs::path path{scratch.path()};
};

std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture with smooth gradients, hard edges and a little texture, so that
// every coefficient position gets exercised.
void writePpm(const fs::path& p, int w, int h, bool grey) {
    std::ofstream out(p, std::ios::binary);
    out << (grey ? "P5\n" : "P6\n") << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red ramps from 0 to 255 across the width, e.g. w=40 and x=39 give 255. The w>1 guard
            // keeps the 1x1 case from dividing by zero.
            int r = (x * 255) / (w > 1 ? w - 1 : 1);
            int g = (y * 255) / (h > 1 ? h - 1 : 1);
            // Blue forms a checkerboard of 5-by-3 cells switching between 220 and 30, which gives
            // the hard edges.
            int b = ((x / 5 + y / 3) % 2) ? 220 : 30;
            if (grey) {
                // Grey is the mean of the three channels, e.g. (255+0+30)/3 = 95.
                out.put(static_cast<char>((r + g + b) / 3));
            } else {
                out.put(static_cast<char>(r));
                out.put(static_cast<char>(g));
                out.put(static_cast<char>(b));
            }
        }
}

// std::system's result is compared with 0 for success, and stderr is dropped so tool messages do
// not clutter the test log.
int run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

// Reads a binary PPM/PGM as written by djpeg.
bool readPnm(const fs::path& p, int& w, int& h, std::vector<uint32_t>& pixels) {
    std::ifstream in(p, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> w >> h >> maxval;
    // Consumes the single whitespace byte after maxval so the raster starts on the next read.
    in.get();
    if (!in || (magic != "P6" && magic != "P5")) return false;
    bool grey = magic == "P5";
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (auto& px : pixels) {
        uint32_t r = static_cast<uint8_t>(in.get());
        uint32_t g = grey ? r : static_cast<uint8_t>(in.get());
        uint32_t b = grey ? r : static_cast<uint8_t>(in.get());
        // Pixels are packed as 0xRRGGBB, and grey replicates its one sample into all three
        // channels. The comparison assumes jpeg_Decode uses the same layout.
        px = r << 16 | g << 8 | b;
    }
    // A file that ends early leaves the stream failed, so a short raster returns false.
    return static_cast<bool>(in);
}

// Returns the largest per-channel difference, e.g. 0x102030 against 0x11202E gives max(2, 0, 1) =
// 2.
int channelDiff(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return worst;
}

struct EncodeCase {
    const char* name;
    int width, height;
    bool grey;
    const char* options;
};

class JpegAgainstReference : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(JpegAgainstReference, DecodesWhatTheReferenceDecoderDecodes) {
    const EncodeCase& c = GetParam();
    TempDir dir;
    fs::path ppm = dir.path / "in.pnm", jpg = dir.path / "in.jpg", ref = dir.path / "ref.pnm";
    writePpm(ppm, c.width, c.height, c.grey);
    // -baseline keeps cjpeg to baseline-compatible quantisation tables, so every case stays
    // decodable by jpeg_Decode.
    ASSERT_EQ(run("cjpeg -baseline " + std::string(c.options) + " -outfile " + jpg.string() + " " + ppm.string()), 0);
    // No fancy upsampling: chroma samples are replicated, as this decoder does.
    ASSERT_EQ(run("djpeg -nosmooth -dct int -pnm -outfile " + ref.string() + " " + jpg.string()), 0);

    std::vector<uint8_t> bytes = readAll(jpg);
    JpegImage image;
    ASSERT_EQ(jpeg_Decode(bytes, image), JpegResult::Ok);
    int rw = 0, rh = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(readPnm(ref, rw, rh, expected));
    ASSERT_EQ(image.width, rw);
    ASSERT_EQ(image.height, rh);
    EXPECT_EQ(image.components, c.grey ? 1 : 3);
    int worst = 0;
    // Index i means the same pixel in both images because width and height were asserted equal
    // above.
    for (size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, channelDiff(image.pixels[i], expected[i]));
    // Rounding of the colour conversion and of the IDCT may differ by a step or two.
    EXPECT_LE(worst, 2);
}

// Covers grey and 4:4:4, 4:2:2, 4:2:0, 4:1:1 and tall 1x2 sampling, and restart intervals counted
// in MCUs (B suffix) or in rows. Odd sizes such as 33x17 and 37x23 leave partial MCUs at the right
// and bottom edges. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Frames, JpegAgainstReference,
    ::testing::Values(EncodeCase{"grey", 40, 24, true, ""},
                      EncodeCase{"grey_q50_restart", 40, 24, true, "-quality 50 -restart 2B"},
                      EncodeCase{"colour444", 33, 17, false, "-sample 1x1"},
                      EncodeCase{"colour444_q50", 33, 17, false, "-quality 50 -sample 1x1"},
                      EncodeCase{"colour422", 50, 30, false, "-sample 2x1"},
                      EncodeCase{"colour422_q90_restart", 50, 30, false, "-quality 90 -sample 2x1 -restart 3B"},
                      EncodeCase{"colour420", 37, 23, false, "-sample 2x2"},
                      EncodeCase{"colour420_q50", 64, 64, false, "-quality 50 -sample 2x2"},
                      EncodeCase{"colour420_q90", 64, 64, false, "-quality 90 -sample 2x2"},
                      EncodeCase{"colour420_restart_every_mcu", 64, 48, false, "-sample 2x2 -restart 1B"},
                      EncodeCase{"colour411_restart_rows", 70, 20, false, "-sample 4x1 -restart 1"},
                      EncodeCase{"colour_tall_sampling", 24, 50, false, "-sample 1x2"},
                      EncodeCase{"quality100_large_coefficients", 16, 16, false, "-quality 100 -sample 1x1"},
                      EncodeCase{"one_pixel", 1, 1, false, ""},
                      EncodeCase{"optimized_tables", 45, 45, false, "-optimize"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* options;
};

class JpegRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(JpegRefused, NonBaselineFramesAreUnsupported) {
    TempDir dir;
    fs::path ppm = dir.path / "in.ppm", jpg = dir.path / "in.jpg";
    writePpm(ppm, 32, 32, false);
    ASSERT_EQ(run("cjpeg " + std::string(GetParam().options) + " -outfile " + jpg.string() + " " + ppm.string()), 0);
    std::vector<uint8_t> bytes = readAll(jpg);
    JpegImage image;
    EXPECT_EQ(jpeg_Decode(bytes, image), JpegResult::Unsupported);
    // A refused file must leave no partial pixels behind.
    EXPECT_TRUE(image.pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Frames, JpegRefused,
                         ::testing::Values(RefusedCase{"progressive", "-progressive"},
                                           RefusedCase{"arithmetic", "-arithmetic"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JpegDecode, EveryTruncationFailsCleanly) {
    TempDir dir;
    fs::path ppm = dir.path / "in.ppm", jpg = dir.path / "in.jpg";
    writePpm(ppm, 24, 16, false);
    ASSERT_EQ(run("cjpeg -sample 2x2 -restart 1B -outfile " + jpg.string() + " " + ppm.string()), 0);
    std::vector<uint8_t> bytes = readAll(jpg);
    // Cuts inside the headers fail; cuts inside the entropy data may still
    // decode (the missing tail reads as zeros). Either way nothing is read past
    // the end: the sanitizer build of this test would say so.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // Each cut keeps the first cut bytes. The full file is never tried because cut stops one
        // short of the size.
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        JpegImage image;
        JpegResult result = jpeg_Decode(part, image);
        if (result == JpegResult::Ok) {
            EXPECT_EQ(image.pixels.size(), 24u * 16u) << "cut at " << cut;
        }
        // The test expects fewer than four bytes to count as not a JPEG, even when a complete
        // start-of-image marker is present.
        if (cut < 4) {
            EXPECT_EQ(result, JpegResult::NotJpeg) << "cut at " << cut;
        }
    }
}

TEST(JpegDecode, RejectsDataWithoutStartOfImageOrFrame) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        JpegResult expected;
    };
    // Each case reaches a different check: 0x1000 is a segment length far beyond the bytes given;
    // 0x10 sets the 16-bit precision nibble of the table; 12 is the sample precision; a height of
    // 0 means the height would come from a DNL segment; and a scan with no frame before it is
    // Corrupt.
    const std::vector<Case> cases = {
        {"empty", {}, JpegResult::NotJpeg},
        {"png signature", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, JpegResult::NotJpeg},
        {"only SOI and EOI", {0xFF, 0xD8, 0xFF, 0xD9}, JpegResult::Corrupt},
        {"segment longer than the file", {0xFF, 0xD8, 0xFF, 0xDB, 0x10, 0x00, 0x00}, JpegResult::Corrupt},
        {"16-bit quantisation table", {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x10}, JpegResult::Unsupported},
        {"12-bit frame",
         {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 12, 0, 8, 0, 8, 1, 1, 0x11, 0, 0xFF, 0xD9},
         JpegResult::Unsupported},
        {"frame height by DNL",
         {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0, 0, 0, 8, 1, 1, 0x11, 0, 0xFF, 0xD9},
         JpegResult::Unsupported},
        {"scan before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0}, JpegResult::Corrupt},
    };
    for (const auto& c : cases) {
        JpegImage image;
        EXPECT_EQ(jpeg_Decode(c.bytes, image), c.expected) << c.name;
    }
}

TEST(JpegScanFrame, JfifMustComeBeforeTheFrameThatCounts) {
    auto app0 = [](const char* tag) {
        // Length 0x0010 covers the two length bytes, the five tag bytes including the tag's
        // terminating NUL, and the nine bytes appended below.
        std::vector<uint8_t> s = {0xFF, 0xE0, 0x00, 0x10};
        for (int i = 0; i < 5; ++i) s.push_back(static_cast<uint8_t>(tag[i]));
        s.insert(s.end(), {1, 1, 0, 0, 1, 0, 1, 0, 0});
        return s;
    };
    auto sof = [](uint8_t marker, int w, int h) {
        // Length 11 covers the length bytes, the precision, height and width (high byte first) and
        // one component with 1x1 sampling and table 0.
        return std::vector<uint8_t>{0xFF, marker, 0x00, 0x0B, 8, static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h),
                                    static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w), 1, 1, 0x11, 0};
    };
    auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
        // Wraps the segments between start-of-image and end-of-image markers.
        std::vector<uint8_t> all = {0xFF, 0xD8};
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        all.insert(all.end(), {0xFF, 0xD9});
        return all;
    };

    JpegFrameInfo info;
    ASSERT_TRUE(jpeg_ScanFrame(join({app0("JFIF"), sof(0xC0, 1024, 1024)}), info));
    EXPECT_TRUE(info.baseline);
    EXPECT_EQ(info.width, 1024);
    EXPECT_EQ(info.height, 1024);

    // A frame before the JFIF segment is passed over; the one after it counts.
    ASSERT_TRUE(jpeg_ScanFrame(join({sof(0xC0, 512, 512), app0("JFIF"), sof(0xC0, 1024, 768)}), info));
    EXPECT_EQ(info.width, 1024);
    EXPECT_EQ(info.height, 768);

    EXPECT_FALSE(jpeg_ScanFrame(join({sof(0xC0, 1024, 1024)}), info)) << "no JFIF at all";
    EXPECT_FALSE(jpeg_ScanFrame(join({app0("Exif"), sof(0xC0, 1024, 1024)}), info));
    // An APP0 whose tag is not JFIF is refused and flagged, unlike a file with no APP0 at all.
    EXPECT_TRUE(info.bad_app0);

    // A progressive frame is still scanned successfully; only the baseline flag reports it.
    ASSERT_TRUE(jpeg_ScanFrame(join({app0("JFIF"), sof(0xC2, 1024, 1024)}), info));
    EXPECT_FALSE(info.baseline) << "progressive frame";
}

}  // namespace
