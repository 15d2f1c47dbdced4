#include <gtest/gtest.h>

#include <string>

#include "events/editor.h"
#include "mission/doc.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

// The shell's texts and the names the editor gives new events.
std::string textsWithEventNames() {
    return std::string(kShellTexts) + "\n[Triggers]\nEVENT_NUM = \"Event %i\"\nNEW_EVENT = \"(new)\"\n";
}

// The Events command opens the editor over the main window on the current
// page and redraws nothing.
TEST_F(ShellTest, TheEventsCommandOpensTheEditorOnTheCurrentPage) {
    const std::string texts = textsWithEventNames();
    writeTables(texts.c_str());
    startUp();
    shell_Command(kCmdPage2);
    clearPanelMarks();
    const int paints = mapPaints();
    int events_when_open = -1;
    platform.onDialog("EDITEVENTS", [&](HeadlessDialog& user) {
        events_when_open = doc_Page(1).num_events;
        user.choose(4200, 1);  // the new-event line
        user.click(1);
    });
    shell_Command(kCmdEvents);
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("EDITEVENTS");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, g_shell.main_window);
    EXPECT_EQ(shown->result, 1);
    EXPECT_EQ(events_when_open, 1);
    EXPECT_EQ(doc_Page(1).num_events, 2);
    EXPECT_EQ(doc_Page(0).num_events, 0);
    EXPECT_EQ(mapPaints(), paints);
}

}  // namespace
}  // namespace shell_test
