/*
 * Draws a mission's map picture off screen and saves it as PNG or PPM. Options are checked first
 * against a reset view, so usage errors exit before any game data loads. The resulting view is
 * saved; the game data, mission and models are loaded; the view is put back; and render_Compose
 * draws the page into a surface of the requested size. The pixels are copied out before the
 * surface is released, then written by cli_WritePicture.
 */
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/picture_out.h"
#include "gamedata/models.h"
#include "mapview/render.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"

namespace {

constexpr int kDefaultSide = 1024;
// Upper bound for either side given by --size; 16384 x 16384 is 268435456 pixels.
constexpr int kLargestSide = 16384;

template <typename T>
bool parseNumber(std::string_view text, T& out) {
    // The whole text must be consumed: "12" parses, while "12a" or an empty text fails.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// "A" and "B" from "A<sep>B".
template <typename T>
bool parsePair(std::string_view text, char sep, T& a, T& b) {
    // Splits at the first separator, so "800x600" gives 800 and 600, while "800x" fails because
    // the empty second half does not parse.
    const size_t at = text.find(sep);
    return at != std::string_view::npos && parseNumber(text.substr(0, at), a) && parseNumber(text.substr(at + 1), b);
}

// The view the options ask for, over the editor's start values. An empty
// result means the options were fine; otherwise it says what is wrong.
std::string applyViewOptions(const CliArgs& args, int& width, int& height, bool& select_all) {
    // Show flags and grid size start from the editor's start values on every call; a later --flags
    // replaces the show flags.
    g_view.show_flags = kShowFlagsInitial;
    g_view.grid_size = kGridSizeStart;
    if (const std::string* size = args.value("--size")) {
        if (!parsePair(*size, 'x', width, height) || width < 1 || height < 1 || width > kLargestSide ||
            height > kLargestSide)
            return "--size wants WxH with sides from 1 to 16384, not '" + *size + "'";
    }
    if (const std::string* zoom = args.value("--zoom")) {
        float z = 0;
        // The range test is negated so that NaN, which from_chars accepts as "nan", fails it too.
        if (!parseNumber(*zoom, z) || !(z >= kZoomMin && z <= kZoomMax))
            return "--zoom wants pixels per world unit from 0.0001 to 1000, not '" + *zoom + "'";
        g_view.zoom = z;
    }
    if (const std::string* centre = args.value("--center")) {
        // Parses straight into the view centre; on failure the whole command stops, so a
        // half-written centre is never used.
        if (!parsePair(*centre, ',', g_view.center[0], g_view.center[1]))
            return "--center wants X,Y in world units, not '" + *centre + "'";
    }
    if (const std::string* mode = args.value("--mode")) {
        uint32_t m = 0;
        // Only the four listed mode values pass; 3, or any number above 4, is refused.
        if (!parseNumber(*mode, m) || (m != kMapColour && m != kMapDepth && m != kMapFirstOrder && m != kMapNoPicture))
            return "--mode wants 0 (colour), 1 (depth), 2 (first order) or 4 (no picture), not '" + *mode + "'";
        g_view.map_mode = m;
    }
    if (const std::string* by = args.value("--view-by")) {
        if (*by == "type") g_view.view_by = kViewByType;
        else if (*by == "side") g_view.view_by = kViewBySide;
        else if (*by == "layer") g_view.view_by = kViewByLayer;
        else return "--view-by wants type, side or layer, not '" + *by + "'";
    }
    if (const std::string* flags = args.value("--flags")) {
        unsigned f = 0;
        if (!cli_ParseHex(*flags, f)) return "--flags wants a hexadecimal show-flags word, not '" + *flags + "'";
        g_view.show_flags = f;
    }
    if (const std::string* grid = args.value("--grid")) {
        if (*grid != "on" && *grid != "off") return "--grid wants on or off, not '" + *grid + "'";
        g_view.grid_visible = *grid == "on";
    }
    if (const std::string* select = args.value("--select")) {
        if (*select != "all" && *select != "none") return "--select wants all or none, not '" + *select + "'";
        select_all = *select == "all";
    }
    return {};
}

int runRender(const CliArgs& args) {
    if (args.positional.size() != 2) return cli_Fail(kExitUsage, "render needs IN.mis and OUT (see render --help)");
    const std::string& in = args.positional[0];
    const std::string out = cli_UserPath(args.positional[1]);

    view_Reset();
    int width = kDefaultSide;
    int height = kDefaultSide;
    bool select_all = false;
    // Any non-empty text names the first bad option and exits with the usage code.
    if (const std::string wrong = applyViewOptions(args, width, height, select_all); !wrong.empty())
        return cli_Fail(kExitUsage, "render: " + wrong);
    // The loading steps below run between saving and restoring this copy, so whatever they do to
    // g_view, the picture uses the view the options set.
    const ViewState view = g_view;

    if (!cli_StartGameData("render")) return kExitBadInput;
    MissionDoc& page = doc_Page(0);
    if (!cli_LoadMission(page, in)) return kExitBadInput;
    models_LoadAll({});
    if (select_all)
        for (int32_t i = 0; i < page.num_items; ++i) doc_SelectAdd(page, static_cast<uint32_t>(i));

    g_view = view;
    if (!surface_CreateSized(width, height)) return cli_Fail(kExitBadInput, "render: no memory for the picture");
    render_Compose(page);
    std::vector<uint32_t> pixels(g_surface.pixels.get(),
                                 g_surface.pixels.get() + static_cast<size_t>(width) * static_cast<size_t>(height));
    surface_Release();
    // Clears the top byte so only 0x00RRGGBB values reach the writer.
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    std::string error;
    if (!cli_WritePicture(out, pixels.data(), width, height, error)) return cli_Fail(kExitBadInput, out + ": " + error);
    return kExitOk;
}

}  // namespace

const CliCommand kRenderCommand = {
    "render",
    "render IN.mis OUT.(png|ppm) [--size WxH] [--zoom Z] [--center X,Y] [--mode 0|1|2|4] ...",
    "Usage: missed-cli [--data DIR] render IN.mis OUT.(png|ppm) [options]\n"
    "\n"
    "Reads the mission metafile IN.mis with its terrain and models and writes\n"
    "the map picture that the editor's map panel would show, composed the same\n"
    "way, as PNG or PPM by OUT's extension.\n"
    "\n"
    "Options (defaults are the editor's start values):\n"
    "  --size WxH               picture size in pixels (1024x1024)\n"
    "  --zoom Z                 pixels per world unit, 0.0001 to 1000 (0.001)\n"
    "  --center X,Y             world point in the middle, 1/256 m (0,0)\n"
    "  --mode 0|1|2|4           colour, depth, first-order map or no picture (0)\n"
    "  --view-by type|side|layer  how items are coloured (type)\n"
    "  --flags HEX              the show-flags word (1F03FE)\n"
    "  --grid on|off            the grid of 512 m cells (on)\n"
    "  --select all|none        select every item first, to see the selection (none)\n"
    "\n"
    "Exit status: 0 written, 1 game data or IN.mis unreadable or OUT unwritable,\n"
    "2 wrong usage.\n",
    {},
    runRender,
    {"--size", "--zoom", "--center", "--mode", "--view-by", "--flags", "--grid", "--select"},
};
