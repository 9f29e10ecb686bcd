// The ranked search on the real dictionary, with the limit the window uses: every hit
// is ranked, only the best 200 are kept. Beside it, the index the ranked search looks
// forms up in (built once a dictionary), and the romaji and deinflection of a long
// keyword on their own.
#include "bench/printed_lines.h"
#include "bench/real_dictionary.h"

#include "core/dictionary/keyword_finder.h"
#include "core/encoding/euc_codec.h"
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
    std::int32_t hits = 0;
    for (auto _ : state) {
        PrintedLines lines;
        hits = searcher.Filtered(euc, mode, true, 200, lines);
    }
    state.counters["listed"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(Filtered, word_cat, SearchMode::Word, std::string("cat"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filtered, suffix_neko, SearchMode::Suffix, std::string("ねこ"))->Unit(benchmark::kMillisecond);

// The count-only pass that tells how many records a limited list left out.
void CountRecords(benchmark::State& state, const std::string& keyword)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const KeywordFinder finder(*Utf8ToEuc(keyword), true);
    std::size_t count = 0;
    for (auto _ : state) count = finder.CountRecords(RealDictionary());
    state.counters["records"] = static_cast<double>(count);
}
BENCHMARK_CAPTURE(CountRecords, cat, std::string("cat"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountRecords, to, std::string("to"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountRecords, neko_kana, std::string("ねこ"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountRecords, e, std::string("e"))->Unit(benchmark::kMillisecond);

void IndexBuild(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    std::size_t memory = 0;
    for (auto _ : state) memory = HeadwordIndex(RealDictionary()).MemoryUsed();
    state.counters["MiB"] = static_cast<double>(memory) / (1 << 20);
}
BENCHMARK(IndexBuild)->Unit(benchmark::kMillisecond);

// What a ranked search does to a keyword before it looks anything up, for keywords of
// twenty characters: a romaji one read as kana and deinflected, and a kana-and-kanji
// one deinflected.
void RomajiAndDeinflection(benchmark::State& state, const std::string& keyword)
{
    const std::string euc = *Utf8ToEuc(keyword);
    std::size_t forms = 0;
    for (auto _ : state) {
        const auto kana = RomajiToHiragana(euc);
        forms = Deinflect(kana ? *kana : euc).size();
    }
    state.counters["forms"] = static_cast<double>(forms);
}
BENCHMARK_CAPTURE(RomajiAndDeinflection, romaji, std::string("benkyoushiteimashita"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RomajiAndDeinflection, kana, std::string("召し上がらせられてしまっていませんでした"))
    ->Unit(benchmark::kMicrosecond);

} // namespace
