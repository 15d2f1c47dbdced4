#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "foundation/texttable_source.h"
#include "platform/headless/headless.h"
#include "support/scratch.h"

// Game-data files made in code.
namespace gamedata_test {

// Lines joined with CR LF, the line end of the game's data files.
std::string Lines(const std::vector<std::string>& lines);

// The bytes of a keyed text table file with these sections.
std::string TableBytes(const std::vector<TableSection>& sections);

// Each test runs in a fresh temporary working directory with fresh arenas,
// file layer and game data, and a headless platform recording message boxes.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteFile(const std::string& name, const std::string& bytes) const;
    // A table made from sections, kept alive by the fixture until the test ends.
    const TextTable* MakeTable(const std::vector<TableSection>& sections);
    // Installs a TextTool whose parse-failure texts are known, so a test can
    // check the reader's message: caption "Parse error", text "Line %i: %s".
    void InstallParseTexts();

    HeadlessPlatform platform;

private:
    ScratchDir scratch_;
    WorkingDirectory cwd_{scratch_.path()};
    std::deque<std::pair<std::string, const TextTable*>> tables_;  // blocks must not move
};

}  // namespace gamedata_test
