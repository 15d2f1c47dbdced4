/*
 * Tests the PFF archive writer and reader. pff_Write lays out a 20-byte header of little-endian
 * words, then the entry data, then a directory of 36-byte entries: flags, offset, length, a
 * reserved word and a zero-padded 20-byte name. When it refuses, it leaves the old file untouched,
 * and in every case it leaves no ".tmp" file. pff_Open checks that the header, the directory and
 * each entry's extent fit inside the file, and it allocates its structures in the archive arena.
 * The tests corrupt a written baseline to map exactly where the reader accepts and rejects. Lookup
 * ignores case, and whole loads unscramble with the seed held in g_data_keys at load time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/pff_write.h"
#include "support/scratch.h"

namespace {

// Encodes value as four bytes, lowest first; le32(20) gives 0x14 followed by three zero bytes.
std::string le32(uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
    return out;
}

void setLe32(std::string& bytes, size_t offset, uint32_t value) { bytes.replace(offset, 4, le32(value)); }

// Pads with zero bytes to the 20-byte directory name field; resize would also cut a longer name to
// 20.
std::string nameField(const std::string& name) {
    std::string field = name;
    field.resize(20, '\0');
    return field;
}

std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

class PffTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_Reset();
        mem_Reset();
        mem_StartUp();
        datakeys_Reset();
    }
    void TearDown() override {
        file_Reset();
        mem_Reset();
        datakeys_Reset();
    }

    // "a.txt" = "hello" plain, "b.bin" = "xyz" scrambled: 100 bytes, the
    // data at 20 and 25, the directory at 28 (entries at 28 and 64).
    std::string writeBaseline() {
        const std::vector<PffWriteEntry> entries = {{"a.txt", "hello", false}, {"b.bin", "xyz", true}};
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_EQ(pff_Write(path_, entries, kDefaultPffSeed).status, PffWriteStatus::Ok);
        return scratch_ReadFile(path_);
    }

    ScratchDir dir_;
    // Declared after dir_ so the scratch directory is already constructed when this path is built
    // from it.
    std::string path_ = dir_ / "test.pff";
};

TEST(PffScramble, KnownKeyStreamsAndItsOwnInverse) {
    struct Case {
        uint32_t seed;
        std::string key_stream;  // what scrambling zero bytes yields
    };
    const std::vector<Case> cases = {
        {kDefaultPffSeed, bytesOf({0x9E, 0x66, 0x4F, 0xC1, 0xA9, 0xF6, 0x34, 0x7C})},
        {0x12345678u, bytesOf({0x09, 0x8D, 0x8A, 0x67, 0xC0, 0x48, 0x68, 0x56})},
    };
    for (const auto& c : cases) {
        std::string bytes(8, '\0');
        // Scrambling zeros exposes the key stream itself; doing it a second time must restore the
        // zeros, so the operation is its own inverse for these seeds.
        pff_Scramble(reinterpret_cast<uint8_t*>(bytes.data()), 8, c.seed);
        EXPECT_EQ(bytes, c.key_stream) << std::hex << c.seed;
        pff_Scramble(reinterpret_cast<uint8_t*>(bytes.data()), 8, c.seed);
        EXPECT_EQ(bytes, std::string(8, '\0'));
    }
}

TEST_F(PffTest, WriterLaysOutHeaderDataThenDirectory) {
    // The header holds the header length 20, a 0, the entry count 2, then 36 (four words plus a
    // 20-byte name, one directory entry) and the directory offset 28. The entries sit at 28 and
    // 64, so the file ends at 100. b.bin is stored XORed with the first three key stream bytes of
    // the default seed shown above.
    const std::string expected = le32(20) + le32(0) + le32(2) + le32(36) + le32(28) +  // header
                                 "hello" + bytesOf({'x' ^ 0x9E, 'y' ^ 0x66, 'z' ^ 0x4F}) +
                                 le32(0) + le32(20) + le32(5) + le32(0) + nameField("a.txt") +  //
                                 le32(1) + le32(25) + le32(3) + le32(0) + nameField("b.bin");
    EXPECT_EQ(writeBaseline(), expected);
    // A successful write must not leave the ".tmp" sibling behind.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

struct WriteErrorCase {
    const char* what;
    std::vector<PffWriteEntry> entries;
    PffWriteStatus status;
    size_t entry;
};

class PffWriteErrors : public PffTest, public ::testing::WithParamInterface<WriteErrorCase> {};

TEST_P(PffWriteErrors, RefusesAndLeavesTheOldFile) {
    const WriteErrorCase& c = GetParam();
    scratch_WriteFile(path_, "old archive");
    // Each case fails validation. The old archive must survive byte for byte, no ".tmp" may
    // remain, and entry must give the index of the offending entry.
    const PffWriteResult result = pff_Write(path_, c.entries, kDefaultPffSeed);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.entry, c.entry);
    EXPECT_EQ(scratch_ReadFile(path_), "old archive");
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

// A name must fit in 19 characters plus the terminating zero of the 20-byte field, so
// "abcdefghijklmnop.txt" at 20 characters fails. Of two names that differ only in case, the later
// one, index 2, is reported.
INSTANTIATE_TEST_SUITE_P(
    Writer, PffWriteErrors,
    ::testing::Values(
        WriteErrorCase{"empty_name", {{"ok.txt", "1"}, {"", "2"}}, PffWriteStatus::BadName, 1},
        WriteErrorCase{"name_of_20_characters", {{"abcdefghijklmnop.txt", "1"}}, PffWriteStatus::BadName, 0},
        WriteErrorCase{"name_with_directory", {{"maps/a.pcx", "1"}}, PffWriteStatus::BadName, 0},
        WriteErrorCase{"name_with_zero_byte", {{std::string("a\0b", 3), "1"}}, PffWriteStatus::BadName, 0},
        WriteErrorCase{"same_name_other_case", {{"a.txt", "1"}, {"b.txt", "2"}, {"A.TXT", "3"}},
                       PffWriteStatus::DuplicateName, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PffTest, WriterReportsAnUnwritablePath) {
    const std::vector<PffWriteEntry> entries = {{"a.txt", "1"}};
    // A path inside a missing folder yields CannotWrite rather than a validation status.
    EXPECT_EQ(pff_Write(dir_ / "no/such/dir.pff", entries, kDefaultPffSeed).status, PffWriteStatus::CannotWrite);
}

// Mutations of the baseline archive and whether the result may be opened.
struct OpenCase {
    const char* what;
    std::function<void(std::string&)> mutate;
    int entries;  // -1: rejected
};

class PffOpen : public PffTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PffOpen, AcceptsOnlyArchivesThatFitTheirFile) {
    const OpenCase& c = GetParam();
    std::string bytes = writeBaseline();
    c.mutate(bytes);
    scratch_WriteFile(path_, bytes);
    // Counting descriptors before opening lets both branches check that the file was released by
    // the rejecting pff_Open or by pff_Close.
    const int descriptors = scratch_OpenDescriptors();

    PffArchive* archive = pff_Open(path_.c_str());
    if (c.entries < 0) {
        EXPECT_EQ(archive, nullptr);
        // The archive arena holds one live block both after a rejected open and after pff_Close,
        // so a failed open must free whatever it allocated.
        EXPECT_EQ(mem_LiveBlocks(MemArena::Archive), 1u) << "nothing kept in the archive arena";
        EXPECT_EQ(scratch_OpenDescriptors(), descriptors) << "the rejected file is closed";
        return;
    }
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(pff_EntryCount(archive), static_cast<uint32_t>(c.entries));
    EXPECT_STREQ(mem_BlockTag(MemArena::Archive, archive), "PFF STRUCT");
    if (c.entries > 0) {
        EXPECT_STREQ(mem_BlockTag(MemArena::Archive, pff_EntryAt(archive, 0)), "PFF HEADERS");
    }
    pff_Close(archive);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Archive), 1u);
    EXPECT_EQ(scratch_OpenDescriptors(), descriptors);
}

// Worked against the 100-byte baseline: 3 declared entries need 28 + 3×36 = 136 bytes, and a
// directory at 29 ends at 101. b.bin at offset 25 may have length 75 (ending at 100) but not 76,
// and offset 100 with length 1 ends at 101. A count of 0xFFFFFFFF overflows the directory size.
// Twenty 'A's leave the name field with no zero byte, while nineteen keep the padding's last zero.
// The header length must be at least 20 but has no upper bound. Header words 4 and 12, the entry's
// reserved word and trailing bytes are ignored.
INSTANTIATE_TEST_SUITE_P(
    Reader, PffOpen,
    ::testing::Values(
        OpenCase{"baseline", [](std::string&) {}, 2},
        OpenCase{"header_length_19", [](std::string& b) { setLe32(b, 0, 19); }, -1},
        OpenCase{"header_length_zero", [](std::string& b) { setLe32(b, 0, 0); }, -1},
        OpenCase{"header_length_large", [](std::string& b) { setLe32(b, 0, 0xFFFFFFFFu); }, 2},
        OpenCase{"unread_header_fields", [](std::string& b) { setLe32(b, 4, 7); setLe32(b, 12, 99); }, 2},
        OpenCase{"shorter_than_a_header", [](std::string& b) { b.resize(19); }, -1},
        OpenCase{"empty_file", [](std::string& b) { b.clear(); }, -1},
        OpenCase{"fewer_entries_declared", [](std::string& b) { setLe32(b, 8, 1); }, 1},
        OpenCase{"no_entries", [](std::string& b) { setLe32(b, 8, 0); }, 0},
        OpenCase{"directory_past_the_end", [](std::string& b) { setLe32(b, 8, 3); }, -1},
        OpenCase{"entry_count_huge", [](std::string& b) { setLe32(b, 8, 0xFFFFFFFFu); }, -1},
        OpenCase{"directory_one_byte_late", [](std::string& b) { setLe32(b, 16, 29); }, -1},
        OpenCase{"directory_offset_huge", [](std::string& b) { setLe32(b, 16, 0xFFFFFFF0u); }, -1},
        OpenCase{"entry_ends_at_the_file_end", [](std::string& b) { setLe32(b, 64 + 8, 75); }, 2},
        OpenCase{"entry_one_byte_past_the_end", [](std::string& b) { setLe32(b, 64 + 8, 76); }, -1},
        OpenCase{"entry_offset_past_the_end", [](std::string& b) { setLe32(b, 64 + 4, 100); setLe32(b, 64 + 8, 1); },
                 -1},
        OpenCase{"entry_extent_wraps_32_bits",
                 [](std::string& b) {
                     // Offset 0xFFFFFFFF plus length 2 is 1 once truncated to 32 bits, which is
                     // below the file size of 100, so this case is rejected only if the end is
                     // computed without that wrap.
                     setLe32(b, 64 + 4, 0xFFFFFFFFu);
                     setLe32(b, 64 + 8, 2);
                 },
                 -1},
        OpenCase{"entry_length_huge", [](std::string& b) { setLe32(b, 64 + 8, 0xFFFFFFFFu); }, -1},
        OpenCase{"name_without_terminator", [](std::string& b) { b.replace(64 + 16, 20, 20, 'A'); }, -1},
        OpenCase{"name_of_19_characters", [](std::string& b) { b.replace(64 + 16, 19, 19, 'A'); }, 2},
        OpenCase{"entry_reserved_field_set", [](std::string& b) { setLe32(b, 64 + 12, 0xDEADBEEFu); }, 2},
        OpenCase{"bytes_after_the_directory", [](std::string& b) { b.append(50, '\x7F'); }, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PffTest, OnlyRegularReadableFilesOpen) {
    const int descriptors = scratch_OpenDescriptors();
    // Null, empty, missing and directory paths all return null without leaving a descriptor open.
    EXPECT_EQ(pff_Open(nullptr), nullptr);
    EXPECT_EQ(pff_Open(""), nullptr);
    EXPECT_EQ(pff_Open((dir_ / "missing.pff").c_str()), nullptr);
    EXPECT_EQ(pff_Open(dir_.path().c_str()), nullptr);
    EXPECT_EQ(scratch_OpenDescriptors(), descriptors);
}

TEST_F(PffTest, NoArchiveArenaNoArchive) {
    writeBaseline();
    // Memory is re-initialised with only the main arena given a size; pff_Open must then return
    // null.
    mem_Reset();
    mem_SetSizeSetting(MemArena::Main, 4096);
    ASSERT_EQ(mem_Init(), 0);
    EXPECT_EQ(pff_Open(path_.c_str()), nullptr);
}

TEST_F(PffTest, DirectoryReadsBackAsWritten) {
    writeBaseline();
    PffArchive* archive = pff_Open(path_.c_str());
    ASSERT_NE(archive, nullptr);
    EXPECT_STREQ(pff_Name(archive), path_.c_str());
    struct Expected {
        uint32_t flags, offset, length;
        const char* name;
    };
    const Expected expected[] = {{0, 20, 5, "a.txt"}, {1, 25, 3, "b.bin"}};
    for (uint32_t i = 0; i < 2; ++i) {
        const PffEntry* entry = pff_EntryAt(archive, i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->flags, expected[i].flags);
        EXPECT_EQ(entry->offset, expected[i].offset);
        EXPECT_EQ(entry->length, expected[i].length);
        EXPECT_STREQ(entry->name, expected[i].name);
    }
    EXPECT_EQ(pff_EntryAt(archive, 2), nullptr);
    pff_Close(archive);
}

TEST_F(PffTest, FindIgnoresCaseAndNeverMatchesADirectoryPart) {
    const std::vector<PffWriteEntry> entries = {{"items.def", "1"}, {"subXinner.txt", "2"}, {"Long_Name_19_chars", "3"}};
    ASSERT_EQ(pff_Write(path_, entries, kDefaultPffSeed).status, PffWriteStatus::Ok);
    // A name with '/' cannot be written; plant one in the stored bytes.
    std::string bytes = scratch_ReadFile(path_);
    // Adding 3 lands on the 'X', turning the stored name into "sub/inner.txt" without changing its
    // length or any offsets.
    bytes.replace(bytes.find("subXinner.txt") + 3, 1, "/");
    scratch_WriteFile(path_, bytes);

    PffArchive* archive = pff_Open(path_.c_str());
    ASSERT_NE(archive, nullptr);
    struct Case {
        const char* name;
        int index;  // -1: not found
    };
    // "sub/inner.txt" is stored yet must not match. Prefixes, longer extensions, a leading '/', an
    // empty name and null all find nothing.
    const Case cases[] = {{"items.def", 0},       {"ITEMS.DEF", 0},           {"Items.Def", 0},
                          {"items.de", -1},       {"items.deff", -1},         {"sub/inner.txt", -1},
                          {"/items.def", -1},     {"long_name_19_CHARS", 2},  {"", -1},
                          {nullptr, -1}};
    for (const auto& c : cases) {
        const PffEntry* expected = c.index < 0 ? nullptr : pff_EntryAt(archive, static_cast<uint32_t>(c.index));
        EXPECT_EQ(pff_Find(archive, c.name), expected) << (c.name ? c.name : "(null)");
    }
    pff_Close(archive);
}

TEST_F(PffTest, WholeLoadUnscramblesWithTheSeedInForce) {
    const std::string plain = "Scrambled with another seed";
    const std::vector<PffWriteEntry> entries = {{"s.bin", plain, true}, {"p.bin", plain, false}};
    ASSERT_EQ(pff_Write(path_, entries, 0x12345678u).status, PffWriteStatus::Ok);
    PffArchive* archive = pff_Open(path_.c_str());
    ASSERT_NE(archive, nullptr);

    struct Case {
        uint32_t seed;
        const char* entry;
        bool plain;
    };
    for (const Case& c : {Case{0x12345678u, "s.bin", true}, Case{kDefaultPffSeed, "s.bin", false},
                          Case{kDefaultPffSeed, "p.bin", true}}) {
        // The seed changes after opening, so only the value at load time decides the unscrambling.
        // The unscrambled p.bin comes back plain under any seed.
        g_data_keys.pff_seed = c.seed;
        auto* block = static_cast<char*>(pff_LoadEntry(archive, pff_Find(archive, c.entry)));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::string(block, plain.size()) == plain, c.plain) << c.entry << " seed " << std::hex << c.seed;
        EXPECT_STREQ(mem_BlockTag(block), "PFF LOADED FILE");
        // Each loaded block is its own allocation, tagged "PFF LOADED FILE", and mem_FreeMem must
        // return 0 for it.
        EXPECT_EQ(mem_FreeMem(block), 0);
    }
    pff_Close(archive);
}

}  // namespace
