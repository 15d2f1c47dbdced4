#include "gamedata/gamedata_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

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

std::string PffBytes(const std::vector<PffFile>& files) {
    std::string out(20, '\0');
    putU32(out, 0, 20);
    putU32(out, 8, static_cast<uint32_t>(files.size()));
    putU32(out, 12, 36);
    std::vector<uint32_t> offsets;
    for (const auto& file : files) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        out += file.bytes;
    }
    putU32(out, 16, static_cast<uint32_t>(out.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        appendU32(out, 0);
        appendU32(out, offsets[i]);
        appendU32(out, static_cast<uint32_t>(files[i].bytes.size()));
        appendU32(out, 0);
        std::string name = files[i].name;
        name.resize(20, '\0');
        out += name;
    }
    return out;
}

void GameDataTest::SetUp() {
    char* cwd = getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    saved_cwd_ = cwd;
    std::free(cwd);
    std::string pattern = (std::filesystem::temp_directory_path() / "gamedataXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ASSERT_EQ(chdir(dir.c_str()), 0);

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
    if (!saved_cwd_.empty()) {
        EXPECT_EQ(chdir(saved_cwd_.c_str()), 0);
    }
    if (!dir.empty()) std::filesystem::remove_all(dir);
}

void GameDataTest::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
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
