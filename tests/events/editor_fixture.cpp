/*
 * Sets up and tears down the fixture declared in its header, and supplies its record builders.
 * SetUp compiles every .txt text source into one table, installs it, puts the text tool and the
 * formatter in strict mode, clears the documents and the editor state, and installs the headless
 * platform. TearDown fails the test on any formatter mismatch, missed text key or platform fault,
 * then uninstalls and frees the table. The builders fill a record's words directly, and addEvent
 * appends to a page without the editor, so a test can arrange a page before runEditor opens the
 * dialog on it.
 */
#include "events/editor_fixture.h"

#include <cstring>
#include <filesystem>

#include "events/catalog.h"
#include "events/describe.h"
#include "events/editor.h"
#include "events/events_fixture.h"
#include "foundation/missionstrings.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "platform/ui.h"

void EditorTest::SetUp() {
    std::vector<std::string> texts;
    std::vector<TableSource> sources;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MISSED_SOURCE_DIR) + "/data/text"))
        if (entry.path().extension() == ".txt")
            texts.push_back(events_ReadSource(("data/text/" + entry.path().filename().string()).c_str()));
    for (const std::string& t : texts) sources.push_back({"data/text", t});
    TableSourceError error;
    // A fatal failure here ends SetUp, and gtest then skips the test body; the message carries the
    // source compiler's error text.
    ASSERT_TRUE(tablesrc_CompileAll(sources, bytes_, error)) << tablesrc_ErrorText(error);
    const TextTable* table = table_FromBlock(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
    ASSERT_NE(table, nullptr);
    TextTool_Set(table);
    MissionStrings_Set(nullptr);
    TextTool_ClearMisses();
    TextTool_SetStrict(true);
    fmt_Reset();
    fmt_SetStrict(true);
    docs_Reset();
    doc_SetCurrentPageIndex(0);
    describe_Reset();
    eventsed_Reset();
    ui_SetPlatform(&platform);
}

void EditorTest::TearDown() {
    // gtest evaluates the streamed messages only when the expectation fails, so front() is called
    // only on a non-empty list.
    EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
    EXPECT_TRUE(TextTool_Misses().empty()) << TextTool_Misses().front();
    EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
    ui_SetPlatform(nullptr);
    TextTool_SetStrict(false);
    TextTool_ClearMisses();
    fmt_Reset();
    // The table is read back before the text tool is cleared, so the one installed in SetUp can be
    // freed.
    const TextTable* table = TextTool_Table();
    TextTool_Set(nullptr);
    if (table) table_Free(table);
    eventsed_Reset();
    docs_Reset();
    doc_SetCurrentPageIndex(0);
}

// The script must be registered for EDITEVENTS before eventsed_Run opens that dialog; the tests
// see 1 when control 1 closes it and 0 on Escape.
int EditorTest::runEditor(std::function<void(HeadlessDialog&)> script) {
    platform.onDialog("EDITEVENTS", std::move(script));
    return eventsed_Run(owner);
}

std::string EditorTest::text(const char* section, const char* key) { return TextTool_Get(section, key); }

std::string EditorTest::line(int index, const std::string& text) {
    return fmt_Format("(%i) %s", {index, text.c_str()});
}

TriggerRecord EditorTest::eventTrigger(int32_t k) {
    // Each builder value-initialises the record, so every word it doesn't set stays 0.
    TriggerRecord t{};
    t.w[kTrigType] = kTriggerEvent;
    t.w[kVar1] = k;
    t.w[kVar1 + 1] = t.w[kVar1 + 2] = t.w[kVar1 + 3] = -1;
    return t;
}

TriggerRecord EditorTest::groupTrigger(int32_t condition, int32_t g) {
    TriggerRecord t{};
    t.w[kTrigType] = kTriggerGroup;
    t.w[kTrigCondition] = condition;
    t.w[kVar1] = g;
    t.w[kVar1 + 1] = t.w[kVar1 + 2] = t.w[kVar1 + 3] = -1;
    return t;
}

ActionRecord EditorTest::action(int32_t type, int32_t var1) {
    ActionRecord a{};
    a.w[kActType] = type;
    a.w[kVar1] = var1;
    a.w[kVar1 + 1] = a.w[kVar1 + 2] = a.w[kVar1 + 3] = -1;
    return a;
}

int32_t EditorTest::addEvent(MissionDoc& page, const char* name) {
    // The returned index is the count before the append, so on an empty page it is 0.
    const int32_t k = page.num_events++;
    page.events[k] = EventRecord{};
    // Copying at most size - 1 bytes into a just-cleared record keeps the name NUL-terminated;
    // longer names are cut.
    std::strncpy(page.events[k].name, name, sizeof page.events[k].name - 1);
    return k;
}
