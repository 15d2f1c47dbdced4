/*
 * Opens a PFF archive by checking its 20-byte little-endian header and its directory against the
 * file's size. It then keeps the descriptor and the decoded directory as two archive-arena blocks.
 * Entries are read through the archive's one current entry: pff_OpenEntry sets it, and pff_Read
 * and pff_Seek move a position confined to that entry's bytes. All reads are positional, so the
 * descriptor's own file position is never used. pff_LoadEntry reads a whole entry into a single
 * block and unscrambles it when flag bit 0 is set.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/file_io.h"
#include "foundation/mem.h"

// Descriptor of an opened archive; lives in the archive arena ("PFF STRUCT").
struct PffArchive {
    // Read-only descriptor taken over from pff_Open; pff_Close closes it.
    int handle;
    char name[128];
    uint32_t header[5];    // header length, -, entry count, -, directory offset
    PffEntry* directory;   // header[2] entries in the archive arena ("PFF HEADERS")
    // Null until pff_OpenEntry is called; while it is null, pff_Read and pff_Seek return -1.
    const PffEntry* current;
    uint32_t position;     // within the current entry
};

namespace {

// Indices into the five header words.
constexpr int kHeaderLength = 0;
constexpr int kEntryCount = 2;
constexpr int kDirectoryOffset = 4;

// Assembles the word from single bytes, so the result does not depend on the host's byte order.
uint32_t le32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive for ASCII letters only. The final comparison makes a name that is a prefix of
// the other unequal, e.g. "map" against "map1".
bool sameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    return *a == *b;
}

// Decodes the raw directory in place and checks every entry against the file.
bool decodeDirectory(PffEntry* directory, uint32_t count, uint64_t file_size) {
    // Each entry is first copied out as raw bytes, because the decoded entry is written back over
    // the raw one in the same place.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t raw[kPffEntrySize];
        std::memcpy(raw, &directory[i], sizeof raw);
        PffEntry entry;
        entry.flags = le32(raw);
        entry.offset = le32(raw + 4);
        entry.length = le32(raw + 8);
        entry.reserved = le32(raw + 12);
        std::memcpy(entry.name, raw + 16, sizeof entry.name);
        // Lengths beyond INT32_MAX could not be reported by the layer's sizes.
        if (uint64_t{entry.offset} + entry.length > file_size || entry.length > INT32_MAX) return false;
        // The name must hold a zero within its 20 bytes, so later string comparisons stop inside
        // the field.
        if (!std::memchr(entry.name, 0, sizeof entry.name)) return false;
        directory[i] = entry;
    }
    return true;
}

PffArchive* openValidated(int fd, const char* name) {
    struct stat info;
    // Only regular files are accepted, so st_size is a real length for the bounds checks below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const auto file_size = static_cast<uint64_t>(info.st_size);

    uint8_t raw[kPffHeaderSize];
    if (fileio_Read(fd, raw, sizeof raw, 0) != static_cast<int64_t>(sizeof raw)) return nullptr;
    uint32_t header[5];
    for (int i = 0; i < 5; ++i) header[i] = le32(raw + 4 * i);
    if (header[kHeaderLength] < kPffHeaderSize) return nullptr;
    // Computed in 64 bits, e.g. a count of 0x08000000 times 36 exceeds UINT32_MAX and is refused
    // rather than wrapping; the 32-bit offset in the next check is likewise promoted before the
    // addition.
    const uint64_t directory_size = uint64_t{header[kEntryCount]} * kPffEntrySize;
    if (directory_size > UINT32_MAX || header[kDirectoryOffset] + directory_size > file_size) return nullptr;

    auto* archive = static_cast<PffArchive*>(mem_GetArchiveMem(sizeof(PffArchive), "PFF STRUCT"));
    if (!archive) return nullptr;
    auto* directory =
        static_cast<PffEntry*>(mem_GetArchiveMem(static_cast<uint32_t>(directory_size), "PFF HEADERS"));
    // Blocks are freed in reverse order of allocation; freeing a null directory just returns -1
    // and changes nothing.
    if (!directory ||
        fileio_Read(fd, directory, directory_size, header[kDirectoryOffset]) != static_cast<int64_t>(directory_size) ||
        !decodeDirectory(directory, header[kEntryCount], file_size)) {
        mem_FreeArchiveMem(directory);
        mem_FreeArchiveMem(archive);
        return nullptr;
    }

    // From here the descriptor owns fd.
    archive->handle = fd;
    // Names longer than 127 characters are cut; the explicit terminator covers the case where
    // strncpy leaves none.
    std::strncpy(archive->name, name, sizeof archive->name - 1);
    archive->name[sizeof archive->name - 1] = '\0';
    std::memcpy(archive->header, header, sizeof header);
    archive->directory = directory;
    archive->current = nullptr;
    archive->position = 0;
    return archive;
}

}  // namespace

PffArchive* pff_Open(const char* name) {
    if (!name || !*name) return nullptr;
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    PffArchive* archive = openValidated(fd, name);
    // On a failed validation, openValidated has not taken over fd, so it is closed here.
    if (!archive) ::close(fd);
    return archive;
}

void pff_Close(PffArchive* archive) {
    if (!archive) return;
    ::close(archive->handle);
    // The directory and the descriptor are separate archive-arena blocks, so each is freed on its
    // own.
    mem_FreeArchiveMem(archive->directory);
    mem_FreeArchiveMem(archive);
}

const char* pff_Name(const PffArchive* archive) { return archive->name; }

uint32_t pff_EntryCount(const PffArchive* archive) { return archive->header[kEntryCount]; }

const PffEntry* pff_EntryAt(const PffArchive* archive, uint32_t index) {
    return index < pff_EntryCount(archive) ? &archive->directory[index] : nullptr;
}

const PffEntry* pff_Find(const PffArchive* archive, const char* name) {
    // Stored names cannot be empty or contain '/' (pff_Write refuses both), so such a query is
    // rejected before any scan.
    if (!name || !*name || std::strchr(name, '/')) return nullptr;
    // Linear scan; if names repeat, the lowest index wins.
    for (uint32_t i = 0; i < pff_EntryCount(archive); ++i)
        if (sameName(archive->directory[i].name, name)) return &archive->directory[i];
    return nullptr;
}

// Any previous current entry is dropped; no file I/O happens until a read.
void pff_OpenEntry(PffArchive* archive, const PffEntry* entry) {
    archive->current = entry;
    archive->position = 0;
}

int32_t pff_Read(PffArchive* archive, void* buffer, uint32_t count) {
    const PffEntry* entry = archive->current;
    if (!entry) return -1;
    // length - position cannot underflow: position starts at 0, reads add at most what remains,
    // and pff_Seek clamps it to the length. At the end, wanted is 0 and the read returns 0.
    const uint32_t wanted = std::min(count, entry->length - archive->position);
    // Widened to 64 bits, so entry offset plus position cannot wrap.
    const int64_t got = fileio_Read(archive->handle, buffer, wanted, int64_t{entry->offset} + archive->position);
    if (got < 0) return -1;
    archive->position += static_cast<uint32_t>(got);
    return static_cast<int32_t>(got);
}

int32_t pff_Seek(PffArchive* archive, int32_t offset, int32_t origin) {
    const PffEntry* entry = archive->current;
    if (!entry) return -1;
    int64_t target;  // relative to the entry's first byte
    switch (origin) {
        case 0: target = offset; break;
        case 1: target = int64_t{archive->position} + offset; break;
        case 2: target = int64_t{entry->length} + offset; break;
        // Any origin other than 0, 1 or 2 treats offset as a position in the archive file, shifted
        // into the entry's frame; e.g. with entry offset 1000, offset 1040 gives target 40.
        default: target = int64_t{offset} - entry->offset; break;  // an absolute file offset
    }
    // Clamped into the entry: before the start gives 0, past the end gives the length. E.g. length
    // 100 with origin 2 and offset 10 gives 100.
    archive->position = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, entry->length));
    // Fits in int32_t because decodeDirectory refuses lengths above INT32_MAX.
    return static_cast<int32_t>(archive->position);
}

void* pff_LoadEntry(const PffArchive* archive, const PffEntry* entry) {
    // Taken from the selected arena, which getMemIn always resets to the main arena, with
    // alignment 4.
    auto* block = static_cast<uint8_t*>(mem_GetMemEx(entry->length, 4, 0, "PFF LOADED FILE"));
    if (!block) return nullptr;
    // A short read, such as from a file that shrank after validation, counts as a failure and
    // frees the block.
    if (fileio_Read(archive->handle, block, entry->length, entry->offset) != int64_t{entry->length}) {
        mem_FreeMem(block);
        return nullptr;
    }
    if (entry->flags & 1u) pff_Scramble(block, entry->length, g_data_keys.pff_seed);
    return block;
}

// Rotates the key left by 7 bits before each byte and XORs its low byte into the data. The key
// sequence depends only on the seed and the index, so a second pass restores the bytes; e.g. seed
// 1 gives key 0x80 for byte 0.
void pff_Scramble(uint8_t* data, uint32_t length, uint32_t seed) {
    uint32_t key = seed;
    for (uint32_t i = 0; i < length; ++i) {
        key = key << 7 | key >> 25;
        data[i] ^= static_cast<uint8_t>(key);
    }
}
