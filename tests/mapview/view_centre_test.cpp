/*
 * Drives the view-centre command's GETCENTER dialog through the headless platform, with a callback
 * standing in for the user. Opening the dialog shows the centre of g_view in whole metres. OK with
 * typed text sets the first two centre coordinates in world units by the typed-number rules and
 * marks the centre panel and map for redraw, while Escape changes nothing. A click on the centre
 * panel opens the same dialog.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "mapview/map_dialogs_fixture.h"
#include "shell/commands.h"

namespace map_test {
namespace {

// These are the control ids of the east and north edit boxes.
constexpr int kXEdit = 2900;
constexpr int kYEdit = 2901;

using ViewCentreTest = MapDialogsTest;

// Centre values are in world units of 1/256 metre and are shown rounded down. For example, -1 lies
// just below zero and shows as -1, and 513 / 256 = 2.004 shows as 2. Button 2 is the one labelled
// Never Mind, so the dialog closes without a change.
TEST_F(ViewCentreTest, OpensWithTheCentreInWholeMetresRoundedDown) {
    g_view.center[0] = -1;
    g_view.center[1] = 513;
    std::string x, y;
    ASSERT_TRUE(runCommand(kCmdViewCentre, "GETCENTER", [&](HeadlessDialog& user) {
        x = user.text(kXEdit);
        y = user.text(kYEdit);
        user.click(2);
    }));
    EXPECT_EQ(x, "-1");
    EXPECT_EQ(y, "2");
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("GETCENTER");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(shown->caption, "Look At");
    EXPECT_EQ(shown->controls.at(1203).text, "East (m)");
    EXPECT_EQ(shown->controls.at(1202).text, "North (m)");
    EXPECT_EQ(shown->controls.at(1).text, "Fine");
    EXPECT_EQ(shown->controls.at(2).text, "Never Mind");
}

struct TypedCase {
    const char* name;
    std::string x, y;
    int32_t centre_x, centre_y;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class ViewCentreTypedTest : public ViewCentreTest, public ::testing::WithParamInterface<TypedCase> {};

// Z is preset to show that OK touches only the first two coordinates. The panel marks are cleared
// first so the redraw checks see only this command's marks.
TEST_P(ViewCentreTypedTest, OkTakesTheTypedMetresAndKeepsZ) {
    const TypedCase& c = GetParam();
    g_view.center[0] = 5000;
    g_view.center[1] = -7000;
    g_view.center[2] = 1234;
    clearPanelMarks();
    ASSERT_TRUE(runCommand(kCmdViewCentre, "GETCENTER", [&](HeadlessDialog& user) {
        user.type(kXEdit, c.x);
        user.type(kYEdit, c.y);
        user.click(1);
    }));
    EXPECT_EQ(g_view.center[0], c.centre_x);
    EXPECT_EQ(g_view.center[1], c.centre_y);
    EXPECT_EQ(g_view.center[2], 1234);
    EXPECT_TRUE(centerInfoInvalid());
    EXPECT_TRUE(mapInvalid());
}

// Typed text is read as a truncated number and then multiplied by 256: "12.7" gives 12 * 256 =
// 3072, and "  7m" gives 7 * 256 = 1792. 9999999 * 256 passes the int32 maximum and is held there.
// The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int literal before
// negation.
INSTANTIATE_TEST_SUITE_P(
    Texts, ViewCentreTypedTest,
    ::testing::Values(TypedCase{"metres", "100", "-20", 25600, -5120},
                      TypedCase{"fractions_are_cut", "12.7", "-3.9", 3072, -768},
                      TypedCase{"not_numbers", "east", "", 0, 0},
                      TypedCase{"trailing_text", "40 m", "  7m", 10240, 1792},
                      TypedCase{"largest_whole_metres", "8388607", "-8388608", 2147483392, -2147483647 - 1},
                      TypedCase{"beyond_the_world_is_held_at_its_edge", "9999999", "-99999999999",
                                std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewCentreTest, CancelLeavesTheCentre) {
    g_view.center[0] = 5000;
    g_view.center[1] = -7000;
    ASSERT_TRUE(runCommand(kCmdViewCentre, "GETCENTER", [](HeadlessDialog& user) {
        user.type(kXEdit, "1");
        user.type(kYEdit, "2");
        user.pressEscape();
    }));
    EXPECT_EQ(g_view.center[0], 5000);
    EXPECT_EQ(g_view.center[1], -7000);
}

TEST_F(ViewCentreTest, AClickOnTheCentrePanelOpensTheDialog) {
    bool opened = false;
    platform.onDialog("GETCENTER", [&](HeadlessDialog& user) {
        opened = true;
        user.type(kXEdit, "3");
        user.click(1);
    });
    // The handler is registered before the press, since the press opens the dialog and the test
    // checks it right after. Only X is typed, so only center[0] is checked: 3 * 256 = 768.
    platform.mouse(g_shell.center_info, {MouseAction::Press, MouseButton::Left, 5, 5, {}});
    EXPECT_TRUE(opened);
    EXPECT_EQ(g_view.center[0], 768);
}

}  // namespace
}  // namespace map_test
