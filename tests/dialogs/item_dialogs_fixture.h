#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/insert_item.h"
#include "foundation/safeformat.h"
#include "foundation/switches.h"
#include "gamedata/items.h"
#include "mission/doc.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "support/scoped_item_table.h"
#include "support/scoped_text_tool.h"

// The texts of the two item dialogs, worded apart from the shipped ones so a
// test sees that they come from the table.
inline std::vector<TextTableSection> itemDialogTexts() {
    return {{"Dialog Message",
             {{"INSERT_ITEM", "Place an Item"},
              {"DECORATIONS", "Scenery"},
              {"PEOPLE", "Soldiers"},
              {"BUILDINGS", "Structures"},
              {"VEHICLES", "Transport"},
              {"OBJECTS", "Things"},
              {"MARKERS", "Signs"},
              {"RANDOM_FACING", "Any heading"},
              {"OK", "Accept"},
              {"CANCEL", "Dismiss"},
              {"UNKNOWN_ITEMS", "%i without a type"}}}};
}

// A headless platform, the texts above, both pages cleared with page 1
// current, a fresh insert choice and the show-all switch off. The formatter is
// strict: a text that does not fit its values fails the test, as does any
// misuse of a dialog's controls.
class ItemDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(texts_.loaded());
        ui_SetPlatform(&platform);
        docs_Reset();
        doc_SetCurrentPageIndex(0);
        insert_Reset();
        g_switches = Switches{};
        fmt_Reset();
        fmt_SetStrict(true);
    }
    void TearDown() override {
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
        fmt_Reset();
        g_switches = Switches{};
        insert_Reset();
        docs_Reset();
        ui_SetPlatform(nullptr);
    }

    HeadlessPlatform platform;

private:
    ScopedTextTool texts_{itemDialogTexts()};
};
