/*
 * Runs the terrain command on a tiny hill terrain written by SetUp: a .trn naming a 2 x 1 colour
 * TGA and a 1 x 1 R16 height map. For each plane the output is a 1024 x 1024 PPM whose first
 * pixels are compared. A second test covers option errors and their exit codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/ppm.h"
#include "support/scratch.h"

namespace {

class TerrainCli : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override {
        scratch_WriteFile(dir / "hill.trn", "color_map hill.tga\r\nelev_map hill.r16\r\n");
        // A 2 x 1 TGA: blue-green-red bytes of two pixels.
        std::string tga(18, '\0');
        // Uses the standard TGA header fields: byte 2 is image type 2, uncompressed true colour;
        // width 2 at offset 12; height 1 at offset 14; 24 bits per pixel at offset 16.
        tga[2] = 2, tga[12] = 2, tga[14] = 1, tga[16] = 24;
        tga += std::string("\x03\x02\x01\x30\x20\x10", 6);
        scratch_WriteFile(dir / "hill.tga", tga);
        // A 1 x 1 R16 height of 0x1234.
        scratch_WriteFile(dir / "hill.r16", std::string("R16a\x01\0\0\0\x01\0\0\0\x34\x12", 14));
    }
};

TEST_F(TerrainCli, WritesTheChosenPlane) {
    struct Case {
        const char* plane;
        std::string first_pixels;  // rgb bytes of the first pixels of row 0
    };
    // For color, the TGA's stored bytes 03 02 01 come out as RGB 01 02 03 and 30 20 10 as 10 20
    // 30, with black past the two source pixels. For depth, the height 0x1234 puts its high byte
    // 0x12 in green. first-order gives grey 0x40 where the source reaches.
    const std::vector<Case> cases = {
        {"color", std::string("\x01\x02\x03\x10\x20\x30\x00\x00\x00", 9)},
        {"depth", std::string("\x00\x12\x00\x00\x00\x00", 6)},
        {"first-order", std::string("\x40\x40\x40\x40\x40\x40\x00\x00\x00", 9)},
        {"charmap", std::string("\x00\x00\x00", 3)},
    };
    for (const Case& c : cases) {
        // The terrain is named without an extension.
        CliRun run = runCli(dir.path(), {"terrain", "hill", "--plane", c.plane, "out.ppm"});
        ASSERT_EQ(run.code, 0) << c.plane << ": " << run.err;
        std::string header;
        const std::string body = ppm_Body(scratch_ReadFile(dir / "out.ppm"), header);
        EXPECT_EQ(header, "P6\n1024 1024\n255\n") << c.plane;
        ASSERT_EQ(body.size(), 1024u * 1024u * 3u) << c.plane;
        EXPECT_TRUE(body.compare(0, c.first_pixels.size(), c.first_pixels) == 0) << c.plane;
    }
}

TEST_F(TerrainCli, ErrorsAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err_has;
    };
    const std::vector<Case> cases = {
        {{"terrain", "hill", "--plane", "sky", "o.ppm"}, 2, "unknown plane"},
        {{"terrain", "hill", "o.ppm"}, 2, "--plane"},
        {{"terrain", "hill", "o.ppm", "--plane"}, 2, "needs a value"},
        {{"terrain", "hill", "--plane", "color", "o.gif"}, 1, "extension"},
    };
    // o.gif passes option parsing, so its wrong extension fails with 1, not 2.
    for (const Case& c : cases) {
        CliRun run = runCli(dir.path(), c.args);
        EXPECT_EQ(run.code, c.code) << c.args.back();
        EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    }
}

}  // namespace
