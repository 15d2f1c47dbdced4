/*
 * Reads a loose text file line by line and feeds each tokenized line to a handler. FilePieces cuts
 * the stream into zero-terminated pieces. text_RunLines numbers them from 1 and skips blank and
 * '/' lines. It stops at the first nonzero handler result, recording it in g_text and showing it
 * in a message box. Otherwise it ends with one call that passes a null record.
 */
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "foundation/safeformat.h"
#include "foundation/textread.h"
#include "foundation/textread_state.h"
#include "foundation/texttable.h"
#include "platform/ui.h"

namespace {

void recordFailure(const char* name, uint32_t line, const char* text, uint32_t result) {
    g_text.failure = ParseFailure{name ? name : "", line, text ? text : "", result};
}

void showParseFailure(uint32_t line, const char* text) {
    std::string message = fmt_Format(TextTool_Get("Dialog Message", "BAD_LINE_NUMBER"), {line, text});
    ui_MessageBox(message, TextTool_Get("Dialog Message", "ASCII_PARSE"), MbButtons::Ok, MbIcon::Stop, true);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Line pieces of a loose file as a text-mode stream delivers them: CR LF
// arrives as LF, a piece holds at most kPieceMax characters, and the LF that
// ends a piece is removed.
class FilePieces {
public:
    // A longer line arrives as several pieces, each numbered as its own line: 1500 characters give
    // pieces of 699, 699 and 102.
    static constexpr size_t kPieceMax = 699;

    explicit FilePieces(std::FILE* file) : file_(file) {}

    const char* next() {
        size_t length = 0;
        while (length < kPieceMax) {
            int c = get();
            if (c == EOF) break;
            if (c == '\n') {
                piece_[length] = '\0';
                return piece_;
            }
            piece_[length++] = static_cast<char>(c);
        }
        // Null only at end of file with nothing read; an empty line returns an empty piece, and
        // the loop goes on.
        if (length == 0) return nullptr;
        piece_[length] = '\0';
        return piece_;
    }

private:
    int get() {
        int c = std::getc(file_);
        // CR LF becomes LF; a lone CR, or one at the end of the file, stays in the text.
        if (c == '\r') {
            int after = std::getc(file_);
            if (after == '\n') return '\n';
            if (after != EOF) std::ungetc(after, file_);
        }
        return c;
    }

    std::FILE* file_;
    char piece_[kPieceMax + 1] = {};
};

}  // namespace

void text_RecordUnreadable(const char* name, uint32_t result) { recordFailure(name, 0, "", result); }

uint32_t text_RunLines(const char* name, const LineHandler& handler, const NextLine& next_line) {
    // Cleared first, so a failure from an earlier file is not reported for this one.
    text_ClearFailure();
    uint32_t number = 0;
    while (const char* line = next_line()) {
        ++number;
        TokenRecord record = text_Tokenize(line);
        if (record.count == 0 || record.tokens[0][0] == '/') continue;
        uint32_t result = handler(&record, number);
        if (result != 0) {
            recordFailure(name, number, line, result);
            showParseFailure(number, line);
            return result;
        }
    }
    // The closing call with a null record signals the end to the handler; after 10 lines it gets
    // number 11. A failure here is recorded but shows no message box.
    uint32_t result = handler(nullptr, number + 1);
    if (result != 0) recordFailure(name, number + 1, "", result);
    return result;
}

uint32_t text_ReadFile(const char* name, const LineHandler& handler) {
    std::error_code error;
    // The error_code overload does not throw; on an error it yields false, and fopen below
    // decides.
    if (!name || !handler || std::filesystem::is_directory(name, error)) {
        text_RecordUnreadable(name, 1);
        return 1;
    }
    // Binary mode: FilePieces does the text-mode line-end translation itself,
    // the same on every platform.
    FileHandle file(std::fopen(name, "rb"));
    if (!file) {
        text_RecordUnreadable(name, 1);
        return 1;
    }
    FilePieces pieces(file.get());
    return text_RunLines(name, handler, [&pieces] { return pieces.next(); });
}
