#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/scratch.h"

// ImageMagick is the peer: pictures it writes must decode here to what it
// reads from them, and what the editor's PCX writer makes must read back there.
namespace {

int shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// The body of a binary PPM: the pixel bytes after the three header lines.
std::string ppmPixels(const std::string& path) {
    std::string bytes = scratch_ReadFile(path);
    size_t pos = 0;
    for (int fields = 0; fields < 4 && pos < bytes.size(); ++fields) {
        while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
        while (pos < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
    }
    return pos < bytes.size() ? bytes.substr(pos + 1) : std::string();
}

class ImagePeers : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override {
        ASSERT_EQ(shell("convert -version"), 0) << "ImageMagick (convert) is needed: scripts/deps installs it";
        // A picture with gradients, edges and a few hundred colours.
        ASSERT_EQ(shell("convert -size 37x21 gradient:red-blue -fill green -draw 'rectangle 5,3 20,12' " +
                        quoted(dir / "src.png")),
                  0);
    }
};

TEST_F(ImagePeers, PicturesWrittenByTheOtherToolDecodeToItsPixels) {
    struct Case {
        const char* file;
        const char* make;  // convert options before the output name
    };
    const std::vector<Case> cases = {
        {"pal.pcx", "-colors 200 -type Palette"},
        {"true.tga", "-type TrueColor"},
        {"alpha.tga", "-alpha set -type TrueColorAlpha"},
        {"rle.tga", "-compress RLE -type TrueColor"},
        {"mapped.tga", "-colors 50 -type Palette"},
        {"bottom.tga", "-orient BottomLeft -type TrueColor"},
    };
    for (const Case& c : cases) {
        const std::string file = dir / c.file;
        ASSERT_EQ(shell("convert " + quoted(dir / "src.png") + " " + c.make + " " + quoted(file)), 0) << c.file;
        ASSERT_EQ(shell("convert " + quoted(file) + " -alpha off -depth 8 " + quoted("ppm:" + (dir / "peer.ppm"))), 0);
        CliRun run = runCli(dir.path(), {"image", c.file, "ours.ppm"});
        ASSERT_EQ(run.code, 0) << c.file << ": " << run.err;
        const std::string ours = ppmPixels(dir / "ours.ppm"), peer = ppmPixels(dir / "peer.ppm");
        ASSERT_EQ(ours.size(), 37u * 21u * 3u) << c.file;
        // The editor turns every TGA over, whatever its origin bits say: the
        // first stored row becomes the bottom row. ImageMagick puts the first
        // stored row of the files it writes on top, so the two differ by a turn.
        const bool turned = std::string(c.file).ends_with(".tga");
        std::string expected = peer;
        if (turned) {
            expected.clear();
            for (int y = 20; y >= 0; --y) expected += peer.substr(static_cast<size_t>(y) * 37 * 3, 37 * 3);
        }
        EXPECT_TRUE(ours == expected) << c.file;
    }
}

TEST_F(ImagePeers, ThreePlanePcxIsRefused) {
    // ImageMagick writes grey pictures as three planes: a 24-bit PCX.
    ASSERT_EQ(shell("convert " + quoted(dir / "src.png") + " -colorspace Gray " + quoted(dir / "grey.pcx")), 0);
    ASSERT_EQ(scratch_ReadFile(dir / "grey.pcx").at(65), 3);
    EXPECT_EQ(runCli(dir.path(), {"image", "grey.pcx", "o.ppm"}).code, 1);
}

TEST_F(ImagePeers, PcxRewrittenByTheEditorReadsBackTheSameThere) {
    ASSERT_EQ(shell("convert " + quoted(dir / "src.png") + " -colors 100 -type Palette " + quoted(dir / "in.pcx")), 0);
    CliRun run = runCli(dir.path(), {"pcx8", "in.pcx", "out.pcx"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(shell("convert " + quoted(dir / "in.pcx") + " " + quoted("ppm:" + (dir / "in.ppm"))), 0);
    ASSERT_EQ(shell("convert " + quoted(dir / "out.pcx") + " " + quoted("ppm:" + (dir / "out.ppm"))), 0);
    EXPECT_TRUE(ppmPixels(dir / "out.ppm") == ppmPixels(dir / "in.ppm"));
    // The palette block (the last 768 bytes) is carried over byte for byte.
    const std::string in = scratch_ReadFile(dir / "in.pcx"), out = scratch_ReadFile(dir / "out.pcx");
    ASSERT_GE(in.size(), 769u);
    ASSERT_GE(out.size(), 769u);
    EXPECT_TRUE(out.substr(out.size() - 769) == in.substr(in.size() - 769));
}

TEST_F(ImagePeers, JpegAndPngOutput) {
    ASSERT_EQ(shell("convert " + quoted(dir / "src.png") + " " + quoted("ppm:" + (dir / "src.ppm"))), 0);
    ASSERT_EQ(shell("cjpeg -quality 95 -sample 1x1 -outfile " + quoted(dir / "p.jpg") + " " + quoted(dir / "src.ppm")), 0);
    CliRun run = runCli(dir.path(), {"image", "p.jpg", "p.png"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The PNG holds what the PPM route gives.
    ASSERT_EQ(runCli(dir.path(), {"image", "p.jpg", "p.ppm"}).code, 0);
    ASSERT_EQ(shell("convert " + quoted(dir / "p.png") + " " + quoted("ppm:" + (dir / "png.ppm"))), 0);
    EXPECT_TRUE(ppmPixels(dir / "png.ppm") == ppmPixels(dir / "p.ppm"));
}

TEST(ImageCli, ErrorsAndUsage) {
    ScratchDir dir;
    scratch_WriteFile(dir / "junk.pcx", "not a picture");
    scratch_WriteFile(dir / "junk.jpg", "not a picture");
    ASSERT_EQ(std::system(("cjpeg -progressive -outfile " + quoted(dir / "prog.jpg") +
                           " /dev/null >/dev/null 2>&1 || convert -size 8x8 xc:red -interlace JPEG " + quoted(dir / "prog.jpg"))
                              .c_str()),
              0);
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err_has;
    };
    const std::vector<Case> cases = {
        {{"image", "junk.pcx", "o.ppm"}, 1, "junk.pcx"},
        {{"image", "junk.jpg", "o.ppm"}, 1, "junk.jpg"},
        {{"image", "prog.jpg", "o.ppm"}, 1, "baseline"},
        {{"image", "missing.tga", "o.ppm"}, 1, "not found"},
        {{"image", "a.bmp", "o.ppm"}, 2, "extension"},
        {{"image", "only-one"}, 2, "IN and OUT"},
        {{"image", "junk.pcx", "o.ppm", "--bogus"}, 2, "--bogus"},
        {{"pcx8", "junk.pcx", "o.pcx"}, 1, "junk.pcx"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli(dir.path(), c.args);
        EXPECT_EQ(run.code, c.code) << c.args[1];
        EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    }
}

}  // namespace
