/*
 * Tests the headless dialog platform, which runs dialogs built from a parsed text template set
 * either modally or modelessly, with a script registered per template acting in place of the user.
 * A Recorder behaviour logs each notification and can end the dialog when OK or Cancel is clicked.
 * The fixture installs a fresh HeadlessPlatform for each test and removes it afterwards. The tests
 * check what the script sees after init, which actions notify the behaviour, and the final control
 * state kept in platform.dialogs. They also check that misuse is written to platform.faults and
 * leaves the controls unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace {

// Inside dialog...end, each line gives a kind, an id, four numbers, a quoted text and optional
// flags. The "group" flag starts a new radio group, so 41-43 and 51-52 exclude each other only
// within their own group. List 60 is sorted and combo 70 is not. Edit 80, static 90 and button 3
// start read-only, hidden and disabled, which the fault cases rely on.
const char* kTemplates =
    "dialog TESTDIALOG 0 0 200 140 \"Test\"\n"
    "  static 10 5 5 100 8 \"Label\"\n"
    "  edit 20 5 15 100 12 \"start\"\n"
    "  check 30 5 30 60 10 \"Check\"\n"
    "  radio 41 5 45 40 10 \"One\" group\n"
    "  radio 42 5 55 40 10 \"Two\"\n"
    "  radio 43 5 65 40 10 \"Three\"\n"
    "  radio 51 50 45 40 10 \"Other one\" group\n"
    "  radio 52 50 55 40 10 \"Other two\"\n"
    "  list 60 110 5 80 60 \"\" sorted\n"
    "  combo 70 110 70 80 40 \"\"\n"
    "  edit 80 5 80 100 12 \"\" read-only\n"
    "  static 90 5 95 100 8 \"Hidden\" hidden\n"
    "  default-button 1 100 120 40 14 \"OK\"\n"
    "  button 2 150 120 40 14 \"Cancel\"\n"
    "  button 3 50 120 40 14 \"Apply\" disabled\n"
    "end\n"
    "dialog INNER 0 0 100 50 \"Inner\"\n"
    "  edit 5 5 5 80 12 \"\"\n"
    "  default-button 1 5 30 40 14 \"OK\"\n"
    "end\n";

// A parse failure is reported as a gtest failure with the error's description, but the set is
// still returned, so each later lookup fails on its own.
ResourceSet parseTemplates() {
    ResourceSet set;
    ResourceError error;
    if (!resource_Parse(kTemplates, "test.res", set, error)) ADD_FAILURE() << error.describe();
    return set;
}
const ResourceSet kSet = parseTemplates();

// Looks up a template by exact name. On a miss it records a failure and falls back to the first
// dialog, so the test carries on; at(0) throws only if nothing parsed.
const DialogTemplate& templ(const char* name) {
    for (const auto& d : kSet.dialogs)
        if (d.name == name) return d;
    ADD_FAILURE() << name;
    return kSet.dialogs.at(0);
}

struct Event {
    int control;
    Notify what;
    // A defaulted equality lets whole event vectors be compared in a single EXPECT_EQ.
    bool operator==(const Event&) const = default;
};

// Records every notification; OK and Cancel end the dialog with their id
// unless told to ignore them.
struct Recorder : DialogBehaviour {
    // Notifications in the order they arrive; code-driven changes and refused actions add nothing
    // here.
    std::vector<Event> events;
    std::function<void(DialogHandle)> init;
    // Runs after the event is recorded and before the OK/Cancel check, so a nested dialog opened
    // here finishes first.
    std::function<void(DialogHandle, int)> on_command;
    // When false, clicks on OK and Cancel are only recorded, which lets the forced-end test run.
    bool ends_on_buttons = true;
    int destroyed = 0;
    void onInit(DialogHandle dlg) override {
        if (init) init(dlg);
    }
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        events.push_back({control, what});
        if (on_command) on_command(dlg, control);
        // Only a Clicked notification from id 1 or 2 ends the dialog, and the control id becomes
        // the result.
        if (ends_on_buttons && (control == 1 || control == 2) && what == Notify::Clicked) dlg.end(control);
    }
    void onDestroy(DialogHandle) override { ++destroyed; }
};

class HeadlessDialogTest : public ::testing::Test {
protected:
    // The platform is a fixture member, so every test starts with no dialogs, scripts or faults
    // recorded.
    void SetUp() override { ui_SetPlatform(&platform); }
    void TearDown() override { ui_SetPlatform(nullptr); }
    // Owner window 7 is passed so tests can check that it ends up in the recorded dialog.
    int runModal(Recorder& r, const char* name = "TESTDIALOG") { return platform.dialogModal(templ(name), r, 7); }
    HeadlessPlatform platform;
};

TEST_F(HeadlessDialogTest, TheScriptRunsAfterInitAndItsActionsReachTheBehaviour) {
    Recorder r;
    std::vector<std::string> seen_by_script;
    r.init = [](DialogHandle dlg) {
        dlg.setText(10, "Ready");
        dlg.setCheck(30, true);
        // Entry "b" is added before "a", but list 60 is sorted, so the script reads "a", "b".
        dlg.listAdd(60, "b", 2);
        dlg.listAdd(60, "a", 1);
    };
    // Registered in lower case yet it runs for TESTDIALOG, as the values seen_by_script must show.
    platform.onDialog("testdialog", [&](HeadlessDialog& user) {
        seen_by_script.push_back(user.text(10));
        seen_by_script.push_back(user.checked(30) ? "checked" : "clear");
        const std::vector<std::string> entries = user.entries(60);
        seen_by_script.insert(seen_by_script.end(), entries.begin(), entries.end());
        user.type(20, "typed");
        user.click(30);
        user.choose(60, 1);
        user.click(1);
    });
    EXPECT_EQ(runModal(r), 1);
    EXPECT_EQ(seen_by_script, (std::vector<std::string>{"Ready", "checked", "a", "b"}));
    EXPECT_EQ(r.events, (std::vector<Event>{{20, Notify::EditChanged},
                                            {30, Notify::Clicked},
                                            {60, Notify::SelectionChanged},
                                            {1, Notify::Clicked}}));
    EXPECT_EQ(r.destroyed, 1);
    ASSERT_EQ(platform.dialogs.size(), 1u);
    const auto& shown = platform.dialogs[0];
    EXPECT_EQ(shown.name, "TESTDIALOG");
    EXPECT_TRUE(shown.modal);
    EXPECT_FALSE(shown.open);
    EXPECT_FALSE(shown.forced);
    EXPECT_EQ(shown.owner, 7u);
    EXPECT_EQ(shown.controls.at(20).text, "typed");
    // Init checked box 30 and the scripted click toggled it, so the final state is clear.
    EXPECT_FALSE(shown.controls.at(30).checked) << "the click toggled it";
    EXPECT_EQ(shown.controls.at(60).selection, 1);
    EXPECT_TRUE(platform.faults.empty());
}

// Every change in init comes from code, so the only event is the script's OK click.
TEST_F(HeadlessDialogTest, CodeThatSetsControlsIsNotNotified) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        dlg.setText(20, "x");
        dlg.setCheck(30, true);
        dlg.listAdd(60, "a");
        dlg.listSelect(60, 0);
        // Checks 42 within the range 41..43 and clears the other two.
        dlg.checkRadio(41, 43, 42);
    };
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) { user.click(1); });
    runModal(r);
    EXPECT_EQ(r.events, (std::vector<Event>{{1, Notify::Clicked}}));
}

TEST_F(HeadlessDialogTest, RadioButtonsExcludeEachOtherOnlyInTheirGroup) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        dlg.setCheck(41, true);
        dlg.setCheck(51, true);
    };
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) {
        user.click(43);
        EXPECT_FALSE(user.checked(41));
        EXPECT_FALSE(user.checked(42));
        EXPECT_TRUE(user.checked(43));
        EXPECT_TRUE(user.checked(51)) << "another group";
        user.click(43);
        EXPECT_TRUE(user.checked(43)) << "a radio button stays checked when clicked again";
        user.click(52);
        EXPECT_FALSE(user.checked(51));
        EXPECT_TRUE(user.checked(43));
        user.click(1);
    });
    runModal(r);
    EXPECT_TRUE(platform.faults.empty());
}

// Ids 40 and 44 are in the range but not in the dialog; they are skipped without a fault, while 41
// is cleared and 43 checked.
TEST_F(HeadlessDialogTest, CheckRadioPassesOverIdsTheDialogDoesNotHold) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        dlg.setCheck(41, true);
        dlg.checkRadio(40, 44, 43);
        EXPECT_FALSE(dlg.checked(41));
        EXPECT_TRUE(dlg.checked(43));
    };
    runModal(r);
    EXPECT_TRUE(platform.faults.empty());
}

// The limit of 4 applies only to typing. For reads, max_chars bounds the result, so text(20, 6)
// gives "longer".
TEST_F(HeadlessDialogTest, TypingIsCutToTheLimitButCodeIsNot) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        dlg.setTextLimit(20, 4);
        dlg.setText(20, "longer text");
        EXPECT_EQ(dlg.text(20, 100), "longer text");
        EXPECT_EQ(dlg.text(20, 6), "longer") << "reads take at most max_chars";
    };
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) {
        user.type(20, "abcdefgh");
        EXPECT_EQ(user.text(20), "abcd");
        user.click(1);
    });
    runModal(r);
}

// listAdd returns the index where the entry lands, and order ignores case. Trace: delta goes to 0,
// then Bravo to 0 (delta moves to 1, which is selected). alpha goes to 0 (delta to 2), charlie to
// 2 (delta to 3), and Echo after delta to 4. The selection stays on delta at 3.
TEST_F(HeadlessDialogTest, SortedListsKeepOrderWithoutCaseAndTheSelectionFollowsItsEntry) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        EXPECT_EQ(dlg.listAdd(60, "delta", 4), 0);
        EXPECT_EQ(dlg.listAdd(60, "Bravo", 2), 0);
        dlg.listSelect(60, 1);  // delta
        EXPECT_EQ(dlg.listAdd(60, "alpha", 1), 0);
        EXPECT_EQ(dlg.listAdd(60, "charlie", 3), 2);
        EXPECT_EQ(dlg.listAdd(60, "Echo", 5), 4);
        EXPECT_EQ(dlg.listSelection(60), 3);
        EXPECT_EQ(dlg.listText(60, 3), "delta");
        EXPECT_EQ(dlg.listValue(60, 3), 4);
        // An unsorted list keeps the order of adding.
        EXPECT_EQ(dlg.listAdd(70, "z", 26), 0);
        EXPECT_EQ(dlg.listAdd(70, "a", 1), 1);
    };
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) {
        EXPECT_EQ(user.entries(60), (std::vector<std::string>{"alpha", "Bravo", "charlie", "delta", "Echo"}));
        EXPECT_EQ(user.entries(70), (std::vector<std::string>{"z", "a"}));
        user.click(1);
    });
    runModal(r);
}

// Replacing an entry keeps its value (22) and the selection. Indexes out of range read as -1 or
// "". Selecting 9 clears the selection without recording a fault.
TEST_F(HeadlessDialogTest, ListEntriesAreReplacedInPlaceAndReadsOutOfRangeGiveNothing) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        dlg.listAdd(70, " 1 - one", 11);
        dlg.listAdd(70, " 2 - two", 22);
        dlg.listSelect(70, 1);
        dlg.listReplace(70, 1, " 2 - TWO");
        EXPECT_EQ(dlg.listText(70, 1), " 2 - TWO");
        EXPECT_EQ(dlg.listValue(70, 1), 22);
        EXPECT_EQ(dlg.listSelection(70), 1);
        EXPECT_EQ(dlg.listCount(70), 2);

        EXPECT_EQ(dlg.listValue(70, -1), -1);
        EXPECT_EQ(dlg.listValue(70, 2), -1);
        EXPECT_EQ(dlg.listText(70, 5), "");
        dlg.listSelect(70, 9);
        EXPECT_EQ(dlg.listSelection(70), -1);
        dlg.listReset(70);
        EXPECT_EQ(dlg.listCount(70), 0);
    };
    runModal(r);
    EXPECT_TRUE(platform.faults.empty());
}

// Entry 1 is already selected, so the first double click only notifies DoubleClicked. The second
// moves the selection to entry 0 first, so SelectionChanged comes before DoubleClicked.
TEST_F(HeadlessDialogTest, DoubleClickSelectsFirstThenNotifies) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        dlg.listAdd(60, "a");
        dlg.listAdd(60, "b");
        dlg.listSelect(60, 1);
    };
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) {
        user.doubleClick(60, 1);
        user.doubleClick(60, 0);
        user.click(1);
    });
    runModal(r);
    EXPECT_EQ(r.events, (std::vector<Event>{{60, Notify::DoubleClicked},
                                            {60, Notify::SelectionChanged},
                                            {60, Notify::DoubleClicked},
                                            {1, Notify::Clicked}}));
}

// With no script for the template, the platform clicks Cancel itself, and the Recorder ends with
// 2, so the end is not marked forced.
TEST_F(HeadlessDialogTest, WithoutAScriptTheCloseBoxClicksCancel) {
    Recorder r;
    EXPECT_EQ(runModal(r), 2);
    EXPECT_EQ(r.events, (std::vector<Event>{{2, Notify::Clicked}}));
    EXPECT_FALSE(platform.dialogs[0].forced);
}

// Return clicks the default button 1 and then the close box clicks Cancel 2, but neither ends the
// dialog. The platform then forces the result -1, and onDestroy still runs once.
TEST_F(HeadlessDialogTest, ADialogThatWillNotEndIsForcedWithMinusOne) {
    Recorder r;
    r.ends_on_buttons = false;
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) { user.pressReturn(); });
    EXPECT_EQ(runModal(r), -1);
    EXPECT_TRUE(platform.dialogs[0].forced);
    EXPECT_EQ(r.events, (std::vector<Event>{{1, Notify::Clicked}, {2, Notify::Clicked}}));
    EXPECT_EQ(r.destroyed, 1);
}

TEST_F(HeadlessDialogTest, EscapeClicksCancelAndEndingInInitSkipsTheScript) {
    Recorder r;
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) { user.pressEscape(); });
    EXPECT_EQ(runModal(r), 2);

    Recorder quits;
    // The dialog ends during init with 5, so its script is never started.
    quits.init = [](DialogHandle dlg) { dlg.end(5); };
    bool script_ran = false;
    platform.onDialog("TESTDIALOG", [&](HeadlessDialog&) { script_ran = true; });
    EXPECT_EQ(runModal(quits), 5);
    EXPECT_FALSE(script_ran);
}

// One misuse case: name becomes the test name, init and script are optional, and fault is a
// substring the single recorded fault must contain.
struct Misuse {
    const char* name;
    std::function<void(DialogHandle)> init;
    std::function<void(HeadlessDialog&)> script;
    const char* fault;
};

class HeadlessDialogFaults : public HeadlessDialogTest, public ::testing::WithParamInterface<Misuse> {};

// Each case must produce exactly one fault and no event before the script's OK click. Edit 20 must
// keep "start" and box 30 must stay clear, even when the refused action targeted one of them.
TEST_P(HeadlessDialogFaults, AreRecordedAndChangeNothing) {
    Recorder r;
    if (GetParam().init) r.init = GetParam().init;
    platform.onDialog("TESTDIALOG", [&](HeadlessDialog& user) {
        if (GetParam().script) GetParam().script(user);
        const std::size_t events = r.events.size();
        EXPECT_EQ(events, 0u) << "a refused action notifies nothing";
        user.click(1);
    });
    runModal(r);
    ASSERT_EQ(platform.faults.size(), 1u);
    EXPECT_NE(platform.faults[0].find(GetParam().fault), std::string::npos) << platform.faults[0];
    EXPECT_EQ(platform.dialogs[0].controls.at(20).text, "start");
    EXPECT_FALSE(platform.dialogs[0].controls.at(30).checked);
}

// The last lambda names each instance after Misuse::name. The disabled-check case disables box 30
// in init before the script clicks it.
INSTANTIATE_TEST_SUITE_P(
    Headless, HeadlessDialogFaults,
    ::testing::Values(
        Misuse{"text_of_missing_control", [](DialogHandle d) { d.setText(21, "x"); }, nullptr,
               "TESTDIALOG: setText on control 21, which it does not hold"},
        Misuse{"check_on_an_edit", [](DialogHandle d) { d.setCheck(20, true); }, nullptr,
               "setCheck on control 20, which is no check or radio button"},
        Misuse{"list_operation_on_an_edit", [](DialogHandle d) { d.listAdd(20, "x"); }, nullptr,
               "listAdd on control 20, which is no list"},
        Misuse{"limit_on_a_check_box", [](DialogHandle d) { d.setTextLimit(30, 3); }, nullptr,
               "setTextLimit on control 30, which is no edit"},
        Misuse{"replace_past_the_end", [](DialogHandle d) { d.listReplace(60, 0, "x"); }, nullptr,
               "listReplace of entry 0 of control 60, which has 0"},
        Misuse{"click_on_a_disabled_button", nullptr, [](HeadlessDialog& u) { u.click(3); }, "which is disabled"},
        Misuse{"click_on_a_hidden_control", nullptr, [](HeadlessDialog& u) { u.click(90); }, "which is hidden"},
        Misuse{"click_on_a_disabled_check", [](DialogHandle d) { d.enable(30, false); },
               [](HeadlessDialog& u) { u.click(30); }, "which is disabled"},
        Misuse{"typing_into_a_read_only_edit", nullptr, [](HeadlessDialog& u) { u.type(80, "x"); },
               "type into control 80, which takes no typing"},
        Misuse{"choosing_an_absent_entry", nullptr, [](HeadlessDialog& u) { u.choose(60, 0); },
               "choose entry 0 of control 60"},
        Misuse{"resizing_a_fixed_dialog", nullptr, [](HeadlessDialog& u) { u.resize({10, 10}); },
               "not resizable"}),
    [](const auto& info) { return std::string(info.param.name); });

// Code can bring back what the template hid or disabled. After enable(3, true) the click on Apply
// notifies, and move sets the control's rect directly.
TEST_F(HeadlessDialogTest, HiddenAndDisabledControlsComeBackThroughCode) {
    Recorder r;
    r.init = [](DialogHandle dlg) {
        dlg.show(90, true);
        dlg.enable(3, true);
        dlg.move(20, {1, 2, 3, 4});
    };
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) {
        user.click(3);
        EXPECT_TRUE(user.control(90)->visible);
        EXPECT_EQ(user.control(20)->rect, (Rect{1, 2, 3, 4}));
        user.click(1);
    });
    runModal(r);
    EXPECT_EQ(r.events, (std::vector<Event>{{3, Notify::Clicked}, {1, Notify::Clicked}}));
    EXPECT_TRUE(platform.faults.empty());
}

// The inner modal is opened from within the outer's command handler, with the outer window as its
// owner. INNER's own script types and presses Return, which clicks its default button 1 and ends
// it with 1. platform.dialogs keeps both dialogs in the order they were opened.
TEST_F(HeadlessDialogTest, AModalDialogOpenedFromACommandRunsItsOwnScript) {
    Recorder inner;
    Recorder outer;
    int inner_result = 0;
    outer.on_command = [&](DialogHandle dlg, int control) {
        if (control == 3) inner_result = platform.dialogModal(templ("INNER"), inner, dlg.window());
    };
    platform.onDialog("INNER", [](HeadlessDialog& user) {
        user.type(5, "inside");
        user.pressReturn();
    });
    outer.init = [](DialogHandle dlg) { dlg.enable(3, true); };
    platform.onDialog("TESTDIALOG", [](HeadlessDialog& user) {
        user.click(3);
        user.click(1);
    });
    EXPECT_EQ(runModal(outer), 1);
    EXPECT_EQ(inner_result, 1);
    ASSERT_EQ(platform.dialogs.size(), 2u);
    EXPECT_EQ(platform.dialogs[1].name, "INNER");
    EXPECT_EQ(platform.dialogs[1].owner, platform.dialogs[0].id);
    EXPECT_EQ(platform.dialogs[1].controls.at(5).text, "inside");
}

// dialogModeless runs init and returns the window id while the dialog stays open. dialog(box)
// gives the live dialog until it is destroyed, and lastDialog keeps the closed record. texts_set
// lists every text set on control 10 in order, including the one from init.
TEST_F(HeadlessDialogTest, AModelessDialogStaysOpenUntilDestroyedOrEnded) {
    Recorder status;
    status.init = [](DialogHandle dlg) { dlg.setText(10, "Loading models"); };
    const WindowId box = platform.dialogModeless(templ("TESTDIALOG"), status, 7);
    ASSERT_NE(box, kNoWindow);
    HeadlessDialog* user = platform.dialog(box);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->isOpen());
    DialogHandle(box).setText(10, "Loading tank");
    DialogHandle(box).setText(10, "Loading jeep");
    DialogHandle(box).setCaption("Status");
    EXPECT_EQ(user->caption(), "Status");
    ui_DestroyWindow(box);
    EXPECT_EQ(status.destroyed, 1);
    EXPECT_EQ(platform.dialog(box), nullptr);
    const auto* shown = platform.lastDialog("TESTDIALOG");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->open);
    EXPECT_EQ(shown->controls.at(10).texts_set,
              (std::vector<std::string>{"Loading models", "Loading tank", "Loading jeep"}));

    Recorder other;
    const WindowId second = platform.dialogModeless(templ("TESTDIALOG"), other, 7);
    // The Recorder ends the dialog with 2 on Cancel, and ending a modeless dialog destroys it at
    // once, so onDestroy has already run.
    platform.dialog(second)->click(2);  // Cancel ends it, and a modeless dialog goes at once
    EXPECT_EQ(other.destroyed, 1);
    EXPECT_EQ(platform.dialog(second), nullptr);
    EXPECT_EQ(platform.lastDialog("TESTDIALOG")->result, 2);
    EXPECT_TRUE(platform.faults.empty());
}

// Unknown template names give -1 or kNoWindow and record no dialog. "messagelog" is found through
// the ui_ entry points even though kSet has no such template.
TEST_F(HeadlessDialogTest, ByNameThroughTheResourcesAndWithoutABinding) {
    Recorder r;
    EXPECT_EQ(ui_DialogModal("NO_SUCH_TEMPLATE", r, kNoWindow), -1);
    EXPECT_EQ(ui_DialogModeless("NO_SUCH_TEMPLATE", r, kNoWindow), kNoWindow);
    EXPECT_TRUE(platform.dialogs.empty());

    const WindowId log = ui_DialogModeless("messagelog", r, kNoWindow);
    ASSERT_NE(log, kNoWindow);
    EXPECT_EQ(platform.dialog(log)->caption(), "Log");
    EXPECT_EQ(platform.dialog(log)->control(1162)->tmpl.kind, ControlKind::Edit);

    // With no platform bound, a modal request fails with -1, and handle reads give -1 and "" even
    // for a window that was still open.
    ui_SetPlatform(nullptr);
    EXPECT_EQ(ui_DialogModal("MESSAGELOG", r, kNoWindow), -1);
    EXPECT_EQ(DialogHandle(log).listValue(1162, 0), -1);
    EXPECT_EQ(DialogHandle(log).text(1162, 10), "");
}

}  // namespace
