// The ranked search on the real dictionary, with the limit the window uses: every hit
// is ranked, only the best 200 are kept. Beside it, the learner query set through it
// query by query, the index the ranked search looks forms up in (built once a
// dictionary), the romaji and deinflection of a long keyword on their own, and the
// searches on one record whose gloss is a megabyte, next to the plain search.
#include "bench/learner_queries.h"
#include "bench/printed_lines.h"
#include "bench/query_timing.h"
#include "bench/real_dictionary.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/keyword_finder.h"
#include "core/encoding/euc_codec.h"
#include "core/search/cleaned_keyword.h"
#include "core/search/deinflection.h"
#include "core/search/romaji.h"
#include "core/search/saved_index.h"
#include "core/search/smart_search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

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
// One-letter keywords that are also tags: "(n)" stands in most records, "(vt)" in many.
BENCHMARK_CAPTURE(Ranked, n, std::string("n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, t, std::string("t"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, neko_kana, std::string("ねこ"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, i_kana, std::string("い"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, taberu, std::string("taberu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, causative_passive, std::string("食べさせられなかった"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ranked, shimashita, std::string("しました"))->Unit(benchmark::kMillisecond);

// Every query of the learner set as the window searches it (limit 200, the total
// counted), each timed on its own; a query's time is its best over the iterations, so
// that a busy machine's pauses do not count. Reports the slowest query and the mean.
// Last round's set, and the half of this round's that the ranking is tuned on. The
// analyser cuts the sentences, as in the programs (opened before the timing).
void TimeLearnerQueries(benchmark::State& state, const std::string& path)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    SmartSearcher searcher(RealDictionary());
    searcher.Index();
    const SharedAnalyser* const analyser = &RealAnalyser();
    analyser->Get();
    TimeEachLearnerQuery(
        state,
        [&](const std::string& keyword) {
            std::size_t total = 0;
            benchmark::DoNotOptimize(searcher.Ranked(keyword, true, 200, &total, SearchMode::Anywhere, analyser));
        },
        path);
}

void LearnerQuerySet(benchmark::State& state) { TimeLearnerQueries(state, LearnerQueriesPath()); }
BENCHMARK(LearnerQuerySet)->Unit(benchmark::kMillisecond)->Iterations(5);

void LearnerQueryTuneSet(benchmark::State& state)
{
    TimeLearnerQueries(
        state, std::filesystem::path(LearnerQueriesPath()).replace_filename("learner_queries_2027_tune.tsv").string());
}
BENCHMARK(LearnerQueryTuneSet)->Unit(benchmark::kMillisecond)->Iterations(5);

// As the window searches: every hit's line made, and the total counted.
void RankedAsTheWindow(benchmark::State& state, const std::string& keyword)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    SmartSearcher searcher(RealDictionary());
    searcher.Index();
    const std::string euc = *Utf8ToEuc(keyword);
    std::int32_t listed = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        PrintedLines lines;
        listed = searcher.Ranked(euc, true, 200, lines, &total);
    }
    state.counters["listed"] = listed;
    state.counters["total"] = static_cast<double>(total);
}
BENCHMARK_CAPTURE(RankedAsTheWindow, cat, std::string("cat"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RankedAsTheWindow, to, std::string("to"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RankedAsTheWindow, neko, std::string("neko"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RankedAsTheWindow, taberu, std::string("taberu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RankedAsTheWindow, n, std::string("n"))->Unit(benchmark::kMillisecond);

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
BENCHMARK_CAPTURE(Filtered, word_n, SearchMode::Word, std::string("n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filtered, suffix_neko, SearchMode::Suffix, std::string("ねこ"))->Unit(benchmark::kMillisecond);

// One pass over the store that visits each record holding the keyword once: what the
// ranked search pays for a keyword its index does not settle.
void PassOverStore(benchmark::State& state, const std::string& keyword)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const KeywordFinder finder(*Utf8ToEuc(keyword), true);
    std::size_t count = 0;
    for (auto _ : state) {
        count = 0;
        finder.ForEachMatch(RealDictionary(), [&](std::size_t, std::size_t) {
            ++count;
            return false;
        });
    }
    state.counters["records"] = static_cast<double>(count);
}
BENCHMARK_CAPTURE(PassOverStore, cat, std::string("cat"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PassOverStore, to, std::string("to"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PassOverStore, neko_kana, std::string("ねこ"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PassOverStore, e, std::string("e"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PassOverStore, miss, std::string("quillmerez"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PassOverStore, taberu, std::string("taberu"))->Unit(benchmark::kMillisecond);

void IndexBuild(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    std::size_t memory = 0;
    for (auto _ : state) memory = HeadwordIndex(RealDictionary()).MemoryUsed();
    state.counters["MiB"] = static_cast<double>(memory) / (1 << 20);
}
BENCHMARK(IndexBuild)->Unit(benchmark::kMillisecond);

// What the first ranked search after a start pays instead of building the index: the
// dictionary identified, its saved index mapped and its header checked, and read back.
void SavedIndexOpen(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const std::string folder = std::filesystem::temp_directory_path().string() + "/";
    const DictionaryIdentity identity = IdentifyDictionary(RealDictionaryPath());
    const std::string fileName = SavedIndexFileName(folder, RealDictionaryPath(), identity);
    if (SaveIndex(fileName, RealDictionaryPath(), identity, RealDictionary(), HeadwordIndex(RealDictionary())))
        return state.SkipWithError("cannot save the index");
    for (auto _ : state) {
        const auto saved = SavedIndex::Open(fileName, IdentifyDictionary(RealDictionaryPath()));
        benchmark::DoNotOptimize(SavedHeadwords(saved, RealDictionary()));
    }
    const double fileSize = static_cast<double>(std::filesystem::file_size(fileName));
    state.counters["MiB"] = fileSize / (1 << 20);
    state.counters["of_dictionary"] = fileSize / static_cast<double>(std::filesystem::file_size(RealDictionaryPath()));
    std::filesystem::remove(fileName);
}
BENCHMARK(SavedIndexOpen)->Unit(benchmark::kMillisecond);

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

// The cleaning of a pasted keyword, and of a word followed by state.range(0) marks
// that stand around it ("猫、、、…"): its time grows as the keyword does.
void CleanPastedKeyword(benchmark::State& state)
{
    const std::string euc = *Utf8ToEuc("『<b>日本語</b>《にほんご》』", PassedOver);
    for (auto _ : state) benchmark::DoNotOptimize(CleanedKeyword(euc));
}
BENCHMARK(CleanPastedKeyword)->Unit(benchmark::kNanosecond);

void CleanTrailingMarks(benchmark::State& state)
{
    std::string euc = *Utf8ToEuc("猫");
    for (std::int64_t i = 0; i < state.range(0); ++i) euc += *Utf8ToEuc("、");
    for (auto _ : state) benchmark::DoNotOptimize(CleanedKeyword(euc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CleanTrailingMarks)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Unit(benchmark::kMicrosecond)->Complexity();

// One record whose gloss is a megabyte of "cat ": every search reads it once,
// however many places hold the keyword, as fast per byte as the plain search does.
const RecordStore& MegabyteGloss()
{
    static const RecordStore store = [] {
        std::string gloss;
        while (gloss.size() < (std::size_t{1} << 20)) gloss += "cat ";
        RecordStore records;
        records.Add(*Utf8ToEuc("猫 [ねこ] /(n) ") + gloss + "/(P)/");
        return records;
    }();
    return store;
}

void MegabyteGlossSearch(benchmark::State& state, int search)
{
    const RecordStore& store = MegabyteGloss();
    SmartSearcher searcher(store);
    searcher.Index();
    std::int32_t listed = 0;
    for (auto _ : state) {
        PrintedLines lines;
        if (search == 0) listed = ScanDictionary("cat", store, true, 200, lines);
        if (search == 1) listed = searcher.Ranked("cat", true, 200, lines);
        if (search == 2) listed = searcher.Filtered("cat", SearchMode::Word, true, 200, lines);
    }
    state.counters["listed"] = listed;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * store.Bytes().size()));
}
BENCHMARK_CAPTURE(MegabyteGlossSearch, plain, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MegabyteGlossSearch, ranked, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MegabyteGlossSearch, word, 2)->Unit(benchmark::kMillisecond);

} // namespace
