/*
 * Checks the about dialog through the headless platform. Its caption and labels come from the
 * fixture's text table, it is owned by the fixture's window, and OK, Escape and the close box all
 * end it with 1 without forcing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/small_dialogs_fixture.h"

namespace {

using AboutTest = SmallDialogsTest;

TEST_F(AboutTest, ShowsTheNameReleaseAndHelpFromTheTable) {
    // Shows that the scripted handler actually ran.
    bool opened = false;
    platform.onDialog("ABOUT_DUDAZ", [&](HeadlessDialog& user) {
        opened = true;
        user.click(1);
    });
    EXPECT_EQ(about_RunDialog(owner), 1);
    ASSERT_TRUE(opened);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("ABOUT_DUDAZ");
    EXPECT_EQ(shown->owner, owner);
    EXPECT_FALSE(shown->forced);
    EXPECT_EQ(shown->caption, "This Editor");
    EXPECT_EQ(shown->controls.at(1182).text, "This Editor");
    EXPECT_EQ(shown->controls.at(1183).text, "Edition of 2001");
    EXPECT_EQ(shown->controls.at(1234).text, "Click things.");
    EXPECT_EQ(shown->controls.at(1184).text, "By us.");
    EXPECT_EQ(shown->controls.at(1185).text, "Reads the data.");
    EXPECT_EQ(shown->controls.at(1).text, "Accept");
}

TEST_F(AboutTest, EscapeAndTheCloseBoxCloseItToo) {
    // Escape and the close box are tried in turn, each with a freshly registered handler.
    for (std::function<void(HeadlessDialog&)> close :
         {std::function<void(HeadlessDialog&)>([](HeadlessDialog& u) { u.pressEscape(); }),
          std::function<void(HeadlessDialog&)>([](HeadlessDialog& u) { u.close(); })}) {
        platform.onDialog("ABOUT_DUDAZ", close);
        EXPECT_EQ(about_RunDialog(owner), 1);
        EXPECT_FALSE(platform.lastDialog("ABOUT_DUDAZ")->forced);
    }
}

}  // namespace
