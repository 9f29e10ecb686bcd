#pragma once
// Counts the reads, writes and fsyncs that go through the system-call table for the
// guard's life, and names the files that were synced: how often a save reaches the
// disk decides much of what it costs, and how much of a file a search reads shows
// where it stopped.

#include "core/os/system_calls.h"

#include <cstddef>
#include <string>
#include <vector>

class SystemCallCounter {
public:
    SystemCallCounter();
    ~SystemCallCounter();
    SystemCallCounter(const SystemCallCounter&) = delete;
    SystemCallCounter& operator=(const SystemCallCounter&) = delete;

    std::size_t Reads() const;
    std::size_t Writes() const;
    /// The paths of the files synced, in order.
    std::vector<std::string> SyncedFiles() const;

private:
    SystemCallTable FSaved;
};
