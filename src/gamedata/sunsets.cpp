/*
 * Fills the global g_sunsets from the keyword lines of "sunsets.def", then swaps each preset's
 * name for its display name. The text reader calls parseLine once per non-empty line. The
 * definition being filled is defs[count], and an "end" line completes it by advancing count. A
 * non-zero return from parseLine stops the reading, which sunsets_Load reports as 0.
 */
#include "gamedata/sunsets.h"

#include <array>
#include <cstddef>

#include "foundation/file.h"
#include "foundation/textcmp.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "gamedata/defparse.h"

SunsetTable g_sunsets;

namespace {

constexpr const char* kNamesSection = "SunSettings";
constexpr uint32_t kLineFails = 1;

struct ByteKeyword {
    const char* keyword;
    uint8_t SunsetDef::*field;
};
constexpr std::array<ByteKeyword, 6> kByteKeywords = {{
    {"id", &SunsetDef::id}, {"gamma", &SunsetDef::gamma}, {"sat", &SunsetDef::sat},
    {"r", &SunsetDef::r},   {"g", &SunsetDef::g},         {"b", &SunsetDef::b},
}};

// One line of "sunsets.def"; the current definition is the one numbered by
// the count. Keywords of a 65th definition are accepted but not stored.
uint32_t parseLine(const TokenRecord& t) {
    const char* keyword = t.tokens[0];
    const char* value = t.count >= 2 ? t.tokens[1] : nullptr;
    // def is null once 64 definitions are complete, so later keywords are dropped and the next
    // "end" fails.
    SunsetDef* def = g_sunsets.count < kMaxSunsets ? &g_sunsets.defs[g_sunsets.count] : nullptr;

    if (text_EqualNoCase(keyword, "end")) {
        if (g_sunsets.count >= kMaxSunsets) return kLineFails;
        ++g_sunsets.count;
        return 0;
    }
    if (text_EqualNoCase(keyword, "begin")) {
        if (def && value) def_CopyText(def->name, sizeof def->name, value);
        return 0;
    }
    for (const auto& entry : kByteKeywords) {
        if (!text_EqualNoCase(keyword, entry.keyword)) continue;
        // The low 8 bits of the number.
        if (def && value) def->*entry.field = static_cast<uint8_t>(def_Number(value));
        return 0;
    }
    if (text_EqualNoCase(keyword, "skygrad") || text_EqualNoCase(keyword, "clouds")) {
        if (def && value) {
            // Binds a reference to whichever 16-byte field the keyword names, so one copy call
            // serves both.
            char(&field)[16] = text_EqualNoCase(keyword, "skygrad") ? def->skygrad : def->clouds;
            def_CopyText(field, sizeof field, value);
        }
        return 0;
    }
    if (text_EqualNoCase(keyword, "skyheight")) {
        if (def && value) def->skyheight = def_Number(value);
        return 0;
    }
    if (text_EqualNoCase(keyword, "horizon")) {
        if (def && value) def->horizon = def_Fixed16(value);
        return 0;
    }
    return kLineFails;
}

}  // namespace

void sunsets_Reset() { g_sunsets = SunsetTable{}; }

int32_t sunsets_Load() {
    // Resetting first means a reload never mixes old definitions with new ones.
    sunsets_Reset();
    if (!file_Exists(kSunsetsFile)) return 0;
    uint32_t result = text_ReadBuffer(
        kSunsetsFile, [](const TokenRecord* t, uint32_t) -> uint32_t { return t && t->count > 0 ? parseLine(*t) : 0; },
        0);
    return result == 0 ? 1 : 0;
}

int32_t sunsets_LoadNames(const TextTable* names) {
    int32_t result = sunsets_Load();
    if (!names) return result;
    for (int32_t i = 0; i < g_sunsets.count; ++i) {
        SunsetDef& def = g_sunsets.defs[i];
        // The name read from the file serves as the lookup key; without a match it stays as it is.
        const char* text = table_Find(names, kNamesSection, def.name);
        if (text) def_CopyText(def.name, sizeof def.name, text);
    }
    return result;
}
