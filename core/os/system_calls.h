#pragma once
// The system calls through which files are read and written and large memory is
// taken. They are reached through this table so that tests can put a failing device
// in their place, or watch how memory is asked for: a disk that fills up or a read
// that fails half-way cannot be had on demand otherwise.

#include <sys/types.h>

struct SystemCallTable {
    ssize_t (*read)(int file, void* buffer, size_t size);
    ssize_t (*write)(int file, const void* buffer, size_t size);
    int (*fsync)(int file);
    int (*madvise)(void* start, size_t size, int advice);
};

/// The calls in use; the system's own unless a test has replaced them.
extern SystemCallTable SystemCalls;
