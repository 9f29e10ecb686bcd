#pragma once
// Reads that take their time: each one waits a little and delivers a few kilobytes at
// most, so that the load of a small file lasts long enough to be seen, paused and
// aborted, however fast the machine. In place of the system's read for the guard's life.

#include "core/os/system_calls.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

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

    ssize_t (*FSaved)(int, void*, size_t);
};
