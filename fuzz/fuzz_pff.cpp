// PFF archives from arbitrary bytes: whatever pff_Open accepts must list,
// load, read and seek inside its own file, and give back every block.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/file_io.h"
#include "foundation/mem.h"

namespace {

struct FuzzState {
    std::string path;  // the archive file each input is written to
};
FuzzState g_fuzz;

void removeArchiveFile() { ::unlink(g_fuzz.path.c_str()); }

void check(bool condition) {
    if (!condition) std::abort();
}

void exerciseEntry(PffArchive* archive, const PffEntry* entry, const uint8_t* data, size_t size) {
    // A listed name finds an entry of that name (maybe an earlier one).
    if (entry->name[0] && !std::strchr(entry->name, '/')) check(pff_Find(archive, entry->name) != nullptr);

    auto* block = static_cast<uint8_t*>(pff_LoadEntry(archive, entry));
    check(block != nullptr);  // it fits the file, and the main arena is far larger than any input

    // Reading it as a file gives the stored bytes, which the load unscrambled.
    pff_OpenEntry(archive, entry);
    std::vector<uint8_t> stored(entry->length + 16u);
    check(pff_Read(archive, stored.data(), static_cast<uint32_t>(stored.size())) == static_cast<int32_t>(entry->length));
    check(std::memcmp(stored.data(), data + entry->offset, entry->length) == 0);
    if (entry->flags & 1u) pff_Scramble(stored.data(), entry->length, g_data_keys.pff_seed);
    check(std::memcmp(stored.data(), block, entry->length) == 0);
    check(mem_FreeMem(block) == 0);

    // Seeks driven by the input stay inside the entry.
    for (size_t i = 0; i + 5 <= size && i < 40; i += 5) {
        int32_t offset;
        std::memcpy(&offset, data + i, sizeof offset);
        const int32_t position = pff_Seek(archive, offset, data[i + 4] % 5);
        check(position >= 0 && static_cast<uint32_t>(position) <= entry->length);
        uint8_t byte;
        const int32_t got = pff_Read(archive, &byte, 1);
        check(got == (static_cast<uint32_t>(position) < entry->length ? 1 : 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mem_StartUp();
    char pattern[] = "/tmp/fuzz_pff-XXXXXX";
    const int fd = ::mkstemp(pattern);
    check(fd >= 0);
    ::close(fd);
    g_fuzz.path = pattern;
    std::atexit(removeArchiveFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = ::open(g_fuzz.path.c_str(), O_WRONLY | O_TRUNC);
    check(fd >= 0);
    check(fileio_Write(fd, data, size) == static_cast<int64_t>(size));
    ::close(fd);

    if (PffArchive* archive = pff_Open(g_fuzz.path.c_str())) {
        for (uint32_t i = 0; i < pff_EntryCount(archive); ++i)
            exerciseEntry(archive, pff_EntryAt(archive, i), data, size);
        check(pff_EntryAt(archive, pff_EntryCount(archive)) == nullptr);
        pff_Close(archive);
    }
    check(mem_LiveBlocks(MemArena::Main) == 1 && mem_LiveBlocks(MemArena::Archive) == 1);
    return 0;
}
