#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "mission/doc.h"
#include "mission/metafile.h"

// Feeds the input to the metafile reader through a temporary file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_metafile_" + std::to_string(getpid()) + ".mis";
    static auto doc = std::make_unique<MissionDoc>();

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    metafile_Load(*doc, path.c_str());
    return 0;
}
