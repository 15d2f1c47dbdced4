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

TEST(HeadlessPlatform, SaveDialogsAreRecordedAndAnsweredFromTheQueueThenCancelled) {
    HeadlessPlatform platform;
    EXPECT_EQ(ui_SaveFileDialog({{"Text files", "*.txt"}}, "txt"), std::nullopt) << "no platform installed";
    ui_SetPlatform(&platform);
    platform.file_answers.push_back(std::string("/tmp/a.txt"));
    platform.file_answers.push_back(std::nullopt);

    EXPECT_EQ(ui_SaveFileDialog({{"Text files", "*.txt"}}, "txt", "Print"), std::optional<std::string>("/tmp/a.txt"));
    EXPECT_EQ(ui_SaveFileDialog({}, ""), std::nullopt);
    EXPECT_EQ(ui_SaveFileDialog({{"Missions", "*.mis"}, {"All", "*.*"}}, "mis"), std::nullopt);

    ASSERT_EQ(platform.file_dialogs.size(), 3u);
    EXPECT_EQ(platform.file_dialogs[0].filter[0].pattern, "*.txt");
    EXPECT_EQ(platform.file_dialogs[0].title, "Print");
    EXPECT_EQ(platform.file_dialogs[0].answer, std::optional<std::string>("/tmp/a.txt"));
    EXPECT_EQ(platform.file_dialogs[2].filter[1].description, "All");
    EXPECT_EQ(platform.file_dialogs[2].default_ext, "mis");
    EXPECT_EQ(platform.file_dialogs[2].answer, std::nullopt);
    ui_SetPlatform(nullptr);
}
