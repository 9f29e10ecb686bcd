// Memory for large arrays: mapped, in huge pages where possible, touched at once.
#include "core/dictionary/large_array.h"

#include "core/os/allocation_counter.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr std::size_t HugePage = 2u << 20;

std::size_t RoundUp(std::size_t bytes) { return (bytes + HugePage - 1) / HugePage * HugePage; }

// Taking memory holds the process's memory map; a piece at a time, so that the other
// threads (the window painting its progress dialog) get their turn in between.
constexpr std::size_t PopulateStep = 16u << 20;

// Asks for huge pages and takes the memory now; either advice may be unknown to an
// older system, which then faults pages in as they are used.
void Prepare(void* start, std::size_t bytes)
{
    SystemCalls.madvise(start, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    for (std::size_t done = 0; done < bytes; done += PopulateStep)
        SystemCalls.madvise(static_cast<char*>(start) + done, std::min(PopulateStep, bytes - done), MADV_POPULATE_WRITE);
#endif
}

// A fresh mapping that starts on a huge-page boundary, so that all of it can be
// huge pages: map one huge page more and give back the ends.
void* MapAligned(std::size_t size)
{
    void* mapped = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return MAP_FAILED;
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (address + HugePage - 1) / HugePage * HugePage;
    const std::size_t head = start - address;
    if (head != 0) ::munmap(mapped, head);
    ::munmap(reinterpret_cast<void*>(start + size), HugePage - head);
    return reinterpret_cast<void*>(start);
}

} // namespace

LargeMemory::~LargeMemory()
{
    if (!FData) return;
    ::munmap(FData, FSize);
    CountAllocation(-1, -static_cast<std::int64_t>(FSize));
}

LargeMemory::LargeMemory(LargeMemory&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0))
{}

LargeMemory& LargeMemory::operator=(LargeMemory&& other) noexcept
{
    std::swap(FData, other.FData);
    std::swap(FSize, other.FSize);
    return *this;
}

void LargeMemory::Grow(std::size_t bytes)
{
    if (bytes <= FSize) return;
    const std::size_t size = RoundUp(bytes);
    void* data = FData ? ::mremap(FData, FSize, size, MREMAP_MAYMOVE) : MapAligned(size);
    if (data == MAP_FAILED) throw std::bad_alloc();
    Prepare(static_cast<char*>(data) + FSize, size - FSize);
    CountAllocation(FData ? 0 : 1, static_cast<std::int64_t>(size - FSize));
    FData = data;
    FSize = size;
}
