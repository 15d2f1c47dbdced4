#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Writes PFF archives: the data-pack build, missed-cli and tests make them.

struct PffWriteEntry {
    std::string name;        // 1..19 characters, no '/'; unique without regard to case
    std::string_view bytes;  // the file's plain bytes; must outlive the call
    bool scramble = false;   // store scrambled and set flag bit 0
};

enum class PffWriteStatus { Ok, BadName, DuplicateName, TooLarge, CannotWrite };

struct PffWriteResult {
    PffWriteStatus status = PffWriteStatus::Ok;
    size_t entry = 0;  // the offending entry for BadName and DuplicateName
};

// True for a name a reader can find: 1..19 characters, no '/'.
bool pff_ValidEntryName(std::string_view name);

// Writes header, entry data in the given order, then the directory. The file
// appears complete or not at all (written beside path, then renamed).
PffWriteResult pff_Write(const std::string& path, std::span<const PffWriteEntry> entries, uint32_t seed);

// A short English description of a status, for tools. For the name statuses
// it completes "entry name 'NAME' ...".
const char* pff_WriteStatusText(PffWriteStatus status);
