/*
 * Puts wrappers for read, write and fsync into the system-call table; each one notes its call
 * under a lock and then passes it on to the entry saved at construction. The counts are one shared
 * set that each constructor resets, so counters may follow one another but not overlap: a second
 * one would save the wrappers themselves as the calls to pass on to.
 */
#include "tests/support/system_call_counter.h"

#include <filesystem>
#include <mutex>

namespace {

// The table holds plain function pointers, so the wrappers count into this one place.
struct Counts {
    std::mutex lock;
    SystemCallTable calls{};
    std::size_t reads = 0;
    std::size_t writes = 0;
    std::vector<std::string> synced;
} counts;

ssize_t Read(int file, void* buffer, size_t size)
{
    {
        const std::lock_guard guard(counts.lock);
        ++counts.reads;
    }
    return counts.calls.read(file, buffer, size);
}

ssize_t Write(int file, const void* buffer, size_t size)
{
    {
        const std::lock_guard guard(counts.lock);
        ++counts.writes;
    }
    return counts.calls.write(file, buffer, size);
}

int Fsync(int file)
{
    // Only a descriptor arrives here, so its path comes from the link in /proc; if that fails, an
    // empty path is recorded and the sync still happens.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(file), error);
    {
        const std::lock_guard guard(counts.lock);
        counts.synced.push_back(path.string());
    }
    return counts.calls.fsync(file);
}

} // namespace

SystemCallCounter::SystemCallCounter() : FSaved(SystemCalls)
{
    const std::lock_guard guard(counts.lock);
    counts.calls = FSaved;
    counts.reads = 0;
    counts.writes = 0;
    counts.synced.clear();
    SystemCalls.read = Read;
    SystemCalls.write = Write;
    SystemCalls.fsync = Fsync;
}

SystemCallCounter::~SystemCallCounter() { SystemCalls = FSaved; }

std::size_t SystemCallCounter::Reads() const
{
    const std::lock_guard guard(counts.lock);
    return counts.reads;
}

std::size_t SystemCallCounter::Writes() const
{
    const std::lock_guard guard(counts.lock);
    return counts.writes;
}

std::vector<std::string> SystemCallCounter::SyncedFiles() const
{
    const std::lock_guard guard(counts.lock);
    return counts.synced;
}
