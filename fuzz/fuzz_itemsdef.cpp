// items.def reader, plain or scrambled, then the display names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/datakeys.h"
#include "gamedata/items.h"
#include "tempdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterTempDirectory();
    fuzz::WriteInput("items.def", data, size);
    items_Load("items.def", g_data_keys.items_key);
    if (g_items.count < 0 || (g_items.count > 0) != (g_items.defs != nullptr)) std::abort();
    for (int32_t i = 0; i < g_items.count; ++i) {
        const ItemDef& d = g_items.defs[i];
        fuzz::CheckTerminated(d.name);
        fuzz::CheckTerminated(d.graphic);
        fuzz::CheckTerminated(d.husk);
        fuzz::CheckTerminated(d.chr_file);
        fuzz::CheckTerminated(d.anim_def);
        fuzz::CheckTerminated(d.ai_function);
        fuzz::CheckTerminated(d.move_function);
        for (const auto& name : d.ambient_names) fuzz::CheckTerminated(name);
    }
    items_Reset();
    return 0;
}
