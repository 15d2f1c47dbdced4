/*
 * Rewrites an 8-bit PCX through the editor's own PCX writer. The image is read into an ImageDesc,
 * its palette is copied into a flat RGB array, and the pixels and palette go to pcx_Write8 with
 * the same width and height.
 */
#include <array>
#include <string>

#include "cli/cli.h"
#include "cli/commands.h"
#include "gamedata/image.h"

namespace {

int runPcx8(const CliArgs& args) {
    if (args.positional.size() != 2) return cli_Fail(kExitUsage, "pcx8 needs IN.pcx and OUT.pcx (see pcx8 --help)");
    const std::string in = cli_UserPath(args.positional[0]), out = cli_UserPath(args.positional[1]);
    CliCoreSession core;
    ImageDesc image{};
    if (pcx_Read8(image, in.c_str()) != kImageOk) {
        // The descriptor is released on this failure path as well as on the success path below.
        image_Release(image);
        return cli_Fail(kExitBadInput, in + ": missing, damaged or not an 8-bit PCX");
    }
    // Room for 256 RGB triples of three bytes each.
    std::array<uint8_t, 768> palette{};
    image_PaletteRgb(image, palette.data());
    const int written = pcx_Write8(image.pixels, palette.data(), out.c_str(), image.width, image.height);
    // Released before the write result is checked, so both outcomes free it.
    image_Release(image);
    if (!written) return cli_Fail(kExitBadInput, "cannot write " + out);
    return kExitOk;
}

}  // namespace

const CliCommand kPcx8Command = {
    "pcx8",
    "pcx8 IN.pcx OUT.pcx",
    "Usage: missed-cli pcx8 IN.pcx OUT.pcx\n"
    "\n"
    "Reads the 8-bit PCX IN and writes it again as OUT with the editor's own\n"
    "PCX writer (the one that saves character maps): pixels and palette are\n"
    "unchanged, the run-length coding is the writer's.\n"
    "\n"
    "Exit status: 0 written, 1 IN unreadable or OUT unwritable, 2 wrong usage.\n",
    {},
    runPcx8,
};
