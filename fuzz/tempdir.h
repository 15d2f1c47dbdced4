#pragma once
// For fuzz targets whose reader takes a file name: each input is written to
// a file in a private temporary directory that is the working directory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/mem.h"

namespace fuzz {

// Makes the directory (once), enters it and brings up the arenas.
inline void EnterTempDirectory() {
    static bool entered = false;
    if (entered) return;
    std::string pattern = "/tmp/missedfuzzXXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    mem_StartUp();
    entered = true;
}

inline void WriteInput(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

}  // namespace fuzz

namespace fuzz {

// Every fixed text field a reader fills must stay zero-terminated.
template <size_t N>
inline void CheckTerminated(const char (&field)[N]) {
    bool terminated = false;
    for (size_t i = 0; i < N && !terminated; ++i) terminated = field[i] == '\0';
    if (!terminated) std::abort();
}

}  // namespace fuzz
