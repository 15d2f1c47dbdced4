#include <gtest/gtest.h>

#include "platform/headless/headless.h"

TEST(HeadlessPlatform, RecordsBoxesAndAnswersFromTheQueueThenWithTheDefault) {
    HeadlessPlatform platform;
    ui_SetPlatform(&platform);
    platform.answers.push_back(MbResult::No);

    EXPECT_EQ(ui_MessageBox("Save page 1?", "Exit", MbButtons::YesNoCancel, MbIcon::Question), MbResult::No);
    EXPECT_EQ(ui_MessageBox("Again?", "Exit", MbButtons::YesNo, MbIcon::Question), MbResult::Yes);
    EXPECT_EQ(ui_MessageBox("Done", "", MbButtons::Ok, MbIcon::None, false), MbResult::Ok);

    ASSERT_EQ(platform.shown.size(), 3u);
    EXPECT_EQ(platform.shown[0].text, "Save page 1?");
    EXPECT_EQ(platform.shown[0].answer, MbResult::No);
    EXPECT_EQ(platform.shown[1].answer, MbResult::Yes);
    EXPECT_FALSE(platform.shown[2].owner_is_main);
    ui_SetPlatform(nullptr);
}
