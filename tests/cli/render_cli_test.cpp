/*
 * Renders the sample kestrel mission with the sample data into a PPM through the render command
 * and checks the picture. render() always supplies --data, the mission and dir/out.ppm, then
 * appends the test's options, so each call overwrites the same file that colours() reads back.
 * Tests compare sets of distinct colours or whole files, not single pixels. Bad options must fail
 * with exit 2 and name the option.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/ppm.h"
#include "support/scratch.h"

namespace {

constexpr const char* kKestrel = MISSED_DATA_DIR "/missions/kestrel.mis";

// Renders the sample mission on the sample pack into out.ppm.
class RenderCli : public ::testing::Test {
protected:
    ScratchDir dir;
    CliRun render(std::vector<std::string> options) {
        std::vector<std::string> args = {"--data", MISSED_DATA_DIR, "render", kKestrel, dir / "out.ppm"};
        args.insert(args.end(), options.begin(), options.end());
        return runCli(dir.path(), args);
    }
    // The distinct 0xRRGGBB colours of the picture; its header in `header`.
    std::set<uint32_t> colours(std::string& header) {
        const std::string body = ppm_Body(scratch_ReadFile(dir / "out.ppm"), header);
        std::set<uint32_t> out;
        // ppm_Body leaves only the pixel bytes, and each 3-byte pixel is packed as red<<16 |
        // green<<8 | blue, so bytes 0x12 0x34 0x56 give 0x123456. The loop condition skips any
        // trailing partial pixel.
        for (size_t i = 0; i + 2 < body.size(); i += 3)
            out.insert(static_cast<uint32_t>(static_cast<uint8_t>(body[i])) << 16 |
                       static_cast<uint32_t>(static_cast<uint8_t>(body[i + 1])) << 8 |
                       static_cast<uint8_t>(body[i + 2]));
        return out;
    }
};

TEST_F(RenderCli, WithoutPictureItemsOrGridOnlyTheBoundarySquaresShow) {
    // With a zoom of 0.0001, grid off and flags 0, only black, pure green and pure red may appear.
    const CliRun run = render({"--size", "128x120", "--zoom", "0.0001", "--mode", "4", "--grid", "off", "--flags", "0"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string header;
    EXPECT_EQ(colours(header), (std::set<uint32_t>{0x000000, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(header, "P6\n128 120\n255\n");
}

TEST_F(RenderCli, SelectingEverythingShowsTheSelectionColour) {
    std::string header;
    // The plain render must lack 0xFFFF00, so its presence after --select all comes from the
    // selection.
    ASSERT_EQ(render({"--size", "400x400"}).code, 0);
    const std::set<uint32_t> plain = colours(header);
    EXPECT_EQ(header, "P6\n400 400\n255\n") << "the default size is given by --size";
    ASSERT_EQ(render({"--size", "400x400", "--select", "all"}).code, 0);
    const std::set<uint32_t> selected = colours(header);
    EXPECT_FALSE(plain.count(0xFFFF00));
    EXPECT_TRUE(selected.count(0xFFFF00));
}

TEST_F(RenderCli, ViewByAndTheDepthMapChangeThePicture) {
    std::string header;
    ASSERT_EQ(render({"--size", "300x300"}).code, 0);
    const std::string by_type = scratch_ReadFile(dir / "out.ppm");
    // --view-by side must change at least one byte of the file compared with the default view.
    ASSERT_EQ(render({"--size", "300x300", "--view-by", "side"}).code, 0);
    EXPECT_NE(scratch_ReadFile(dir / "out.ppm"), by_type);
    ASSERT_EQ(render({"--size", "300x300", "--mode", "1", "--flags", "0"}).code, 0);
    // Without water the depth map shows the height bytes only: no blue
    // anywhere (nor in the black grid and the green and red squares).
    const std::set<uint32_t> depth = colours(header);
    EXPECT_GT(depth.size(), 10u) << "heights vary over the terrain";
    for (uint32_t c : depth) EXPECT_EQ(c & 0xFF, 0u) << std::hex << c;
}

TEST_F(RenderCli, WrongOptionsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> options;
        const char* names;
    } cases[] = {
        {{"--size", "0x10"}, "--size"},        {{"--size", "100"}, "--size"},
        {{"--size", "20000x10"}, "--size"},    {{"--zoom", "0"}, "--zoom"},
        {{"--zoom", "2000"}, "--zoom"},        {{"--zoom", "fast"}, "--zoom"},
        {{"--center", "1;2"}, "--center"},     {{"--mode", "3"}, "--mode"},
        {{"--view-by", "colour"}, "--view-by"}, {{"--flags", "xyz"}, "--flags"},
        {{"--grid", "yes"}, "--grid"},         {{"--select", "some"}, "--select"},
    };
    // Every case is a usage error: exit 2, with stderr naming the option at fault.
    for (const auto& c : cases) {
        const CliRun run = render(c.options);
        EXPECT_EQ(run.code, 2) << c.names;
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
    }
}

TEST_F(RenderCli, AMissionThatCannotBeReadFails) {
    // The output path ends in .png, and a failed read must not create it.
    const CliRun run = runCli(dir.path(), {"--data", MISSED_DATA_DIR, "render", dir / "missing.mis", dir / "out.png"});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}

}  // namespace
