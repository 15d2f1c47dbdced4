/*
 * Tests the two line readers, text_ReadFile and text_ReadBuffer, which split a file into lines,
 * skip blank and slash lines, and tokenize the rest. Each line is passed with its number to a
 * LineHandler, which is then called once more with a null record. The fixture resets the file,
 * memory and text modules, loads a message table built in memory, installs it with TextTool_Set,
 * and installs a headless platform that records message boxes instead of showing them. A shared
 * protocol runs through all three ways of reading. The remaining tests cover the file reader's
 * text-mode pieces, the buffer reader's CR LF splitting, the scrambled marker, archive entries,
 * and the failure paths with their messages, results and recorded ParseFailure.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/pff_write.h"
#include "foundation/datakeys.h"
#include "foundation/safeformat.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "foundation/textread_helpers.h"
#include "support/scratch.h"
#include "platform/headless/headless.h"

namespace {

using Strings = std::vector<std::string>;

// The two texts of the parse-failure message, in the table file layout.
std::string messageTable() {
    // ASCII_PARSE supplies the caption and BAD_LINE_NUMBER the body of the box shown when a
    // handler fails; the body takes the line number and the line text.
    std::vector<TableSection> sections = {
        {"Dialog Message", {{"ASCII_PARSE", "Parse Error", 0}, {"BAD_LINE_NUMBER", "Bad line %d: %s", 0}}, 0}};
    std::string bytes;
    EXPECT_TRUE(tablesrc_Write(sections, bytes));
    return bytes;
}

// File reads through text_ReadFile; Buffer and BufferScrambled read through text_ReadBuffer, the
// latter with the content scrambled behind the marker and read with the matching key.
enum class Reader { File, Buffer, BufferScrambled };
// The buffer reader unscrambles only with a nonzero key; with key 0 the marker is read as plain
// text.
constexpr uint32_t kTestKey = 0x6B4F2E91u;

std::string readerName(Reader reader) {
    switch (reader) {
        case Reader::File: return "File";
        case Reader::Buffer: return "Buffer";
        case Reader::BufferScrambled: return "BufferScrambled";
    }
    return "?";
}

class TextReadFixture : public ::testing::Test {
protected:
    // Each test starts from reset file, memory and text state, with strict formatting on so the
    // failure tests can check that the message format matched its arguments.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        file_Reset();
        mem_Reset();
        mem_StartUp();
        text_Reset();
        table_bytes = messageTable();
        table = table_FromBlock(table_bytes.data(), static_cast<uint32_t>(table_bytes.size()));
        ASSERT_NE(table, nullptr);
        TextTool_Set(table);
        ui_SetPlatform(&platform);
        fmt_SetStrict(true);
        fmt_ClearMismatches();
    }
    // Undoes SetUp in reverse: the formatter, platform and text source are cleared before the
    // table is freed and the modules are reset.
    void TearDown() override {
        fmt_Reset();
        ui_SetPlatform(nullptr);
        TextTool_Set(nullptr);
        if (table) table_Free(table);
        file_Reset();
        mem_Reset();
    }

    std::string write(const std::string& name, std::string_view bytes) {
        std::string at = dir / name;
        scratch_WriteFile(at, bytes);
        return at;
    }

    // Writes content as the reader expects it and reads it back.
    uint32_t read(Reader reader, const std::string& content, RecordingHandler& recorder) {
        // Every reader writes to the same input.txt, so each call overwrites the previous file;
        // path is kept for the tests that compare it with text_LastFailure().file.
        path = write("input.txt", reader == Reader::BufferScrambled ? scrambledFile(content, kTestKey) : content);
        switch (reader) {
            case Reader::File: return text_ReadFile(path.c_str(), recorder.handler());
            case Reader::Buffer: return text_ReadBuffer(path.c_str(), recorder.handler(), 0);
            case Reader::BufferScrambled: return text_ReadBuffer(path.c_str(), recorder.handler(), kTestKey);
        }
        // Reached only for a value outside the enum; 99 matches no result that these tests expect.
        return 99;
    }

    ScratchDir dir;
    std::string path;
    std::string table_bytes;
    const TextTable* table = nullptr;
    HeadlessPlatform platform;
};

// Files whose lines end in CR LF read the same through every reader.
struct ProtocolCase {
    const char* name;
    std::string content;
    Strings expected;
};

void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.name; }

// Each expected list ends with the null call, whose line number is one past the last line, so an
// empty file gives end:1. Lines that are blank, or whose first non-blank character is a slash,
// make no call but still count. The same holds for a line whose first token is a quoted text
// starting with a slash. An empty quoted token is dropped, while a trailing comma leaves an empty
// last token.
const ProtocolCase kProtocolCases[] = {
    {"EmptyFile", "", {"end:1"}},
    {"CommentLineSkippedButCounted", "a 1\r\n// comment\r\nb 2\r\n", {"1:a|1", "3:b|2", "end:4"}},
    {"BlankAndSlashLinesSkipped", "\r\n  \t \r\n/x y\r\nend\r\n", {"4:end", "end:5"}},
    {"SlashAfterLeadingBlanks", " \t/slash word\r\nkey\r\n", {"2:key", "end:3"}},
    {"QuotedFirstTokenStartingWithSlash", "\"/quoted\" x\r\n", {"end:2"}},
    {"EmptyQuotesThenWord", "\"\" x\r\n", {"1:x", "end:2"}},
    {"FinalLineWithoutLineEnd", "first\r\nlast", {"1:first", "2:last", "end:3"}},
    {"SeparatorsAndQuotes", "name \"two words\",  7,\r\n", {"1:name|two words|7|", "end:2"}},
};

class ReaderProtocolTest : public TextReadFixture,
                           public ::testing::WithParamInterface<std::tuple<ProtocolCase, Reader>> {};

TEST_P(ReaderProtocolTest, CallsHandlerPerLineThenOnceWithNull) {
    const auto& [c, reader] = GetParam();
    RecordingHandler recorder;
    // Open descriptors and live blocks are compared before and after to show that the read leaves
    // no file open and no memory allocated.
    const int descriptors = scratch_OpenDescriptors();
    const uint32_t live = mem_LiveBlocks(MemArena::Main);
    EXPECT_EQ(read(reader, c.content, recorder), 0u);
    EXPECT_EQ(recorder.calls, c.expected);
    // A successful read shows no message and leaves no failure result.
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(text_LastFailure().result, 0u);
    EXPECT_EQ(scratch_OpenDescriptors(), descriptors);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), live);
}

INSTANTIATE_TEST_SUITE_P(
    AllReaders, ReaderProtocolTest,
    ::testing::Combine(::testing::ValuesIn(kProtocolCases),
                       ::testing::Values(Reader::File, Reader::Buffer, Reader::BufferScrambled)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + readerName(std::get<1>(info.param));
    });

class ReaderFailureTest : public TextReadFixture, public ::testing::WithParamInterface<Reader> {};

// Ten lines of the form "line N value", each ending in CR LF.
std::string tenLines() {
    std::string content;
    for (int i = 1; i <= 10; ++i) content += "line " + std::to_string(i) + " value\r\n";
    return content;
}

TEST_P(ReaderFailureTest, HandlerFailingOnLine7Of10StopsWithMessageAndItsValue) {
    RecordingHandler recorder;
    recorder.fail_line = 7;
    recorder.fail_result = 5;
    EXPECT_EQ(read(GetParam(), tenLines(), recorder), 5u);

    Strings expected;
    for (int i = 1; i <= 7; ++i) expected.push_back(std::to_string(i) + ":line|" + std::to_string(i) + "|value");
    EXPECT_EQ(recorder.calls, expected);  // no final null call

    // One stop box with an OK button, owned by the main window, carries the table's caption and a
    // body filled with the line number and the raw line text; the empty last mismatch shows the
    // body format matched its arguments.
    ASSERT_EQ(platform.shown.size(), 1u);
    const auto& box = platform.shown[0];
    EXPECT_EQ(box.caption, "Parse Error");
    EXPECT_EQ(box.text, "Bad line 7: line 7 value");
    EXPECT_EQ(box.icon, MbIcon::Stop);
    EXPECT_EQ(box.buttons, MbButtons::Ok);
    EXPECT_TRUE(box.owner_is_main);
    EXPECT_EQ(fmt_LastMismatch(), "");

    // The failure record keeps the file path, the line number, the line's text and the handler's
    // result.
    const ParseFailure& failure = text_LastFailure();
    EXPECT_EQ(failure.file, path);
    EXPECT_EQ(failure.line, 7u);
    EXPECT_EQ(failure.text, "line 7 value");
    EXPECT_EQ(failure.result, 5u);
}

// A nonzero result from the final null call is returned as is and shows no box; the failure record
// takes the null call's line, here 3, one past the two lines read.
TEST_P(ReaderFailureTest, FinalCallFailureIsReturnedWithoutMessage) {
    RecordingHandler recorder;
    recorder.final_result = 3;
    EXPECT_EQ(read(GetParam(), "a\r\n// c\r\n", recorder), 3u);
    EXPECT_EQ(recorder.calls, (Strings{"1:a", "end:3"}));
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(text_LastFailure().line, 3u);
    EXPECT_EQ(text_LastFailure().result, 3u);
    EXPECT_EQ(text_LastFailure().file, path);
}

// With no text table installed, both the caption and the body are kBadTextToolString.
TEST_P(ReaderFailureTest, MissingTextKeysShowThePlaceholder) {
    TextTool_Set(nullptr);
    fmt_SetStrict(false);
    RecordingHandler recorder;
    recorder.fail_line = 1;
    recorder.fail_result = 1;
    EXPECT_EQ(read(GetParam(), "bad line\r\n", recorder), 1u);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].caption, kBadTextToolString);
    EXPECT_EQ(platform.shown[0].text, kBadTextToolString);
}

TEST_P(ReaderFailureTest, SuccessfulReadClearsAnEarlierFailure) {
    RecordingHandler failing;
    failing.fail_line = 1;
    failing.fail_result = 4;
    ASSERT_EQ(read(GetParam(), "x\r\n", failing), 4u);
    RecordingHandler passing;
    EXPECT_EQ(read(GetParam(), "x\r\n", passing), 0u);
    EXPECT_EQ(text_LastFailure().result, 0u);
    EXPECT_EQ(text_LastFailure().line, 0u);
}

// An empty LineHandler makes either reader return 1.
TEST_P(ReaderFailureTest, EmptyHandlerReadsNothing) {
    path = write("input.txt", "a\r\n");
    LineHandler none;
    uint32_t result = GetParam() == Reader::File ? text_ReadFile(path.c_str(), none)
                                                 : text_ReadBuffer(path.c_str(), none, 0);
    EXPECT_EQ(result, 1u);
}

INSTANTIATE_TEST_SUITE_P(AllReaders, ReaderFailureTest,
                         ::testing::Values(Reader::File, Reader::Buffer, Reader::BufferScrambled),
                         [](const auto& info) { return readerName(info.param); });

// File reader only: text-mode line ends and pieces of up to 699 characters.
struct FileCase {
    const char* name;
    std::string content;
    Strings expected;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const FileCase kFileCases[] = {
    {"LineFeedOnly", "a\nb\n", {"1:a", "2:b", "end:3"}},
    {"MixedLineEnds", "a\r\nb\nc", {"1:a", "2:b", "3:c", "end:4"}},
    {"LoneCarriageReturnIsOrdinary", "a\rb\n", {"1:a\rb", "end:2"}},
    {"CarriageReturnAtEndOfFileIsOrdinary", "a\r", {"1:a\r", "end:2"}},
    {"Line698FitsOnePiece", std::string(698, 'x') + "\n", {"1:" + std::string(698, 'x'), "end:2"}},
    {"Line698WithCrLfFitsOnePiece", std::string(698, 'x') + "\r\nz\r\n",
     {"1:" + std::string(698, 'x'), "2:z", "end:3"}},
    {"Line699LeavesItsLineFeedAsAnEmptyPiece", std::string(699, 'x') + "\nz\n",
     {"1:" + std::string(699, 'x'), "3:z", "end:4"}},
    {"Line1200ArrivesAsTwoPieces", std::string(699, 'x') + std::string(501, 'y') + "\n",
     {"1:" + std::string(699, 'x'), "2:" + std::string(501, 'y'), "end:3"}},
};

class FileReaderTest : public TextReadFixture, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileReaderTest, SplitsAsTextModeStream) {
    RecordingHandler recorder;
    EXPECT_EQ(read(Reader::File, GetParam().content, recorder), 0u);
    EXPECT_EQ(recorder.calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, FileReaderTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextReadFixture, FileReaderMessageShowsThePieceWithoutLineEnd) {
    RecordingHandler recorder;
    recorder.fail_line = 2;
    recorder.fail_result = 9;
    // The two spaces inside the line survive into the message, while the CR LF does not.
    EXPECT_EQ(read(Reader::File, "ok\r\nbroken  line\r\n", recorder), 9u);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Bad line 2: broken  line");
}

TEST_F(TextReadFixture, FileReaderCannotOpenReturns1WithoutCalls) {
    RecordingHandler recorder;
    // The second name is the scratch directory itself, which cannot be read as a file either.
    for (const std::string& name : {(dir / "missing.mis"), (dir / "")}) {
        recorder.calls.clear();
        EXPECT_EQ(text_ReadFile(name.c_str(), recorder.handler()), 1u) << name;
        EXPECT_TRUE(recorder.calls.empty()) << name;
        EXPECT_EQ(text_LastFailure().result, 1u);
        EXPECT_EQ(text_LastFailure().line, 0u);
    }
    EXPECT_TRUE(platform.shown.empty());
}

// Buffer reader only: lines end at CR LF and nowhere else; the marker.
struct BufferCase {
    const char* name;
    std::string content;
    uint32_t key;
    Strings expected;
};

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

// The buffer reader ends lines only at CR LF, so a lone LF or CR stays in the text. A zero byte
// ends the line text, and the rest of that line is dropped. The marker is unscrambled only with a
// nonzero key, and a file that is too short for the marker or lacks it is read as plain. A line is
// cut to 1000 characters before tokenizing: 995 a's, a space and 204 b's keep only 4 b's.
const BufferCase kBufferCases[] = {
    {"LineFeedAloneIsOrdinary", "a\nb\n", 0, {"1:a\nb\n", "end:2"}},
    {"CarriageReturnAloneIsOrdinary", "a\rb\r\n", 0, {"1:a\rb", "end:2"}},
    {"CarriageReturnBeforeCrLf", "a\r\r\nb", 0, {"1:a\r", "2:b", "end:3"}},
    {"ZeroByteEndsTheLineText", std::string("a\0b c\r\nd\r\n", 10), 0, {"1:a", "2:d", "end:3"}},
    {"MarkerReadWithKeyZeroIsPlainText", "SCR\x01 name\r\n", 0, {"1:SCR\x01|name", "end:2"}},
    {"PlainFileWithKeyIsReadUnchanged", "plain text\r\n", kTestKey, {"1:plain|text", "end:2"}},
    {"ShortFileWithKey", "SC", kTestKey, {"1:SC", "end:2"}},
    {"MarkerOnlyUnscramblesNothing", "SCR\x01", kTestKey, {"end:1"}},
    {"Line1200CutTo1000ForTokens", std::string(995, 'a') + " " + std::string(204, 'b') + "\r\nx\r\n", 0,
     {"1:" + std::string(995, 'a') + "|bbbb", "2:x", "end:3"}},
};

class BufferReaderTest : public TextReadFixture, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(BufferReaderTest, SplitsAtCrLfOnly) {
    const auto& c = GetParam();
    // input.def is written exactly as given, with no scrambling added, so each case controls the
    // marker itself.
    path = write("input.def", c.content);
    uint32_t live = mem_LiveBlocks(MemArena::Main);
    RecordingHandler recorder;
    EXPECT_EQ(text_ReadBuffer(path.c_str(), recorder.handler(), c.key), 0u);
    EXPECT_EQ(recorder.calls, c.expected);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), live);
}

INSTANTIATE_TEST_SUITE_P(Lines, BufferReaderTest, ::testing::ValuesIn(kBufferCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Live blocks are checked after a handler stops a scrambled read and again after a failing final
// call.
TEST_F(TextReadFixture, BufferReaderFreesItsBlockOnEveryPath) {
    uint32_t live = mem_LiveBlocks(MemArena::Main);
    RecordingHandler stops;
    stops.fail_line = 2;
    stops.fail_result = 1;
    EXPECT_EQ(read(Reader::BufferScrambled, "a\r\nb\r\nc\r\n", stops), 1u);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), live);

    RecordingHandler final_fails;
    final_fails.final_result = 1;
    EXPECT_EQ(read(Reader::Buffer, "a\r\n", final_fails), 1u);
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), live);
}

// A missing file gives result 2 with no calls and no box, and the record names the file that was
// asked for.
TEST_F(TextReadFixture, BufferReaderMissingFileReturns2WithoutCalls) {
    RecordingHandler recorder;
    std::string missing = (dir / "missing.def");
    EXPECT_EQ(text_ReadBuffer(missing.c_str(), recorder.handler(), kTestKey), 2u);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(text_LastFailure().result, 2u);
    EXPECT_EQ(text_LastFailure().file, missing);
}

// The archive is written into the scratch directory, made current, and then opened. The entry
// stored as LINES.DEF is found by the lower-case name, and its content is unscrambled with the key
// just as a plain file's would be. The comma inside the quotes stays in its token.
TEST_F(TextReadFixture, BufferReaderReadsAnArchiveEntryByItsPlainName) {
    WorkingDirectory cwd(dir.path());
    const std::string defs = scrambledFile("tank 1\r\n\"Jeep, open\"\r\nend", kTestKey);
    const PffWriteEntry entries[] = {{"LINES.DEF", defs, false}};
    ASSERT_EQ(pff_Write("kzqt.pff", entries, g_data_keys.pff_seed).status, PffWriteStatus::Ok);
    file_OpenArchives("kzqt.pff", nullptr, nullptr);
    ASSERT_EQ(file_ArchiveCount(), 1);

    uint32_t live = mem_LiveBlocks(MemArena::Main);
    RecordingHandler recorder;
    EXPECT_EQ(text_ReadBuffer("lines.def", recorder.handler(), kTestKey), 0u);
    EXPECT_EQ(recorder.calls, (Strings{"1:tank|1", "2:Jeep, open|", "3:end", "end:4"}));
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), live);
}

TEST_F(TextReadFixture, BufferReaderWithoutMemoryReturns2WithoutCalls) {
    // After the reset, the main arena is limited to 4096 bytes, too small for the 8000-byte file,
    // so the read fails with 2 before any call and leaves the live block count unchanged.
    mem_Reset();
    mem_SetSizeSetting(MemArena::Main, 4096);
    ASSERT_EQ(mem_Init(), 0);
    path = write("big.def", std::string(8000, 'x') + "\r\n");
    uint32_t live = mem_LiveBlocks(MemArena::Main);
    RecordingHandler recorder;
    EXPECT_EQ(text_ReadBuffer(path.c_str(), recorder.handler(), 0), 2u);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(mem_LiveBlocks(MemArena::Main), live);
}

}  // namespace
