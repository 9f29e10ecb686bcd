// SPLIT SENTENCE on the real dictionary for a sentence 1×, 4× and 16× as long: the
// words are found by longest match from left to right, so the time should grow as
// the sentence does. Compare the bytes per second of the three: equal is linear.
//
//   build/bin/quillmere-bench --benchmark_filter=SplitSentence --benchmark_repetitions=5
#include "bench/real_dictionary.h"

#include "core/encoding/euc_codec.h"
#include "core/search/smart_search.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 12 KB of EUC-JP: a learner's sentence, punctuated, over and over.
std::string Sentence(std::int64_t times)
{
    const std::string once = *Utf8ToEuc("私は昨日友達と一緒に美味しい寿司を食べました。猫が好きですか、それとも犬ですか？");
    std::string sentence;
    for (std::int64_t i = 0; i < 150 * times; ++i) sentence += once;
    return sentence;
}

void SplitSentence(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    SmartSearcher searcher(RealDictionary());
    searcher.Index();
    const std::string sentence = Sentence(state.range(0));
    std::size_t words = 0;
    for (auto _ : state) words = searcher.Split(sentence, true).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sentence.size()));
    state.counters["words"] = static_cast<double>(words);
    state.counters["bytes"] = static_cast<double>(sentence.size());
}
BENCHMARK(SplitSentence)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
