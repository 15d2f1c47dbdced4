#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/args.h"
#include "support/scratch.h"

namespace shell_test {

// The English texts the shell looks up, as text-table source.
extern const char* const kShellTexts;

// Fixed-font metrics of the tests: cw 8, lh 16.
inline constexpr int kCw = 8;
inline constexpr int kLh = 16;

// Each test runs in a fresh working directory that holds the text tables the
// start-up needs, with fresh arenas, file layer, pages, view state and shell
// state, a headless platform and the strict formatter (a format that does not
// fit its arguments fails the test).
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the game data files: the UI texts from `texts`, the mission
    // strings and the item texts.
    void writeTables(const char* texts = kShellTexts) const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string path(const std::string& name) const { return scratch_ / name; }
    const std::string& folder() const { return scratch_.path(); }

    // Starts the editor with the arguments; expects the main window to be up.
    void startUp(const ShellArgs& args = {});

    // The main window and a control of it.
    const HeadlessPlatform::Window& mainWindow() const;
    const HeadlessControl& tool(int id);
    int mapPaints() const;
    bool mapInvalid() const;
    // Forgets the map panel's and info panels' marks so a test sees only what follows.
    void clearPanelMarks();

    // Adds an item to a page (0 or 1) at (x, y); its index.
    int addItem(int page, int32_t x = 0, int32_t y = 0);

    HeadlessPlatform platform;

private:
    ScratchDir scratch_;
    WorkingDirectory cwd_{scratch_.path()};
};

}  // namespace shell_test
