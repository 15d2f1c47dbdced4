#pragma once
// For fuzz targets whose reader takes a file name: each input is written to
// a file in a private temporary directory that is the working directory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/mem.h"

namespace fuzz {

struct TempDirectory {
    std::string path;  // empty until entered
};
inline TempDirectory g_temp;

inline void RemoveTempDirectory() {
    std::error_code ignored;
    if (!g_temp.path.empty()) std::filesystem::remove_all(g_temp.path, ignored);
}

// Makes the directory (once), enters it and brings up the arenas. Memory
// backed when the system has it: one file is written per input.
inline void EnterTempDirectory() {
    if (!g_temp.path.empty()) return;
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/missedfuzzXXXXXX" : "/tmp/missedfuzzXXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    g_temp.path = pattern;
    std::atexit(RemoveTempDirectory);
    mem_StartUp();
}

inline void WriteInput(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// Every fixed text field a reader fills must stay zero-terminated.
template <size_t N>
inline void CheckTerminated(const char (&field)[N]) {
    bool terminated = false;
    for (size_t i = 0; i < N && !terminated; ++i) terminated = field[i] == '\0';
    if (!terminated) std::abort();
}

}  // namespace fuzz
