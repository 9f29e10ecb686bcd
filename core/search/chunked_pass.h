#pragma once
// A pass over the store run in chunks of its records at the same time, each chunk with
// a pool of its own, the pools merged in the chunks' order: a
// short keyword stands in tens of thousands of records, and the pass over them is
// most of a ranked search's time. The list it leaves is the one a single pass would.

#include "core/dictionary/record_store.h"
#include "core/search/at_once.h"
#include "core/search/candidate_pool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

/// How many chunks a pass over store is best run in: one for a small store, whose
/// pass is over before threads would have started, else as many as the machine has
/// processors, at least two.
std::size_t PassChunks(const RecordStore& store);

/// Where each of chunks chunks of store begins, about equal in bytes, and then the
/// count of records: chunk i is the records from bounds[i] up to bounds[i + 1].
std::vector<std::size_t> ChunkBounds(const RecordStore& store, std::size_t chunks);

/// Runs pass(pool, first, end) over each of chunks chunks of the store ranking is of,
/// each with a pool on top of ranking (slots: as many as the store's records, no
/// record's slot in use), then merges the pools into ranking in the chunks' order.
/// Returns the sum of what the passes return. The chunks run at once (RunAtOnce):
/// pass must change nothing they share. A chunk's exception is thrown here, after all
/// have ended.
template <typename Pass>
std::size_t RunInChunks(const RecordStore& store, CandidatePool& ranking, RecordSlots& slots, std::size_t chunks, Pass pass)
{
    if (chunks <= 1) return pass(ranking, std::size_t{0}, store.Count());
    if (slots.Size() != store.Count()) slots.Resize(store.Count());
    const std::vector<std::size_t> bounds = ChunkBounds(store, chunks);
    std::vector<std::unique_ptr<CandidatePool>> pools;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) pools.push_back(std::make_unique<CandidatePool>(ranking, slots));
    std::vector<std::size_t> counts(pools.size(), 0);
    RunAtOnce(pools.size(), [&](std::size_t i) { counts[i] = pass(*pools[i], bounds[i], bounds[i + 1]); });
    ranking.MergeAll(pools);
    std::size_t found = 0;
    for (const std::size_t count : counts) found += count;
    return found;
}
