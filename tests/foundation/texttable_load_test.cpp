/*
 * Tests table_Load, which finds a compiled table by name either as a loose file in the working
 * directory or inside an open archive. A successful load must hold exactly one main-arena block
 * until table_Free releases it. The fixture resets file, memory and data-key state, compiles two
 * sources into an archive, opens it, and records the live-block count as the baseline every test
 * compares against.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/pff_write.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "support/scratch.h"

namespace {

// Compiles source to its binary form; a failed compile is reported as a test failure with the
// error text and returns the untouched, empty string.
std::string compiled(std::string_view source) {
    std::string bytes;
    TableSourceError error;
    EXPECT_TRUE(tablesrc_Compile(source, "test.txt", bytes, error)) << tablesrc_ErrorText(error);
    return bytes;
}

// The working directory holds loose tables; "kzqt.pff" holds a scrambled
// "text.bin" and a plain "vo3items.bin" and is open as at start-up.
class TableLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_Reset();
        mem_Reset();
        mem_StartUp();
        datakeys_Reset();
        // Clears any table an earlier test left registered with the text tool.
        TextTool_Set(nullptr);
        // Makes the scratch directory the working directory, so loose files written into it are
        // found by bare name.
        cwd_ = std::make_unique<WorkingDirectory>(dir_.path());

        archived_text_ = compiled("[Dialog Message]\nASCII_PARSE = \"from the archive\"\n");
        archived_items_ = compiled("[VO3 Item Names]\nSTR_ITM6005 = \"Waypoint\"\n");
        const std::vector<PffWriteEntry> entries = {
            {"text.bin", archived_text_, true},
            {"vo3items.bin", archived_items_, false},
        };
        // The archive is written with the seed from g_data_keys, which datakeys_Reset has just
        // restored.
        ASSERT_EQ(pff_Write(dir_ / "kzqt.pff", entries, g_data_keys.pff_seed).status, PffWriteStatus::Ok);
        file_OpenArchives("kzqt.pff", nullptr, nullptr);
        ASSERT_EQ(file_ArchiveCount(), 1);
        // Taken after the archive is open, so blocks the archive holds count as baseline and later
        // checks see only the table's own block.
        baseline_ = mem_LiveBlocks(MemArena::Main);
    }
    void TearDown() override {
        TextTool_Set(nullptr);
        cwd_.reset();
        file_Reset();
        mem_Reset();
    }

    ScratchDir dir_;
    std::unique_ptr<WorkingDirectory> cwd_;
    std::string archived_text_;
    std::string archived_items_;
    uint32_t baseline_ = 0;
};

TEST_F(TableLoadTest, LoadsFromTheArchivesAndPrefersALooseFile) {
    struct LoadCase {
        const char* name;
        const char* loose_source;  // null: no loose file
        const char* section;
        const char* key;
        const char* expected;
    };
    // The second case checks that the archived name matches regardless of case, as do section and
    // key. The third shadows the archived text.bin with a loose file. The fourth exists only
    // loose.
    const std::vector<LoadCase> cases = {
        {"text.bin", nullptr, "Dialog Message", "ASCII_PARSE", "from the archive"},
        {"VO3ITEMS.BIN", nullptr, "vo3 item names", "str_itm6005", "Waypoint"},
        {"text.bin", "[Dialog Message]\nASCII_PARSE = \"loose\"\n", "Dialog Message", "ASCII_PARSE", "loose"},
        {"kzqtwpn.bin", "[WPNames]\nSTRWPNAME000 = \"Alpha\"\n", "WPNames", "STRWPNAME000", "Alpha"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written per case and removed at the end of the loop, so a loose file never carries into
        // the next case.
        if (c.loose_source) scratch_WriteFile(dir_ / c.name, compiled(c.loose_source));
        const TextTable* table = table_Load(c.name);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(mem_LiveBlocks(MemArena::Main), baseline_ + 1) << "the file is one block of the main arena";
        EXPECT_STREQ(table_Find(table, c.section, c.key), c.expected);
        table_Free(table);
        EXPECT_EQ(mem_LiveBlocks(MemArena::Main), baseline_);
        if (c.loose_source) std::filesystem::remove(dir_ / c.name);
    }
}

TEST_F(TableLoadTest, TheLoadedTableServesTheTextTool) {
    const TextTable* table = table_Load("text.bin");
    ASSERT_NE(table, nullptr);
    TextTool_Set(table);
    EXPECT_STREQ(TextTool_Get("DIALOG MESSAGE", "ascii_parse"), "from the archive");
    // A key missing from the table gives the fallback string, not null.
    EXPECT_STREQ(TextTool_Get("Dialog Message", "CANT_CREATE_DIB"), kBadTextToolString);
    table_Free(table);
    // Once freed, the table no longer answers through the text tool.
    EXPECT_STREQ(TextTool_Get("Dialog Message", "ASCII_PARSE"), kBadTextToolString);
}

TEST_F(TableLoadTest, MissingOrDamagedFilesGiveNullAndKeepNoBlock) {
    std::string truncated = compiled("[S]\nK = \"v\"\n");
    // Dropping the final byte removes the zero that ends the last key name, so the block no longer
    // parses.
    truncated.pop_back();  // the last key name loses its terminator
    scratch_WriteFile(dir_ / "truncated.bin", truncated);
    scratch_WriteFile(dir_ / "empty.bin", "");
    // Source text under a table name is not compiled on load and is rejected like any damaged
    // block.
    scratch_WriteFile(dir_ / "text.txt", "[S]\nK = \"source, not a table\"\n");

    for (const char* name : {"missing.bin", "truncated.bin", "empty.bin", "text.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(table_Load(name), nullptr);
        // Each failure must leave the count at the baseline, so a failed read keeps no block.
        EXPECT_EQ(mem_LiveBlocks(MemArena::Main), baseline_);
    }
    EXPECT_EQ(table_Load(nullptr), nullptr);
}

}  // namespace
