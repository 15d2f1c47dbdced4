/*
 * Drives closing the editor's main window through a table of cases that vary what pages 0 and 1
 * hold and how the simulated user answers. Each case fills both pages and queues message-box
 * answers and save-dialog file names on the headless platform. It then calls ui_CloseWindow on the
 * main window. The test checks the exact sequence of message texts and the look of each save
 * prompt. It also checks how many file dialogs opened, whether the window closed and a quit code
 * was set, which files exist afterwards, and that every queued answer was used up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"
#include "support/scratch.h"

namespace shell_test {
namespace {

// How a page is filled before closing: left empty, given one item, or given no items but a terrain
// name, which the terrain_only cases still expect to be asked about.
enum class PageHolds { Nothing, Items, TerrainOnly };

// One row of the table: answers and save_names are used up in order by the platform, and closes
// means both that the main window is gone and that a quit code was set.
struct ExitCase {
    const char* name;
    PageHolds page1;
    PageHolds page2;
    std::vector<MbResult> answers;
    std::vector<std::optional<std::string>> save_names;  // file names in the scratch folder; nullopt cancels
    std::vector<std::string> boxes;                       // texts shown, in order; {dir} is the scratch folder
    bool closes;
    std::vector<std::string> written;                     // files that exist afterwards
};
// Makes gtest print only the case name when it reports a parameter, instead of a byte dump of the
// struct.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// Prompts are compared exactly; the page numbers in them are one-based while the fill and doc_Page
// indexes are zero-based.
const std::string kAsk1 = "Page 1 holds unsaved work. Save it?";
const std::string kAsk2 = "Page 2 holds unsaved work. Save it?";

class ShellExitTest : public ShellTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    // Items puts one item at x = 256 * page, so page 0 gets x 0 and page 1 gets x 256; TerrainOnly
    // writes only a terrain name into the page info.
    void fill(int page, PageHolds holds) {
        if (holds == PageHolds::Items) addItem(page, 256 * page, 0);
        if (holds == PageHolds::TerrainOnly) std::strcpy(doc_Page(page).info.terrain, "hills");
    }
};

TEST_P(ShellExitTest, AsksAboutEachPageThatHoldsWork) {
    const ExitCase& c = GetParam();
    startUp();
    fill(0, c.page1);
    fill(1, c.page2);
    // Both queues are filled before the close because the prompts and save dialogs take their
    // answers from them during ui_CloseWindow.
    for (MbResult answer : c.answers) platform.answers.push_back(answer);
    // Names become full paths in the scratch folder; a nullopt stays nullopt so that save dialog
    // reports a cancel.
    for (const auto& name : c.save_names)
        platform.file_answers.push_back(name ? std::optional<std::string>(path(*name)) : std::nullopt);
    // The id is read before the close, which may destroy the window.
    const WindowId main = g_shell.main_window;

    ui_CloseWindow(main);

    std::vector<std::string> shown;
    for (const auto& box : platform.shown) shown.push_back(box.text);
    std::vector<std::string> expected = c.boxes;
    // Only the first {dir} in each text is replaced, which is all any case needs; 5 is the length
    // of the placeholder.
    for (std::string& text : expected)
        if (const size_t at = text.find("{dir}"); at != std::string::npos) text.replace(at, 5, folder());
    EXPECT_EQ(shown, expected);
    // Only the two save prompts are checked for caption, buttons and icon; other boxes, such as
    // the write failure, are skipped here.
    for (const auto& box : platform.shown) {
        if (box.text != kAsk1 && box.text != kAsk2) continue;
        EXPECT_EQ(box.caption, "Leaving the Editor");
        EXPECT_EQ(box.buttons, MbButtons::YesNoCancel);
        EXPECT_EQ(box.icon, MbIcon::Question);
    }
    // save_names holds one entry per file dialog the case expects, so a No or Cancel answer must
    // open none.
    EXPECT_EQ(platform.file_dialogs.size(), c.save_names.size());
    EXPECT_EQ(platform.window(main) == nullptr, c.closes);
    EXPECT_EQ(platform.quit_code.has_value(), c.closes);
    for (const std::string& name : c.written) EXPECT_FALSE(scratch_ReadFile(path(name)).empty()) << name;
    // Empty queues show the close asked exactly as many questions as the case prepared answers
    // for.
    EXPECT_TRUE(platform.answers.empty());
    EXPECT_TRUE(platform.file_answers.empty());
}

using R = MbResult;
using P = PageHolds;

// Example: page1_saved_page2_cancel_stays writes one.mis on the first Yes, then Cancel on page 2
// keeps the window open although page 1 was already saved.
INSTANTIATE_TEST_SUITE_P(
    Pages, ShellExitTest,
    ::testing::Values(
        ExitCase{"both_empty", P::Nothing, P::Nothing, {}, {}, {}, true, {}},
        ExitCase{"page1_no", P::Items, P::Nothing, {R::No}, {}, {kAsk1}, true, {}},
        ExitCase{"page1_terrain_only_is_asked", P::TerrainOnly, P::Nothing, {R::No}, {}, {kAsk1}, true, {}},
        ExitCase{"page1_cancel_stays_and_page2_is_not_asked", P::Items, P::Items, {R::Cancel}, {}, {kAsk1}, false,
                 {}},
        ExitCase{"page1_yes_then_saved", P::Items, P::Nothing, {R::Yes}, {"one.mis"}, {kAsk1}, true, {"one.mis"}},
        ExitCase{"page1_yes_save_cancelled_stays", P::Items, P::Nothing, {R::Yes}, {std::nullopt}, {kAsk1}, false,
                 {}},
        ExitCase{"page1_yes_save_fails_stays", P::Items, P::Nothing, {R::Yes}, {"missing/one.mis"},
                 {kAsk1, "Could not write {dir}/missing/one.mis."}, false, {}},
        ExitCase{"page2_only_is_asked", P::Nothing, P::Items, {R::No}, {}, {kAsk2}, true, {}},
        ExitCase{"page2_terrain_only_is_asked", P::Nothing, P::TerrainOnly, {R::No}, {}, {kAsk2}, true, {}},
        ExitCase{"page2_cancel_stays", P::Nothing, P::Items, {R::Cancel}, {}, {kAsk2}, false, {}},
        ExitCase{"page2_yes_then_saved", P::Nothing, P::Items, {R::Yes}, {"two.mis"}, {kAsk2}, true, {"two.mis"}},
        ExitCase{"both_no", P::Items, P::Items, {R::No, R::No}, {}, {kAsk1, kAsk2}, true, {}},
        ExitCase{"both_saved", P::Items, P::TerrainOnly, {R::Yes, R::Yes}, {"one.mis", "two.mis"}, {kAsk1, kAsk2},
                 true, {"one.mis", "two.mis"}},
        ExitCase{"page1_saved_page2_cancel_stays", P::Items, P::Items, {R::Yes, R::Cancel}, {"one.mis"},
                 {kAsk1, kAsk2}, false, {"one.mis"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell_test
