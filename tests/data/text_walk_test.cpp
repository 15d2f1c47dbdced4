#include <gtest/gtest.h>

#include <string>

#include "foundation/safeformat.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "support/pack.h"
#include "support/scratch.h"

namespace {

// Drives the editor's code on the sample pack with both strict modes on: any
// text that falls back to "Bad Texttool String", any format whose conversions
// do not match the values passed, fails the walk. Each area of the editor adds
// its commands, dialogs and listings here as it lands.
class TextWalk : public ::testing::Test {
protected:
    PackSession pack;
    HeadlessPlatform platform;
    ScratchDir scratch;

    void SetUp() override {
        ASSERT_NE(pack.text, nullptr);
        ui_SetPlatform(&platform);
        fmt_Reset();
        fmt_SetStrict(true);
        TextTool_ClearMisses();
        TextTool_SetStrict(true);
        text_Reset();
    }
    void TearDown() override {
        ui_SetPlatform(nullptr);
        fmt_Reset();
        TextTool_SetStrict(false);
        TextTool_ClearMisses();
        text_Reset();
    }

    void expectCleanWalk() {
        EXPECT_TRUE(TextTool_Misses().empty()) << "first fallback: " << TextTool_Misses().front();
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        for (const HeadlessPlatform::ShownBox& box : platform.shown) {
            EXPECT_EQ(box.text.find(kBadTextToolString), std::string::npos) << box.text;
            EXPECT_EQ(box.caption.find(kBadTextToolString), std::string::npos) << box.caption;
            EXPECT_EQ(box.text.find(kFmtMarker), std::string::npos) << box.text;
        }
    }
};

TEST_F(TextWalk, ParseFailuresOfBothLineReaders) {
    const std::string path = scratch / "bad.txt";
    scratch_WriteFile(path, "first line\r\n// a comment\r\nbegin   SOMETHING\r\n");
    auto rejectThird = [](const TokenRecord* tokens, uint32_t line) -> uint32_t { return tokens && line == 3; };
    EXPECT_EQ(text_ReadFile(path.c_str(), rejectThird), 1u);
    EXPECT_EQ(text_ReadBuffer(path.c_str(), rejectThird, 0), 1u);
    ASSERT_EQ(platform.shown.size(), 2u);
    for (const HeadlessPlatform::ShownBox& box : platform.shown) {
        EXPECT_EQ(box.caption, TextTool_Get("Dialog Message", "ASCII_PARSE"));
        EXPECT_EQ(box.text, "Error in line 3:\nbegin   SOMETHING");
    }
    expectCleanWalk();
}

}  // namespace
