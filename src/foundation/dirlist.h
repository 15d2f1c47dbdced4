#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lists of available game files: sorted listings of a directory, lists of
// unique names, and the wildcard matcher for archive entry names.

// A list of texts in the order they were added.
struct StringList {
    std::vector<std::string> texts;
};

void strlist_Add(StringList& list, std::string_view text);
// Index of the first text equal to text without regard to ASCII case, or -1.
int strlist_Find(const StringList& list, std::string_view text);

// Listing flags.
inline constexpr uint32_t kDirWithDirectory = 0x100;  // names carry the pattern's directory part
inline constexpr uint32_t kDirWithDots = 0x200;       // "." and ".." are listed
inline constexpr uint32_t kDirIgnoreCase = 0x400;     // sorted without regard to case

// Attribute bits of a listed entry.
enum DirAttrib : uint32_t {
    kDirArchive = 0x1,
    kDirCompressed = 0x2,
    kDirDirectory = 0x4,
    kDirHidden = 0x8,
    kDirNormal = 0x10,
    kDirReadOnly = 0x20,
    kDirSystem = 0x40,
    kDirTemporary = 0x80,
};

// A time in UTC; all zero when it is not known.
struct DirTime {
    uint8_t day = 0;
    uint8_t month = 0;
    uint16_t year = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint16_t milliseconds = 0;
    bool operator==(const DirTime&) const = default;
};

struct DirEntry {
    std::string name;
    uint32_t size = 0;   // low 32 bits of the file's size
    DirTime created, accessed, written;
    uint32_t attrib = 0;
};

struct DirList {
    std::vector<DirEntry> entries;  // ascending by name; equal names newest first
};

// The entries of the pattern's directory whose names match its last part
// ("*" any run of characters, "?" any one character, others themselves
// without regard to case; "/" or "\" separates the directory part). Nothing
// when no name matches at all; a list that only matched "." or ".." without
// kDirWithDots is empty but present.
std::optional<DirList> dir_List(std::string_view pattern, uint32_t flags);

// The names of the files matching pattern, in small letters and each once:
// first the loose files (sorted without regard to case), then the entries of
// the opened archives in slot and directory order (matched by name_Match).
// Directories are not files and are left out. Nothing when there is none.
std::optional<StringList> files_List(std::string_view pattern);

// 1 when the whole name matches the pattern: "*" any run of characters (the
// empty one included), "+" one or more characters, "?" any one character,
// "#" one digit, "@" one ASCII letter; every other character itself without
// regard to ASCII case. 0 otherwise.
int name_Match(std::string_view name, std::string_view pattern);
