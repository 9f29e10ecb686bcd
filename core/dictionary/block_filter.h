#pragma once
// For every block of 512 bytes of a record store, which pairs of adjacent bytes occur
// in it, folded into 512 bits: a keyword whose pairs are not all there cannot start in
// that block, so a pass over the store for it reads only the blocks that may hold it.
// A batch of searches passes over the same 19 MB once a keyword, and most keywords
// can start in a tenth of the blocks or fewer. ASCII letters are folded, so that one
// filter serves searches with and without letter case.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class BlockFilter {
public:
    static constexpr std::size_t BlockSize = 512;
    /// A block's pairs include those that begin in it and reach up to this many bytes
    /// into the next: a keyword's first Reach bytes lie within them wherever it starts.
    static constexpr std::size_t Reach = 32;

    /// The bits a keyword needs in a block, one word of them at a time.
    using Mask = std::array<std::uint64_t, 8>;

    /// The filter of bytes (a store's buffer, which it does not keep).
    explicit BlockFilter(std::string_view bytes);

    /// The bits of the pairs among the first Reach bytes of keyword; none (every block
    /// may hold it) for a keyword of fewer than two bytes.
    static Mask MaskOf(std::string_view keyword);
    /// The first block at or after block that may hold a keyword of mask, or Blocks().
    std::size_t NextCandidate(std::size_t block, const Mask& mask) const;
    bool MayHold(std::size_t block, const Mask& mask) const;
    std::size_t Blocks() const { return FBits.size(); }
    std::size_t MemoryUsed() const { return FBits.capacity() * sizeof(Mask); }

private:
    std::vector<Mask> FBits;
};
