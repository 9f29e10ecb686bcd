#pragma once
// The nine lines of the memory monitor. The label before each colon is eight
// full-width characters wide (shorter ones are filled with U+3000 in front), so that
// in the fixed-pitch window font all colons stand in one column.

#include "core/os/allocation_counter.h"
#include "core/os/memory_status.h"

#include <string>
#include <vector>

/// The lines, in UTF-8; numbers with the user's decimal separator, without grouping.
std::vector<std::string> MemoryMonitorLines(const AllocationCounts& counts, const TMemoryStatus& status);
/// "%.2f[MB]" of a byte count in megabytes of 1048576 bytes.
std::string Megabytes(std::uint64_t bytes);
