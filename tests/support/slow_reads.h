#pragma once
// Files that cannot be mapped, so that they are read, and reads that take their time:
// each one waits a little and delivers a few kilobytes at most, so that the load of a
// small file lasts long enough to be seen, paused and aborted, however fast the
// machine. In place of the system's calls for the guard's life.

#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

/// mmap refuses every file, as some file systems do; memory is still mapped.
class NoMapping {
public:
    NoMapping() : FSaved(SystemCalls.mmap)
    {
        System = FSaved;
        SystemCalls.mmap = Refuse;
    }
    ~NoMapping() { SystemCalls.mmap = FSaved; }
    NoMapping(const NoMapping&) = delete;
    NoMapping& operator=(const NoMapping&) = delete;

private:
    static void* Refuse(void* start, size_t size, int protection, int flags, int file, off_t offset)
    {
        if (flags & MAP_ANONYMOUS) return System(start, size, protection, flags, file, offset);
        errno = ENODEV;
        return MAP_FAILED;
    }

    static inline void* (*System)(void*, size_t, int, int, int, off_t) = nullptr;
    void* (*FSaved)(void*, size_t, int, int, int, off_t);
};

class SlowReads {
public:
    SlowReads() : FSaved(SystemCalls.read) { SystemCalls.read = Read; }
    ~SlowReads() { SystemCalls.read = FSaved; }
    SlowReads(const SlowReads&) = delete;
    SlowReads& operator=(const SlowReads&) = delete;

    /// The bytes one read delivers at most, and its wait: 16 KiB in 4 ms, 4 MB/s.
    static constexpr std::size_t Most = 16 << 10;
    static constexpr std::chrono::milliseconds Wait{4};

private:
    static ssize_t Read(int file, void* buffer, size_t size)
    {
        std::this_thread::sleep_for(Wait);
        return ::read(file, buffer, std::min(size, Most));
    }

    NoMapping FNoMapping; // a mapped file is not read at all
    ssize_t (*FSaved)(int, void*, size_t);
};
