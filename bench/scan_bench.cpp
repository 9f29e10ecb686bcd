// The dictionary search on the real dictionary, next to its floor: one memmem over
// the same bytes.
#include "bench/printed_lines.h"
#include "bench/real_dictionary.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/encoding/euc_codec.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr const char* Miss = "quillmerez"; // no record holds it
// The largest value the limit parameter can hold, for runs that should list every match.
constexpr std::int32_t NoLimit = std::numeric_limits<std::int32_t>::max();

void Memmem(benchmark::State& state, const std::string& keyword)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    // The first call loads the dictionary, so it is made before the timed loop.
    const std::string_view bytes = RealDictionary().Bytes();
    // The result is dereferenced at once, so a keyword must have an EUC-JP form; the ASCII and
    // kana ones registered below do.
    const std::string euc = *Utf8ToEuc(keyword);
    std::size_t found = 0;
    for (auto _ : state) {
        const void* at = memmem(bytes.data(), bytes.size(), euc.data(), euc.size());
        // Keeps the compiler from dropping a search whose result is otherwise hardly used.
        benchmark::DoNotOptimize(at);
        found = at != nullptr;
    }
    state.counters["found"] = static_cast<double>(found);
    // Counts the whole store for each iteration, which fits a keyword that is not found: memmem
    // would stop at the first match.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Scan(benchmark::State& state, const std::string& keyword, bool ignoreCase, std::int32_t limit)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const RecordStore& dictionary = RealDictionary();
    const std::string euc = *Utf8ToEuc(keyword);
    PrintedLines lines;
    for (auto _ : state) ScanDictionary(euc, dictionary, ignoreCase, limit, lines);
    state.counters["lines"] = lines.Count();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dictionary.Bytes().size()));
}

// One record of 200 KB of A1 A4 pairs, searched for A4 A1 (ぁ): a byte candidate at
// every pair, none of them on a character boundary. Next to a plain byte search that
// finds every one of those candidates with memmem.
const std::string& LongPairs()
{
    // 100,000 pairs of two bytes make 200,000 bytes. A4 A1 appears only where one pair meets the
    // next, so there are 99,999 candidates.
    static const std::string record = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "\xA1\xA4";
        return text;
    }();
    return record;
}

// Builds a store holding just the long record, so it runs without the installed dictionary. The
// keyword is given as EUC-JP bytes and needs no conversion.
void LongRecordScan(benchmark::State& state)
{
    RecordStore store;
    store.Add(LongPairs());
    PrintedLines lines;
    for (auto _ : state) ScanDictionary("\xA4\xA1", store, false, NoLimit, lines); // ぁ
    state.counters["lines"] = lines.Count();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongPairs().size()));
}

void LongRecordMemmem(benchmark::State& state)
{
    const std::string& text = LongPairs();
    std::size_t found = 0;
    for (auto _ : state) {
        // Reset for each pass, so the counter reports the candidates of one pass and not their sum
        // over the iterations.
        found = 0;
        // Each search resumes one byte after the last match, with the remaining length worked out
        // anew. On three pairs the matches are at offsets 1 and 3; from 4 only A1 A4 is left,
        // memmem returns null and the loop ends with 2.
        for (const char* at = text.data();
             (at = static_cast<const char*>(memmem(at, text.data() + text.size() - at, "\xA4\xA1", 2))); ++at)
            ++found;
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(LongRecordScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongRecordMemmem)->Unit(benchmark::kMicrosecond);

// This and the two miss scans below look for the same keyword in the same store, so their times
// compare directly.
BENCHMARK_CAPTURE(Memmem, miss_floor, std::string(Miss))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, miss_exact_case, std::string(Miss), false, NoLimit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, miss_ignoring_case, std::string(Miss), true, NoLimit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, cat_limit_200, std::string("cat"), true, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, to_limit_200, std::string("to"), true, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, neko_limit_200, std::string("ねこ"), true, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, i_no_limit, std::string("い"), true, NoLimit)->Unit(benchmark::kMillisecond);

} // namespace
