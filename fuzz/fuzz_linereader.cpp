// Feeds arbitrary bytes to the tokenizer and to both line readers (the buffer
// reader with and without a key), through a temporary file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/textread.h"

namespace {

struct FuzzState {
    std::string path;
    bool ready = false;
};
FuzzState g_fuzz;

bool prepare() {
    if (g_fuzz.ready) return true;
    char pattern[] = "/tmp/fuzz_linereader-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) return false;
    close(fd);
    g_fuzz.path = pattern;
    std::atexit([] { std::remove(g_fuzz.path.c_str()); });
    file_Reset();
    mem_Reset();
    mem_SetSizeSetting(MemArena::Main, 4u << 20);
    if (mem_Init() != 0) return false;
    g_fuzz.ready = true;
    return true;
}

// Reads every byte of every token; a line whose first token starts with '!'
// is rejected so that the failure path runs too.
uint32_t touchTokens(const TokenRecord* record, uint32_t line) {
    if (!record) return line & 1u;
    if (record->count == 0 || record->count > static_cast<uint32_t>(kMaxTokens)) std::abort();
    size_t total = 0;
    for (uint32_t i = 0; i < record->count; ++i) {
        size_t length = std::strlen(record->tokens[i]);
        if (length > kTokenLineMax) std::abort();
        for (size_t k = 0; k < length; ++k) total += static_cast<unsigned char>(record->tokens[i][k]);
    }
    if (record->tokens[0][0] == '/') std::abort();
    return record->tokens[0][0] == '!' ? static_cast<uint32_t>(total % 7 + 1) : 0;
}

bool writeInput(const std::string& bytes) {
    FILE* file = std::fopen(g_fuzz.path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!prepare()) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    TokenRecord record = text_Tokenize(text.c_str());
    for (uint32_t i = 0; i < record.count; ++i) (void)std::strlen(record.tokens[i]);

    const uint32_t live = mem_LiveBlocks(MemArena::Main);
    if (!writeInput(text)) return 0;
    text_ReadFile(g_fuzz.path.c_str(), touchTokens);
    text_ReadBuffer(g_fuzz.path.c_str(), touchTokens, 0);
    text_ReadBuffer(g_fuzz.path.c_str(), touchTokens, kDefaultItemsKey);
    // The same bytes behind the marker, so the unscrambling path always runs.
    if (!writeInput(std::string(kScrambleMarker, sizeof kScrambleMarker) + text)) return 0;
    text_ReadBuffer(g_fuzz.path.c_str(), touchTokens, kDefaultItemsKey);
    if (mem_LiveBlocks(MemArena::Main) != live) std::abort();
    return 0;
}
