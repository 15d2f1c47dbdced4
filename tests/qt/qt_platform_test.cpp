/*
 * Tests for the Qt binding of the window layer, driven through the ui_ calls and checked in Qt
 * itself. Each test gets a main window and a 64x48 black child panel, each with a Recording
 * handler that turns every callback into one log line. A test either sends synthetic Qt events or
 * calls a ui_ function, then compares the log or grabs the canvas pixels. The fixture installs the
 * QtPlatform before any window is made and removes it only after the main window is destroyed.
 * Dialog tests pair a named template with a Behaviour that records notifications and ends the
 * dialog on controls 1 and 2.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

namespace {

// Five passes rather than one, so events posted while earlier ones are handled are also delivered
// before a check reads a log or grabs pixels.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Each callback becomes one comparable string: a left press at 7,9 with shift logs as "mouse 0 1
// 7,9 shift". onPaint draws picture only when it has pixels, then each entry of lines at x 5, with
// rows 16 pixels apart starting at y 5.
struct Recording : WindowHandler {
    std::vector<std::string> log;
    PixelView picture;
    std::vector<std::string> lines;
    void onCommand(int id) override { log.push_back("command " + std::to_string(id)); }
    bool onKey(Key key, Modifiers mods) override {
        log.push_back("key " + std::to_string(static_cast<int>(key)) + (mods.ctrl ? " ctrl" : ""));
        return true;
    }
    void onMouse(const MouseEvent& e) override {
        log.push_back("mouse " + std::to_string(static_cast<int>(e.action)) + " " +
                      std::to_string(static_cast<int>(e.button)) + " " + std::to_string(e.x) + "," +
                      std::to_string(e.y) + (e.mods.shift ? " shift" : ""));
    }
    void onWheel(int steps, int x, int y, Modifiers) override {
        log.push_back("wheel " + std::to_string(steps) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // Painting logs nothing, so repaints never disturb the logs that other tests compare.
    void onPaint(Painter& p) override {
        if (picture.pixels) p.image(picture, 0, 0);
        for (std::size_t i = 0; i < lines.size(); ++i) p.text(5, 5 + 16 * static_cast<int>(i), lines[i]);
    }
    void onTimer(int id) override { log.push_back("timer " + std::to_string(id)); }
    void onResize(Size s) override { log.push_back("resize " + std::to_string(s.width) + "x" + std::to_string(s.height)); }
    void onDestroy() override { log.push_back("destroy"); }
};

class QtPlatformTest : public ::testing::Test {
protected:
    // The platform must be set before ui_CreateWindow so both windows are made by it. The logs are
    // cleared after settle so that start-up resizes and similar callbacks don't count against any
    // test.
    void SetUp() override {
        ui_ResetMenus();
        ui_SetPlatform(&platform);
        WindowSpec spec;
        spec.kind = WindowKind::Main;
        spec.title = "Mission Editor";
        spec.icon = 6009;
        main = ui_CreateWindow(spec, main_handler);
        WindowSpec panel;
        panel.parent = main;
        // The panel is 64 by 48 pixels at 200,40 in the main window, matching the size of the
        // surface that the pixel test hands it.
        panel.rect = {200, 40, 64, 48};
        panel.background = 0x000000;
        map = ui_CreateWindow(panel, map_handler);
        settle();
        main_handler.log.clear();
        map_handler.log.clear();
    }
    // The main window is destroyed first, and its panel with it, and events are pumped while the
    // platform is still installed; the menu model is reset so the next test starts from the file's
    // menus.
    void TearDown() override {
        ui_DestroyWindow(main);
        settle();
        ui_SetPlatform(nullptr);
        ui_ResetMenus();
    }
    // Looks the window up without a check, so it is only for ids that are still alive.
    QtCanvas* canvas(WindowId id) { return platform.find(id)->canvas; }
    QtPlatform platform;
    Recording main_handler, map_handler;
    WindowId main = kNoWindow, map = kNoWindow;
};

// The core's pixels are shown as they are, and XOR outlines invert what is
// under them until drawn again.
TEST_F(QtPlatformTest, ThePanelShowsTheCoresPixelsAndXorOutlinesOverThem) {
    // The surface is rows of 64 pixels, so pixel x,y sits at y*64+x; the red one at 20,10 is index
    // 660.
    std::vector<std::uint32_t> surface(64 * 48, 0x00336699u);
    surface[10 * 64 + 20] = 0x00FF0000u;
    map_handler.picture = {surface.data(), 64, 48, 64};
    // Invalidate followed by Update paints at once, so the grab on the next line already sees the
    // pixels without settle.
    ui_Invalidate(map);
    ui_Update(map);
    QImage shown = canvas(map)->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(64, 48));
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFFu, 0x336699u);
    EXPECT_EQ(shown.pixel(20, 10) & 0xFFFFFFu, 0xFF0000u);

    // Only the edge of the rectangle is XORed with 0x0000C8: 0x336699 ^ 0x0000C8 is 0x336651 at
    // 2,2, while the inside at 5,5 keeps its colour. A second identical call undoes the first.
    ui_XorRect(map, {2, 2, 10, 10});
    settle();
    shown = canvas(map)->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFFu, 0x336699u ^ 0x0000C8u) << "the outline is drawn in blue 0, 0, 200";
    EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFFu, 0x336699u) << "only the outline is inverted";
    ui_XorRect(map, {2, 2, 10, 10});
    settle();
    EXPECT_EQ(canvas(map)->grab().toImage().pixel(2, 2) & 0xFFFFFFu, 0x336699u);

    // A change of the core's pixels shows only after the core invalidates.
    surface[0] = 0x00FFFFFFu;
    // The surface has changed, but nothing was invalidated, so the panel keeps showing the old
    // colour.
    settle();
    EXPECT_EQ(canvas(map)->grab().toImage().pixel(0, 0) & 0xFFFFFFu, 0x336699u);
    ui_Invalidate(map, false);
    ui_Update(map);
    EXPECT_EQ(canvas(map)->grab().toImage().pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

// With client_edge the 64x48 rect leaves a 60x44 client, 2 pixels taken from each side. Widening
// the rect to 100 gives 96x44. The first resize is logged while ui_CreateWindow is still running.
TEST_F(QtPlatformTest, ANewPanelHearsItsClientSizeInsideItsEdgeWhileBeingMade) {
    Recording edged;
    WindowSpec spec;
    spec.parent = main;
    spec.rect = {10, 10, 64, 48};
    spec.client_edge = true;
    const WindowId panel = ui_CreateWindow(spec, edged);
    ASSERT_FALSE(edged.log.empty());
    EXPECT_EQ(edged.log[0], "resize 60x44");
    EXPECT_EQ(ui_ClientSize(panel), (Size{60, 44}));
    ui_MoveWindow(panel, {10, 10, 100, 48});
    settle();
    EXPECT_EQ(ui_ClientSize(panel), (Size{96, 44}));
    EXPECT_EQ(edged.log.back(), "resize 96x44");
    // The window holds a reference to edged, a local, so it has to be destroyed before the test
    // returns.
    ui_DestroyWindow(panel);  // before its handler goes
}

// Counts pixels in the top-left 64x24: more than 10 must be dark, from the text. More than 768,
// half of the area, must be exactly 0xC0C0C0, the background.
TEST_F(QtPlatformTest, TextLinesAreDrawnInTheWindowsTextColourOverItsBackground) {
    main_handler.lines = {"MMMM"};
    ui_Invalidate(main);
    ui_Update(main);
    const QImage shown = canvas(main)->grab().toImage();
    int dark = 0, grey = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb p = shown.pixel(x, y) & 0xFFFFFFu;
            if (qGray(p) < 64) ++dark;
            if (p == 0xC0C0C0u) ++grey;
        }
    EXPECT_GT(dark, 10) << "no text drawn";
    EXPECT_GT(grey, 64 * 24 / 2) << "the background is the window's light grey";
}

// sendEvent dispatches synchronously, so the log can be checked right away. Tab must reach the
// handler as a key rather than move focus.
TEST_F(QtPlatformTest, KeysAndMouseReachTheHandlersAsOurOwnEvents) {
    QKeyEvent page_up(QEvent::KeyPress, Qt::Key_PageUp, Qt::ControlModifier);
    QApplication::sendEvent(canvas(main), &page_up);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(canvas(main), &tab);
    EXPECT_EQ(main_handler.log,
              (std::vector<std::string>{"key " + std::to_string(static_cast<int>(Key::PageUp)) + " ctrl",
                                        "key " + std::to_string(static_cast<int>(Key::Tab))}));

    // The press is logged as action 0, button 1, with shift. The move carries no button of its own
    // while left is held, so it logs as action 3, button 0, without shift.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(7, 9), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(canvas(map), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(8, 10), QPointF(8, 10), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas(map), &move);
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"mouse 0 1 7,9 shift", "mouse 3 0 8,10"}));
}

// Whole notches arrive as steps; finer turns are added up until they make one.
TEST_F(QtPlatformTest, TheWheelArrivesInWholeNotchesAtTheCursor) {
    // Deltas are in eighths of a degree, and 120 makes one notch. Here 240 gives 2 steps. The
    // first two -60 turns add up to one step of -1, and the third -60 stays pending, so nothing
    // more is logged.
    const auto turn = [&](int eighths) {
        QWheelEvent wheel(QPointF(11, 12), QPointF(11, 12), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(map), &wheel);
    };
    turn(240);
    turn(-60);
    turn(-60);
    turn(-60);
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"wheel 2 11,12", "wheel -1 11,12"}));
}

// One row per mapping checked by qt_Key. With the keypad modifier, digits and navigation keys both
// become pad codes: PageUp is Pad9 and Left is Pad4. The main plus key has no code, and shift does
// not change U.
struct KeyCase {
    const char* name;
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    Key key;
};

class QtKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QtKeys, BecomeOurCodes) { EXPECT_EQ(qt_Key(GetParam().qt_key, GetParam().modifiers), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(
    Qt, QtKeys,
    ::testing::Values(KeyCase{"page_up", Qt::Key_PageUp, Qt::NoModifier, Key::PageUp},
                      KeyCase{"page_down", Qt::Key_PageDown, Qt::NoModifier, Key::PageDown},
                      KeyCase{"pad_9", Qt::Key_9, Qt::KeypadModifier, Key::Pad9},
                      KeyCase{"pad_9_without_num_lock", Qt::Key_PageUp, Qt::KeypadModifier, Key::Pad9},
                      KeyCase{"pad_3", Qt::Key_3, Qt::KeypadModifier, Key::Pad3},
                      KeyCase{"pad_plus", Qt::Key_Plus, Qt::KeypadModifier, Key::PadAdd},
                      KeyCase{"pad_minus", Qt::Key_Minus, Qt::KeypadModifier, Key::PadSubtract},
                      KeyCase{"pad_4_without_num_lock", Qt::Key_Left, Qt::KeypadModifier, Key::Pad4},
                      KeyCase{"left_arrow", Qt::Key_Left, Qt::NoModifier, Key::Left},
                      KeyCase{"digit_9", Qt::Key_9, Qt::NoModifier, Key::Digit9},
                      KeyCase{"main_plus_has_no_code", Qt::Key_Plus, Qt::NoModifier, Key::Other},
                      KeyCase{"shifted_u", Qt::Key_U, Qt::ShiftModifier, Key::U},
                      KeyCase{"f1", Qt::Key_F1, Qt::NoModifier, Key::F1},
                      KeyCase{"f4", Qt::Key_F4, Qt::NoModifier, Key::F4},
                      KeyCase{"insert", Qt::Key_Insert, Qt::NoModifier, Key::Insert},
                      KeyCase{"delete", Qt::Key_Delete, Qt::NoModifier, Key::Delete},
                      KeyCase{"tab", Qt::Key_Tab, Qt::NoModifier, Key::Tab},
                      KeyCase{"space", Qt::Key_Space, Qt::NoModifier, Key::Space}),
    [](const auto& info) { return std::string(info.param.name); });

// Titles are compared by their text, ampersands included. Index 3 (&Tools) is deleted before index
// 2 (&View), so the first deletion doesn't shift the second one.
TEST_F(QtPlatformTest, TheMenuBarFollowsTheMenuModel) {
    const MenuId bar = ui_LoadMenu("MenuMainWindow");
    ui_SetWindowMenu(main, bar);
    settle();
    auto* menu_bar = platform.find(main)->frame->findChild<QMenuBar*>();
    ASSERT_NE(menu_bar, nullptr);
    QStringList titles;
    for (QAction* a : menu_bar->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Page", "&About", "&Character Map"}));

    ui_DeleteMenuAt(bar, 3);
    ui_DeleteMenuAt(bar, 2);
    ui_CheckMenu(bar, 163, true);
    settle();
    // The bar is looked up again rather than reused after the menu changes.
    menu_bar = platform.find(main)->frame->findChild<QMenuBar*>();
    titles.clear();
    QAction* insert_mode = nullptr;
    for (QAction* a : menu_bar->actions()) {
        titles << a->text();
        if (a->menu())
            for (QAction* item : a->menu()->actions())
                if (item->data().toInt() == 163) insert_mode = item;
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Page", "&About", "&Character Map"}));
    ASSERT_NE(insert_mode, nullptr);
    EXPECT_TRUE(insert_mode->isChecked());
    ASSERT_FALSE(main_handler.log.empty());
    // After the bar appears, the main handler's last entry is a resize, because the bar takes
    // height from the client area.
    EXPECT_EQ(main_handler.log.back().rfind("resize ", 0), 0u) << "the bar takes room from the client area";
    main_handler.log.clear();
    // Triggering the Qt action sends the item's id to onCommand, using the same number stored in
    // the action's data.
    insert_mode->trigger();
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"command 163"}));
}

// Timer 1 is set to 5 ms. The loop waits at most 2 s for two ticks. After the kill, 50 ms of event
// processing must add no entry.
TEST_F(QtPlatformTest, ATimerRepeatsUntilKilled) {
    ui_SetTimer(main, 1, 5);
    QElapsedTimer clock;
    clock.start();
    while (main_handler.log.size() < 2 && clock.elapsed() < 2000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ui_KillTimer(main, 1);
    const std::size_t fired = main_handler.log.size();
    EXPECT_GE(fired, 2u);
    EXPECT_EQ(main_handler.log[0], "timer 1");
    clock.restart();
    while (clock.elapsed() < 50) QApplication::processEvents();
    EXPECT_EQ(main_handler.log.size(), fired);
}

// 1001 starts a group and 1002 joins it. checkRadio(1001, 1004, 1001) checks 1001 within
// 1001..1004. Clicking D checks it, unchecks C and sends command 1002.
TEST_F(QtPlatformTest, ToolControlsSitAtTheirPixelsAndClicksBecomeCommands) {
    ui_CreateControl(main, {ControlKind::RadioButton, 1001, "C", {8, 8, 32, 28}, kStyleGroup | kStylePushLike});
    ui_CreateControl(main, {ControlKind::RadioButton, 1002, "D", {40, 8, 32, 28}, kStylePushLike});
    ui_CreateControl(main, {ControlKind::CheckBox, 1017, "Vehicles", {16, 120, 136, 16}});
    DialogHandle tools(main);
    tools.checkRadio(1001, 1004, 1001);
    auto* d = qobject_cast<QAbstractButton*>(platform.find(main)->controls.at(1002).widget.data());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->geometry(), QRect(40, 8, 32, 28));
    d->click();
    EXPECT_TRUE(tools.checked(1002));
    EXPECT_FALSE(tools.checked(1001));
    qobject_cast<QAbstractButton*>(platform.find(main)->controls.at(1017).widget.data())->click();
    EXPECT_TRUE(tools.checked(1017));
    // A check set from code sends no command, so the log holds only the two clicks.
    tools.setCheck(1017, false);  // code: no command
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"command 1002", "command 1017"}));
}

// Records every notification. A click on control 1 or 2 ends the dialog with that id, so the
// dialog's result is the id of the button clicked.
struct Behaviour : DialogBehaviour {
    std::vector<std::pair<int, Notify>> events;
    std::function<void(DialogHandle)> init;
    void onInit(DialogHandle dlg) override {
        if (init) init(dlg);
    }
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        events.push_back({control, what});
        if ((control == 1 || control == 2) && what == Notify::Clicked) dlg.end(control);
    }
};

// ui_DialogModal blocks, so the click is queued with a zero-delay timer that runs inside the
// dialog's own event loop. It finds the button by its text "&OK".
TEST_F(QtPlatformTest, AModalDialogBlocksUntilItsBehaviourEndsIt) {
    Behaviour b;
    b.init = [](DialogHandle dlg) { dlg.setText(1162, "line one"); };
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        for (auto* button : modal->findChildren<QPushButton*>())
            if (button->text() == "&OK") {
                clicked = true;
                button->click();
            }
    });
    EXPECT_EQ(ui_DialogModal("MESSAGELOG", b, main), 1);
    EXPECT_TRUE(clicked);
    // The setText call in init is not notified; only the OK click appears.
    EXPECT_EQ(b.events, (std::vector<std::pair<int, Notify>>{{1, Notify::Clicked}}));
}

// In unattended mode, boxes answer Yes or Ok and a modal dialog returns 2, all without being
// shown. Each one is written to stderr instead. With an empty caption only the text is written, so
// the check looks for a newline in front of it.
TEST_F(QtPlatformTest, UnattendedBoxesAndDialogsTakeTheirDefaultsAndSaySo) {
    platform.setUnattended(true);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ui_MessageBox("SAVE_PAGE_1?", "EXIT", MbButtons::YesNoCancel, MbIcon::Question), MbResult::Yes);
    EXPECT_EQ(ui_MessageBox("Warning: Unable to load file text.bin", "", MbButtons::Ok), MbResult::Ok);
    EXPECT_EQ(ui_OpenFileDialog({{"Missions", "*.mis"}}, "mis"), std::nullopt);
    Behaviour b;
    EXPECT_EQ(ui_DialogModal("MESSAGELOG", b, main), 2) << "the close box clicks Cancel";
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("EXIT: SAVE_PAGE_1?\n"), std::string::npos) << err;
    EXPECT_NE(err.find("\nWarning: Unable to load file text.bin\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Open dialog cancelled"), std::string::npos) << err;
    EXPECT_NE(err.find("MESSAGELOG: closed"), std::string::npos) << err;
}

// Template units are scaled by the dialog font. The 300-unit edit ends up wider than 300 pixels,
// and the ratio of Close's x to OK's x stays near 240/184, about 1.30.
TEST_F(QtPlatformTest, DialogControlsFromTheTemplateScaledByTheDialogFont) {
    Behaviour b;
    const WindowId log = ui_DialogModeless("MESSAGELOG", b, main);
    ASSERT_NE(log, kNoWindow);
    settle();
    QtPlatform::Window* w = platform.find(log);
    ASSERT_NE(w, nullptr);
    const QWidget* edit = w->controls.at(1162).widget;
    const QWidget* ok = w->controls.at(1).widget;
    const QWidget* close = w->controls.at(2).widget;
    // Template: edit 0 0 300 176, OK at 184 182 50 14, Close at 240 182 50 14.
    EXPECT_EQ(edit->x(), 0);
    EXPECT_GT(edit->width(), 300);
    EXPECT_EQ(ok->height(), close->height());
    EXPECT_EQ(ok->y(), close->y());
    EXPECT_LT(ok->x(), close->x());
    EXPECT_NEAR(static_cast<double>(close->x()) / ok->x(), 240.0 / 184.0, 0.02);
    EXPECT_EQ(qt_StdText(w->dialog->windowTitle()), "Log");

    DialogHandle dlg(log);
    // The widget stores LF line ends, but text() gives back the CRLF form that was set.
    dlg.setText(1162, "first\r\nsecond\r\n");
    EXPECT_EQ(qobject_cast<const QPlainTextEdit*>(edit)->toPlainText(), "first\nsecond\n");
    EXPECT_EQ(dlg.text(1162, 100), "first\r\nsecond\r\n");
    EXPECT_TRUE(b.events.empty()) << "code that sets a text is not notified";
    ui_DestroyWindow(log);
    EXPECT_EQ(platform.find(log), nullptr);
}

// listAdd returns the new index in the sorted list. "Bravo" sorts before "delta", and "alpha" goes
// to 0 ahead of "Bravo", so the order ignores letter case. The selection stays on "delta" as it
// moves from 1 to 2.
TEST_F(QtPlatformTest, ListsKeepTheHeadlessOrderValuesAndSelection) {
    Behaviour b;
    const DialogTemplate* t = resource_FindDialog("MESSAGELOG");
    ASSERT_NE(t, nullptr);
    DialogTemplate lists = *t;
    lists.controls.push_back({ControlKind::ListBox, 60, "", {0, 0, 80, 60}, kStyleSorted});
    lists.controls.push_back({ControlKind::ComboBox, 70, "", {0, 70, 80, 60}, 0});
    const WindowId id = platform.dialogModeless(lists, b, main);
    DialogHandle dlg(id);
    EXPECT_EQ(dlg.listAdd(60, "delta", 4), 0);
    EXPECT_EQ(dlg.listAdd(60, "Bravo", 2), 0);
    dlg.listSelect(60, 1);
    EXPECT_EQ(dlg.listAdd(60, "alpha", 1), 0);
    EXPECT_EQ(dlg.listSelection(60), 2);
    EXPECT_EQ(dlg.listText(60, 2), "delta");
    EXPECT_EQ(dlg.listValue(60, 2), 4);
    // An index past the end gives -1.
    EXPECT_EQ(dlg.listValue(60, 9), -1);
    dlg.listReplace(60, 2, "DELTA");
    EXPECT_EQ(dlg.listText(60, 2), "DELTA");
    EXPECT_EQ(dlg.listSelection(60), 2);

    // The combo has no sorted style, so "z" stays at 0 and "a" goes to 1 in the order added.
    dlg.listAdd(70, "z", 26);
    dlg.listAdd(70, "a", 1);
    EXPECT_EQ(dlg.listSelection(70), -1) << "a drop-down has no selection until one is made";
    dlg.listSelect(70, 1);
    EXPECT_EQ(dlg.listValue(70, dlg.listSelection(70)), 1);
    EXPECT_TRUE(b.events.empty());

    // The user's choice is notified.
    auto* list = qobject_cast<QListWidget*>(platform.find(id)->controls.at(60).widget.data());
    // Only a change made through Qt is notified; the list calls above left events empty.
    list->setCurrentRow(0);
    EXPECT_EQ(b.events, (std::vector<std::pair<int, Notify>>{{60, Notify::SelectionChanged}}));
    ui_DestroyWindow(id);
}

TEST_F(QtPlatformTest, FixedFontMetricsArePositive) {
    const FontMetrics m = ui_FixedFontMetrics();
    EXPECT_GT(m.cw, 0);
    EXPECT_GT(m.lh, m.cw);
}

// Destroying the main window also destroys its panel, and each handler gets one destroy. main is
// cleared so TearDown doesn't act on the dead id.
TEST_F(QtPlatformTest, DestroyingTheMainWindowTakesItsPanels) {
    ui_DestroyWindow(main);
    EXPECT_EQ(platform.find(map), nullptr);
    EXPECT_EQ(map_handler.log, (std::vector<std::string>{"destroy"}));
    EXPECT_EQ(main_handler.log, (std::vector<std::string>{"destroy"}));
    main = kNoWindow;
}

}  // namespace

namespace {

// STATUSDIALOG has no default button, so Return clicks control 1, which makes the Behaviour end
// the modeless box and remove it from the platform. On MESSAGELOG, Escape clicks control 2.
TEST_F(QtPlatformTest, ReturnWithoutADefaultButtonAndEscapeClickOneAndTwo) {
    Behaviour b;
    const WindowId box = ui_DialogModeless("STATUSDIALOG", b, main);
    QWidget* dialog = platform.find(box)->dialog;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog, &enter);
    EXPECT_EQ(b.events, (std::vector<std::pair<int, Notify>>{{1, Notify::Clicked}}));
    EXPECT_EQ(platform.find(box), nullptr) << "the behaviour ended the modeless box";

    Behaviour c;
    const WindowId log = ui_DialogModeless("MESSAGELOG", c, main);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(platform.find(log)->dialog, &escape);
    EXPECT_EQ(c.events, (std::vector<std::pair<int, Notify>>{{2, Notify::Clicked}}));
}

}  // namespace
