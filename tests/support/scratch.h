/*
 * Scratch space for tests. ScratchDir makes a unique folder with mkdtemp and deletes it
 * recursively when destroyed. WorkingDirectory switches the current directory for a scope and
 * switches back. The free functions read or write whole files in binary and count open
 * descriptors.
 */
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A fresh directory under /tmp, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/missed-test-XXXXXX";
        // mkdtemp fills in the Xs of the local array and returns it, or null on failure; then
        // path_ stays empty, nothing is removed later and operator/ yields "/name".
        if (const char* made = ::mkdtemp(pattern)) path_ = made;
    }
    ~ScratchDir() {
        // Removal errors are swallowed so the destructor never throws.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// Makes a directory the working directory until the end of the scope.
class WorkingDirectory {
public:
    // The old directory is captured before the switch, and the switch throws if the directory
    // cannot be entered.
    explicit WorkingDirectory(const std::string& directory) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

inline void scratch_WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string scratch_ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Open file descriptors of this process, to catch handles left open.
inline int scratch_OpenDescriptors() {
    int count = 0;
    // Each entry of /proc/self/fd is one descriptor.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}
