/*
 * Exports one plane of a terrain's pictures as PNG or PPM. runTerrain opens the game archives
 * inside a core session, clears page 0 and writes the terrain name into its info. It then loads
 * that page's terrain as a page does after opening a mission. planePixels turns the chosen plane
 * of g_page_terrain[0] into 0x00RRGGBB pixels, which cli_WritePicture writes at kTerrainSide on
 * both sides.
 */
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/picture_out.h"
#include "foundation/file.h"
#include "gamedata/startup.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"

namespace {

// The pixels of one plane as 0x00RRGGBB.
bool planePixels(const PageTerrain& t, const std::string& plane, std::vector<uint32_t>& out) {
    // The four direct planes share this copy, which keeps only the low 24 bits of each pixel.
    auto masked = [&](const std::vector<uint32_t>& source) {
        out.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) out[i] = source[i] & 0xFFFFFF;
    };
    if (plane == "color") masked(t.colour_map);
    else if (plane == "depth") masked(t.depth_map);
    else if (plane == "first-order") masked(t.first_order);
    else if (plane == "detail") masked(t.detail);
    else if (plane == "charmap") {
        out.resize(t.char_map.size());
        for (size_t i = 0; i < t.char_map.size(); ++i) {
            // Each character index picks three palette bytes, so index 5 reads bytes 15, 16 and 17
            // and packs them as red, green and blue.
            const uint8_t* rgb = &t.char_palette[static_cast<size_t>(t.char_map[i]) * 3];
            out[i] = static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
        }
    } else {
        return false;
    }
    return true;
}

int runTerrain(const CliArgs& args) {
    const std::string* plane = args.value("--plane");
    // --plane is required, even though it is given as an option.
    if (args.positional.size() != 2 || !plane)
        return cli_Fail(kExitUsage, "terrain needs NAME, --plane PLANE and OUT (see terrain --help)");
    const std::string& name = args.positional[0];
    const std::string out = cli_UserPath(args.positional[1]);

    CliCoreSession core;
    file_OpenArchives(kFirstArchive, kSecondArchive, nullptr);
    MissionDoc& page = doc_Page(0);
    doc_Clear(page);
    // A name must be shorter than the terrain field; longer names are refused rather than cut.
    if (name.size() >= sizeof page.info.terrain) return cli_Fail(kExitBadInput, "terrain name too long: " + name);
    std::strncpy(page.info.terrain, name.c_str(), sizeof page.info.terrain - 1);
    if (!terrain_LoadPage(0)) return cli_Fail(kExitBadInput, name + ".trn: the terrain definition cannot be read");

    std::vector<uint32_t> pixels;
    // An unknown plane is reported only after the terrain has loaded, and it exits with the usage
    // code.
    if (!planePixels(g_page_terrain[0], *plane, pixels))
        return cli_Fail(kExitUsage, "unknown plane '" + *plane + "' (color, depth, first-order, charmap, detail)");
    std::string error;
    if (!cli_WritePicture(out, pixels.data(), kTerrainSide, kTerrainSide, error))
        return cli_Fail(kExitBadInput, out + ": " + error);
    terrain_Reset();
    return kExitOk;
}

}  // namespace

const CliCommand kTerrainCommand = {
    "terrain",
    "terrain NAME --plane color|depth|first-order|charmap|detail OUT",
    "Usage: missed-cli [--data DIR] terrain NAME --plane PLANE OUT\n"
    "\n"
    "Loads the pictures of the terrain NAME (NAME.trn and the pictures it\n"
    "names, from the working directory or the archives) as a page does after\n"
    "opening a mission, and writes one 1024 x 1024 plane as PNG or PPM by OUT's\n"
    "extension:\n"
    "  color        the colour map\n"
    "  depth        the depth map, as the 0x00RRGGBB pixels it holds\n"
    "  first-order  where the height changes\n"
    "  charmap      the character map through its palette\n"
    "  detail       the detail texture (the characters) as read\n"
    "\n"
    "Exit status: 0 written, 1 terrain unreadable or OUT unwritable, 2 wrong usage.\n",
    {},
    runTerrain,
    {"--plane"},
};
