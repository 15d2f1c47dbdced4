#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/errorlog.h"

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "errorlogXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        log_Reset();
    }
    void TearDown() override {
        log_Reset();
        std::filesystem::current_path(saved_);
        std::filesystem::remove_all(dir_);
    }
    static std::string LogText() {
        std::ifstream in(kErrorLogFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path saved_, dir_;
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
