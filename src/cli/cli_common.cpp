/*
 * Shared helpers for the command-line sub-commands. A start directory, set once by
 * cli_SetStartDirectory, is what cli_UserPath joins relative paths onto; until it is set, paths
 * pass through as typed. CliCoreSession brings up the memory arena for its lifetime. The other
 * helpers look up parsed options, print errors to stderr while handing back an exit code, read and
 * write whole files, and parse hex. The last two start the game data and load a metafile, each
 * telling on stderr why it failed.
 */
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/cli.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/textread.h"
#include "gamedata/startup.h"
#include "mission/metafile.h"

namespace {
struct CliState {
    // Empty means relative paths are used as typed.
    std::string start_directory;
};
CliState g_cli;
}  // namespace

void cli_SetStartDirectory(const std::string& directory) { g_cli.start_directory = directory; }

std::string cli_UserPath(const std::string& path) {
    // With start directory "/work", "a.mis" becomes "/work/a.mis" and "/tmp/a.mis" stays as it is.
    // An empty path stays empty instead of turning into "/work/".
    if (path.empty() || path[0] == '/' || g_cli.start_directory.empty()) return path;
    return g_cli.start_directory + "/" + path;
}

CliCoreSession::CliCoreSession() { mem_StartUp(); }

// Undoes the start-up: the file state is reset first, then the memory arena.
CliCoreSession::~CliCoreSession() {
    file_Reset();
    mem_Reset();
}

// Linear search; if an option was given twice the first value wins. The pointer stays valid only
// while this CliArgs lives.
const std::string* CliArgs::value(std::string_view option) const {
    for (const auto& [name, given] : values)
        if (name == option) return &given;
    return nullptr;
}

bool CliArgs::has(std::string_view flag) const {
    for (const auto& f : flags)
        if (f == flag) return true;
    return false;
}

// Returns the code so a caller can write "return cli_Fail(...)".
int cli_Fail(int code, const std::string& what) {
    std::fprintf(stderr, "missed-cli: %s\n", what.c_str());
    return code;
}

bool cli_ReadFile(const std::string& path, std::string& out) {
    // A directory opens as a stream but its first read throws.
    std::error_code ignored;
    // The error_code overload does not throw; a missing path yields false here and then fails at
    // the open below. EISDIR lets callers report the cause through strerror(errno).
    if (std::filesystem::is_directory(path, ignored)) {
        errno = EISDIR;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading to the end sets eof and fail, which is expected; only bad() means a read error.
    return !in.bad();
}

bool cli_WriteFile(const std::string& path, std::string_view bytes) {
    // trunc empties an existing file as soon as it opens, even if the write then fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first means a write error shows up in the stream state tested below.
    out.flush();
    return static_cast<bool>(out);
}

bool cli_ParseHex(std::string_view text, unsigned& out) {
    // The prefix is stripped only when a digit follows it, so a bare "0x" is kept and then fails
    // on 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    // At most eight hex digits, which is 32 bits, so the loop cannot overflow a 32-bit unsigned.
    // For "0x1A": 1*16 + 10 = 26.
    if (text.empty() || text.size() > 8) return false;
    unsigned value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // out is left untouched on any failure.
    out = value;
    return true;
}

bool cli_StartGameData(const std::string& command) {
    if (gamedata_StartUp()) return true;
    cli_Fail(kExitBadInput, command + ": the game data cannot be loaded (text.bin and kzqtwpn.bin are needed; see --data)");
    return false;
}

bool cli_LoadMission(MissionDoc& page, const std::string& path) {
    text_ClearFailure();
    if (metafile_Load(page, cli_UserPath(path).c_str())) return true;
    // A rejected line always has text; the failure at the end of the file,
    // when a block is still open, has none.
    const ParseFailure& failure = text_LastFailure();
    // Three cases: a rejected line (number and text), a failure with a line but no text (the file
    // ended inside a block), and no line at all (the file could not be read).
    if (failure.line != 0 && !failure.text.empty())
        cli_Fail(kExitBadInput, path + ":" + std::to_string(failure.line) + ": line rejected: " + failure.text);
    else if (failure.line != 0)
        cli_Fail(kExitBadInput, path + ": the file ends inside a block");
    else
        cli_Fail(kExitBadInput, path + ": cannot be read");
    return false;
}
