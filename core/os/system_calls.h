#pragma once
// The system calls through which files are read and written. They are reached through
// this table so that tests can put a failing device in their place: a disk that fills
// up or a read that fails half-way cannot be had on demand otherwise.

#include <sys/types.h>

struct SystemCallTable {
    ssize_t (*read)(int file, void* buffer, size_t size);
    ssize_t (*write)(int file, const void* buffer, size_t size);
    int (*fsync)(int file);
};

/// The calls in use; the system's own unless a test has replaced them.
extern SystemCallTable SystemCalls;
