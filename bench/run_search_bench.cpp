// The one search call against the searches it chooses, called straight, on the real
// dictionary as the window searches it (limit 200, the total counted, every line
// made): what deciding in one place costs.
#include "bench/printed_lines.h"
#include "bench/real_dictionary.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/encoding/euc_codec.h"
#include "core/loading/load_dictionary.h"
#include "core/search/run_search.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One dictionary shared by the benchmarks below. While it is not loaded, each call tries the load
// again and asks for the index straight after, so that a ranked run does not pay for it.
SearchedDictionary& Edict()
{
    static SearchedDictionary edict({"edict", RealDictionaryPath(), {}, false},
        [](const std::string& file, RecordStore& records) { return LoadDictionary(file, records).succeeded; });
    if (!edict.Loaded()) {
        edict.Load();
        edict.Searcher(0).Index();
    }
    return edict;
}

void Search(benchmark::State& state, const std::string& keyword, bool ranked, bool throughTheCall)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    // Fetched before the loop, to keep loading and indexing out of the measured time.
    SearchedDictionary& edict = Edict();
    SearchedDictionary* const searched[] = {&edict};
    SearchRequest request;
    // The straight calls dereference this unchecked, so a new keyword must be one that converts to
    // EUC.
    request.keyword = Utf8ToEuc(keyword);
    request.ranked = ranked;
    // Matches the &total given to the straight calls. No limit is set here, so the pairs compare
    // fairly only while RunSearch's own limit is also 200.
    request.countTotal = true;
    std::size_t total = 0;
    for (auto _ : state) {
        PrintedLines lines;
        if (throughTheCall)
            total = RunSearch(request, searched, lines).total;
        else if (ranked)
            edict.Searcher(0).Ranked(*request.keyword, true, 200, lines, &total);
        else
            ScanDictionary(*request.keyword, edict.Records(), true, 200, lines, &total);
    }
    // Taken from the last iteration; a pair that shows different totals did not do the same
    // search.
    state.counters["total"] = static_cast<double>(total);
}
// Read these in pairs: the last flag false calls the search directly, true goes through RunSearch,
// and the difference is the cost of choosing.
BENCHMARK_CAPTURE(Search, plain_cat_straight, std::string("cat"), false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, plain_cat_through_RunSearch, std::string("cat"), false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, ranked_cat_straight, std::string("cat"), true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, ranked_cat_through_RunSearch, std::string("cat"), true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, ranked_to_straight, std::string("to"), true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, ranked_to_through_RunSearch, std::string("to"), true, true)->Unit(benchmark::kMillisecond);

} // namespace
