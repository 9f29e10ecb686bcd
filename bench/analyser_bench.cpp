// The morphological analyser as a search would use it: opened once a process, then a
// sentence cut at each look-up, and a whole article for reading.
#include "core/language/english_forms.h"
#include "core/language/japanese_analyser.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::string WorkFolder()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillmere-analyser-bench";
    std::filesystem::create_directories(folder);
    return folder.string();
}

const char* const Sentence = "私は昨日、駅の近くの本屋で日本語の教科書を買いました。";

void BM_AnalyserOpen(benchmark::State& state)
{
    const std::string work = WorkFolder();
    for (auto _ : state) benchmark::DoNotOptimize(JapaneseAnalyser::Open(KnownAnalyserDictionaries(), work));
}
BENCHMARK(BM_AnalyserOpen)->Unit(benchmark::kMillisecond);

void BM_AnalyseSentence(benchmark::State& state)
{
    const auto analyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), WorkFolder());
    if (!analyser) return state.SkipWithError("no analyser dictionary installed");
    for (auto _ : state) benchmark::DoNotOptimize(analyser->Analyse(Sentence));
}
BENCHMARK(BM_AnalyseSentence)->Unit(benchmark::kMicrosecond);

// About 2,000 characters, as a news article a learner pastes.
void BM_AnalyseArticle(benchmark::State& state)
{
    const auto analyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), WorkFolder());
    if (!analyser) return state.SkipWithError("no analyser dictionary installed");
    std::string article;
    while (article.size() < 6000) article += Sentence;
    for (auto _ : state) benchmark::DoNotOptimize(analyser->Analyse(article));
}
BENCHMARK(BM_AnalyseArticle)->Unit(benchmark::kMicrosecond);

void BM_EnglishFormsOpen(benchmark::State& state)
{
    for (auto _ : state) {
        const EnglishForms forms;
        benchmark::DoNotOptimize(forms.HasIrregularForms());
    }
}
BENCHMARK(BM_EnglishFormsOpen)->Unit(benchmark::kMillisecond);

} // namespace
