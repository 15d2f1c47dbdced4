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

// Clears the tokenizer buffer and the recorded failure.
void text_Reset();

// Both readers number every physical line from 1, pass each line whose first
// token does not begin with '/' to the handler, stop at the first nonzero
// result (parse-failure message box, that result returned), and otherwise end
// with one handler call with null and the number of lines + 1.
// An empty handler reads nothing and returns 1.

// Loose file, text mode (CR LF and LF both end a line), pieces of up to 699
// characters. Returns 1 when the file cannot be opened, else the last handler result.
uint32_t text_ReadFile(const char* name, const LineHandler& handler);
// Whole file through the file layer (disk or archive), lines ending at CR LF;
// unscrambled first when key != 0 and the file starts with the marker.
// Returns 2 when the file is missing or no memory can be had, else the last handler result.
uint32_t text_ReadBuffer(const char* name, const LineHandler& handler, uint32_t key);

// The outcome of the last read, for callers that report it elsewhere too (the
// command-line tool prints file and line). result 0: the read ended well.
// Otherwise the rejected line (text empty when the final null call failed), or
// line 0 when the file could not be read at all.
struct ParseFailure {
    std::string file;
    uint32_t line = 0;
    std::string text;
    uint32_t result = 0;
};
const ParseFailure& text_LastFailure();
void text_ClearFailure();

// Scrambled item definitions: "SCR" and byte 1, then the scrambled bytes.
inline constexpr char kScrambleMarker[4] = {'S', 'C', 'R', 1};
void text_Unscramble(uint8_t* data, size_t length, uint32_t key);
void text_Scramble(uint8_t* data, size_t length, uint32_t key);

// Replaces the extension after the first '.' of the name's last path component,
// or appends one. capacity is the buffer's size; the result is cut to fit.
void text_SetExtension(char* name, size_t capacity, const char* extension);
