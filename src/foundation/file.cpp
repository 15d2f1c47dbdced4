/*
 * A single-current-file layer over loose files and archive entries. lookup tries a regular file on
 * disk first, then each archive slot in order, so a loose file shadows an archive entry of the
 * same name. file_OpenEx and file_Create replace the current file, and file_Read, file_Seek,
 * file_Write and file_Close act on it, dispatching to the archive when an entry is current.
 * file_OpenArchives fills the slots, which stay open until file_Reset.
 */
#include "foundation/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "foundation/file_io.h"
#include "foundation/mem.h"

namespace {

struct FileState {
    // At most one of loose_handle and open_archive is set, because dropCurrent runs before either
    // is assigned.
    int loose_handle = -1;                // the current loose file (read or created), or -1
    PffArchive* open_archive = nullptr;   // the archive whose current entry is the current file
    // Size of the last successful file_LoadFileEx; a failed load leaves it unchanged.
    uint32_t last_load_size = 0;
    // Filled from slot 0 without gaps by file_OpenArchives.
    std::array<PffArchive*, kPffSlots> slots{};
    int archive_count = 0;
};
FileState g_file;

// Where a name was found: a loose file opened for reading, or an archive entry.
struct Found {
    // handle >= 0 means a loose file that the caller must close; a non-null entry means an archive
    // entry. Neither means not found.
    int handle = -1;
    PffArchive* archive = nullptr;
    const PffEntry* entry = nullptr;
};

// Only regular files count: a directory or a device is not a game file.
int openLoose(const char* name) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

uint64_t looseSize(int fd) {
    struct stat info;
    return ::fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

Found lookup(const char* name) {
    // Null or empty names are never found.
    if (!name || !*name) return {};
    if (const int fd = openLoose(name); fd >= 0) return {fd, nullptr, nullptr};
    for (PffArchive* archive : g_file.slots)
        if (archive)
            if (const PffEntry* entry = pff_Find(archive, name)) return {-1, archive, entry};
    return {};
}

// Opening or creating a file replaces the current one.
void dropCurrent() {
    if (g_file.loose_handle >= 0) ::close(g_file.loose_handle);
    g_file.loose_handle = -1;
    g_file.open_archive = nullptr;
}

}  // namespace

void file_Reset() {
    dropCurrent();
    for (PffArchive*& archive : g_file.slots) {
        // An archive arena reset underneath the layer already took the
        // descriptor with it; never touch a block that is no longer live.
        if (archive && mem_BlockSerial(MemArena::Archive, archive) != 0) pff_Close(archive);
        archive = nullptr;
    }
    // Clears the archive count and the last load size as well.
    g_file = FileState{};
}

void file_OpenArchives(const char* first, const char* second, const char* third) {
    static_assert(kPffSlots >= 3);
    file_Reset();
    // Names that fail to open are skipped, so the slots fill without gaps, e.g. a missing first
    // archive puts the second in slot 0 with a count of 1.
    for (const char* name : {first, second, third})
        if (PffArchive* archive = pff_Open(name)) g_file.slots[g_file.archive_count++] = archive;
}

int file_ArchiveCount() { return g_file.archive_count; }

const PffArchive* file_ArchiveAt(int slot) {
    return slot >= 0 && slot < kPffSlots ? g_file.slots[static_cast<size_t>(slot)] : nullptr;
}

int32_t file_Exists(const char* name) {
    const Found found = lookup(name);
    // The probe's descriptor is closed at once; only existence is reported.
    if (found.handle >= 0) ::close(found.handle);
    return found.handle >= 0 || found.entry ? 1 : 0;
}

int32_t file_OpenEx(const char* name) {
    // The previous file is dropped even when the lookup fails, so a failed open leaves no current
    // file.
    dropCurrent();
    const Found found = lookup(name);
    if (found.handle >= 0) {
        g_file.loose_handle = found.handle;
        // Returns the descriptor for a loose file, 1 for an archive entry and -1 when not found,
        // so any value >= 0 means success.
        return found.handle;
    }
    if (!found.entry) return -1;
    pff_OpenEntry(found.archive, found.entry);
    g_file.open_archive = found.archive;
    return 1;
}

int32_t file_FileSizeEx(const char* name) {
    const Found found = lookup(name);
    if (found.entry) return static_cast<int32_t>(found.entry->length);
    if (found.handle < 0) return -1;
    const uint64_t size = looseSize(found.handle);
    ::close(found.handle);
    // Loose files larger than INT32_MAX report -1.
    return size <= INT32_MAX ? static_cast<int32_t>(size) : -1;
}

int32_t file_Read(void* buffer, uint32_t count) {
    if (g_file.open_archive) return pff_Read(g_file.open_archive, buffer, count);
    if (g_file.loose_handle < 0) return -1;
    // Loose reads are capped at INT32_MAX bytes so the count fits the return type.
    const uint32_t wanted = std::min<uint32_t>(count, INT32_MAX);
    return static_cast<int32_t>(fileio_Read(g_file.loose_handle, buffer, wanted, -1));
}

int32_t file_Seek(int32_t offset, int32_t origin) {
    if (g_file.open_archive) return pff_Seek(g_file.open_archive, offset, origin);
    if (g_file.loose_handle < 0) return -1;
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // Origins 0, 1 and 2 map to SEEK_SET, SEEK_CUR and SEEK_END; any other origin fails before
    // lseek.
    if (origin < 0 || origin > 2) return -1;
    const off_t position = ::lseek(g_file.loose_handle, offset, kWhence[origin]);
    // A position beyond INT32_MAX reports -1 even though the file offset has moved.
    return position >= 0 && position <= INT32_MAX ? static_cast<int32_t>(position) : -1;
}

int32_t file_Close() {
    if (g_file.open_archive) {
        // The archive stays open for the program's life.
        g_file.open_archive = nullptr;
        return 0;
    }
    // -1 when no file is current.
    if (g_file.loose_handle < 0) return -1;
    const int result = ::close(g_file.loose_handle);
    g_file.loose_handle = -1;
    return result == 0 ? 0 : -1;
}

void* file_LoadFileEx(const char* name) {
    // Loads the whole file into one block without touching the current file. A short read frees
    // the block and returns null.
    const Found found = lookup(name);
    if (found.entry) {
        void* block = pff_LoadEntry(found.archive, found.entry);
        if (block) g_file.last_load_size = found.entry->length;
        return block;
    }
    if (found.handle < 0) return nullptr;
    const uint64_t size = looseSize(found.handle);
    // Files over UINT32_MAX bytes are not loaded.
    void* block = size <= UINT32_MAX ? mem_GetMemEx(static_cast<uint32_t>(size), 4, 0, "LOADED FILE") : nullptr;
    if (block && fileio_Read(found.handle, block, size, 0) != static_cast<int64_t>(size)) {
        mem_FreeMem(block);
        block = nullptr;
    }
    ::close(found.handle);
    // The size is recorded only on success, so file_LastLoadSize describes the last load that
    // worked.
    if (block) g_file.last_load_size = static_cast<uint32_t>(size);
    return block;
}

uint32_t file_LastLoadSize() { return g_file.last_load_size; }

int32_t file_Create(const char* name) {
    dropCurrent();
    if (!name || !*name) return -1;
    // Creates or truncates the file with mode 0666 (before umask) and returns the descriptor, or
    // -1.
    g_file.loose_handle = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return g_file.loose_handle;
}

int32_t file_Write(const void* buffer, uint32_t count) {
    // Writing fails when an archive entry is current, when no file is current, or when the count
    // exceeds INT32_MAX.
    if (g_file.open_archive || g_file.loose_handle < 0 || count > INT32_MAX) return -1;
    return static_cast<int32_t>(fileio_Write(g_file.loose_handle, buffer, count));
}
