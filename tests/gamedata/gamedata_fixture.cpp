#include "gamedata/gamedata_fixture.h"

#include <cstring>

#include "foundation/datakeys.h"
#include "foundation/errorlog.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/startup.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_def.h"

namespace gamedata_test {

namespace {

void putU32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
void appendU32(std::string& out, uint32_t value) {
    out.append(4, '\0');
    putU32(out, out.size() - 4, value);
}

}  // namespace

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

std::string TableBytes(const std::vector<Section>& sections) {
    uint32_t count = 0;
    for (const auto& section : sections) count += static_cast<uint32_t>(section.keys.size());

    std::string data;
    std::vector<uint32_t> text_offsets;
    for (const auto& section : sections)
        for (const auto& key : section.keys) {
            text_offsets.push_back(static_cast<uint32_t>(data.size()));
            data += key.second;
            data += '\0';
        }

    std::string out(16, '\0');
    putU32(out, 12, count);
    for (uint32_t offset : text_offsets) {
        appendU32(out, offset);
        out.append(12, '\0');
    }
    out += data;

    const uint32_t directory = static_cast<uint32_t>(out.size());
    putU32(out, 4, directory);
    appendU32(out, static_cast<uint32_t>(sections.size()));
    const size_t records = out.size();
    out.append(8 * sections.size(), '\0');
    for (const auto& section : sections) out += section.name + '\0';
    for (size_t i = 0; i < sections.size(); ++i) {
        putU32(out, records + 8 * i, static_cast<uint32_t>(out.size() - (directory + 4)));
        putU32(out, records + 8 * i + 4, static_cast<uint32_t>(sections[i].keys.size()));
        for (const auto& key : sections[i].keys) out += key.first + '\0';
    }
    return out;
}

void GameDataTest::SetUp() {
    ASSERT_FALSE(scratch_.path().empty());
    mem_Reset();
    mem_StartUp();
    file_Reset();
    log_Reset();
    datakeys_Reset();
    TextTool_Set(nullptr);
    items_Reset();
    sunsets_Reset();
    trn_Reset();
    ui_SetPlatform(&platform);
}

void GameDataTest::TearDown() {
    ui_SetPlatform(nullptr);
    gamedata_Reset();
    TextTool_Set(nullptr);
    for (auto& [bytes, table] : tables_) table_Free(table);
    tables_.clear();
    items_Reset();
    sunsets_Reset();
    trn_Reset();
    log_Reset();
    datakeys_Reset();
    file_Reset();
    mem_Reset();
}

void GameDataTest::WriteFile(const std::string& name, const std::string& bytes) const {
    scratch_WriteFile(name, bytes);
}

const TextTable* GameDataTest::MakeTable(const std::vector<Section>& sections) {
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
