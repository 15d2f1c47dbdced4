#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

using ShellInfoPanelTest = ShellTest;

// Collects the text lines of one recorded paint, in the order they were drawn.
std::vector<std::string> lines(const HeadlessPaint& paint) {
    std::vector<std::string> out;
    for (const HeadlessPaint::Text& text : paint.texts) out.push_back(text.line);
    return out;
}

TEST_F(ShellInfoPanelTest, ThePanelsOfTheMainWindowShowTheViewCentreAndTheSelection) {
    startUp();
    // Positions are in 1/256 metre units here: -128 shows as -0.5 m and 384 as 1.5 m; for the
    // item, 512 and -256 give 2 m and -1 m.
    g_view.center[0] = -128;
    g_view.center[1] = 384;
    EXPECT_EQ(lines(platform.paint(g_shell.center_info)), std::vector<std::string>{"Center  X -0.5 m  Y 1.5 m"});
    EXPECT_EQ(lines(platform.paint(g_shell.item_info)), std::vector<std::string>{"No items selected"});

    const int index = addItem(0, 512, -256);
    doc_SelectAdd(doc_Page(0), static_cast<uint32_t>(index));
    const std::vector<std::string> shown = lines(platform.paint(g_shell.item_info));
    ASSERT_GE(shown.size(), 9u);
    EXPECT_EQ(shown[0], "Selected: 1");
    EXPECT_EQ(shown[1], "Item 0");
    EXPECT_EQ(shown[7], "X: 2 m");
    EXPECT_EQ(shown[8], "Y: -1 m");
}

}  // namespace
}  // namespace shell_test
