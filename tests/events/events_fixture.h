#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/texttable.h"
#include "mission/doc.h"

// Every events test runs on the text table compiled from the project's own
// source data/text/events.txt (so the keys and the conversions of the sample
// data are what is checked), with the safe formatter in strict mode: a test
// fails when any format met an argument it does not convert.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles table source; the test fails at once on a source error.
    const TextTable* compile(std::string_view source);
    // Replaces the TextTool with events.txt followed by more source.
    void useTextTool(std::string_view more_source);

    MissionDoc& page() { return doc_Page(0); }

private:
    std::vector<std::unique_ptr<std::string>> blocks_;
    std::vector<const TextTable*> tables_;
};

std::string events_ReadSource(const char* relative_path);

// Keys of sections the events texts share with other parts of the program.
inline constexpr std::string_view kSharedSectionsSource = R"src([Colors]
GREEN = "Green"
BLUE = "Blue"
RED = "Red"

[File I/O]
TEXT_FILE_FILTER_DES = "Text files (*.txt)"
TEXT_FILE_FILTER_EXT = "*.txt"
WAYPOINT_LIST_HEADER = "Waypoint lists of %s, written %i/%i/%i %i:%02i\n\n"
AREATRIGGER_LIST_HEADER = "Area triggers of %s, written %i/%i/%i %i:%02i\n\n"
GROUP_LIST_HEADER = "Groups of %s, written %i/%i/%i %i:%02i\n\n"

[Dialog Message]
ERROR = "Error"
CANT_WRITE_TEXT_FILE = "Unable to write %s."
)src";
