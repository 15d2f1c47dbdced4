/*
 * Builds a keyed text table file in memory, so tests need no file on disk. All words are 32-bit
 * little-endian. The directory's offset is known only after the strings are written, so that
 * header word and the string entries are reserved as zeros and patched later with set32.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The bytes of a keyed text table file ("text.bin" layout): header, string
// entries, string data, then the section directory with its section names and
// key names. Sections and keys are stored in the order given.
struct TextTableSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;  // key, text
};

inline std::vector<uint8_t> test_TextTableBytes(const std::vector<TextTableSection>& sections) {
    std::vector<uint8_t> out;
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto set32 = [&out](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    auto putText = [&out](const std::string& text) {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    };

    uint32_t strings = 0;
    for (const TextTableSection& s : sections) {
        strings += static_cast<uint32_t>(s.keys.size());
    }
    put32(0);
    put32(0);  // directory offset, set below
    put32(0);
    put32(strings);
    const size_t entries = out.size();
    // Each string entry takes 16 bytes; only its first word is filled, with the text's offset from
    // the start of the string data.
    out.resize(out.size() + 16u * strings, 0);
    const size_t data = out.size();
    uint32_t entry = 0;
    for (const TextTableSection& s : sections) {
        for (const auto& [key, text] : s.keys) {
            set32(entries + 16u * entry++, static_cast<uint32_t>(out.size() - data));
            putText(text);
        }
    }
    // The directory starts on a 4-byte boundary.
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
    const size_t directory = out.size();
    set32(4, static_cast<uint32_t>(directory));
    put32(static_cast<uint32_t>(sections.size()));
    const size_t records = out.size();
    out.resize(out.size() + 8u * sections.size(), 0);
    for (const TextTableSection& s : sections) {
        putText(s.name);
    }
    // Each 8-byte record holds the offset of that section's key names from the start of the
    // records, then its key count. With one section "Players" of two keys, the records start at 80
    // and "Players" with its terminator ends at 96, so the record reads 16, 2.
    for (size_t i = 0; i < sections.size(); ++i) {
        set32(records + 8 * i, static_cast<uint32_t>(out.size() - records));
        set32(records + 8 * i + 4, static_cast<uint32_t>(sections[i].keys.size()));
        for (const auto& key : sections[i].keys) {
            putText(key.first);
        }
    }
    return out;
}
