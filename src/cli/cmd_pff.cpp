/*
 * Builds, lists and unpacks PFF archives. runPff picks the action from the first positional word.
 * pack reads each file whole, names it by its base name and hands all entries to pff_Write with
 * the global archive seed. list and extract open the archive inside a core session, and ArchivePtr
 * closes it when they return. extract loads one entry through the same loader the editor uses,
 * writes it out, then frees the loaded block.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/pff_write.h"

namespace {

constexpr const char* kHelp =
    "Usage: missed-cli pff pack OUT.pff [--scramble] FILE...\n"
    "       missed-cli pff list ARCHIVE\n"
    "       missed-cli pff extract ARCHIVE NAME [OUT]\n"
    "\n"
    "Packed PFF archives as the editor reads them (\"kzqt.pff\", \"terrains.pff\").\n"
    "\n"
    "  pack     writes OUT.pff holding each FILE under its base name: 1 to 19\n"
    "           characters, unique without regard to letter case. --scramble\n"
    "           stores every entry scrambled (flag bit 0) with the archive seed\n"
    "           (--pff-seed).\n"
    "  list     prints one line per entry: name, length in bytes, flags.\n"
    "  extract  writes entry NAME (letter case ignored) as the editor loads it,\n"
    "           unscrambled, to OUT or to standard output.\n"
    "\n"
    "Exit status: 0 success, 1 unreadable or damaged input or no such entry,\n"
    "2 wrong usage.\n";

// The arenas for one command, returned when it ends.
using ArchivePtr = std::unique_ptr<PffArchive, decltype(&pff_Close)>;

int usage(const std::string& what) { return cli_Fail(kExitUsage, "pff: " + what + " (see missed-cli pff --help)"); }

// Keeps what follows the last '/', so "maps/a.trn" gives "a.trn", and a path without '/' is kept
// whole; no other separator is split on.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ArchivePtr openArchive(const std::string& path) {
    return ArchivePtr(pff_Open(cli_UserPath(path).c_str()), &pff_Close);
}

int failArchive(const std::string& path) {
    return cli_Fail(kExitBadInput, path + ": missing, unreadable or not a sound PFF archive");
}

int pack(const CliArgs& args) {
    if (args.positional.size() < 3) return usage("pack needs OUT.pff and at least one FILE");
    const std::string& out = args.positional[1];
    const std::vector<std::string> files(args.positional.begin() + 2, args.positional.end());
    // Sized before the loop, so its strings stay in place while entries are pushed.
    std::vector<std::string> contents(files.size());
    std::vector<PffWriteEntry> entries;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!cli_ReadFile(cli_UserPath(files[i]), contents[i]))
            return cli_Fail(kExitBadInput, "cannot read " + files[i] + ": " + std::strerror(errno));
        // Each file adds exactly one entry, in order, so result.entry below indexes files and
        // entries alike.
        entries.push_back({baseName(files[i]), contents[i], args.has("--scramble")});
    }
    const PffWriteResult result = pff_Write(cli_UserPath(out), entries, g_data_keys.pff_seed);
    switch (result.status) {
        case PffWriteStatus::Ok: return kExitOk;
        case PffWriteStatus::BadName:
        case PffWriteStatus::DuplicateName:
            // Name problems are reported against the file that gave the name; size and write
            // failures fall through and are reported against OUT.
            return cli_Fail(kExitBadInput, files[result.entry] + ": entry name '" + entries[result.entry].name +
                                                "' " + pff_WriteStatusText(result.status));
        case PffWriteStatus::TooLarge:
        case PffWriteStatus::CannotWrite: break;
    }
    return cli_Fail(kExitBadInput, out + ": " + pff_WriteStatusText(result.status));
}

int list(const CliArgs& args) {
    if (args.positional.size() != 2) return usage("list needs exactly one ARCHIVE");
    CliCoreSession core;
    // ArchivePtr closes the archive on every return below, and since it is declared after core it
    // is destroyed before the session ends.
    const ArchivePtr archive = openArchive(args.positional[1]);
    if (!archive) return failArchive(args.positional[1]);
    for (uint32_t i = 0; i < pff_EntryCount(archive.get()); ++i) {
        const PffEntry* entry = pff_EntryAt(archive.get(), i);
        // The name is padded to 19 columns, the longest name pack allows. For example, an entry
        // "a.trn" of 12 bytes with flags 1 prints as a.trn, then 12 right-aligned in 10 columns,
        // then 0x00000001.
        std::printf("%-19s %10u 0x%08X\n", entry->name, entry->length, entry->flags);
    }
    return kExitOk;
}

int extract(const CliArgs& args) {
    if (args.positional.size() < 3 || args.positional.size() > 4) return usage("extract needs ARCHIVE NAME [OUT]");
    const std::string& path = args.positional[1];
    const std::string& name = args.positional[2];
    CliCoreSession core;
    const ArchivePtr archive = openArchive(path);
    if (!archive) return failArchive(path);
    const PffEntry* entry = pff_Find(archive.get(), name.c_str());
    if (!entry) return cli_Fail(kExitBadInput, path + ": no entry named " + name);
    // The loaded block is owned here and must go back through mem_FreeMem once it has been
    // written.
    auto* block = static_cast<const char*>(pff_LoadEntry(archive.get(), entry));
    if (!block) return cli_Fail(kExitBadInput, path + ": cannot load entry " + name);
    const std::string_view bytes(block, entry->length);

    bool written;
    if (args.positional.size() == 4) {
        written = cli_WriteFile(cli_UserPath(args.positional[3]), bytes);
    } else {
        // Success needs every byte written and the flush to succeed, so an error on standard
        // output is seen before exit.
        written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    }
    mem_FreeMem(const_cast<char*>(block));
    if (!written) {
        const std::string target = args.positional.size() == 4 ? args.positional[3] : "standard output";
        return cli_Fail(kExitBadInput, "cannot write " + target + ": " + std::strerror(errno));
    }
    return kExitOk;
}

int runPff(const CliArgs& args) {
    if (args.positional.empty()) return usage("missing pack, list or extract");
    const std::string& action = args.positional[0];
    // main accepts --scramble for the whole pff command, so it is refused here for list and
    // extract.
    if (action != "pack" && args.has("--scramble")) return usage("--scramble belongs to pack");
    if (action == "pack") return pack(args);
    if (action == "list") return list(args);
    if (action == "extract") return extract(args);
    return usage("unknown action '" + action + "'");
}

}  // namespace

const CliCommand kPffCommand = {
    "pff",
    "pff pack OUT.pff [--scramble] FILE... | list ARCHIVE | extract ARCHIVE NAME [OUT]",
    kHelp,
    {"--scramble"},
    runPff,
};
