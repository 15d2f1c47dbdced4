// sunsets.def reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gamedata/sunsets.h"
#include "tempdir.h"

// sunsets_LoadNames gets no name table, so only the file's own fields are checked: the count must
// stay within 0 to kMaxSunsets, and the name, skygrad and clouds fields must be terminated.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterTempDirectory();
    fuzz::WriteInput("sunsets.def", data, size);
    sunsets_LoadNames(nullptr);
    if (g_sunsets.count < 0 || g_sunsets.count > kMaxSunsets) std::abort();
    for (const SunsetDef& s : g_sunsets.defs) {
        fuzz::CheckTerminated(s.name);
        fuzz::CheckTerminated(s.skygrad);
        fuzz::CheckTerminated(s.clouds);
    }
    return 0;
}
