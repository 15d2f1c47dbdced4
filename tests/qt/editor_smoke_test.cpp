#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/texttable_source.h"
#include "support/scratch.h"

namespace {

// The texts the editor looks up at start-up and in the tool panel.
const char* const kUiTexts = R"TXT(
[Dialog Message]
CONSUMER = "Field"
DUDAZ_TITLE = "%s Mission Editor %s"
DUDAZ_TITLE_PLUS_FNAME = "%s Mission Editor %s - %s"
ASCII_PARSE = "Parse Error"
BAD_LINE_NUMBER = "Error in line %i:\n"
                  "%s"

[Menu Text]
FILE = "&Mission"
EDIT = "&Change"
PAGE = "&Pages"
INFO = "&Help"

[Med Window Text]
COLOR_MAP_BUTTON = "Col"
VEHICLES = "Vehicles"
PEOPLE = "People"
BUILDINGS = "Buildings"
OBJECTS = "Objects"
DECORATIONS = "Decorations"
MARKERS = "Markers"
KZ_GRID_SIZE_M = "%d m"
)TXT";

void writeTable(const std::string& path, const char* source) {
    std::string bytes;
    TableSourceError error;
    ASSERT_TRUE(tablesrc_Compile(source, path, bytes, error)) << tablesrc_ErrorText(error);
    scratch_WriteFile(path, bytes);
}

// The two text tables start-up cannot do without, in a folder.
void writeGameData(const std::string& folder) {
    writeTable(folder + "/text.bin", kUiTexts);
    writeTable(folder + "/kzqtwpn.bin", "[WPNames]\nSTRWPNAME000 = \"Alpha\"\n");
}

int runEditor(const std::string& args, const std::string& dir) {
    const std::string command = "cd '" + dir + "' && QT_QPA_PLATFORM=offscreen '" MISSED_EDITOR_PATH "' " + args +
                                " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int countPixels(const QImage& shot, QRect area, bool (*test)(QRgb)) {
    int count = 0;
    area = area.intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(shot.pixel(x, y))) ++count;
    return count;
}

bool dark(QRgb pixel) { return qGray(pixel) < 80; }
bool white(QRgb pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

// Start-up on game data, a grab of the main window into a PNG, and exit: the
// picture shows the menu bar with the texts of the table, the tool panel's
// check boxes with their labels on the left and the black map panel.
TEST(EditorSmoke, ScreenshotShowsTheMenuBarTheToolPanelAndTheMapPanel) {
    ScratchDir dir;
    writeGameData(dir.path());
    ASSERT_EQ(runEditor("--screenshot shot.png", dir.path()), 0) << scratch_ReadFile(dir / "stderr.txt");
    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString(dir / "shot.png"), "PNG"));
    const int w = shot.width(), h = shot.height();
    ASSERT_GT(w, 300);
    ASSERT_GT(h, 300);

    EXPECT_EQ(shot.pixel(w * 3 / 4, h / 2) & 0xFFFFFFu, 0x000000u);
    EXPECT_GT(countPixels(shot, {0, 0, w / 2, 20}, dark), 50) << "no menu texts in the top rows";
    // The "show" group: white check squares and dark labels down the left edge.
    const QRect tools(0, h / 6, w / 4, h / 3);
    EXPECT_GT(countPixels(shot, tools, white), 200) << "no check boxes";
    EXPECT_GT(countPixels(shot, tools, dark), 200) << "no labels";
    EXPECT_EQ(scratch_ReadFile(dir / "stderr.txt").find("Warning"), std::string::npos);
}

TEST(EditorSmoke, MissingTextTableEndsWithItsWarning) {
    ScratchDir dir;
    EXPECT_EQ(runEditor("--screenshot shot.png", dir.path()), 1);
    EXPECT_NE(scratch_ReadFile(dir / "stderr.txt").find("Warning: Unable to load file text.bin"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

TEST(EditorSmoke, DataFolderIsUsedAndTheMissionOfTheCommandLineIsRead) {
    ScratchDir dir;
    std::filesystem::create_directories(dir / "game");
    writeGameData(dir / "game");
    // A mission the reader refuses at its first line: the refusal is the
    // reader's message box, written to stderr while unattended.
    scratch_WriteFile(dir / "broken.mis", "no such keyword 12\r\n");
    ASSERT_EQ(runEditor("--data game broken.mis --screenshot shot.png", dir.path()), 0)
        << scratch_ReadFile(dir / "stderr.txt");
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_NE(scratch_ReadFile(dir / "stderr.txt").find("Parse Error: Error in line 1"), std::string::npos)
        << scratch_ReadFile(dir / "stderr.txt");
}

TEST(EditorSmoke, ScreenshotIntoAFolderThatDoesNotExistFails) {
    ScratchDir dir;
    writeGameData(dir.path());
    EXPECT_EQ(runEditor("--screenshot no/such/folder/shot.png", dir.path()), 1);
    EXPECT_NE(scratch_ReadFile(dir / "stderr.txt").find("cannot save the picture"), std::string::npos);
}

TEST(EditorSmoke, UsageFaultsExitWithTwo) {
    ScratchDir dir;
    EXPECT_EQ(runEditor("--screenshot", dir.path()), 2);
    EXPECT_NE(scratch_ReadFile(dir / "stderr.txt").find("--screenshot needs a value"), std::string::npos);
    EXPECT_EQ(runEditor("--no-such-option", dir.path()), 2);
    EXPECT_NE(scratch_ReadFile(dir / "stderr.txt").find("Usage: missed"), std::string::npos);
}

TEST(EditorSmoke, HelpIsPrinted) {
    ScratchDir dir;
    EXPECT_EQ(runEditor("--help", dir.path()), 0);
    EXPECT_NE(scratch_ReadFile(dir / "stdout.txt").find("--screenshot OUT.png"), std::string::npos);
}

}  // namespace
