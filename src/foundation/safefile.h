#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Writing a file so that a failed or partial write never replaces the old
// one: the bytes go to a temporary file beside the target, and only a
// complete, flushed and synced temporary is renamed over the target.
//
//   SafeFile out;
//   if (!safefile_Open(out, path)) return 0;
//   safefile_Write(out, bytes.data(), bytes.size());
//   return safefile_Commit(out) ? 1 : 0;
//
// A SafeFile that is destroyed without a commit removes its temporary.
struct SafeFile {
    int fd = -1;
    std::string target;
    std::string temp;
    std::string buffer;     // bytes not yet handed to the system
    bool failed = false;    // a write went wrong; commit will refuse

    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();
};

// Creates the temporary beside the target. False when it cannot be created
// (missing folder, no permission); the target is not touched.
bool safefile_Open(SafeFile& file, const char* target);
// Appends bytes. False once any write has failed (the failure is kept).
bool safefile_Write(SafeFile& file, const void* data, size_t count);
bool safefile_Write(SafeFile& file, std::string_view text);
// Writes what is buffered, syncs it to the disk and renames the temporary over
// the target. False (temporary removed, target unchanged) when anything failed.
bool safefile_Commit(SafeFile& file);
// Removes the temporary; the target is unchanged.
void safefile_Abort(SafeFile& file);

// Writes a whole file through the steps above.
bool safefile_WriteWhole(const char* target, std::string_view bytes);
