// Each search of a batch next to the same search alone: the companion's --batch
// filters the store's blocks (RecordStore::FilterBlocks) before its first keyword,
// and a search must cost no more for it, whatever the keyword (one byte, which every
// block may hold; a pair that nearly every block holds; thousands of hits). The time
// of the batch's search over the lone one is the measure, at most 2. Run with
// --benchmark_filter=BatchVsAlone.
#include "bench/printed_lines.h"
#include "bench/real_dictionary.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/encoding/euc_codec.h"
#include "core/loading/load_dictionary.h"
#include "core/search/smart_search.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The real dictionary loaded once more, its blocks filtered, as a batch holds it.
const RecordStore& FilteredDictionary()
{
    static const RecordStore store = [] {
        RecordStore records;
        LoadDictionary(RealDictionaryPath(), records);
        records.FilterBlocks();
        return records;
    }();
    return store;
}

const RecordStore& Store(bool batch) { return batch ? FilteredDictionary() : RealDictionary(); }

SmartSearcher& Searcher(bool batch)
{
    static std::unique_ptr<SmartSearcher> searchers[2];
    auto& searcher = searchers[batch];
    if (!searcher) {
        searcher = std::make_unique<SmartSearcher>(Store(batch));
        searcher->Index();
    }
    return *searcher;
}

void BatchVsAlonePlain(benchmark::State& state, const std::string& keyword, std::int32_t limit, bool batch)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const RecordStore& store = Store(batch);
    const std::string euc = *Utf8ToEuc(keyword);
    PrintedLines lines;
    for (auto _ : state) ScanDictionary(euc, store, true, limit, lines);
    state.counters["lines"] = lines.Count() / static_cast<double>(state.iterations());
}

void BatchVsAloneRanked(benchmark::State& state, const std::string& keyword, bool batch)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    SmartSearcher& searcher = Searcher(batch);
    const std::string euc = *Utf8ToEuc(keyword);
    PrintedLines lines;
    for (auto _ : state) searcher.Ranked(euc, true, 200, lines);
    state.counters["lines"] = lines.Count() / static_cast<double>(state.iterations());
}

} // namespace

#define QUILLMERE_BATCH_PAIR(kind, name, ...)                                                                                    \
    BENCHMARK_CAPTURE(BatchVsAlone##kind, name##_alone, __VA_ARGS__, false)->Unit(benchmark::kMillisecond);                      \
    BENCHMARK_CAPTURE(BatchVsAlone##kind, name##_batch, __VA_ARGS__, true)->Unit(benchmark::kMillisecond)

QUILLMERE_BATCH_PAIR(Plain, t, std::string("t"), 200);
QUILLMERE_BATCH_PAIR(Plain, fullwidth_p, std::string("ｐ"), 200);
QUILLMERE_BATCH_PAIR(Plain, noun_tag, std::string("(n)"), 200);
QUILLMERE_BATCH_PAIR(Plain, e_limit_1000000, std::string("e"), 1000000);
QUILLMERE_BATCH_PAIR(Plain, cat, std::string("cat"), 200);
QUILLMERE_BATCH_PAIR(Ranked, t, std::string("t"));
QUILLMERE_BATCH_PAIR(Ranked, fullwidth_p, std::string("ｐ"));
QUILLMERE_BATCH_PAIR(Ranked, noun_tag, std::string("(n)"));
QUILLMERE_BATCH_PAIR(Ranked, e, std::string("e"));
QUILLMERE_BATCH_PAIR(Ranked, cat, std::string("cat"));
