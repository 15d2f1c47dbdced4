#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "support/scratch.h"

namespace {

int runEditor(const std::string& args, const std::string& dir) {
    const std::string command = "cd '" + dir + "' && QT_QPA_PLATFORM=offscreen '" MISSED_EDITOR_PATH "' " + args +
                                " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Start-up, a grab of the main window into a PNG, and exit: the picture shows
// the menu bar, the light-grey window and the black map panel.
TEST(EditorSmoke, ScreenshotShowsTheMenuBarTheWindowAndTheMapPanel) {
    ScratchDir dir;
    ASSERT_EQ(runEditor("--screenshot shot.png", dir.path()), 0) << scratch_ReadFile(dir / "stderr.txt");
    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString(dir / "shot.png"), "PNG"));
    ASSERT_GT(shot.width(), 300);
    ASSERT_GT(shot.height(), 300);

    // The map panel fills the right part and is black; left of it the window is light grey.
    const int w = shot.width(), h = shot.height();
    EXPECT_EQ(shot.pixel(w * 3 / 4, h / 2) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(shot.pixel(20, h / 2) & 0xFFFFFFu, 0xC0C0C0u);
    // The menu bar: the top rows carry dark text pixels.
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < w / 2; ++x)
            if (qGray(shot.pixel(x, y)) < 80) ++dark;
    EXPECT_GT(dark, 50) << "no menu texts in the top rows";
}

TEST(EditorSmoke, ScreenshotIntoAFolderThatDoesNotExistFails) {
    ScratchDir dir;
    EXPECT_EQ(runEditor("--screenshot no/such/folder/shot.png", dir.path()), 1);
    EXPECT_NE(scratch_ReadFile(dir / "stderr.txt").find("cannot save the picture"), std::string::npos);
}

TEST(EditorSmoke, ScreenshotWithoutAFileNameIsAUsageError) {
    ScratchDir dir;
    EXPECT_EQ(runEditor("--screenshot", dir.path()), 2);
}

}  // namespace
