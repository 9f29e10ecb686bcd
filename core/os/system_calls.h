#pragma once
// The system calls through which files are read and written, large memory is taken,
// and the program asks who runs it and who owns a folder. They are reached through
// this table so that tests can put a failing device in their place, watch how memory
// is asked for, or run the program as another user: a disk that fills up, a read that
// fails half-way or a folder that root owns cannot be had on demand otherwise.

#include <sys/stat.h>
#include <sys/types.h>

struct SystemCallTable {
    ssize_t (*read)(int file, void* buffer, size_t size);
    ssize_t (*write)(int file, const void* buffer, size_t size);
    int (*fsync)(int file);
    int (*madvise)(void* start, size_t size, int advice);
    int (*stat)(const char* path, struct stat* entry);
    int (*access)(const char* path, int mode);
    uid_t (*getuid)();
    int (*open)(const char* path, int flags, ...);
    int (*close)(int file);
    int (*flock)(int file, int operation);
};

/// The calls in use; the system's own unless a test has replaced them.
extern SystemCallTable SystemCalls;
