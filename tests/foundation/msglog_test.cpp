/*
 * Checks the message log against a headless UI platform. Lines added with msglog_Add are each
 * stored with a trailing CR LF and cut to 253 characters. msglog_Show repaints its owner and opens
 * or refreshes a single modeless dialog that holds the text. Before each test the fixture installs
 * the platform and creates a main owner window, and it resets the global log before and after each
 * test so no lines or window carry over. Buttons 1 and 2 empty the log and close the window, while
 * the close box only closes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/msglog.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"

namespace {

constexpr int kLogText = 1162;

class MsgLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_SetPlatform(&platform);
        WindowSpec spec;
        spec.kind = WindowKind::Main;
        owner = ui_CreateWindow(spec, owner_handler);
        msglog_Reset();
    }
    void TearDown() override {
        // The streamed message is only evaluated when the expectation fails, so front() is read
        // only when a fault was recorded.
        EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
        msglog_Reset();
        ui_SetPlatform(nullptr);
    }
    // The text box of the open window.
    std::string shownText() {
        HeadlessDialog* log = platform.dialog(msglog_Window());
        // Returning a marker instead of an empty string means a window that failed to open is not
        // mistaken for an open window with an empty log.
        return log ? log->text(kLogText) : "(not open)";
    }

    HeadlessPlatform platform;
    WindowHandler owner_handler;
    WindowId owner = kNoWindow;
};

TEST_F(MsgLogTest, EveryLineEndsWithCarriageReturnAndLineFeed) {
    EXPECT_EQ(msglog_Text(), "");
    msglog_Add("a");
    msglog_Add("b");
    EXPECT_EQ(msglog_Text(), "a\r\nb\r\n");
    msglog_Add("");
    EXPECT_EQ(msglog_Text(), "a\r\nb\r\n\r\n");
}

TEST_F(MsgLogTest, ALineKeepsTwoHundredAndFiftyThreeCharacters) {
    msglog_Add(std::string(253, 'x'));
    // A 400-character line is cut to its first 253 characters, while a line of exactly 253 passes
    // whole.
    msglog_Add(std::string(400, 'y'));
    EXPECT_EQ(msglog_Text(), std::string(253, 'x') + "\r\n" + std::string(253, 'y') + "\r\n");
}

TEST_F(MsgLogTest, ShowRepaintsTheOwnerAndOpensAModelessWindowOwnedByItWithTheLines) {
    msglog_Add("first");
    const int paints = platform.window(owner)->paints;
    msglog_Show(owner);
    EXPECT_EQ(platform.window(owner)->paints, paints + 1);
    ASSERT_NE(msglog_Window(), kNoWindow);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("MESSAGELOG");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->modal);
    EXPECT_TRUE(shown->open);
    EXPECT_EQ(shown->owner, owner);
    EXPECT_EQ(shownText(), "first\r\n");
}

TEST_F(MsgLogTest, ShowingAgainWhileOpenUpdatesTheOneWindow) {
    msglog_Add("first");
    msglog_Show(owner);
    const WindowId window = msglog_Window();
    msglog_Add("second");
    msglog_Show(owner);
    EXPECT_EQ(msglog_Window(), window);
    EXPECT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(shownText(), "first\r\nsecond\r\n");
}

TEST_F(MsgLogTest, OkAndCloseEmptyTheLogAndCloseTheWindow) {
    for (int button : {1, 2}) {
        msglog_Add("line");
        msglog_Show(owner);
        platform.dialog(msglog_Window())->click(button);
        EXPECT_EQ(msglog_Window(), kNoWindow) << button;
        EXPECT_EQ(msglog_Text(), "") << button;
        // After the clear, showing again opens a fresh window with empty text, and the second
        // click closes it so the next button starts with no window.
        msglog_Show(owner);
        EXPECT_EQ(shownText(), "") << button;
        platform.dialog(msglog_Window())->click(button);
    }
}

TEST_F(MsgLogTest, TheCloseBoxKeepsTheLinesForTheNextShowing) {
    msglog_Add("old");
    msglog_Show(owner);
    platform.dialog(msglog_Window())->close();
    EXPECT_EQ(msglog_Window(), kNoWindow);
    msglog_Add("new");
    msglog_Show(owner);
    EXPECT_EQ(shownText(), "old\r\nnew\r\n");
}

TEST_F(MsgLogTest, TheTextBoxFillsTheResizedWindow) {
    msglog_Show(owner);
    platform.dialog(msglog_Window())->resize({420, 310});
    const HeadlessControl* box = platform.control(msglog_Window(), kLogText);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect, (Rect{0, 0, 420, 310}));
}

}  // namespace
