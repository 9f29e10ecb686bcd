// The kanji finder on the real packages: handwriting recognition over the KanjiVG
// strokes of every KANJIDIC kanji (python3-kanjidraw's data, each stroke from its first
// point to its last, read where the package puts it), the candidate list made when a
// stroke ends, the radical search and the loads.
//   build/bin/quillmere-kanji-bench
// The recognition rates are counters of the first benchmark: in the first place and
// among the first ten.
#include "core/encoding/utf8_characters.h"
#include "core/kanji/handwriting.h"
#include "core/kanji/kanji_dictionary.h"
#include "core/kanji/kanji_search.h"
#include "core/kanji/radical_table.h"
#include "core/os/file_content.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

const char* const KanjiVgStrokes = "/usr/lib/python3/dist-packages/kanjidraw/data.json";
const char* const Model = "/usr/share/tegaki/models/zinnia/handwriting-ja.model";
const char* const Kanjidic = "/usr/share/edict/kanjidic";
const char* const Kanjidic2 = "/usr/share/edict/kanjidic2.xml.gz";
const char* const Radkfile = "/var/lib/xjdic/radkfile";

struct Drawn {
    std::string kanji;
    std::vector<Stroke> strokes;
};

bool Have(std::initializer_list<const char*> files, benchmark::State& state)
{
    for (const char* file : files)
        if (!std::filesystem::exists(file)) {
            state.SkipWithError((std::string(file) + " is not installed").c_str());
            return false;
        }
    return true;
}

// The drawn kanji of KANJIDIC (JIS X 0208), in KanjiVG's stroke order.
const std::vector<Drawn>& KanjidicDrawings()
{
    static const std::vector<Drawn> drawings = [] {
        const KanjiDictionary kanjidic = KanjiDictionary::Load(Kanjidic);
        const nlohmann::json data = nlohmann::json::parse(*ReadFileContent(KanjiVgStrokes));
        std::vector<Drawn> all;
        for (const auto& [count, kanji] : data.items())
            for (const auto& [character, strokes] : kanji.items()) {
                if (!kanjidic.Find(character)) continue;
                Drawn drawn{character, {}};
                for (const auto& line : strokes)
                    drawn.strokes.push_back(
                        {{line[0].get<double>(), line[1].get<double>()}, {line[2].get<double>(), line[3].get<double>()}});
                all.push_back(std::move(drawn));
            }
        std::sort(all.begin(), all.end(), [](const Drawn& a, const Drawn& b) { return a.kanji < b.kanji; });
        return all;
    }();
    return drawings;
}

// Arg 0: in their square (256), as the window's pad gives its own; 1: fitted, as the
// companion's --draw reads points at any scale.
void BM_HandwritingOverKanjiVg(benchmark::State& state)
{
    const bool fitted = state.range(0) == 1;
    if (!Have({KanjiVgStrokes, Model, Kanjidic}, state)) return;
    const HandwritingRecognizer recognizer(Model);
    const std::vector<Drawn>& drawings = KanjidicDrawings();
    std::size_t first = 0, firstTen = 0;
    for (auto _ : state) {
        first = firstTen = 0;
        for (const Drawn& drawn : drawings) {
            const auto candidates
                = fitted ? recognizer.Recognize(drawn.strokes, 10) : recognizer.Recognize(drawn.strokes, 10, 256);
            const auto place = std::find_if(candidates.begin(), candidates.end(),
                [&](const HandwritingCandidate& candidate) { return candidate.kanji == drawn.kanji; });
            first += place == candidates.begin() && place != candidates.end();
            firstTen += place != candidates.end();
        }
    }
    const double count = static_cast<double>(drawings.size());
    state.counters["kanji"] = count;
    state.counters["first_%"] = 100.0 * static_cast<double>(first) / count;
    state.counters["first_ten_%"] = 100.0 * static_cast<double>(firstTen) / count;
    state.SetItemsProcessed(static_cast<std::int64_t>(drawings.size() * state.iterations()));
}
BENCHMARK(BM_HandwritingOverKanjiVg)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The pad's work when a stroke ends: the candidates for the strokes so far (twenty of
// them, as the finder shows), for every stroke of a hundred kanji across the file.
void BM_CandidatesWhenAStrokeEnds(benchmark::State& state)
{
    if (!Have({KanjiVgStrokes, Model, Kanjidic}, state)) return;
    const HandwritingRecognizer recognizer(Model);
    const std::vector<Drawn>& drawings = KanjidicDrawings();
    std::vector<std::vector<Stroke>> partial;
    // The time of one list, the mean in the benchmark's time and the slowest beside it.
    for (std::size_t i = 0; i < drawings.size(); i += drawings.size() / 100)
        for (std::size_t strokes = 1; strokes <= drawings[i].strokes.size(); ++strokes)
            partial.emplace_back(drawings[i].strokes.begin(), drawings[i].strokes.begin() + static_cast<std::ptrdiff_t>(strokes));
    double slowest = 0;
    for (auto _ : state) {
        for (const auto& strokes : partial) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(recognizer.Recognize(strokes, 20, 256));
            slowest
                = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["lists"] = static_cast<double>(partial.size());
    state.counters["slowest_ms"] = slowest;
    state.SetItemsProcessed(static_cast<std::int64_t>(partial.size() * state.iterations()));
}
BENCHMARK(BM_CandidatesWhenAStrokeEnds)->Iterations(3)->Unit(benchmark::kMillisecond);

// A pick in the radical table: the kanji that hold the radicals picked, and which
// radicals can still narrow them.
void BM_RadicalPick(benchmark::State& state)
{
    if (!Have({Radkfile, Kanjidic2}, state)) return;
    const KanjiDictionary dictionary = KanjiDictionary::Load(Kanjidic2);
    const RadicalTable radicals = RadicalTable::Load(Radkfile);
    KanjiQuery query;
    query.radicals = RadicalsOf(radicals, state.range(0) == 0 ? "口" : "犭艹田");
    for (auto _ : state) {
        const std::vector<FoundKanji> found = FindKanji(query, dictionary, radicals);
        benchmark::DoNotOptimize(RadicalsHeld(found, radicals));
    }
}
BENCHMARK(BM_RadicalPick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the kanji panel reads for a record of thousands of kanji: every kanji's entry,
// of which it then shows the first 60.
void BM_LookUpThousandsOfKanji(benchmark::State& state)
{
    if (!Have({Kanjidic2}, state)) return;
    const KanjiDictionary dictionary = KanjiDictionary::Load(Kanjidic2);
    std::string text;
    for (char32_t code = 0x4E00; code < 0x4E00 + 8000; ++code) AppendUtf8(code, text);
    struct Counting final : KanjiSink {
        void Take(const KanjiEntry&) override { ++count; }
        void End(std::int32_t) override {}
        std::int64_t count = 0;
    } sink;
    for (auto _ : state) benchmark::DoNotOptimize(LookUpKanji(dictionary, text, sink));
    state.counters["kanji"] = static_cast<double>(sink.count / state.iterations());
}
BENCHMARK(BM_LookUpThousandsOfKanji)->Unit(benchmark::kMillisecond);

void BM_LoadKanjiDictionary(benchmark::State& state)
{
    const char* const file = state.range(0) == 0 ? Kanjidic : Kanjidic2;
    if (!Have({file}, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(KanjiDictionary::Load(file).Count());
}
BENCHMARK(BM_LoadKanjiDictionary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
