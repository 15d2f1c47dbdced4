#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace texttable_fixture {

// A table file laid out by hand, independent of the source compiler: header,
// entries, string data, the directory (count, records, section names), then
// the key names of the sections in reverse order. The positions of the fields
// are kept so damage cases can change them.
struct RawSection {
    std::string name;
    std::vector<std::string> keys;
};

struct RawTable {
    std::string bytes;
    size_t string_data = 0;
    size_t directory = 0;
    size_t records = 0;
    size_t section_names = 0;
    std::vector<size_t> key_names;  // per section

    void putU32(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    size_t entry(uint32_t number) const { return 16 + 16 * static_cast<size_t>(number); }
    size_t record(uint32_t section) const { return records + 8 * static_cast<size_t>(section); }
};

inline void appendRawU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline RawTable buildRaw(const std::vector<RawSection>& sections, const std::vector<std::string>& texts) {
    RawTable t;
    appendRawU32(t.bytes, 0xA1B2C3D4);  // header words the reader ignores
    appendRawU32(t.bytes, 0);
    appendRawU32(t.bytes, 0xDEADBEEF);
    appendRawU32(t.bytes, static_cast<uint32_t>(texts.size()));
    std::string data;
    for (const std::string& text : texts) {
        appendRawU32(t.bytes, static_cast<uint32_t>(data.size()));
        for (int i = 0; i < 3; ++i) appendRawU32(t.bytes, 0x55555555);
        data += text + '\0';
    }
    t.string_data = t.bytes.size();
    t.bytes += data;
    t.directory = t.bytes.size();
    t.records = t.directory + 4;
    appendRawU32(t.bytes, static_cast<uint32_t>(sections.size()));
    for (const RawSection& section : sections) {
        appendRawU32(t.bytes, 0);  // key names offset, set below
        appendRawU32(t.bytes, static_cast<uint32_t>(section.keys.size()));
    }
    t.section_names = t.bytes.size();
    for (const RawSection& section : sections) t.bytes += section.name + '\0';
    // Key names last, in reverse section order with a gap byte between.
    t.key_names.resize(sections.size());
    for (size_t s = sections.size(); s-- > 0;) {
        t.bytes += '~';
        t.key_names[s] = t.bytes.size();
        t.putU32(t.record(static_cast<uint32_t>(s)), static_cast<uint32_t>(t.key_names[s] - t.records));
        for (const std::string& key : sections[s].keys) t.bytes += key + '\0';
    }
    t.putU32(4, static_cast<uint32_t>(t.directory));
    return t;
}

// Sections as the lookups see them: a repeated section name (the second is
// never searched), a key found in another section only, an empty text, and a
// last key whose entry number reaches the string count.
inline RawTable fixture() {
    return buildRaw(
        {
            {"Dialog Message", {"CANT_CREATE_DIB", "EMPTY", "SHARED"}},
            {"Menu Text", {"ONLY_IN_MENU", "SHARED"}},
            {"dialog MESSAGE", {"LATER"}},
            {"Short", {"A", "PAST_END"}},
        },
        {"Cannot create DIB", "", "dialog shared", "menu only", "menu shared", "later", "short a"});
}

}  // namespace texttable_fixture
