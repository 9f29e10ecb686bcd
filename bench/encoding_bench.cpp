// The EUC-JP codec over the whole real dictionary: record by record, as the printers
// convert hits, and in one call into a kept buffer; beside the road it replaced
// (EUC-JP -> Shift_JIS -> code page 932), and with the encoding of a typed keyword.
#include "bench/real_dictionary.h"

#include "core/encoding/ansi_codepage.h"
#include "core/encoding/euc_codec.h"
#include "core/encoding/jeuc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

template <typename Convert> void EachRecord(benchmark::State& state, Convert convert)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const RecordStore& dictionary = RealDictionary();
    for (auto _ : state)
        for (std::size_t i = 0; i < dictionary.Count(); ++i) benchmark::DoNotOptimize(convert(dictionary[i]));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dictionary.Bytes().size()));
}

void EucToUtf8EachRecord(benchmark::State& state)
{
    EachRecord(state, [](std::string_view record) { return EucToUtf8(record); });
}

void EucToUtf16EachRecord(benchmark::State& state)
{
    EachRecord(state, [](std::string_view record) { return EucToUtf16(record); });
}

void ShiftJisRoadToUtf8EachRecord(benchmark::State& state)
{
    EachRecord(state, [](std::string_view record) { return AnsiToUtf8(EucToSjis(record)); });
}

// Appended to one buffer kept from run to run, as a caller that converts much text
// keeps its buffer: a fresh one past glibc's mmap threshold (32 MiB) would measure
// the system's page faults instead.
template <typename Text, typename Append> void WholeDictionary(benchmark::State& state, Append append)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const std::string_view bytes = RealDictionary().Bytes();
    Text out;
    for (auto _ : state) {
        out.clear();
        append(bytes, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void AppendEucAsUtf8WholeDictionary(benchmark::State& state) { WholeDictionary<std::string>(state, AppendEucAsUtf8); }

void AppendEucAsUtf16WholeDictionary(benchmark::State& state) { WholeDictionary<std::u16string>(state, AppendEucAsUtf16); }

// A keyword as typed, with kanji, kana, a JIS X 0212 letter and the code page 932
// tilde: encoded once a search.
void Utf8ToEucKeyword(benchmark::State& state)
{
    const std::string keyword = "東海道の旅～Tōkaidō";
    for (auto _ : state) benchmark::DoNotOptimize(Utf8ToEuc(keyword));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * keyword.size()));
}

BENCHMARK(EucToUtf8EachRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(EucToUtf16EachRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendEucAsUtf8WholeDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendEucAsUtf16WholeDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(ShiftJisRoadToUtf8EachRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8ToEucKeyword);

} // namespace
