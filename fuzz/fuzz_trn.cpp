// Terrain definition reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gamedata/terrain_def.h"
#include "tempdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterTempDirectory();
    fuzz::WriteInput("fuzz.trn", data, size);
    TerrainDef t;
    // Only a load that returns 1 is checked; any other result counts as a rejection and ends this
    // input.
    if (trn_Load("fuzz", &t) != 1) return 0;
    // The ground colour count must lie within 0 to kMaxGroundColors, and each listed text field,
    // plus the name and creator, must keep a terminator.
    if (t.ground_color_count < 0 || t.ground_color_count > kMaxGroundColors) std::abort();
    for (const auto* field : {&t.color_map, &t.elev_map, &t.detail_map, &t.detail_color, &t.detail_elev,
                              &t.detail_shade, &t.char_data, &t.sky_map, &t.sky_palette, &t.water_map,
                              &t.water_palette, &t.moon_sun_object, &t.star_field})
        fuzz::CheckTerminated(*field);
    fuzz::CheckTerminated(t.terrain_name);
    fuzz::CheckTerminated(t.terrain_creator);
    return 0;
}
