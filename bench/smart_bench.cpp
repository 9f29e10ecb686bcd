// The ranked search on the real dictionary, with the limit the window uses: every hit
// is ranked, only the best 200 are kept. Beside it, the index the ranked search looks
// forms up in (built once a dictionary), and the romaji and deinflection of a long
// keyword on their own.
#include "bench/real_dictionary.h"

#include "core/encoding/euc_utf8.h"
#include "core/search/deinflection.h"
#include "core/search/romaji.h"
#include "core/search/smart_search.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Ranked(benchmark::State& state, const std::string& keyword)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    SmartSearcher searcher(RealDictionary());
    searcher.Index();
    const std::string euc = *Utf8ToEuc(keyword);
    std::size_t hits = 0;
    for (auto _ : state) hits = searcher.Ranked(euc, true, 200).size();
    state.counters["listed"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(Ranked, to, std::string("to"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, cat, std::string("cat"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, e, std::string("e"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, neko_kana, std::string("ねこ"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, i_kana, std::string("い"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, taberu, std::string("taberu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, causative_passive, std::string("食べさせられなかった"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, shimashita, std::string("しました"))->Unit(benchmark::kMillisecond);

void Filtered(benchmark::State& state, SearchMode mode, const std::string& keyword)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    SmartSearcher searcher(RealDictionary());
    const std::string euc = *Utf8ToEuc(keyword);
    std::size_t hits = 0;
    for (auto _ : state) hits = searcher.Filtered(euc, mode, true, 200).size();
    state.counters["listed"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(Filtered, word_cat, SearchMode::Word, std::string("cat"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filtered, suffix_neko, SearchMode::Suffix, std::string("ねこ"))->Unit(benchmark::kMillisecond);

void IndexBuild(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    std::size_t memory = 0;
    for (auto _ : state) memory = HeadwordIndex(RealDictionary()).MemoryUsed();
    state.counters["MiB"] = static_cast<double>(memory) / (1 << 20);
}
BENCHMARK(IndexBuild)->Unit(benchmark::kMillisecond);

// Twenty characters each way: romaji of twenty letters, and a twenty-character verb.
void RomajiAndDeinflection(benchmark::State& state)
{
    const std::string romaji = "tabesaserarenakatta";
    const std::string inflected = *Utf8ToEuc("持って行かせられなかったでしょう");
    std::size_t forms = 0;
    RomajiToHiragana(romaji);
    for (auto _ : state) {
        const auto kana = RomajiToHiragana(romaji + "n");
        forms = Deinflect(*kana).size() + Deinflect(inflected).size();
    }
    state.counters["forms"] = static_cast<double>(forms);
}
BENCHMARK(RomajiAndDeinflection)->Unit(benchmark::kMicrosecond);

} // namespace
