// SPLIT SENTENCE on the real dictionary for a sentence 1×, 4× and 16× as long: the
// words are found by longest match from left to right, so the time should grow as
// the sentence does. Compare the bytes per second of the three: equal is linear.
// And one learner's sentence at a time as the analyser cuts it (the analyser opened
// once before), beside the cut by longest match: a cut should take well under 1 ms.
//
//   build/bin/quillmere-bench --benchmark_filter=SplitSentence --benchmark_repetitions=5
//   build/bin/quillmere-bench --benchmark_filter=SplitOneSentence --benchmark_repetitions=5
#include "bench/real_dictionary.h"

#include "core/encoding/euc_codec.h"
#include "core/search/smart_search.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// Sentences a learner pastes, of 7 to 40 characters.
const char* const LearnerSentences[] = {
    "私は学校で友達と本を読みました。",
    "日本語が分かりますか",
    "きょうはいい天気ですね",
    "昨日、駅の近くの本屋で日本語の教科書を買いました。",
    "行ってきます",
    "食べさせられなかったのは、時間がなかったからです。",
};

// Each sentence of LearnerSentences in turn; analysed: cut by the analyser, else by
// longest match.
void SplitOneSentence(benchmark::State& state, bool analysed)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const SharedAnalyser* analyser = analysed ? &RealAnalyser() : nullptr;
    if (analysed && !analyser->Get()) return state.SkipWithError("no MeCab analyser dictionary is installed");
    SmartSearcher searcher(RealDictionary());
    searcher.Index();
    std::vector<std::string> sentences;
    for (const char* sentence : LearnerSentences) sentences.push_back(*Utf8ToEuc(sentence));
    std::size_t next = 0, words = 0;
    for (auto _ : state) {
        words += searcher.Split(sentences[next], true, analyser).size();
        next = (next + 1) % sentences.size();
    }
    state.counters["words"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(SplitOneSentence, analyser, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SplitOneSentence, longest_match, false)->Unit(benchmark::kMicrosecond);

} // namespace
