// How a pass over the store is cut into chunks.
#include "core/search/chunked_pass.h"

#include <algorithm>

namespace {

// The fewest bytes a chunk is worth a thread for: starting one costs tens of
// microseconds, about what a pass takes over this many bytes.
constexpr std::size_t SmallestChunk = std::size_t{1} << 20;

} // namespace

std::size_t PassChunks(const RecordStore& store)
{
    if (store.Bytes().size() < 2 * SmallestChunk) return 1;
    const std::size_t processors = std::max(std::thread::hardware_concurrency(), 2U);
    return std::min(processors, store.Bytes().size() / SmallestChunk);
}

std::vector<std::size_t> ChunkBounds(const RecordStore& store, std::size_t chunks)
{
    std::vector<std::size_t> bounds{0};
    const std::size_t bytes = store.Bytes().size();
    for (std::size_t i = 1; i < chunks; ++i) {
        const std::size_t at = bytes / chunks * i;
        const std::size_t record = at < bytes ? store.RecordAt(at) : store.Count();
        if (record > bounds.back()) bounds.push_back(record);
    }
    if (store.Count() > bounds.back() || bounds.size() == 1) bounds.push_back(store.Count());
    return bounds;
}
