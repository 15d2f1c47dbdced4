#pragma once
#include <cstdint>

// POSIX reads and writes that retry after interruptions and short transfers.
// offset < 0 uses and advances the descriptor's own position; otherwise the
// transfer happens at offset and leaves the position alone.
// Bytes transferred (fewer than count only at the end of the file), or -1.
int64_t fileio_Read(int fd, void* buffer, uint64_t count, int64_t offset);
int64_t fileio_Write(int fd, const void* buffer, uint64_t count);
