/*
 * Shared fixture for the game-data tests. SetUp resets every global layer and installs the
 * headless platform, and test bodies write files and build keyed text tables through the helpers.
 * TearDown detaches the platform, frees the built tables and resets the layers again in roughly
 * reverse order. Tables are parsed from byte strings kept in the fixture's deque, so they stay
 * valid until the test ends.
 */
#include "gamedata/gamedata_fixture.h"

#include <cstring>

#include "foundation/datakeys.h"
#include "foundation/errorlog.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/startup.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_def.h"

namespace gamedata_test {

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    // Each line, the last one included, ends with CR LF.
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

std::string TableBytes(const std::vector<TableSection>& sections) {
    std::string bytes;
    EXPECT_TRUE(tablesrc_Write(sections, bytes));
    return bytes;
}

void GameDataTest::SetUp() {
    ASSERT_FALSE(scratch_.path().empty());
    // The arenas are reset before being started again, so each test begins with empty memory.
    mem_Reset();
    mem_StartUp();
    file_Reset();
    text_Reset();
    log_Reset();
    datakeys_Reset();
    TextTool_Set(nullptr);
    items_Reset();
    sunsets_Reset();
    trn_Reset();
    // Installed last, after every layer it might report from has been made fresh.
    ui_SetPlatform(&platform);
}

void GameDataTest::TearDown() {
    // Detached first, so that nothing cleaned up below can show a box on a platform that is about
    // to go away.
    ui_SetPlatform(nullptr);
    gamedata_Reset();
    TextTool_Set(nullptr);
    // Tables are freed while the memory and file layers still exist; mem_Reset comes last.
    for (auto& [bytes, table] : tables_) table_Free(table);
    tables_.clear();
    items_Reset();
    sunsets_Reset();
    trn_Reset();
    log_Reset();
    datakeys_Reset();
    text_Reset();
    file_Reset();
    mem_Reset();
}

void GameDataTest::WriteFile(const std::string& name, const std::string& bytes) const {
    scratch_WriteFile(name, bytes);
}

const TextTable* GameDataTest::MakeTable(const std::vector<TableSection>& sections) {
    // A deque keeps earlier strings in place when a new one is added, so tables already built keep
    // valid pointers into their bytes.
    tables_.emplace_back(TableBytes(sections), nullptr);
    auto& [bytes, table] = tables_.back();
    table = table_FromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_NE(table, nullptr);
    return table;
}

void GameDataTest::InstallParseTexts() {
    TextTool_Set(MakeTable({{"Dialog Message", {{"ASCII_PARSE", "Parse error"}, {"BAD_LINE_NUMBER", "Line %i: %s"}}}}));
}

}  // namespace gamedata_test
