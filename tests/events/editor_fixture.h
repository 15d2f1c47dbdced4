#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "platform/headless/headless.h"

// The events editor's tests: the texts compiled from the project's own
// data/text sources (every key the editor asks for must be there: the text
// tool and the formatter run strict), a headless platform, both pages and the
// editor's state cleared, page 1 current.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the editor with the script as its user; the result.
    int runEditor(std::function<void(HeadlessDialog&)> script);

    static std::string text(const char* section, const char* key);
    // The line "(%i) %s" that the lists show.
    static std::string line(int index, const std::string& text);

    // An EVENT trigger waiting for event k / a GROUP trigger on group g.
    static TriggerRecord eventTrigger(int32_t k);
    static TriggerRecord groupTrigger(int32_t condition, int32_t g);
    static ActionRecord action(int32_t type, int32_t var1);
    // Appends a named event to the page; its index.
    static int32_t addEvent(MissionDoc& page, const char* name);

    MissionDoc& page() { return doc_Page(0); }

    HeadlessPlatform platform;
    const WindowId owner = 9;

private:
    std::string bytes_;
};

// Controls of the events editor.
inline constexpr int kEvents = 4200;
inline constexpr int kName = 4201;
inline constexpr int kDelay = 4202;
inline constexpr int kResetCheck = 4203;
inline constexpr int kReset = 4204;
inline constexpr int kTriggers = 4205;
inline constexpr int kActions = 4206;
inline constexpr int kDeleteEvent = 4207;
inline constexpr int kPreMission = 4212;
inline constexpr int kPostMission = 4213;
inline constexpr int kCopyEvent = 4214;
inline constexpr int kPasteEvent = 4215;
