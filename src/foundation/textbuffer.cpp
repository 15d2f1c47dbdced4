#include <cstring>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/textread.h"
#include "foundation/textread_state.h"

namespace {

inline constexpr uint32_t kNoMemory = 2;

// The file's bytes in one block of the main arena, freed on every path.
struct FileBlock {
    char* data = nullptr;
    uint32_t length = 0;

    FileBlock() = default;
    FileBlock(const FileBlock&) = delete;
    FileBlock& operator=(const FileBlock&) = delete;
    ~FileBlock() {
        if (data) mem_FreeMem(data);
    }
};

// Reads the whole file through the file layer. The block holds one byte more
// than the file, a zero behind the last byte, so that a final line without
// CR LF ends inside the block.
bool loadBlock(const char* name, FileBlock& block) {
    file_OpenEx(name);
    int32_t size = file_FileSizeEx(name);
    file_Close();
    if (size < 0) return false;
    if (file_OpenEx(name) < 0) return false;
    void* data = mem_GetMemEx(static_cast<uint32_t>(size) + 1, 16, 0, nullptr);
    if (!data) {
        file_Close();
        return false;
    }
    block.data = static_cast<char*>(data);
    int32_t read = size > 0 ? file_Read(block.data, static_cast<uint32_t>(size)) : 0;
    file_Close();
    // A short or failed read leaves only what arrived; nothing behind it is read.
    block.length = read < 0 ? 0 : (read > size ? static_cast<uint32_t>(size) : static_cast<uint32_t>(read));
    block.data[block.length] = '\0';
    return true;
}

// Lines of the block, each ended at CR LF; the CR becomes the line's zero.
class BlockLines {
public:
    BlockLines(char* begin, char* end) : pos_(begin), end_(end) {}

    const char* next() {
        if (pos_ >= end_) return nullptr;
        char* line = pos_;
        for (char* p = pos_; p + 1 < end_; ++p) {
            if (p[0] == '\r' && p[1] == '\n') {
                *p = '\0';
                pos_ = p + 2;
                return line;
            }
        }
        pos_ = end_;  // the final line without CR LF, ended by the block's extra zero
        return line;
    }

private:
    char* pos_;
    char* end_;
};

}  // namespace

uint32_t text_ReadBuffer(const char* name, const LineHandler& handler, uint32_t key) {
    if (!name || !handler) {
        text_RecordUnreadable(name, 1);
        return 1;
    }
    FileBlock block;
    if (!loadBlock(name, block)) {
        text_RecordUnreadable(name, kNoMemory);
        return kNoMemory;
    }
    char* begin = block.data;
    char* end = block.data + block.length;
    if (key != 0 && block.length >= sizeof kScrambleMarker &&
        std::memcmp(begin, kScrambleMarker, sizeof kScrambleMarker) == 0) {
        begin += sizeof kScrambleMarker;
        text_Unscramble(reinterpret_cast<uint8_t*>(begin), static_cast<size_t>(end - begin), key);
    }
    BlockLines lines(begin, end);
    return text_RunLines(name, handler, [&lines] { return lines.next(); });
}
