#pragma once
// One array of an index that can be saved: built in memory, or a view of the same
// array in a saved index's file. An index lists its arrays in one place (its
// ForEachArray), so that saving and reading them back follow its own layout.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

template <typename T> class IndexArray {
    static_assert(std::is_trivially_copyable_v<T>, "saved as its bytes");

public:
    /// The array being built; Seal makes it the array's content.
    std::vector<T>& Building() { return FBuilt; }
    void Seal() { FItems = FBuilt; }
    /// Makes the array a view of saved bytes, which must outlive it; throws
    /// std::runtime_error when they cannot be such an array.
    void View(std::span<const std::byte> bytes)
    {
        if (bytes.size() % sizeof(T) != 0 || reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(T) != 0)
            throw std::runtime_error("a saved array of the wrong size or place");
        FBuilt.clear();
        FItems = std::span<const T>(reinterpret_cast<const T*>(bytes.data()), bytes.size() / sizeof(T));
    }

    std::span<const T> Items() const { return FItems; }
    std::span<const std::byte> Bytes() const { return std::as_bytes(FItems); }
    std::size_t MemoryUsed() const { return FBuilt.capacity() * sizeof(T); }

private:
    std::vector<T> FBuilt;
    std::span<const T> FItems;
};

/// A copy of item, read once: what is checked of it is what is used, even when the
/// saved bytes it comes from change meanwhile.
template <typename T> T Loaded(const T& item)
{
    T copy;
    std::memcpy(&copy, &item, sizeof copy);
    std::atomic_signal_fence(std::memory_order_seq_cst); // no second read of item stands in for copy
    return copy;
}
