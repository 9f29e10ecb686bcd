// Memory for large arrays: mapped, in huge pages where possible, and taken ahead of
// use a piece at a time.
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

// Memory is taken a piece at a time, as the array fills: taking it holds the
// process's memory map, and the other threads (the window painting its progress
// dialog) get their turn in between; and a loader filling gigabytes comes to its
// lines, and to Pause and Abort, at once instead of after seconds of taking memory.
constexpr std::size_t TakeStep = 16u << 20;

// A fresh mapping that starts on a huge-page boundary, so that all of it can be
// huge pages: map one huge page more and give back the ends.
void* MapAligned(std::size_t size)
{
    void* mapped = SystemCalls.mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return MAP_FAILED;
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (address + HugePage - 1) / HugePage * HugePage;
    const std::size_t head = start - address;
    if (head != 0) SystemCalls.munmap(mapped, head);
    SystemCalls.munmap(reinterpret_cast<void*>(start + size), HugePage - head);
    return reinterpret_cast<void*>(start);
}

} // namespace

LargeMemory::~LargeMemory()
{
    if (!FData) return;
    SystemCalls.munmap(FData, FSize);
    CountAllocation(-1, -static_cast<std::int64_t>(FSize));
}

LargeMemory::LargeMemory(LargeMemory&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0)), FTaken(std::exchange(other.FTaken, 0))
{}

LargeMemory& LargeMemory::operator=(LargeMemory&& other) noexcept
{
    std::swap(FData, other.FData);
    std::swap(FSize, other.FSize);
    std::swap(FTaken, other.FTaken);
    return *this;
}

void LargeMemory::Grow(std::size_t bytes)
{
    if (bytes <= FSize) return;
    const std::size_t size = RoundUp(bytes);
    void* data = FData ? SystemCalls.mremap(FData, FSize, size, MREMAP_MAYMOVE) : MapAligned(size);
    if (data == MAP_FAILED) throw std::bad_alloc();
    // Huge pages where the system has them; an older system may not know the advice.
    SystemCalls.madvise(static_cast<char*>(data) + FSize, size - FSize, MADV_HUGEPAGE);
    CountAllocation(FData ? 0 : 1, static_cast<std::int64_t>(size - FSize));
    FData = data;
    FSize = size;
}

// Takes the memory now, in one call a piece, rather than a trap at every first touch
// of a page; where the system cannot, the pages are faulted in as they are used.
void LargeMemory::TakeMore(std::size_t bytes)
{
    const std::size_t target = std::min((bytes + TakeStep - 1) / TakeStep * TakeStep, FSize);
#ifdef MADV_POPULATE_WRITE
    for (std::size_t at = FTaken; at < target; at += TakeStep)
        SystemCalls.madvise(static_cast<char*>(FData) + at, std::min(TakeStep, target - at), MADV_POPULATE_WRITE);
#endif
    FTaken = target;
}
