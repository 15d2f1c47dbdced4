#pragma once
#include <cstdint>

// The one road to game data: loose files in the working directory first, then
// the opened PFF archives. One current open file at a time.

inline constexpr int kPffSlots = 16;
inline constexpr uint32_t kPffEntrySize = 36;
inline constexpr uint32_t kPffHeaderSize = 20;

struct PffEntry {
    uint32_t flags;        // bit 0: stored bytes are scrambled
    uint32_t offset;       // data offset within the archive
    uint32_t length;       // data length
    uint32_t reserved;
    char name[20];         // zero-terminated within the field
};
static_assert(sizeof(PffEntry) == kPffEntrySize);

struct PffArchive;  // descriptor, kept for the program's life

// Clears the layer: closes the current loose file and every archive in the
// slots and empties them. Archive descriptors live in the archive arena, so
// call this before mem_Reset.
void file_Reset();
// Start-up: clears the state, then opens up to three archives into the first
// empty slots (null or empty names and unreadable archives are skipped).
// Loose files in the working directory are always looked up before them.
void file_OpenArchives(const char* first, const char* second, const char* third);

// Opens an archive and loads its directory into the archive arena. Null when
// the file cannot be read or is not a sound archive: header length below 20,
// directory or an entry's data outside the file, an entry name without its
// terminating zero. The caller owns the result until it gives it to the layer.
PffArchive* pff_Open(const char* name);
// Releases an archive that is not in a slot (tools and tests).
void pff_Close(PffArchive* archive);
int file_ArchiveCount();
const PffArchive* file_ArchiveAt(int slot);           // null for an empty slot
const char* pff_Name(const PffArchive* archive);
uint32_t pff_EntryCount(const PffArchive* archive);
const PffEntry* pff_EntryAt(const PffArchive* archive, uint32_t index);
// First entry named name without regard to case; a name with a directory part
// ('/') never matches.
const PffEntry* pff_Find(const PffArchive* archive, const char* name);
// Reading one archive's entries as files. The opened entry becomes the
// archive's current entry at position 0; reads and seeks stay inside it.
void pff_OpenEntry(PffArchive* archive, const PffEntry* entry);
int32_t pff_Read(PffArchive* archive, void* buffer, uint32_t count);
int32_t pff_Seek(PffArchive* archive, int32_t offset, int32_t origin);
// The whole entry in a main-arena block tagged "PFF LOADED FILE", unscrambled
// when flag bit 0 is set; null when no block can be had or the read fails.
void* pff_LoadEntry(const PffArchive* archive, const PffEntry* entry);
// The archive format's byte scrambling; its own inverse.
void pff_Scramble(uint8_t* data, uint32_t length, uint32_t seed);

// Lookups try the loose file first, then the slots in order. Opening or
// creating a file replaces the current one (a replaced loose file is closed);
// file_Exists, file_FileSizeEx and file_LoadFileEx leave the current file alone.
int32_t file_Exists(const char* name);
int32_t file_OpenEx(const char* name);
int32_t file_FileSizeEx(const char* name);
int32_t file_Read(void* buffer, uint32_t count);
int32_t file_Seek(int32_t offset, int32_t origin);
int32_t file_Close();
void* file_LoadFileEx(const char* name);
uint32_t file_LastLoadSize();
int32_t file_Create(const char* name);
int32_t file_Write(const void* buffer, uint32_t count);
