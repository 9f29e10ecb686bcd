// The pairs of bytes in each block of a store.
#include "core/dictionary/block_filter.h"

#include <algorithm>

namespace {

constexpr unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; }

// One of 512 bits for a pair of bytes, spread by a multiplication.
constexpr std::uint32_t BitOf(unsigned char first, unsigned char second)
{
    // The product wraps at 32 bits and its top 9 bits give 0 to 511. Pairs may share a bit, which
    // can only let a block through needlessly, not rule one out wrongly.
    return (static_cast<std::uint32_t>(Folded(first) << 8 | Folded(second)) * 2654435761u) >> 23;
}

void Set(BlockFilter::Mask& mask, std::uint32_t bit) { mask[bit / 64] |= std::uint64_t{1} << (bit % 64); }

} // namespace

// Rounds up, so a partial last block has its mask too: 1000 bytes make 2 blocks.
BlockFilter::BlockFilter(std::string_view bytes) : FBits((bytes.size() + BlockSize - 1) / BlockSize)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t block = 0; block < FBits.size(); ++block) {
        Mask& bits = FBits[block];
        // A keyword starting at byte 511 of block 0 has its first 32 bytes at 511 to 542, so end
        // is 543.
        const std::size_t end = std::min((block + 1) * BlockSize + Reach - 1, bytes.size());
        for (std::size_t i = block * BlockSize; i + 1 < end; ++i) Set(bits, BitOf(data[i], data[i + 1]));
    }
}

BlockFilter::Mask BlockFilter::MaskOf(std::string_view keyword)
{
    Mask mask{};
    const auto* data = reinterpret_cast<const unsigned char*>(keyword.data());
    // Pairs past Reach may lie outside what the block recorded; requiring them would skip real
    // matches.
    for (std::size_t i = 0; i + 1 < std::min(keyword.size(), Reach); ++i) Set(mask, BitOf(data[i], data[i + 1]));
    return mask;
}

bool BlockFilter::MayHold(std::size_t block, const Mask& mask) const
{
    const Mask& bits = FBits[block];
    std::uint64_t missing = 0;
    // Collects the bits the keyword needs and the block lacks.
    for (std::size_t word = 0; word < mask.size(); ++word) missing |= mask[word] & ~bits[word];
    return missing == 0;
}

std::size_t BlockFilter::NextCandidate(std::size_t block, const Mask& mask) const
{
    while (block < FBits.size() && !MayHold(block, mask)) ++block;
    return block;
}
