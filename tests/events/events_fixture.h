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

    MissionDoc& page() { return doc_Page(0); }

private:
    std::vector<std::unique_ptr<std::string>> blocks_;
    std::vector<const TextTable*> tables_;
};

std::string events_ReadSource(const char* relative_path);

