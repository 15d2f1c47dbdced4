/*
 * Builds a whole archive in memory and writes it to a temporary file that is then renamed over the
 * target, so a failed write leaves any existing archive untouched. Names are checked and compared
 * in lower case first. Then the header, the entries' data in input order (each scrambled when
 * asked) and finally the directory are appended, giving the layout pff_Open checks, with the
 * directory at the end.
 */
#include "foundation/pff_write.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/file.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view name) {
    std::string result(name);
    for (char& c : result) c = lower(c);
    return result;
}

void putLe32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

// Both the write and the close must succeed, because fclose can report buffered data that never
// reached the file.
bool writeAll(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

// A size below 20 leaves room for the terminating zero that pff_Open requires. Embedded zeros are
// refused because they would cut the stored name short.
bool pff_ValidEntryName(std::string_view name) {
    return !name.empty() && name.size() < sizeof(PffEntry::name) && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

PffWriteResult pff_Write(const std::string& path, std::span<const PffWriteEntry> entries, uint32_t seed) {
    std::vector<std::string> seen;
    // Running archive size in 64 bits: header, directory and all data. E.g. two 10-byte entries
    // give 20 + 72 + 20 = 112.
    uint64_t total = kPffHeaderSize + uint64_t{kPffEntrySize} * entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Checks run in input order, so the result names the first bad or duplicate index.
        if (!pff_ValidEntryName(entries[i].name)) return {PffWriteStatus::BadName, i};
        const std::string key = folded(entries[i].name);
        // Compares against every earlier name with letter case folded, so "A.BIN" and "a.bin"
        // collide, as pff_Find would not tell them apart.
        for (const auto& other : seen)
            if (other == key) return {PffWriteStatus::DuplicateName, i};
        seen.push_back(key);
        total += entries[i].bytes.size();
    }
    // Offsets and lengths are stored as 32-bit words, so a larger archive cannot be described.
    if (total > UINT32_MAX) return {PffWriteStatus::TooLarge, 0};

    std::string out;
    out.reserve(static_cast<size_t>(total));
    // The directory follows all the data: the total minus the directory size, 112 - 72 = 40 in the
    // example above.
    const auto directory_offset = static_cast<uint32_t>(total - uint64_t{kPffEntrySize} * entries.size());
    // Header words: header length 20, a zero word, the entry count, the entry size 36 and the
    // directory offset. pff_Open reads only words 0, 2 and 4.
    for (uint32_t field : {kPffHeaderSize, 0u, static_cast<uint32_t>(entries.size()), kPffEntrySize, directory_offset})
        putLe32(out, field);

    std::vector<uint32_t> offsets;
    for (const auto& entry : entries) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        const size_t start = out.size();
        out.append(entry.bytes);
        // Scrambles the copy just appended in place, never the caller's bytes.
        if (entry.scramble)
            pff_Scramble(reinterpret_cast<uint8_t*>(out.data() + start), static_cast<uint32_t>(entry.bytes.size()), seed);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        putLe32(out, entries[i].scramble ? 1u : 0u);
        putLe32(out, offsets[i]);
        putLe32(out, static_cast<uint32_t>(entries[i].bytes.size()));
        putLe32(out, 0);
        std::string name = entries[i].name;
        // Pads with zeros to the 20-byte field; the name check leaves at least one zero as the
        // terminator.
        name.resize(sizeof(PffEntry::name), '\0');
        out += name;
    }

    const std::string temporary = path + ".tmp";
    // On either failure the temporary file is removed, and the result carries no entry index.
    if (!writeAll(temporary, out) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return {PffWriteStatus::CannotWrite, 0};
    }
    return {};
}

// Texts for the bad-name and duplicate statuses read as a continuation after the offending entry's
// name.
const char* pff_WriteStatusText(PffWriteStatus status) {
    switch (status) {
        case PffWriteStatus::Ok: return "written";
        case PffWriteStatus::BadName: return "must be 1 to 19 characters without '/'";
        case PffWriteStatus::DuplicateName: return "occurs twice (letter case is ignored)";
        case PffWriteStatus::TooLarge: return "archive would exceed 4 GiB";
        case PffWriteStatus::CannotWrite: return "cannot write the archive";
    }
    return "unknown status";
}
