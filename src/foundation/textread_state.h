#pragma once
#include <cstdint>
#include <functional>

#include "foundation/textread.h"

// Shared by the tokenizer and the two line readers of the text module.
struct TextState {
    char token_buffer[kTokenLineMax + 1] = {};
    ParseFailure failure;
};
extern TextState g_text;

// Produces the next line as a zero-terminated text, or null at the end.
using NextLine = std::function<const char*()>;

// Runs the reading protocol over the lines of one file: numbering, comment and
// empty-line skipping, the parse-failure message and the final null call.
uint32_t text_RunLines(const char* name, const LineHandler& handler, const NextLine& next_line);
// Records a read that failed before any line was handled (line 0).
void text_RecordUnreadable(const char* name, uint32_t result);
