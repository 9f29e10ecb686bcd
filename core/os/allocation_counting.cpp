// The counting allocator: the C library's allocator, with every block counted on its
// way in and out. Linked into a program, these definitions take the place of the C
// library's for every allocation of the process, shared libraries included.
#include "core/os/allocation_counter.h"

#include <cerrno>
#include <malloc.h>

#ifndef QUILLMERE_SANITIZE

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}

namespace {

std::int64_t UsableSize(void* block) { return static_cast<std::int64_t>(malloc_usable_size(block)); }

void* Counted(void* block)
{
    if (block) CountAllocation(1, UsableSize(block));
    return block;
}

void Uncount(void* block)
{
    if (block) CountAllocation(-1, -UsableSize(block));
}

bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

} // namespace

extern "C" {

void* malloc(std::size_t size) noexcept { return Counted(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) noexcept { return Counted(__libc_calloc(count, size)); }

void* realloc(void* block, std::size_t size) noexcept
{
    if (!block) return malloc(size);
    const std::int64_t before = UsableSize(block);
    void* moved = __libc_realloc(block, size);
    if (moved)
        CountAllocation(0, UsableSize(moved) - before);
    else if (size == 0) // the C library frees the block and gives back nothing
        CountAllocation(-1, -before);
    return moved;
}

void free(void* block) noexcept
{
    Uncount(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept { return Counted(__libc_memalign(alignment, size)); }

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return Counted(__libc_memalign(alignment, size)); }

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
{
    if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *result = Counted(block);
    return 0;
}

void* valloc(std::size_t size) noexcept { return Counted(__libc_valloc(size)); }

void* pvalloc(std::size_t size) noexcept { return Counted(__libc_pvalloc(size)); }

} // extern "C"

bool AllocationsCounted() { return true; }

#else

bool AllocationsCounted() { return false; }

#endif
