#pragma once
// The system's memory figures, as the memory monitor shows them: how much of the
// physical memory is in use, physical memory, what can be committed (physical memory
// and swap, the system's page file) and the process's address space. Byte counts are
// 64-bit, so that machines with more than 4 GiB show their real figures.

#include <cstdint>
#include <string_view>

struct TMemoryStatus {
    std::uint32_t MemoryLoad = 0; // percent of physical memory in use, 0 to 100
    std::uint64_t TotalPhys = 0;
    std::uint64_t AvailPhys = 0;
    std::uint64_t TotalPageFile = 0;
    std::uint64_t AvailPageFile = 0;
    std::uint64_t TotalVirtual = 0;
    std::uint64_t AvailVirtual = 0;
};

/// The figures now, from /proc and the process's address-space limit.
TMemoryStatus GlobalMemoryStatus();
/// The figures from the texts of /proc/meminfo and /proc/self/status and the size
/// of the process's address space.
TMemoryStatus MemoryStatusFrom(std::string_view meminfo, std::string_view selfStatus, std::uint64_t addressSpace);
