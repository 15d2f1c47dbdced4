/*
 * Provides the shared setup and cleanup for events tests. SetUp resets document, describe and
 * formatter state, then compiles the events source into a table and installs it as the text tool.
 * TearDown checks the strict formatter, clears the installed tools and frees every table compiled
 * during the test.
 */
#include "events/events_fixture.h"

#include "events/describe.h"
#include "foundation/missionstrings.h"
#include "foundation/safeformat.h"
#include "foundation/texttable_source.h"
#include "platform/ui.h"
#include "support/scratch.h"

// An unreadable or empty file is reported as a non-fatal failure, and the empty text is still
// returned to the caller.
std::string events_ReadSource(const char* relative_path) {
    const std::string path = std::string(MISSED_SOURCE_DIR) + "/" + relative_path;
    std::string text = scratch_ReadFile(path);
    EXPECT_FALSE(text.empty()) << "cannot read " << path;
    return text;
}

const TextTable* EventsTest::compile(std::string_view source) {
    // blocks_ keeps each compiled block alive for the whole test, and holding it through
    // unique_ptr keeps its data address fixed as blocks_ grows.
    auto bytes = std::make_unique<std::string>();
    TableSourceError error;
    if (!tablesrc_Compile(source, "test source", *bytes, error)) {
        ADD_FAILURE() << tablesrc_ErrorText(error);
        return nullptr;
    }
    const TextTable* table = table_FromBlock(bytes->data(), static_cast<uint32_t>(bytes->size()));
    EXPECT_NE(table, nullptr);
    blocks_.push_back(std::move(bytes));
    tables_.push_back(table);
    return table;
}

void EventsTest::SetUp() {
    docs_Reset();
    doc_SetCurrentPageIndex(0);
    describe_Reset();
    TextTool_Set(compile(events_ReadSource("data/text/events.txt")));
    MissionStrings_Set(nullptr);
    fmt_Reset();
    fmt_SetStrict(true);
}

void EventsTest::TearDown() {
    // The mismatch count is read before fmt_Reset below runs.
    EXPECT_EQ(fmt_MismatchCount(), 0u) << "last mismatch: " << fmt_LastMismatch();
    fmt_Reset();
    TextTool_Set(nullptr);
    MissionStrings_Set(nullptr);
    ui_SetPlatform(nullptr);
    // Tables are freed only after both setters above have been given nullptr.
    for (const TextTable* table : tables_) table_Free(table);
    doc_SetCurrentPageIndex(0);
}
