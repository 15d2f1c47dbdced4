#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Line-oriented text formats: tokenizer, file line reader and buffer line reader.
inline constexpr int kMaxTokens = 30;
inline constexpr size_t kTokenLineMax = 1000;

struct TokenRecord {
    uint32_t count = 0;
    char* tokens[kMaxTokens] = {};
};

// Called per line with tokens, then once with null at the end. 0 = go on.
using LineHandler = std::function<uint32_t(const TokenRecord* tokens, uint32_t line)>;

// Tokens point into a shared buffer, valid until the next call.
TokenRecord text_Tokenize(const char* line);

// Returns 1 when the file cannot be opened, else the last handler result.
uint32_t text_ReadFile(const char* name, const LineHandler& handler);
// Returns 2 when no memory can be had for the file, else the last handler result.
uint32_t text_ReadBuffer(const char* name, const LineHandler& handler, uint32_t key);

// The last line a handler rejected, for callers that report it elsewhere too
// (the command-line tool prints file and line).
struct ParseFailure {
    std::string file;
    uint32_t line = 0;
    std::string text;
    uint32_t result = 0;
};
const ParseFailure& text_LastFailure();
void text_ClearFailure();

// Scrambled item definitions: "SCR" and byte 1, then the scrambled bytes.
void text_Unscramble(uint8_t* data, size_t length, uint32_t key);
void text_Scramble(uint8_t* data, size_t length, uint32_t key);

// Replaces the extension after the first '.' or appends one. capacity is the
// buffer's size; the result is cut to fit.
void text_SetExtension(char* name, size_t capacity, const char* extension);
