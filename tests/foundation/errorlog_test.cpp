/*
 * Exercises the error log's on/off switch and the file it appends to, each test inside a fresh
 * scratch directory with the log reset before and after. Logging starts off, and while it is off a
 * call creates no file. Switched on, each call adds one line holding the message, " - ", a date
 * and a time. When the log path is a directory, the call returns and leaves the directory in
 * place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/errorlog.h"
#include "support/scratch.h"

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        log_Reset();
    }
    void TearDown() override { log_Reset(); }
    static std::string LogText() {
        return scratch_ReadFile(kErrorLogFile);
    }
    ScratchDir scratch_;
    // Declared after scratch_, so the directory exists before cwd_ is built from its path, and it
    // is destroyed after cwd_.
    WorkingDirectory cwd_{scratch_.path()};
};

TEST_F(ErrorLogTest, SwitchedOffByDefaultAndWritesNothing) {
    EXPECT_FALSE(log_Enabled());
    log_Error("Item Defs - Out of Memory!");
    EXPECT_FALSE(std::filesystem::exists(kErrorLogFile));
}

TEST_F(ErrorLogTest, AppendsTimeStampedLines) {
    log_SetEnabled(true);
    log_Error("first");
    log_Error("second");
    const std::regex line("(first|second) - \\d{1,2}/\\d{1,2}/\\d{4}, \\d{1,2}:\\d{2}:\\d{2}");
    std::istringstream lines(LogText());
    std::string text;
    std::vector<std::string> seen;
    while (std::getline(lines, text)) {
        EXPECT_TRUE(std::regex_match(text, line)) << text;
        // Keeps the word before the first space so the order check below can tell "first" from
        // "second".
        seen.push_back(text.substr(0, text.find(' ')));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ErrorLogTest, UnwritableFileIsSkippedSilently) {
    std::filesystem::create_directory(kErrorLogFile);  // a directory cannot be opened for appending
    log_SetEnabled(true);
    log_Error("lost");
    EXPECT_TRUE(std::filesystem::is_directory(kErrorLogFile));
}

}  // namespace
