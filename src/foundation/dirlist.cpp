/*
 * Lists game files found on disk and in the opened archives. dir_List splits a pattern into a
 * directory and a last part, reads the directory, keeps names that match in plain mode, examines
 * each with describe and inserts it in sorted order. files_List merges those names with the entry
 * names of every archive slot of the file layer, which are matched in extended mode by name_Match.
 * Duplicates are dropped without regard to case and every name is stored lowered. All case
 * handling is ASCII only.
 */
#include "foundation/dirlist.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "foundation/file.h"

namespace {

// Only A-Z is changed; other bytes, UTF-8 included, pass through.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower(x) == lower(y);
           });
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

// Whether name matches pattern as a whole. The directory search knows only
// "*" and "?"; the archive matcher also knows "+", "#" and "@". Worked from
// the ends backwards, so the cost stays name length x pattern length whatever
// the pattern holds.
bool wildcardMatch(std::string_view name, std::string_view pattern, bool extended) {
    // A dynamic programme over pattern positions from last to first, keeping two rows of n + 1
    // flags that are swapped after each position. E.g. name "ab" with pattern "a?": the '?' row is
    // [0,1,0], then 'a' matches at i = 0 with next[1] = 1, so the result is a match.
    const size_t n = name.size();
    // next[i]: name[i..] matches pattern[j+1..]; here[i]: name[i..] matches pattern[j..].
    std::vector<char> next(n + 1, 0), here(n + 1, 0);
    next[n] = 1;  // the empty pattern matches only the empty rest
    for (size_t j = pattern.size(); j-- > 0;) {
        const char p = pattern[j];
        // At the end of the name only '*' can match the empty rest; every other pattern character
        // needs one character.
        here[n] = p == '*' ? next[n] : 0;
        for (size_t i = n; i-- > 0;) {
            const char c = name[i];
            bool match = false;
            if (p == '*') {
                // '*' either matches nothing (same i, next pattern position) or takes name[i] and
                // stays at j.
                match = next[i] || here[i + 1];
            } else if (p == '?') {
                match = next[i + 1];
            } else if (extended && p == '+') {
                // '+' takes one character, then either ends or goes on as itself, so it needs at
                // least one.
                match = next[i + 1] || here[i + 1];
            } else if (extended && p == '#') {
                match = c >= '0' && c <= '9' && next[i + 1];
            } else if (extended && p == '@') {
                match = ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && next[i + 1];
            } else {
                // A literal compared without regard to case; in plain mode '+', '#' and '@' also
                // land here as literals.
                match = lower(c) == lower(p) && next[i + 1];
            }
            here[i] = match ? 1 : 0;
        }
        std::swap(next, here);
    }
    // After the final swap, next holds the row for the pattern's start. An empty pattern skips the
    // loop, so it matches only an empty name.
    return next[0] != 0;
}

int compareNames(std::string_view a, std::string_view b, bool ignore_case) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Bytes are compared unsigned, so bytes above 127 sort after ASCII. When one name is a
        // prefix of the other, the shorter sorts first.
        const auto x = static_cast<unsigned char>(ignore_case ? lower(a[i]) : a[i]);
        const auto y = static_cast<unsigned char>(ignore_case ? lower(b[i]) : b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

DirTime timeOf(int64_t seconds, uint32_t nanoseconds) {
    const time_t when = static_cast<time_t>(seconds);
    struct tm parts {};
    // The conversion is in UTC. A failed conversion or a year outside 0..65535 yields the all-zero
    // "unknown" time.
    if (!gmtime_r(&when, &parts) || parts.tm_year + 1900 < 0 || parts.tm_year + 1900 > 0xFFFF) return {};
    DirTime t;
    t.day = static_cast<uint8_t>(parts.tm_mday);
    t.month = static_cast<uint8_t>(parts.tm_mon + 1);
    t.year = static_cast<uint16_t>(parts.tm_year + 1900);
    t.hour = static_cast<uint8_t>(parts.tm_hour);
    t.minute = static_cast<uint8_t>(parts.tm_min);
    t.second = static_cast<uint8_t>(parts.tm_sec);
    // Milliseconds are truncated from nanoseconds.
    t.milliseconds = static_cast<uint16_t>(nanoseconds / 1000000u);
    return t;
}

// Anything neither a directory nor a regular file is marked system. Dot-names are hidden except
// "." and "..". A missing owner-write bit means read-only. No bit at all gives normal, e.g. a
// regular ".cfg" with mode 0444 gets hidden and read-only.
uint32_t attribOf(std::string_view name, mode_t mode) {
    uint32_t attrib = 0;
    if (S_ISDIR(mode)) attrib |= kDirDirectory;
    else if (!S_ISREG(mode)) attrib |= kDirSystem;
    if (name.size() > 1 && name[0] == '.' && name != "..") attrib |= kDirHidden;
    if (!(mode & S_IWUSR)) attrib |= kDirReadOnly;
    return attrib ? attrib : kDirNormal;
}

// Size, times and attributes of a found name; false when it cannot be
// examined (removed meanwhile, a dangling link).
bool describe(int directory, const char* name, DirEntry& entry) {
#ifdef STATX_BTIME
    struct statx info {};
    // With flags 0, links are followed, so a dangling link fails. The creation time is filled only
    // when the filesystem reports a birth time; otherwise it stays zero.
    if (::statx(directory, name, 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return false;
    // The size keeps only its low 32 bits.
    entry.size = static_cast<uint32_t>(info.stx_size);
    if (info.stx_mask & STATX_BTIME) entry.created = timeOf(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
    entry.accessed = timeOf(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    entry.written = timeOf(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    entry.attrib = attribOf(name, info.stx_mode);
#else
    struct stat info {};
    // This path has no birth time, so created stays all zero.
    if (::fstatat(directory, name, &info, 0) != 0) return false;
    entry.size = static_cast<uint32_t>(info.st_size);
    entry.accessed = timeOf(info.st_atim.tv_sec, static_cast<uint32_t>(info.st_atim.tv_nsec));
    entry.written = timeOf(info.st_mtim.tv_sec, static_cast<uint32_t>(info.st_mtim.tv_nsec));
    entry.attrib = attribOf(name, info.st_mode);
#endif
    return true;
}

// Closes the directory on every return path through the unique_ptr.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

void strlist_Add(StringList& list, std::string_view text) { list.texts.emplace_back(text); }

int strlist_Find(const StringList& list, std::string_view text) {
    // A linear search, comparing ASCII case-insensitively.
    for (size_t i = 0; i < list.texts.size(); ++i)
        if (sameIgnoringCase(list.texts[i], text)) return static_cast<int>(i);
    return -1;
}

std::optional<DirList> dir_List(std::string_view pattern, uint32_t flags) {
    // Either separator counts, and the last one splits, e.g. "maps\*.pff" gives directory "maps",
    // prefix "maps\" and last part "*.pff"; "/x" gives directory "/".
    const size_t cut = pattern.find_last_of("/\\");
    const std::string_view leaf = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    std::string directory = ".";
    std::string prefix;
    if (cut != std::string_view::npos) {
        directory = cut == 0 ? "/" : std::string(pattern.substr(0, cut));
        // Only the directory passed to opendir is converted; the prefix keeps the pattern's own
        // separators, so names given back echo the pattern.
        std::replace(directory.begin(), directory.end(), '\\', '/');
        prefix = std::string(pattern.substr(0, cut + 1));
    }
    // A pattern that is empty or ends in a separator lists nothing.
    if (leaf.empty()) return std::nullopt;

    const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir) return std::nullopt;
    const bool ignore_case = (flags & kDirIgnoreCase) != 0;
    bool found = false;
    DirList list;
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string_view name = item->d_name;
        if (!wildcardMatch(name, leaf, false)) continue;
        // found is set before the dot filter and before describe, so a name that is filtered out
        // or cannot be examined still makes the result present.
        found = true;
        if ((name == "." || name == "..") && !(flags & kDirWithDots)) continue;
        DirEntry entry;
        if (!describe(::dirfd(dir.get()), item->d_name, entry)) continue;
        entry.name = (flags & kDirWithDirectory) ? prefix + std::string(name) : std::string(name);
        // Inserted before the first entry not less than it, so equal names go ahead of those read
        // earlier. The cost grows with the square of the entry count.
        const auto at = std::find_if(list.entries.begin(), list.entries.end(), [&](const DirEntry& e) {
            return compareNames(e.name, entry.name, ignore_case) >= 0;
        });
        list.entries.insert(at, std::move(entry));
    }
    if (!found) return std::nullopt;
    return list;
}

std::optional<StringList> files_List(std::string_view pattern) {
    StringList names;
    auto addOnce = [&names](std::string_view name) {
        // The search ignores case and the stored text is lowered, so "A.DAT" and "a.dat" give one
        // name.
        if (strlist_Find(names, name) < 0) strlist_Add(names, lowered(name));
    };
    // kDirIgnoreCase only sets the order. Names carry no directory part, since kDirWithDirectory
    // is not passed.
    if (const std::optional<DirList> disk = dir_List(pattern, kDirIgnoreCase))
        for (const DirEntry& entry : disk->entries)
            if (!(entry.attrib & kDirDirectory)) addOnce(entry.name);
    for (int slot = 0; slot < kPffSlots; ++slot) {
        const PffArchive* archive = file_ArchiveAt(slot);
        if (!archive) continue;
        for (uint32_t i = 0; i < pff_EntryCount(archive); ++i) {
            const PffEntry* entry = pff_EntryAt(archive, i);
            if (!entry) continue;
            // Entry names are fixed-size fields that need not be terminated; strnlen bounds them.
            const std::string_view name(entry->name, strnlen(entry->name, sizeof entry->name));
            // The whole pattern, any directory part included, is matched against the entry name in
            // extended mode.
            if (name_Match(name, pattern)) addOnce(name);
        }
    }
    // Nothing when neither the disk nor any archive gave a name.
    if (names.texts.empty()) return std::nullopt;
    return names;
}

int name_Match(std::string_view name, std::string_view pattern) { return wildcardMatch(name, pattern, true) ? 1 : 0; }
