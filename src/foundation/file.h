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

// Clears the layer (closes the current loose file, empties the slots).
void file_Reset();
// Start-up: clears the state, opens up to three archives into the first empty
// slots (null or empty names are skipped), then sets loose-files-first.
void file_OpenArchives(const char* first, const char* second, const char* third);

PffArchive* pff_Open(const char* name);
int file_ArchiveCount();
const PffArchive* file_ArchiveAt(int slot);           // null for an empty slot
uint32_t pff_EntryCount(const PffArchive* archive);
const PffEntry* pff_EntryAt(const PffArchive* archive, uint32_t index);
// The archive format's byte scrambling; its own inverse.
void pff_Scramble(uint8_t* data, uint32_t length, uint32_t seed);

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
