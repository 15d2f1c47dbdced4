/*
 * Splits one line of text into tokens in place inside the shared reader state g_text.
 * text_Tokenize copies the line into g_text.token_buffer and returns pointers into that copy, so a
 * record's tokens are overwritten by the next call and by text_Reset.
 */
#include <cstring>

#include "foundation/textread.h"
#include "foundation/textread_state.h"

TextState g_text;

void text_Reset() { g_text = TextState{}; }

const ParseFailure& text_LastFailure() { return g_text.failure; }
void text_ClearFailure() { g_text.failure = ParseFailure{}; }

TokenRecord text_Tokenize(const char* line) {
    TokenRecord record;
    // A null line, like an all-blank one below, gives a record with no tokens.
    if (!line) return record;
    while (*line == ' ' || *line == '\t') ++line;
    if (*line == '\0') return record;

    char* buffer = g_text.token_buffer;
    // Characters beyond kTokenLineMax are dropped before splitting.
    size_t length = strnlen(line, kTokenLineMax);
    std::memcpy(buffer, line, length);
    buffer[length] = '\0';

    bool in_quotes = false;
    bool token_start = true;
    // The terminating zero is walked too: after a final separator or closing
    // quote it starts one more, empty, token.
    for (size_t i = 0; i <= length; ++i) {
        char& c = buffer[i];
        // A quote ends the current token and starts a new one; between quotes, spaces, commas and
        // tabs stay part of the token.
        if (c == '"') {
            c = '\0';
            in_quotes = !in_quotes;
            token_start = true;
        } else if (!in_quotes && (c == ' ' || c == ',' || c == '\t')) {
            c = '\0';
            token_start = true;
        } else if (token_start) {
            // Tokens past kMaxTokens are dropped and the rest of the line is not scanned.
            if (record.count == kMaxTokens) break;
            record.tokens[record.count++] = &c;
            token_start = false;
        }
    }
    return record;
}
