/*
 * Implements image, which decodes a picture chosen by the input's extension (case ignored) and
 * writes it with cli_WritePicture. A JPEG is read whole into memory and decoded by jpeg_Decode. A
 * PCX, TGA or R16 file is read by the image readers inside a CliCoreSession, turned into
 * 0x00RRGGBB pixels by rgbOf and then released. Both branches leave pixels, width and height for
 * the single write step at the end.
 */
#include <strings.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/picture_out.h"
#include "foundation/switches.h"
#include "gamedata/image.h"
#include "gamedata/jpeg.h"

namespace {

bool hasExtension(const std::string& path, const char* extension) {
    const size_t n = std::strlen(extension);
    // Compares only the tail, case ignored, so "PIC.JPG" matches ".jpg"; a path shorter than the
    // extension never matches.
    return path.size() >= n && strcasecmp(path.c_str() + path.size() - n, extension) == 0;
}

const char* imageError(int result) {
    switch (result) {
    case kImageMissing: return "file not found";
    case kImageNoMemory: return "picture too large for the memory arena";
    // Every result other than missing and out of memory gets this general message.
    default: return "not a picture this reader supports, or damaged";
    }
}

// The pixels of an image descriptor as 0x00RRGGBB: 8-bit pictures through their palette.
std::vector<uint32_t> rgbOf(const ImageDesc& image) {
    std::vector<uint32_t> out(image.pixel_count);
    for (uint32_t i = 0; i < image.pixel_count; ++i) {
        if (image.palette) {
            // Palette entries are four bytes with blue first. Bytes 0x10, 0x20, 0x30 give
            // 0x302010.
            const uint8_t* entry = image.palette + image.pixels[i] * 4;
            out[i] = static_cast<uint32_t>(entry[2]) << 16 | static_cast<uint32_t>(entry[1]) << 8 | entry[0];
        } else {
            uint32_t v;
            // memcpy reads the four-byte pixel without an unaligned access, in native byte order;
            // the top byte is then masked off.
            std::memcpy(&v, image.pixels + static_cast<size_t>(i) * 4, 4);
            out[i] = v & 0xFFFFFF;
        }
    }
    return out;
}

int runImage(const CliArgs& args) {
    if (args.positional.size() != 2) return cli_Fail(kExitUsage, "image needs IN and OUT (see image --help)");
    // Both paths are resolved against the start directory, so the messages show the resolved
    // paths.
    const std::string in = cli_UserPath(args.positional[0]), out = cli_UserPath(args.positional[1]);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;

    if (hasExtension(in, ".jpg") || hasExtension(in, ".jpeg")) {
        std::string bytes;
        // cli_ReadFile sets errno to EISDIR for a directory, so strerror gives a meaningful
        // reason.
        if (!cli_ReadFile(in, bytes)) return cli_Fail(kExitBadInput, "cannot read " + in + ": " + std::strerror(errno));
        JpegImage image;
        const JpegResult result =
            jpeg_Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, image);
        if (result == JpegResult::Unsupported)
            return cli_Fail(kExitBadInput, in + ": not a baseline JPEG (progressive, extended, lossless or arithmetic)");
        if (result != JpegResult::Ok) return cli_Fail(kExitBadInput, in + ": not a JPEG file, or damaged");
        pixels = std::move(image.pixels);
        width = image.width;
        height = image.height;
    } else {
        // Scoped to this branch: the readers need the memory arena, and the pixels are copied out
        // by rgbOf and released before the session resets the arena.
        CliCoreSession core;
        // Set before reading, because the --16 false-colour mode is taken from this global switch.
        g_switches.sixteen_bit = args.has("--16");
        ImageDesc image{};
        int result;
        // --green affects only PCX input.
        if (hasExtension(in, ".pcx")) result = args.has("--green") ? pcx_ReadGreen(image, in.c_str()) : pcx_Read8(image, in.c_str());
        else if (hasExtension(in, ".tga")) result = tga_Read(image, in.c_str());
        else if (hasExtension(in, ".r16")) result = r16_Read(image, in.c_str());
        else return cli_Fail(kExitUsage, in + ": unknown picture extension (.pcx, .tga, .r16, .jpg)");
        if (result != kImageOk) {
            // Released on failure too, since a reader may have allocated before failing.
            image_Release(image);
            return cli_Fail(kExitBadInput, in + ": " + imageError(result));
        }
        pixels = rgbOf(image);
        width = image.width;
        height = image.height;
        image_Release(image);
    }
    std::string error;
    if (!cli_WritePicture(out, pixels.data(), width, height, error)) return cli_Fail(kExitBadInput, out + ": " + error);
    return kExitOk;
}

}  // namespace

const CliCommand kImageCommand = {
    "image",
    "image IN OUT [--green] [--16]",
    "Usage: missed-cli image IN OUT [--green] [--16]\n"
    "\n"
    "Decodes the picture IN by its extension and writes OUT as PNG or binary\n"
    "PPM (P6), chosen by OUT's extension (.png, .ppm):\n"
    "  .pcx   8-bit PCX through its palette; with --green only the green\n"
    "         component of each colour, as terrain colour maps are read\n"
    "  .tga   TGA (types 1, 2, 3 and 10), turned upside down as the editor reads it\n"
    "  .r16   R16 height field; with --16 in false colour\n"
    "  .jpg   baseline JPEG of any size\n"
    "\n"
    "Exit status: 0 written, 1 IN unreadable or unsupported or OUT unwritable,\n"
    "2 wrong usage.\n",
    {"--green", "--16"},
    runImage,
};
