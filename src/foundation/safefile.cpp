/*
 * Writes a file through a temporary beside the target, which is renamed over the target only once
 * every byte has been written and synced. Open creates the temporary. Write collects bytes in the
 * buffer and hands them to the file in 64 KiB batches. Commit flushes, syncs, closes and renames,
 * and Abort closes and unlinks. A failed write sets the sticky failed flag, which makes every
 * later write and the commit fail.
 */
#include "foundation/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kFlushThreshold = 64 * 1024;
constexpr size_t kMaxTempBase = 200;  // keeps the temporary's name within NAME_MAX

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a newly created file would get, or the existing target's mode, so
// that replacing a file keeps its permissions.
mode_t modeFor(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // Reading the umask means setting it, so it is set to 0 and put straight back; with umask 022
    // a new file gets 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const char* data, size_t count) {
    while (count > 0) {
        ssize_t done = ::write(fd, data, count);
        if (done < 0) {
            // A write interrupted by a signal is retried, and a partial write advances the pointer
            // and loops for the rest.
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

bool flushBuffer(SafeFile& file) {
    if (file.failed) return false;
    if (!file.buffer.empty() && !writeAll(file.fd, file.buffer.data(), file.buffer.size())) file.failed = true;
    file.buffer.clear();
    return !file.failed;
}

}  // namespace

SafeFile::~SafeFile() { safefile_Abort(*this); }

bool safefile_Open(SafeFile& file, const char* target) {
    // Drops any earlier temporary, so a reused SafeFile never leaves one behind.
    safefile_Abort(file);
    file.failed = false;
    if (!target || !*target) return false;
    file.target = target;
    std::string base = baseOf(file.target);
    if (base.empty()) return false;  // a folder, not a file
    if (base.size() > kMaxTempBase) base.resize(kMaxTempBase);
    // For target "out/a.txt" the pattern is "out/.a.txt.XXXXXX"; mkstemp replaces the six X's with
    // a unique suffix.
    std::string pattern = folderOf(file.target) + "/." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    file.fd = fd;
    file.temp = name.data();
    // mkstemp creates the file readable and writable by its owner only; this gives it the mode the
    // target will end up with.
    if (fchmod(fd, modeFor(file.target)) != 0) {
        safefile_Abort(file);
        return false;
    }
    return true;
}

bool safefile_Write(SafeFile& file, const void* data, size_t count) {
    if (file.fd < 0 || file.failed) return false;
    file.buffer.append(static_cast<const char*>(data), count);
    if (file.buffer.size() >= kFlushThreshold) return flushBuffer(file);
    return true;
}

bool safefile_Write(SafeFile& file, std::string_view text) { return safefile_Write(file, text.data(), text.size()); }

bool safefile_Commit(SafeFile& file) {
    if (file.fd < 0) return false;
    bool ok = flushBuffer(file) && ::fsync(file.fd) == 0;
    // Close runs even when the flush or sync failed, because it is evaluated before ok.
    ok = ::close(file.fd) == 0 && ok;
    file.fd = -1;
    ok = ok && std::rename(file.temp.c_str(), file.target.c_str()) == 0;
    if (!ok) {
        safefile_Abort(file);
        return false;
    }
    // Clearing the name leaves the destructor's Abort nothing to unlink.
    file.temp.clear();
    return true;
}

void safefile_Abort(SafeFile& file) {
    if (file.fd >= 0) {
        ::close(file.fd);
        file.fd = -1;
    }
    if (!file.temp.empty()) {
        ::unlink(file.temp.c_str());
        file.temp.clear();
    }
    file.buffer.clear();
}

bool safefile_WriteWhole(const char* target, std::string_view bytes) {
    SafeFile file;
    if (!safefile_Open(file, target)) return false;
    // The write's result is not checked here: a failure sets failed, and the commit then refuses.
    safefile_Write(file, bytes);
    return safefile_Commit(file);
}
