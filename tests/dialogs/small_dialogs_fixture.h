#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogs/small_dialogs.h"
#include "foundation/msglog.h"
#include "foundation/safeformat.h"
#include "mission/colors.h"
#include "mission/doc.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "support/scoped_text_tool.h"

// The texts of the small dialogs, worded apart from the shipped ones so a
// test sees that they come from the table; colour names are "colour " and
// the table's name in lower case.
inline std::vector<TextTableSection> smallDialogTexts() {
    TextTableSection colors{"Colors", {}};
    for (const ColorEntry& c : g_color_table) {
        std::string shown = "colour ";
        for (const char* p = c.name; *p; ++p) shown += static_cast<char>(*p - 'A' + 'a');
        colors.keys.push_back({c.name, shown});
    }
    return {{"Dialog Message",
             {{"VISIBLE_LAYERS", "Layers on the Map"},
              {"LAYER_VISIBILITY", "Drawn"},
              {"DEFAULT_LAYER", "New items go to"},
              {"SHOW_ALL", "All On"},
              {"HIDE_ALL", "All Off"},
              {"LAYERNAME", "(layer %i)"},
              {"LAYER_NAMES", "Naming Layers"},
              {"NAME", "Called"},
              {"COLOR", "Shade"},
              {"BRIEFING", "Orders"},
              {"ABOUT_DUDAZ", "This Editor"},
              {"ABOUT_VERSION", "Edition of %s"},
              {"ABOUT_HELP_KZ", "Click things."},
              {"ABOUT_CREDITS", "By us."},
              {"ABOUT_NOTICE", "Reads the data."},
              {"OK", "Accept"},
              {"CANCEL", "Dismiss"}}},
            colors};
}

// A headless platform with a main window that owns the dialogs, the texts
// above, both pages cleared with page 1 current and an empty message log. The formatter is strict: a text that
// does not fit its values fails the test, as does any misuse of a dialog's
// controls.
class SmallDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(texts_.loaded());
        ui_SetPlatform(&platform);
        WindowSpec spec;
        spec.kind = WindowKind::Main;
        owner = ui_CreateWindow(spec, owner_handler_);
        ASSERT_NE(owner, kNoWindow);
        docs_Reset();
        doc_SetCurrentPageIndex(0);
        msglog_Reset();
        fmt_Reset();
        fmt_SetStrict(true);
    }
    void TearDown() override {
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
        fmt_Reset();
        msglog_Reset();
        docs_Reset();
        ui_SetPlatform(nullptr);
    }

    // The controls of the newest dialog of a template as they were when it closed.
    const std::map<int, HeadlessControl>& closed(const std::string& name) const {
        const HeadlessPlatform::ShownDialog* shown = platform.lastDialog(name);
        EXPECT_NE(shown, nullptr) << name << " did not open";
        static const std::map<int, HeadlessControl> kNone;
        return shown ? shown->controls : kNone;
    }

    HeadlessPlatform platform;
    WindowId owner = kNoWindow;

private:
    WindowHandler owner_handler_;
    ScopedTextTool texts_{smallDialogTexts()};
};
