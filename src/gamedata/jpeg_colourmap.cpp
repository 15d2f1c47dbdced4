/*
 * Loads one page's terrain colour map from a JPEG named after the terrain's colour-map field. It
 * returns 1 when a baseline image of exactly kTerrainSide by kTerrainSide replaces that page's
 * pixels, and 0 on any other outcome.
 */
#include <cstring>
#include <vector>

#include "foundation/file.h"
#include "foundation/textread.h"
#include "gamedata/image_io.h"
#include "gamedata/jpeg.h"
#include "gamedata/terrain_def.h"
#include "gamedata/terrain_pictures.h"

int jpeg_LoadColourMap(int page) {
    if (page < 0 || page > 1) return 0;
    char name[sizeof g_terrain.color_map + 4];
    std::memcpy(name, g_terrain.color_map, sizeof g_terrain.color_map);
    // A terminator goes after the full field width, so a field that fills its width still forms a
    // valid string.
    name[sizeof g_terrain.color_map] = 0;
    text_SetExtension(name, sizeof name, "jpg");
    if (!file_Exists(name)) return 0;

    std::vector<uint8_t> file;
    if (image_ReadFile(name, file) != kImageOk) return 0;
    JpegFrameInfo frame;
    if (!jpeg_ScanFrame(file, frame) || frame.bad_app0 || !frame.baseline) return 0;
    if (frame.width != kTerrainSide || frame.height != kTerrainSide) return 0;
    JpegImage image;
    if (jpeg_Decode(file, image) != JpegResult::Ok || image.width != kTerrainSide || image.height != kTerrainSide)
        return 0;
    g_page_terrain[static_cast<size_t>(page)].colour_map = std::move(image.pixels);
    return 1;
}
