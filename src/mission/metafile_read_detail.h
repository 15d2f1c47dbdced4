#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/textread.h"
#include "mission/doc.h"

// Shared between the files of the metafile reader; not for other modules
// except the reader's tests.

enum class MetaBlock : int {
    Outside = 0,
    General = 1,
    Item = 2,
    Waypoint = 3,
    Event = 4,
    Triggers = 5,
    Actions = 6,
    Group = 7,
    WavList = 8,
    Layer = 9,
    Wind = 10,
    AreaTrigger = 11,
    Briefing = 12,
};

// Reader state for one load.
struct MetafileParse {
    MissionDoc* doc = nullptr;
    MetaBlock block = MetaBlock::Outside;
    int32_t number = 0;        // block number of the current begin line
    int32_t file_version = 0;  // last file_version line; 0 until one is read
    int32_t record = 0;        // next trigger or action slot
};

// One line's tokens. A line that ends in a separator or a closing quote has
// one empty token at its end; it is not counted here, so a value that is
// missing and a value that is empty both read as "".
struct MetaLine {
    const TokenRecord& tokens;
    uint32_t count;

    explicit MetaLine(const TokenRecord& t);
    const char* at(uint32_t index) const { return index < count ? tokens.tokens[index] : ""; }
    int32_t number(uint32_t index) const;
    bool is(uint32_t index, const char* keyword) const;
};

// Decimal integer: leading blanks, optional sign, digits up to the first
// other character; 0 without digits. Values past 32 bits wrap.
int32_t metafile_ParseInt(const char* text);
// A decimal fraction times 100, truncated toward zero; 0 when not a number,
// clamped to the 32-bit range.
int32_t metafile_ParsePercent(const char* text);
bool metafile_KeywordIs(const char* token, const char* keyword);

// Copies text into a fixed field, cut to fit and always zero-terminated.
void metafile_CopyText(char* field, size_t capacity, const char* text);
template <size_t N>
void metafile_CopyText(char (&field)[N], const char* text) {
    metafile_CopyText(field, N, text);
}

// Line handler of the reader: 0 accepts the line, 1 rejects it. With null
// tokens (end of file): 1 when a block is still open.
uint32_t metafile_HandleLine(MetafileParse& parse, const TokenRecord* tokens, uint32_t line);

// The block handlers, each given a line inside its block (not its end line).
uint32_t metafile_GeneralLine(MetafileParse& parse, const MetaLine& line);
uint32_t metafile_ItemLine(MetafileParse& parse, const MetaLine& line);
