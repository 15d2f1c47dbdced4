/*
 * Loops the POSIX read, pread and write calls until the whole count has moved, the input ends or a
 * real error occurs. An EINTR interruption retries the same call. pread at offset + done makes
 * each partial positional read continue where the previous one stopped.
 */
#include "foundation/file_io.h"

#include <unistd.h>

#include <cerrno>

int64_t fileio_Read(int fd, void* buffer, uint64_t count, int64_t offset) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    uint64_t done = 0;
    while (done < count) {
        const ssize_t n = offset < 0 ? ::read(fd, bytes + done, count - done)
                                     : ::pread(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<uint64_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t fileio_Write(int fd, const void* buffer, uint64_t count) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    uint64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that moves zero bytes counts as a failure; otherwise the loop could spin forever
        // on a descriptor that accepts nothing.
        if (n <= 0) return -1;
        done += static_cast<uint64_t>(n);
    }
    return static_cast<int64_t>(done);
}
