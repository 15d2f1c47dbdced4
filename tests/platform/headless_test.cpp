/*
 * Tests the headless binding, which answers the ui_ calls with no real windowing system: it
 * records every message box, file dialog, paint and fault, and answers dialogs from queues that
 * the tests fill. Each test installs a HeadlessPlatform with ui_SetPlatform before the calls and
 * clears it with nullptr at the end, so no binding outlives its test. The HeadlessWindows fixture
 * builds a main window and a child map panel whose Recording handlers log each callback as a
 * string. The tests then drive input through the platform (mouse, wheel, key, scroll, fireTimer,
 * clickControl) and compare the logs. The last group covers the filter parser.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

TEST(HeadlessPlatform, RecordsBoxesAndAnswersFromTheQueueThenWithTheDefault) {
    HeadlessPlatform platform;
    ui_SetPlatform(&platform);
    // One queued answer: the first box takes it and the later boxes fall back to the default for
    // their buttons.
    platform.answers.push_back(MbResult::No);

    EXPECT_EQ(ui_MessageBox("Save page 1?", "Exit", MbButtons::YesNoCancel, MbIcon::Question), MbResult::No);
    // The queue is empty by now, so YesNo gets Yes and Ok gets Ok, as the next line shows.
    EXPECT_EQ(ui_MessageBox("Again?", "Exit", MbButtons::YesNo, MbIcon::Question), MbResult::Yes);
    // The fifth argument false is what the record keeps as owner_is_main, checked below.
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
    // With no binding installed the call cancels rather than failing; the platform is installed
    // only on the next line.
    EXPECT_EQ(ui_SaveFileDialog({{"Text files", "*.txt"}}, "txt"), std::nullopt) << "no platform installed";
    ui_SetPlatform(&platform);
    // Two answers are queued, a path and an explicit cancel; the third dialog finds the queue
    // empty and is cancelled too.
    platform.file_answers.push_back(std::string("/tmp/a.txt"));
    platform.file_answers.push_back(std::nullopt);

    EXPECT_EQ(ui_SaveFileDialog({{"Text files", "*.txt"}}, "txt", "Print"), std::optional<std::string>("/tmp/a.txt"));
    EXPECT_EQ(ui_SaveFileDialog({}, ""), std::nullopt);
    EXPECT_EQ(ui_SaveFileDialog({{"Missions", "*.mis"}, {"All", "*.*"}}, "mis"), std::nullopt);

    // A cancelled dialog is still recorded, so all three calls appear, each with its filter,
    // default extension, title and answer.
    ASSERT_EQ(platform.file_dialogs.size(), 3u);
    EXPECT_EQ(platform.file_dialogs[0].filter[0].pattern, "*.txt");
    EXPECT_EQ(platform.file_dialogs[0].title, "Print");
    EXPECT_EQ(platform.file_dialogs[0].answer, std::optional<std::string>("/tmp/a.txt"));
    EXPECT_EQ(platform.file_dialogs[2].filter[1].description, "All");
    EXPECT_EQ(platform.file_dialogs[2].default_ext, "mis");
    EXPECT_EQ(platform.file_dialogs[2].answer, std::nullopt);
    ui_SetPlatform(nullptr);
}
namespace {

TEST(HeadlessPlatform, FileDialogsAreRecordedWithTheirKindAndAnsweredFromTheQueueThenCancelled) {
    HeadlessPlatform platform;
    // Without a binding an open dialog also yields nullopt.
    EXPECT_EQ(ui_OpenFileDialog({{"Missions", "*.mis"}}, "mis"), std::nullopt) << "no platform installed";
    ui_SetPlatform(&platform);
    platform.file_answers.push_back(std::string("/tmp/a.mis"));
    platform.file_answers.push_back(std::nullopt);

    EXPECT_EQ(ui_OpenFileDialog({{"Missions", "*.mis"}}, "mis"), std::optional<std::string>("/tmp/a.mis"));
    EXPECT_EQ(ui_SaveFileDialog({{"Missions", "*.mis"}, {"All", "*.*"}}, "mis", "Save"), std::nullopt);
    EXPECT_EQ(ui_SaveFileDialog({}, ""), std::nullopt) << "an empty queue cancels";

    ASSERT_EQ(platform.file_dialogs.size(), 3u);
    // The record's save flag tells open dialogs from save dialogs drawn from the same answer
    // queue.
    EXPECT_FALSE(platform.file_dialogs[0].save);
    EXPECT_TRUE(platform.file_dialogs[1].save);
    EXPECT_EQ(platform.file_dialogs[0].answer, std::optional<std::string>("/tmp/a.mis"));
    EXPECT_EQ(platform.file_dialogs[1].filter, (std::vector<FileFilter>{{"Missions", "*.mis"}, {"All", "*.*"}}));
    EXPECT_EQ(platform.file_dialogs[1].default_ext, "mis");
    EXPECT_EQ(platform.file_dialogs[1].title, "Save");
    ui_SetPlatform(nullptr);
}

// One parser case: its name becomes the test's name, text is the raw filter string and expected
// the pairs it must yield.
struct FilterCase {
    const char* name;
    std::string text;
    std::vector<FileFilter> expected;
};

class ParseFilter : public ::testing::TestWithParam<FilterCase> {};

// Either '|' or NUL separates description and pattern; a trailing description without a pattern is
// dropped and an empty string yields no pairs.
TEST_P(ParseFilter, SplitsDescriptionsAndPatterns) { EXPECT_EQ(ui_ParseFilter(GetParam().text), GetParam().expected); }

// In the NUL cases the length passed to std::string keeps the embedded NULs: 24 covers the 23
// written characters plus the literal's closing NUL. In the last case the parser stops at the
// first pair of NULs, so "B" is never reached.
INSTANTIATE_TEST_SUITE_P(
    Headless, ParseFilter,
    ::testing::Values(
        FilterCase{"bars", "Missions|*.mis|All files|*.*|", {{"Missions", "*.mis"}, {"All files", "*.*"}}},
        FilterCase{"bars_without_the_last", "Missions|*.mis", {{"Missions", "*.mis"}}},
        FilterCase{"nul_separated_as_the_system_builds_it", std::string("Mission (*.mis)\0*.mis\0\0", 24),
                   {{"Mission (*.mis)", "*.mis"}}},
        FilterCase{"several_globs", "Pictures|*.pcx;*.tga|", {{"Pictures", "*.pcx;*.tga"}}},
        FilterCase{"description_without_pattern_dropped", "Missions|*.mis|Orphan", {{"Missions", "*.mis"}}},
        FilterCase{"empty", "", {}},
        FilterCase{"stops_at_the_closing_pair", std::string("A\0*.a\0\0\0B\0*.b\0", 15), {{"A", "*.a"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window handler that records what reaches it.
struct Recording : WindowHandler {
    // One entry per callback, in the order they arrive, for the tests to compare whole.
    std::vector<std::string> log;
    // What onClose returns: false keeps the window open.
    bool allow_close = true;
    // What onKey returns, which platform.key hands back to the test.
    bool handles_keys = true;
    void onCommand(int id) override { log.push_back("command " + std::to_string(id)); }
    // The key is logged as its enum's integer value, so PageUp appears as 256 in the key test.
    bool onKey(Key key, Modifiers mods) override {
        log.push_back("key " + std::to_string(static_cast<int>(key)) + (mods.ctrl ? " ctrl" : ""));
        return handles_keys;
    }
    // The action is logged as its integer, Press as 0 and Move as 3 in the capture test, then the
    // coordinates as delivered.
    void onMouse(const MouseEvent& e) override {
        log.push_back("mouse " + std::to_string(static_cast<int>(e.action)) + " " + std::to_string(e.x) + "," +
                      std::to_string(e.y) + (e.mods.shift ? " shift" : ""));
    }
    void onWheel(int steps, int x, int y, Modifiers mods) override {
        log.push_back("wheel " + std::to_string(steps) + " " + std::to_string(x) + "," + std::to_string(y) +
                      (mods.ctrl ? " ctrl" : ""));
    }
    // Draws the same three items on every paint, so the paint test can check what the binding
    // recorded.
    void onPaint(Painter& p) override {
        p.text(5, 5, "Centre");
        p.line(0, 0, 10, 0, 0xFF0000);
        p.image(picture, 2, 3);
    }
    void onTimer(int id) override { log.push_back("timer " + std::to_string(id)); }
    bool onClose() override {
        log.push_back("close");
        return allow_close;
    }
    void onResize(Size s) override { log.push_back("resize " + std::to_string(s.width) + "x" + std::to_string(s.height)); }
    void onDestroy() override { log.push_back("destroy"); }
    // The scroll request is logged as its integer, followed by the thumb value, which is 0 when
    // the platform passes none.
    void onScroll(ScrollRequest request, int thumb) override {
        log.push_back("scroll " + std::to_string(static_cast<int>(request)) + " " + std::to_string(thumb));
    }
    // Pixels that onPaint hands to the painter; empty unless a test sets it.
    PixelView picture;
};

// Each test starts with a main window and a map panel inside it at 216,48, sized 600 by 400.
class HeadlessWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ui_SetPlatform(&platform);
        WindowSpec spec;
        spec.kind = WindowKind::Main;
        spec.title = "Mission Editor";
        // The main spec sets no rect, yet its client size comes out 1024 by 768 in the size test.
        main = ui_CreateWindow(spec, main_handler);
        WindowSpec panel;
        panel.parent = main;
        panel.rect = {216, 48, 600, 400};
        map = ui_CreateWindow(panel, map_handler);
    }
    void TearDown() override { ui_SetPlatform(nullptr); }
    // What reached the handlers after they were made.
    void forgetCreation() {
        // Creation sends each handler a resize; clearing the logs keeps that out of the later
        // expectations.
        main_handler.log.clear();
        map_handler.log.clear();
    }
    HeadlessPlatform platform;
    Recording main_handler, map_handler;
    // kNoWindow until SetUp creates the windows.
    WindowId main = kNoWindow, map = kNoWindow;
};

TEST_F(HeadlessWindows, TitlesSizesAndMovesOfWindows) {
    EXPECT_EQ(ui_WindowText(main), "Mission Editor");
    ui_SetWindowText(main, "Mission Editor - a.mis");
    EXPECT_EQ(ui_WindowText(main), "Mission Editor - a.mis");
    // Creation announced these sizes to the handlers, as the logs at the end show.
    EXPECT_EQ(ui_ClientSize(main), (Size{1024, 768}));
    EXPECT_EQ(ui_ClientSize(map), (Size{600, 400}));
    ui_MoveWindow(map, {216, 48, 700, 500});
    EXPECT_EQ(ui_ClientSize(map), (Size{700, 500}));
    // Only the position changes here, so no resize reaches the handler.
    ui_MoveWindow(map, {0, 0, 700, 500});
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"resize 1024x768"}));
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"resize 600x400", "resize 700x500"}))
        << "made, then moved to a new size; a move to the same size is not announced";
    // None of these calls named a bad window or asked for anything missing, so no fault was
    // recorded.
    EXPECT_TRUE(platform.faults.empty());
}

TEST_F(HeadlessWindows, AClientEdgeTakesTwoPixelsOnEachSide) {
    Recording edged;
    WindowSpec spec;
    spec.parent = main;
    spec.rect = {10, 10, 1004, 500};
    spec.client_edge = true;
    const WindowId panel = ui_CreateWindow(spec, edged);
    // The edge takes two pixels on each side: 1004 by 500 becomes 1000 by 496, and after the move
    // 1012 becomes 1008.
    EXPECT_EQ(ui_ClientSize(panel), (Size{1000, 496}));
    ui_MoveWindow(panel, {10, 10, 1012, 500});
    EXPECT_EQ(ui_ClientSize(panel), (Size{1008, 496}));
    EXPECT_EQ(edged.log, (std::vector<std::string>{"resize 1000x496", "resize 1008x496"}));
}

TEST_F(HeadlessWindows, ClosingAsksTheHandlerAndDestroyingTakesThePanelsAlong) {
    forgetCreation();
    main_handler.allow_close = false;
    // The handler refuses, so the window stays; the second close is allowed and destroys main and
    // its panel, each handler getting "destroy" once.
    ui_CloseWindow(main);
    EXPECT_NE(platform.window(main), nullptr);
    main_handler.allow_close = true;
    ui_CloseWindow(main);
    EXPECT_EQ(platform.window(main), nullptr);
    EXPECT_EQ(platform.window(map), nullptr);
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"close", "close", "destroy"}));
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"destroy"}));
}

TEST_F(HeadlessWindows, TimersFireOnlyWhileSet) {
    forgetCreation();
    ui_SetTimer(main, 1, 600000);
    // The timer is stored by id with its interval in milliseconds as given.
    EXPECT_EQ(platform.window(main)->timers.at(1), 600000u);
    platform.fireTimer(main, 1);
    ui_KillTimer(main, 1);
    // The timer is gone, so this firing reaches no handler and is recorded as a fault naming
    // "timer 1".
    platform.fireTimer(main, 1);
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"timer 1"}));
    ASSERT_EQ(platform.faults.size(), 1u);
    EXPECT_NE(platform.faults[0].find("timer 1"), std::string::npos);
}

TEST_F(HeadlessWindows, PaintsHappenOnUpdateOnlyWhenMarkedAndRecordWhatWasDrawn) {
    // The third value of each row is padding past the width; the recorded image keeps only 1, 2,
    // 3, 4.
    const std::uint32_t pixels[] = {1, 2, 99, 3, 4, 99};  // 2 x 2 with a stride of 3
    map_handler.picture = {pixels, 2, 2, 3};
    // Nothing is marked invalid yet, so no paint happens.
    ui_Update(map);
    EXPECT_EQ(platform.window(map)->paints, 0);
    ui_Invalidate(map, false);
    EXPECT_TRUE(platform.window(map)->invalid);
    EXPECT_FALSE(platform.window(map)->erase);
    // The first update paints and clears the mark, so the second one does nothing and the count
    // stays 1.
    ui_Update(map);
    ui_Update(map);
    EXPECT_EQ(platform.window(map)->paints, 1);
    const HeadlessPaint& paint = platform.window(map)->last_paint;
    EXPECT_EQ(paint.texts, (std::vector<HeadlessPaint::Text>{{5, 5, "Centre"}}));
    EXPECT_EQ(paint.lines, (std::vector<HeadlessPaint::Line>{{0, 0, 10, 0, 0xFF0000}}));
    ASSERT_EQ(paint.images.size(), 1u);
    EXPECT_EQ(paint.images[0].x, 2);
    EXPECT_EQ(paint.images[0].y, 3);
    EXPECT_EQ(paint.images[0].pixels, (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST_F(HeadlessWindows, XorOutlinesToggle) {
    // Drawing the same outline twice removes it, as an XOR would, so only the middle rectangle is
    // left.
    ui_XorRect(map, {1, 1, 10, 10});
    ui_XorRect(map, {5, 5, 10, 10});
    ui_XorRect(map, {1, 1, 10, 10});
    EXPECT_EQ(platform.window(map)->xor_rects, (std::vector<Rect>{{5, 5, 10, 10}}));
}

TEST_F(HeadlessWindows, TheCaptureTakesEveryMouseEventUntilReleased) {
    forgetCreation();
    ui_SetCapture(map);
    // The event is aimed at main but the capture sends it to the map with its coordinates
    // unchanged; the first modifier flag is shift.
    platform.mouse(main, {MouseAction::Move, MouseButton::None, 3, 4, {true, false, false}});
    ui_ReleaseCapture();
    // With the capture released the press reaches the window it was aimed at.
    platform.mouse(main, {MouseAction::Press, MouseButton::Left, 5, 6, {}});
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"mouse 3 3,4 shift"}));
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"mouse 0 5,6"}));
}

TEST_F(HeadlessWindows, TheWheelReachesItsWindowOrTheCapture) {
    forgetCreation();
    // The second modifier flag is ctrl, which is why the log shows "ctrl".
    platform.wheel(map, 2, 30, 40, {false, true, false});
    ui_SetCapture(map);
    // While captured the wheel also goes to the map instead of main.
    platform.wheel(main, -1, 5, 6);
    ui_ReleaseCapture();
    platform.wheel(main, -3, 7, 8);
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"wheel 2 30,40 ctrl", "wheel -1 5,6"}));
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"wheel -3 7,8"}));
}

TEST_F(HeadlessWindows, KeysCommandsAndTheQueriedStates) {
    forgetCreation();
    // platform.key returns the handler's onKey result, true here and false once handles_keys is
    // cleared.
    EXPECT_TRUE(platform.key(main, Key::PageUp, {false, true, false}));
    main_handler.handles_keys = false;
    EXPECT_FALSE(platform.key(main, Key::U));
    ui_SendCommand(main, 165);
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"key 256 ctrl", "key 85", "command 165"}));

    // The queried states come straight from the platform's public fields, so setting them changes
    // the next answer.
    EXPECT_EQ(ui_KeyState(), Modifiers{});
    platform.modifiers.ctrl = true;
    EXPECT_TRUE(ui_KeyState().ctrl);
    EXPECT_FALSE(ui_MouseMovePending(map));
    platform.mouse_move_pending = true;
    EXPECT_TRUE(ui_MouseMovePending(map));
    platform.metrics = {9, 15};
    EXPECT_EQ(ui_FixedFontMetrics().cw, 9);
    EXPECT_EQ(ui_FixedFontMetrics().lh, 15);
    ui_SetFocus(main);
    EXPECT_EQ(platform.focus, main);
    // A quit code given before the loop is run is what ui_Run returns.
    ui_Quit(3);
    EXPECT_EQ(ui_Run(), 3);
}

TEST_F(HeadlessWindows, ToolControlsClickLikeTheUsersAndMissingOnesArePassedOver) {
    forgetCreation();
    // kStyleGroup starts a new radio group: 1001 and 1002 form one, 1034 begins another.
    ui_CreateControl(main, {ControlKind::RadioButton, 1001, "C", {8, 8, 32, 28}, kStyleGroup | kStylePushLike});
    ui_CreateControl(main, {ControlKind::RadioButton, 1002, "D", {40, 8, 32, 28}, kStylePushLike});
    ui_CreateControl(main, {ControlKind::RadioButton, 1034, "1", {144, 8, 32, 28}, kStyleGroup | kStylePushLike});
    ui_CreateControl(main, {ControlKind::CheckBox, 1017, "Vehicles", {16, 120, 136, 16}});
    ui_CreateControl(main, {ControlKind::Static, 1012, "512 m", {136, 80, 64, 16}});
    DialogHandle tools(main);
    // Checks 1001 and clears the others in the range 1001 to 1004.
    tools.checkRadio(1001, 1004, 1001);
    tools.setCheck(1034, true);
    // Controls missing from the window are skipped without adding a fault, as the empty faults
    // list at the end shows.
    tools.setCheck(1027, true);  // no window of its own: passed over
    tools.setText(1012, "1024 m");

    // A click acts as the user's would: it moves the radio check within its group and toggles the
    // check box, then sends the control's id as a command to the window's handler.
    platform.clickControl(main, 1002);
    platform.clickControl(main, 1017);
    EXPECT_FALSE(tools.checked(1001));
    EXPECT_TRUE(tools.checked(1002));
    EXPECT_TRUE(tools.checked(1034)) << "another group";
    EXPECT_TRUE(tools.checked(1017));
    EXPECT_EQ(platform.control(main, 1012)->text, "1024 m");
    EXPECT_EQ(platform.control(main, 1001)->rect, (Rect{8, 8, 32, 28}));
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"command 1002", "command 1017"}));
    EXPECT_TRUE(platform.faults.empty());
}

TEST_F(HeadlessWindows, OwnedWindowsKeepTheirClientSizeAndTheirScrollBar) {
    Recording strip;
    WindowSpec spec;
    spec.kind = WindowKind::Owned;
    spec.parent = main;
    spec.rect = {0, 0, 768, 256};
    spec.client_edge = true;
    spec.horizontal_scroll = true;
    const WindowId owned = ui_CreateWindow(spec, strip);
    // For an owned window the edge lies outside, so the client size keeps the full 768 by 256.
    EXPECT_EQ(ui_ClientSize(owned), (Size{768, 256})) << "the edge lies outside an owned window's client area";
    // With a range of 0 to 52, the asked-for position 60 is clamped to 52.
    ui_SetScrollBar(owned, 0, 52, 60);
    EXPECT_EQ(platform.window(owned)->scroll_pos, 52) << "a position beyond the range stops at its end";
    platform.scroll(owned, ScrollRequest::PageRight);
    platform.scroll(owned, ScrollRequest::ThumbTrack, 17);
    EXPECT_EQ(strip.log, (std::vector<std::string>{"resize 768x256", "scroll 3 0", "scroll 5 17"}));
    EXPECT_TRUE(platform.faults.empty());

    // The map panel was made without a scroll bar: both calls here add a fault and its handler
    // gets nothing.
    platform.scroll(map, ScrollRequest::LineLeft);
    ui_SetScrollBar(map, 0, 1, 0);
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"resize 600x400"})) << "the panel has no scroll bar";
    ASSERT_EQ(platform.faults.size(), 2u);
    EXPECT_NE(platform.faults[0].find("no scroll bar"), std::string::npos);
}

TEST_F(HeadlessWindows, UnknownWindowsAreFaults) {
    // Each call on an unknown id adds one fault naming the id.
    ui_SetWindowText(999, "x");
    ui_Invalidate(999);
    EXPECT_EQ(platform.faults.size(), 2u);
    EXPECT_NE(platform.faults[0].find("unknown window 999"), std::string::npos);
}

// No binding is installed: creation gives kNoWindow, a size query gives an empty Size and the run
// loop returns 0 at once.
TEST(HeadlessPlatform, WithoutABindingWindowsAreNotMade) {
    Recording handler;
    WindowSpec spec;
    EXPECT_EQ(ui_CreateWindow(spec, handler), kNoWindow);
    EXPECT_EQ(ui_ClientSize(3), Size{});
    EXPECT_EQ(ui_Run(), 0);
}

}  // namespace
