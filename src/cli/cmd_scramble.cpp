/*
 * Produces the scrambled items file. The input is read whole and the marker bytes are put in
 * front. Only the bytes after the marker are then scrambled in place, with the item-definition key
 * from g_data_keys, before the result is written.
 */
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "cli/cli.h"
#include "cli/commands.h"
#include "foundation/datakeys.h"
#include "foundation/textread.h"

namespace {

int runScrambleItems(const CliArgs& args) {
    if (args.positional.size() != 2)
        return cli_Fail(kExitUsage, "scramble-items needs IN and OUT (see scramble-items --help)");
    const std::string in_path = cli_UserPath(args.positional[0]);
    const std::string out_path = cli_UserPath(args.positional[1]);

    std::string plain;
    if (!cli_ReadFile(in_path, plain))
        return cli_Fail(kExitBadInput, "cannot read " + in_path + ": " + std::strerror(errno));

    // sizeof counts the whole marker array, so the scrambled range starts right after it and
    // covers exactly plain.size() bytes.
    std::string out(kScrambleMarker, sizeof kScrambleMarker);
    out += plain;
    text_Scramble(reinterpret_cast<uint8_t*>(out.data() + sizeof kScrambleMarker), plain.size(),
                  g_data_keys.items_key);
    // main sets the key in g_data_keys from --items-key before any command runs.
    if (!cli_WriteFile(out_path, out))
        return cli_Fail(kExitBadInput, "cannot write " + out_path + ": " + std::strerror(errno));
    return kExitOk;
}

}  // namespace

const CliCommand kScrambleItemsCommand = {
    "scramble-items",
    "scramble-items IN OUT",
    "Usage: missed-cli [--items-key HEX] scramble-items IN OUT\n"
    "\n"
    "Writes OUT as the scrambled form of the plain item definitions IN: the\n"
    "four marker bytes \"SCR\" and 1, then the bytes of IN scrambled with the\n"
    "item-definition key (the default, or --items-key). The editor reads the\n"
    "result as items.def exactly as it would read IN.\n"
    "\n"
    "Exit status: 0 written, 1 IN unreadable or OUT unwritable, 2 wrong usage.\n",
    {},
    runScrambleItems,
};
