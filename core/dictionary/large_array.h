#pragma once
// A growable array for tens of megabytes of plain data (the dictionary's bytes and
// offsets). Its memory comes straight from the system in huge pages where the system
// has them, and is taken ahead of use, 16 MiB in one call: on a virtual machine every
// first touch of a small page traps, and touching 19 MB page by page costs several
// times as long as reading the whole dictionary file.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

class LargeMemory {
public:
    LargeMemory() = default;
    ~LargeMemory();
    LargeMemory(LargeMemory&& other) noexcept;
    LargeMemory& operator=(LargeMemory&& other) noexcept;

    /// Grows the block to at least bytes, keeping its content; throws std::bad_alloc.
    void Grow(std::size_t bytes);
    /// Makes sure the first bytes of the block are taken from the system, ahead of use.
    void Take(std::size_t bytes)
    {
        if (bytes > FTaken) TakeMore(bytes);
    }
    void* Data() const { return FData; }
    std::size_t Size() const { return FSize; }

private:
    void TakeMore(std::size_t bytes);

    void* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FTaken = 0;
};

template <typename T> class LargeArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    LargeArray() = default;
    LargeArray(LargeArray&& other) noexcept : FMemory(std::move(other.FMemory)), FSize(std::exchange(other.FSize, 0)) {}
    LargeArray& operator=(LargeArray&& other) noexcept
    {
        FMemory = std::move(other.FMemory);
        FSize = std::exchange(other.FSize, 0);
        return *this;
    }

    void Reserve(std::size_t count)
    {
        if (count > Capacity()) FMemory.Grow(count * sizeof(T));
    }
    void Append(const T* items, std::size_t count)
    {
        if (count > Capacity() - FSize) Reserve(std::max(FSize + count, 2 * Capacity()));
        FMemory.Take((FSize + count) * sizeof(T));
        if (count != 0) std::memcpy(Data() + FSize, items, count * sizeof(T));
        FSize += count;
    }
    void PushBack(T item) { Append(&item, 1); }
    /// Makes the array count items long; items it gains are whatever the memory holds
    /// (zero bytes when fresh), ready to be written in place.
    void Resize(std::size_t count)
    {
        Reserve(count);
        FMemory.Take(count * sizeof(T));
        FSize = count;
    }
    /// Empties the array and keeps its memory for the next fill.
    void Clear() { FSize = 0; }

    T* Data() { return static_cast<T*>(FMemory.Data()); }
    const T* Data() const { return static_cast<const T*>(FMemory.Data()); }
    std::size_t Size() const { return FSize; }
    std::size_t Capacity() const { return FMemory.Size() / sizeof(T); }
    T operator[](std::size_t i) const { return Data()[i]; }

private:
    LargeMemory FMemory;
    std::size_t FSize = 0;
};
