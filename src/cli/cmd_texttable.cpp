#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"

namespace {

constexpr const char* kUsage = "texttable build SOURCE OUT.bin | dump TABLE.bin | get TABLE.bin SECTION KEY";

constexpr const char* kHelp =
    "Usage: missed-cli texttable build SOURCE OUT.bin\n"
    "       missed-cli texttable dump TABLE.bin\n"
    "       missed-cli texttable get TABLE.bin SECTION KEY\n"
    "\n"
    "Keyed text tables (text.bin, kzqtwpn.bin, vo3items.bin) and their readable source.\n"
    "\n"
    "  build  compiles SOURCE into the table file OUT.bin\n"
    "  dump   prints the table as source; building that source gives a table\n"
    "         with the same lookups, and a table built from canonical source\n"
    "         dumps to that same source\n"
    "  get    prints the text of KEY in SECTION followed by a line break, as the\n"
    "         editor finds it: names compare without regard to case and only the\n"
    "         first section of that name is searched; an empty text prints as an\n"
    "         empty line\n"
    "\n"
    "Source format:\n"
    "  # comment\n"
    "  [Dialog Message]\n"
    "  ASCII_PARSE = \"Parse Error\"\n"
    "  BAD_LINE_NUMBER = \"Error in line %i:\\n\"\n"
    "                    \"%s\"\n"
    "  A quoted line continues the text of the key above it. Escapes: \\n \\r \\t\n"
    "  \\\\ \\\" \\xHH. A repeated section or key is an error.\n"
    "\n"
    "Exit status: 0 success; 1 unreadable or damaged input, a source error\n"
    "(reported as FILE:LINE: message) or a key that is not found; 2 wrong usage.\n";

int usage(const std::string& what) { return cli_Fail(kExitUsage, "texttable: " + what + " (see texttable --help)"); }

// Returns false with the failure's exit code in code, so callers return it unchanged.
bool readInput(const std::string& typed, std::string& bytes, int& code) {
    if (cli_ReadFile(cli_UserPath(typed), bytes)) return true;
    code = cli_Fail(kExitBadInput, "cannot read " + typed + ": " + std::strerror(errno));
    return false;
}

int build(const std::string& source_path, const std::string& out_path) {
    std::string source;
    int code = kExitOk;
    if (!readInput(source_path, source, code)) return code;
    std::string table;
    TableSourceError error;
    // The source path is passed along so a compile error can be reported as FILE:LINE.
    if (!tablesrc_Compile(source, source_path, table, error)) return cli_Fail(kExitBadInput, tablesrc_ErrorText(error));
    if (!cli_WriteFile(cli_UserPath(out_path), table))
        return cli_Fail(kExitBadInput, "cannot write " + out_path + ": " + std::strerror(errno));
    return kExitOk;
}

// Runs `use` on the table read from path; damaged tables are reported.
template <typename Use>
int withTable(const std::string& path, Use use) {
    std::string bytes;
    int code = kExitOk;
    if (!readInput(path, bytes, code)) return code;
    // table_FromBlock takes a 32-bit length, so larger files are refused before the cast.
    if (bytes.size() > UINT32_MAX) return cli_Fail(kExitBadInput, path + ": too large for a text table");
    const TextTable* table = table_FromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (!table) return cli_Fail(kExitBadInput, path + ": not a valid text table (a count or offset points outside it)");
    // The action's exit code is kept while the table is freed, so the table is freed whatever the
    // action returns.
    code = use(table);
    table_Free(table);
    return code;
}

int dump(const std::string& path) {
    return withTable(path, [](const TextTable* table) {
        // The dump is the source form of the whole table, written as it is with no line break
        // added.
        std::string source = tablesrc_Decompile(table);
        std::fwrite(source.data(), 1, source.size(), stdout);
        return kExitOk;
    });
}

int get(const std::string& path, const std::string& section, const std::string& key) {
    return withTable(path, [&](const TextTable* table) {
        // Null means the section or key was not found; this gives exit code 1 with nothing printed
        // to standard output.
        const char* text = table_Find(table, section.c_str(), key.c_str());
        if (!text) return cli_Fail(kExitBadInput, path + ": key " + key + " not found in section " + section);
        std::fputs(text, stdout);
        // Adding a line break means an empty text still prints one empty line.
        std::fputc('\n', stdout);
        return kExitOk;
    });
}

int runTexttable(const CliArgs& args) {
    const auto& p = args.positional;
    if (p.empty()) return usage("missing sub-command build, dump or get");
    const std::string& what = p[0];
    // Each sub-command checks its exact word count, the sub-command included: build needs 3, dump
    // 2 and get 4.
    if (what == "build") return p.size() == 3 ? build(p[1], p[2]) : usage("build takes SOURCE and OUT.bin");
    if (what == "dump") return p.size() == 2 ? dump(p[1]) : usage("dump takes TABLE.bin");
    if (what == "get") return p.size() == 4 ? get(p[1], p[2], p[3]) : usage("get takes TABLE.bin, SECTION and KEY");
    return usage("unknown sub-command '" + what + "'");
}

}  // namespace

// No flags or value options are listed, so main refuses any -- word that follows texttable.
const CliCommand kTexttableCommand = {"texttable", kUsage, kHelp, {}, runTexttable};
