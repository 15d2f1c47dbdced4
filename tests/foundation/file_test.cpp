/*
 * Tests the file layer, which looks a name up first as a loose file in the working directory and
 * then in the opened archives in slot order. It serves a name either as a whole-file load into the
 * main arena or as an open, seek and read on one current file. SetUp writes two archives and some
 * loose files into a scratch directory and opens both archives as at start-up. TearDown resets the
 * layer and compares the open descriptor count with the one taken before the archives opened.
 * Opening or creating a file replaces the current file and a failed open leaves none, while size,
 * existence and load queries leave it alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/pff_write.h"
#include "support/scratch.h"

namespace {

// Produces the bytes as the archive stores a scrambled entry, by running pff_Scramble with the
// default seed over a copy.
std::string scrambled(std::string bytes) {
    pff_Scramble(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), kDefaultPffSeed);
    return bytes;
}

// The working directory holds "kzqt.pff", "terrains.pff" and a few loose
// files; both archives are open as at start-up.
class FileLayerTest : public ::testing::Test {
protected:
    // Every reset runs before mem_StartUp, so each test starts from empty arenas and no open
    // archives. The working directory is switched before anything is written, because every path
    // below is relative.
    void SetUp() override {
        file_Reset();
        mem_Reset();
        mem_StartUp();
        datakeys_Reset();
        cwd_ = std::make_unique<WorkingDirectory>(dir_.path());

        writeArchive("kzqt.pff", {{"items.def", "kzqt items"},
                                  {"shared.txt", "kzqt shared"},
                                  {"override.txt", "archive override"},
                                  {"scrambled.bin", "secret payload", true},
                                  {"empty.dat", ""},
                                  {"subXinner.txt", "inner"},
                                  {"big.dat", std::string(1000, 'b')}});
        // "subXinner.txt" becomes "sub/inner.txt", a name no lookup may match.
        std::string bytes = scratch_ReadFile("kzqt.pff");
        // Three bytes past the start of "subXinner.txt" is the X. Swapping one byte for one byte
        // keeps the name's length, so the archive's layout is unchanged.
        bytes.replace(bytes.find("subXinner.txt") + 3, 1, "/");
        scratch_WriteFile("kzqt.pff", bytes);
        writeArchive("terrains.pff", {{"shared.txt", "terrains shared"},
                                      {"map.pcx", "terrain map"},
                                      {"before.txt", "BEFORE"},
                                      {"numbers.txt", "0123456789"},
                                      {"after.txt", "AFTER"}});
        scratch_WriteFile("override.txt", "loose override");
        std::filesystem::create_directory("maps");
        scratch_WriteFile("maps/local.txt", "loose local");
        scratch_WriteFile("big.bin", std::string(1000, 'B'));

        // Counted before the archives open, so TearDown's comparison after file_Reset shows
        // whether every handle the layer opened was closed again.
        descriptors_ = scratch_OpenDescriptors();
        file_OpenArchives("kzqt.pff", "terrains.pff", nullptr);
        ASSERT_EQ(file_ArchiveCount(), 2);
    }

    void TearDown() override {
        file_Reset();
        EXPECT_EQ(scratch_OpenDescriptors(), descriptors_) << "a handle was left open";
        mem_Reset();
        datakeys_Reset();
        cwd_.reset();
    }

    static void writeArchive(const char* name, const std::vector<PffWriteEntry>& entries) {
        ASSERT_EQ(pff_Write(name, entries, kDefaultPffSeed).status, PffWriteStatus::Ok);
    }

    // Asks file_Read for up to count bytes of the current file and keeps only what arrived. A -1
    // result fails the check and yields an empty string.
    static std::string readCurrent(uint32_t count) {
        std::string buffer(count, '\0');
        const int32_t got = file_Read(buffer.data(), count);
        EXPECT_GE(got, 0);
        buffer.resize(static_cast<size_t>(std::max(got, 0)));
        return buffer;
    }

    ScratchDir dir_;
    std::unique_ptr<WorkingDirectory> cwd_;
    int descriptors_ = 0;
};

enum class Source { Missing, Disk, Archive };

// One name and what each path to it must see. loaded differs from read only for the scrambled
// entry: a whole-file load returns it plain, while an open and read returns the stored scrambled
// bytes.
struct LookupCase {
    const char* name;
    Source source;
    std::string loaded;  // what a whole-file load returns
    std::string read;    // what opening and reading returns
};

class FileLookup : public FileLayerTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FileLookup, EveryOperationFindsTheSameFile) {
    const LookupCase& c = GetParam();
    const bool found = c.source != Source::Missing;
    EXPECT_EQ(file_Exists(c.name), found ? 1 : 0);
    EXPECT_EQ(file_FileSizeEx(c.name), found ? static_cast<int32_t>(c.loaded.size()) : -1);

    // A failed load must leave the last load size as it was, so the size is sampled before the
    // attempt.
    const uint32_t size_before = file_LastLoadSize();
    auto* block = static_cast<char*>(file_LoadFileEx(c.name));
    if (!found) {
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(file_LastLoadSize(), size_before);
        EXPECT_EQ(file_OpenEx(c.name), -1);
        // block is null here, and the read fails because the failed open left no current file.
        EXPECT_EQ(file_Read(block, 1), -1) << "no current file";
        return;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, c.loaded.size()), c.loaded);
    EXPECT_EQ(file_LastLoadSize(), c.loaded.size());
    // Loaded blocks are 4-aligned, and their tag tells whether the bytes came from disk or from an
    // archive.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4, 0u);
    EXPECT_STREQ(mem_BlockTag(block), c.source == Source::Disk ? "LOADED FILE" : "PFF LOADED FILE");
    EXPECT_EQ(mem_FreeMem(block), 0);

    const int32_t handle = file_OpenEx(c.name);
    if (c.source == Source::Archive) {
        // An archive entry opens under handle 1, while a loose file may get any non-negative
        // handle.
        EXPECT_EQ(handle, 1);
    } else {
        EXPECT_GE(handle, 0);
    }
    // Asking for 16 bytes more than the file holds shows that the read stops at the file's end.
    EXPECT_EQ(readCurrent(static_cast<uint32_t>(c.read.size()) + 16), c.read);
    EXPECT_EQ(file_Close(), 0);
    // Only the main arena's base block remains. So the loaded block was released, and opening and
    // reading took nothing from the main arena.
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Layer, FileLookup,
    ::testing::Values(
        LookupCase{"items.def", Source::Archive, "kzqt items", "kzqt items"},
        LookupCase{"ITEMS.DEF", Source::Archive, "kzqt items", "kzqt items"},
        LookupCase{"iTeMs.DeF", Source::Archive, "kzqt items", "kzqt items"},
        LookupCase{"shared.txt", Source::Archive, "kzqt shared", "kzqt shared"},
        LookupCase{"map.pcx", Source::Archive, "terrain map", "terrain map"},
        LookupCase{"MAP.PCX", Source::Archive, "terrain map", "terrain map"},
        LookupCase{"empty.dat", Source::Archive, "", ""},
        LookupCase{"scrambled.bin", Source::Archive, "secret payload", scrambled("secret payload")},
        LookupCase{"override.txt", Source::Disk, "loose override", "loose override"},
        LookupCase{"maps/local.txt", Source::Disk, "loose local", "loose local"},
        LookupCase{"maps/items.def", Source::Missing, "", ""},
        LookupCase{"./items.def", Source::Missing, "", ""},
        LookupCase{"sub/inner.txt", Source::Missing, "", ""},
        LookupCase{"maps", Source::Missing, "", ""},
        LookupCase{"missing.txt", Source::Missing, "", ""},
        LookupCase{"", Source::Missing, "", ""},
        LookupCase{nullptr, Source::Missing, "", ""}),
    [](const auto& info) {
        // Test names allow only letters, digits and underscores, so every other character becomes
        // _. The appended index keeps names unique when two cases map to the same text, and null
        // and empty names get readable words.
        std::string name = info.param.name ? info.param.name : "null";
        if (name.empty()) name = "empty";
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name + "_" + std::to_string(info.index);
    });

// Seeks and reads inside "numbers.txt" ("0123456789"), which has other
// entries' bytes on both sides in the archive.
struct Step {
    // A seek step carries an offset, an origin and the expected position. A read step carries a
    // byte count and the expected bytes, and leaves origin and position unused.
    enum Kind { Seek, Read } kind;
    int32_t offset_or_count;
    int32_t origin;
    int32_t position;   // Seek: the result
    const char* bytes;  // Read: what arrives
};

struct EntryIoCase {
    const char* what;
    std::vector<Step> steps;
};

Step seek(int32_t offset, int32_t origin, int32_t position) { return {Step::Seek, offset, origin, position, ""}; }
Step read(int32_t count, const char* bytes) { return {Step::Read, count, 0, 0, bytes}; }

class EntryIo : public FileLayerTest, public ::testing::WithParamInterface<EntryIoCase> {};

TEST_P(EntryIo, StaysInsideTheEntry) {
    ASSERT_EQ(file_OpenEx("numbers.txt"), 1);
    // The entry's offset inside the archive is needed to build the origin-3 seeks below.
    const PffEntry* entry = pff_Find(file_ArchiveAt(1), "numbers.txt");
    ASSERT_NE(entry, nullptr);
    for (const Step& step : GetParam().steps) {
        if (step.kind == Step::Seek) {
            // origin 3 stands for "any other origin": offset counts from the archive's start
            const int32_t offset = step.origin == 3 ? static_cast<int32_t>(entry->offset) + step.offset_or_count
                                                    : step.offset_or_count;
            EXPECT_EQ(file_Seek(offset, step.origin), step.position)
                << "seek " << step.offset_or_count << " from " << step.origin;
        } else {
            EXPECT_EQ(readCurrent(static_cast<uint32_t>(step.offset_or_count)), step.bytes);
        }
    }
    EXPECT_EQ(file_Close(), 0);
}

// In relative_seeks, seeking to 3 and reading "34" leaves the position at 5, seeking 2 from there
// gives 7, and a read of 10 returns only "789". Seeks that would leave the range 0..10 stop at the
// nearer end instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Layer, EntryIo,
    ::testing::Values(
        EntryIoCase{"opening_starts_at_the_first_byte", {read(4, "0123"), read(3, "456")}},
        EntryIoCase{"end_gives_the_length_then_start_reads_again",
                    {seek(0, 2, 10), read(4, ""), seek(0, 0, 0), read(4, "0123")}},
        EntryIoCase{"read_is_cut_at_the_entry_end", {read(100, "0123456789"), read(1, "")}},
        EntryIoCase{"relative_seeks", {seek(3, 0, 3), read(2, "34"), seek(2, 1, 7), read(10, "789")}},
        EntryIoCase{"from_the_end_backwards", {seek(-3, 2, 7), read(3, "789")}},
        EntryIoCase{"before_the_start_stops_at_zero", {seek(-5, 0, 0), seek(-100, 1, 0), read(2, "01")}},
        EntryIoCase{"past_the_end_stops_at_the_length", {seek(100, 0, 10), seek(5, 2, 10), read(5, "")}},
        EntryIoCase{"other_origin_is_an_archive_offset", {seek(4, 3, 4), read(2, "45"), seek(-2, 3, 0)}}),
    [](const auto& info) { return std::string(info.param.what); });

// 14 is the length of "loose override". Reading "over" moves the position from 6 to 10, so -4 from
// the current position returns to 6. Unlike an archive entry, a loose file answers a seek before
// its start, or an unknown origin, with -1.
TEST_F(FileLayerTest, LooseFileSeeksAndReads) {
    ASSERT_GE(file_OpenEx("override.txt"), 0);
    EXPECT_EQ(file_Seek(0, 2), 14);
    EXPECT_EQ(readCurrent(4), "");
    EXPECT_EQ(file_Seek(6, 0), 6);
    EXPECT_EQ(readCurrent(4), "over");
    EXPECT_EQ(file_Seek(-4, 1), 6);
    EXPECT_EQ(file_Seek(0, 7), -1) << "no such origin for a loose file";
    EXPECT_EQ(file_Seek(-1, 0), -1);
    EXPECT_EQ(file_Close(), 0);
}

// Closing an archive entry ends only the current entry; the archive stays open, so a later open of
// another of its entries still works.
TEST_F(FileLayerTest, CloseLeavesTheArchiveOpen) {
    EXPECT_EQ(file_Close(), -1) << "nothing open";
    ASSERT_EQ(file_OpenEx("items.def"), 1);
    EXPECT_EQ(file_Close(), 0);
    EXPECT_EQ(file_Read(nullptr, 0), -1) << "closed entry is no longer current";
    EXPECT_EQ(file_Seek(0, 0), -1);
    ASSERT_EQ(file_OpenEx("shared.txt"), 1);
    EXPECT_EQ(readCurrent(64), "kzqt shared");
    EXPECT_EQ(file_Close(), 0);
}

TEST_F(FileLayerTest, OpeningAnotherFileReplacesTheCurrentOne) {
    ASSERT_GE(file_OpenEx("override.txt"), 0);
    ASSERT_GE(file_OpenEx("maps/local.txt"), 0);
    EXPECT_EQ(readCurrent(5), "loose");
    ASSERT_EQ(file_OpenEx("map.pcx"), 1);
    EXPECT_EQ(readCurrent(7), "terrain");
    ASSERT_EQ(file_OpenEx("numbers.txt"), 1);  // another entry of the same archive
    EXPECT_EQ(readCurrent(3), "012");
    ASSERT_GE(file_OpenEx("override.txt"), 0);
    EXPECT_EQ(readCurrent(5), "loose");
    ASSERT_EQ(file_OpenEx("missing.txt"), -1);
    EXPECT_EQ(file_Read(nullptr, 0), -1);
    // TearDown checks that none of the replaced loose files stayed open.
}

// Size, existence and load calls on other names run while numbers.txt is open, and the read
// afterwards continues at position 2.
TEST_F(FileLayerTest, QueriesDoNotDisturbTheOpenFile) {
    ASSERT_EQ(file_OpenEx("numbers.txt"), 1);
    EXPECT_EQ(readCurrent(2), "01");
    EXPECT_EQ(file_FileSizeEx("before.txt"), 6);
    EXPECT_EQ(file_Exists("after.txt"), 1);
    EXPECT_EQ(file_FileSizeEx("override.txt"), 14);
    void* block = file_LoadFileEx("map.pcx");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mem_FreeMem(block), 0);
    EXPECT_EQ(readCurrent(3), "234");
    EXPECT_EQ(file_Close(), 0);
}

TEST_F(FileLayerTest, CreateWriteCloseMakesALooseFileThatWinsOverArchives) {
    // file_Create truncates the existing file, and the writes append in order, so exactly the nine
    // written bytes remain.
    scratch_WriteFile("items.def", "a much longer old content");  // truncated by file_Create
    ASSERT_GE(file_Create("items.def"), 0);
    EXPECT_EQ(file_Write("new ", 4), 4);
    EXPECT_EQ(file_Write("items", 5), 5);
    EXPECT_EQ(file_Write("", 0), 0);
    char byte = 0;
    EXPECT_EQ(file_Read(&byte, 1), -1) << "a created file is not readable";
    EXPECT_EQ(file_Close(), 0);
    EXPECT_EQ(file_Write("late", 4), -1) << "nothing open";
    EXPECT_EQ(scratch_ReadFile("items.def"), "new items");

    void* block = file_LoadFileEx("ITEMS.DEF");  // the archive again: disk names are exact
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(mem_BlockTag(block), "PFF LOADED FILE");
    EXPECT_EQ(mem_FreeMem(block), 0);
    // The exact lower-case name now matches the loose file, which is found ahead of the archive
    // entry.
    block = file_LoadFileEx("items.def");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(block), file_LastLoadSize()), "new items");
    EXPECT_EQ(mem_FreeMem(block), 0);
}

// Writes succeed only on a file from a successful file_Create. A failed create, an archive entry
// and a loose file opened for reading all give -1, and the disk file is left untouched.
TEST_F(FileLayerTest, WriteNeedsACreatedFile) {
    EXPECT_EQ(file_Create("no/such/dir.bin"), -1);
    EXPECT_EQ(file_Write("x", 1), -1);
    EXPECT_EQ(file_Create(""), -1);
    ASSERT_EQ(file_OpenEx("items.def"), 1);
    EXPECT_EQ(file_Write("x", 1), -1) << "an archive entry is read-only";
    ASSERT_GE(file_OpenEx("override.txt"), 0);
    EXPECT_EQ(file_Write("x", 1), -1) << "a loose file opened for reading";
    EXPECT_EQ(file_Close(), 0);
    EXPECT_EQ(scratch_ReadFile("override.txt"), "loose override");
}

// A 512-byte main arena holds the 11-byte map.pcx but neither 1000-byte file, loose or archived.
// Each failure leaves the last load size at 11 and the live count at the base block plus the small
// load.
TEST_F(FileLayerTest, LoadFailsWhenTheMainArenaHasNoRoom) {
    mem_SetSizeSetting(MemArena::Main, 512);
    ASSERT_EQ(mem_Init(), 0);
    void* small = file_LoadFileEx("map.pcx");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(file_LastLoadSize(), 11u);
    for (const char* name : {"big.bin", "big.dat"}) {
        EXPECT_EQ(file_LoadFileEx(name), nullptr) << name;
        EXPECT_EQ(file_LastLoadSize(), 11u) << name;
    }
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), 2u);
    EXPECT_EQ(mem_FreeMem(small), 0);
}

// Each open archive holds two blocks in the archive arena, its struct and its entry headers. Two
// archives therefore give 1 + 2 * 2 = 5 live blocks, and file_Reset frees them down to the base
// block.
TEST_F(FileLayerTest, ArchivesLiveInTheArchiveArenaUntilReset) {
    const PffArchive* first = file_ArchiveAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(mem_BlockTag(MemArena::Archive, first), "PFF STRUCT");
    EXPECT_STREQ(mem_BlockTag(MemArena::Archive, pff_EntryAt(first, 0)), "PFF HEADERS");
    EXPECT_EQ(mem_LiveBlocks(MemArena::Archive), 5u);
    file_Reset();
    EXPECT_EQ(mem_LiveBlocks(MemArena::Archive), 1u);
    EXPECT_EQ(file_ArchiveCount(), 0);
    EXPECT_EQ(file_Exists("items.def"), 0);
}

// mem_Reset drops the arenas the archives lived in. file_Reset must then empty its slots without
// releasing anything into the new arenas, which keep only their base block.
TEST_F(FileLayerTest, ResetAfterTheArenasWentAwayIsHarmless) {
    mem_Reset();
    mem_StartUp();
    file_Reset();
    EXPECT_EQ(file_ArchiveCount(), 0);
    EXPECT_EQ(file_ArchiveAt(0), nullptr);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Archive), 1u);
    // The descriptors' handles went with the arena; reopen to balance TearDown's check.
    descriptors_ = scratch_OpenDescriptors();
}

struct OpenArchivesCase {
    const char* what;
    const char* names[3];
    std::vector<std::string> slots;
};

class OpenArchives : public FileLayerTest, public ::testing::WithParamInterface<OpenArchivesCase> {};

TEST_P(OpenArchives, FillTheFirstSlotsInOrderSkippingWhatCannotBeOpened) {
    const OpenArchivesCase& c = GetParam();
    // Forty repeated 0x05 bytes that cannot be opened as an archive, used by the damaged case.
    scratch_WriteFile("bad.pff", std::string(40, '\x05'));  // 0x05050505 entries in 40 bytes
    file_OpenArchives(c.names[0], c.names[1], c.names[2]);
    ASSERT_EQ(file_ArchiveCount(), static_cast<int>(c.slots.size()));
    for (size_t i = 0; i < c.slots.size(); ++i) {
        ASSERT_NE(file_ArchiveAt(static_cast<int>(i)), nullptr);
        EXPECT_EQ(pff_Name(file_ArchiveAt(static_cast<int>(i))), c.slots[i]);
    }
    // The first slot past the filled ones, the last slot, one past the last slot and -1 must all
    // give null.
    for (int slot : {static_cast<int>(c.slots.size()), kPffSlots - 1, kPffSlots, -1})
        EXPECT_EQ(file_ArchiveAt(slot), nullptr) << slot;
    // The base block plus two blocks for each archive that opened.
    EXPECT_EQ(mem_LiveBlocks(MemArena::Archive), 1u + 2u * static_cast<uint32_t>(c.slots.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Layer, OpenArchives,
    ::testing::Values(
        OpenArchivesCase{"start_up", {"kzqt.pff", "terrains.pff", nullptr}, {"kzqt.pff", "terrains.pff"}},
        OpenArchivesCase{"all_three", {"terrains.pff", "kzqt.pff", "terrains.pff"},
                         {"terrains.pff", "kzqt.pff", "terrains.pff"}},
        OpenArchivesCase{"null_and_empty_skipped", {nullptr, "terrains.pff", ""}, {"terrains.pff"}},
        OpenArchivesCase{"missing_first_moves_up", {"missing.pff", "terrains.pff", "kzqt.pff"},
                         {"terrains.pff", "kzqt.pff"}},
        OpenArchivesCase{"damaged_skipped", {"bad.pff", "kzqt.pff", nullptr}, {"kzqt.pff"}},
        OpenArchivesCase{"none", {nullptr, nullptr, nullptr}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileLayerTest, TheFirstArchiveHoldingANameServesIt) {
    // Reopening with terrains.pff first replaces the start-up set, so shared.txt, which both
    // archives hold, comes from terrains.pff even when asked for in upper case.
    file_OpenArchives("terrains.pff", "kzqt.pff", nullptr);
    void* block = file_LoadFileEx("SHARED.TXT");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(block), file_LastLoadSize()), "terrains shared");
    EXPECT_EQ(mem_FreeMem(block), 0);
}

}  // namespace
