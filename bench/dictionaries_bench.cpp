// The main dictionary and the names dictionary together, as the window holds them
// with ENAMDICT ticked: the memory of both stores against the files' size, and the
// ranked search over both, its hits merged by score, in process.
#include "bench/query_timing.h"
#include "bench/real_dictionary.h"

#include "core/encoding/euc_codec.h"
#include "core/loading/load_dictionary.h"
#include "core/search/joint_search.h"
#include "core/search/smart_search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

namespace {

bool HaveBoth() { return HaveRealNamesDictionary(); }

void Load(const std::string& file, RecordStore& records)
{
    if (!LoadDictionary(file, records).succeeded) throw std::runtime_error("cannot load " + file);
}

// Both stores made anew each time, as at a start with ENAMDICT ticked.
void LoadEdictAndEnamdict(benchmark::State& state)
{
    if (!HaveBoth()) return state.SkipWithError("edict or enamdict is not installed");
    std::size_t memory = 0, records = 0;
    for (auto _ : state) {
        RecordStore main, names;
        Load(RealDictionaryPath(), main);
        Load(RealNamesDictionaryPath(), names);
        memory = main.MemoryUsed() + names.MemoryUsed();
        records = main.Count() + names.Count();
    }
    const auto fileSize = static_cast<double>(
        std::filesystem::file_size(RealDictionaryPath()) + std::filesystem::file_size(RealNamesDictionaryPath()));
    state.counters["records"] = static_cast<double>(records);
    state.counters["files_MB"] = fileSize / 1e6;
    state.counters["memory_MB"] = static_cast<double>(memory) / 1e6;
    state.counters["memory_per_file_byte"] = static_cast<double>(memory) / fileSize;
    state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<double>(state.iterations()) * fileSize));
}
BENCHMARK(LoadEdictAndEnamdict)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

enum class Searched { Both, Main, Names };

// The processor time of every thread of the process: with each part's pieces on the
// workers, what the search cost the machine in all.
double ProcessProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ThreadProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The two dictionaries with their indexes built, loaded once for the run.
struct BothDictionaries {
    BothDictionaries()
    {
        Load(RealNamesDictionaryPath(), names);
        mainSearcher.Index();
        namesSearcher.Index();
    }

    // The ranked search over both (or over one of them, for comparison), as the window
    // runs it: limit 200, the total counted.
    std::int32_t Ranked(const std::string& keyword, HitSink& sink, std::size_t* total, Searched searched = Searched::Both)
    {
        const std::vector<std::string> labels = MarginLabels({"edict", "enamdict"});
        // Each part's processor time on its thread too: on a busy machine a thread may
        // wait for a processor, which the time on the clock counts and this does not.
        const auto timed = [&](SmartSearcher& searcher, double& processor) {
            return [&](std::int32_t limit, HitSink& part, std::size_t* partTotal) {
                const double start = ThreadProcessorMilliseconds();
                const std::int32_t listed = searcher.Ranked(keyword, true, limit, part, partTotal);
                processor = ThreadProcessorMilliseconds() - start;
                return listed;
            };
        };
        partProcessor[0] = partProcessor[1] = 0;
        const JointPart parts[] = {
            {"edict", labels[0], timed(mainSearcher, partProcessor[0])},
            {"enamdict", labels[1], timed(namesSearcher, partProcessor[1])},
        };
        const std::span<const JointPart> all(parts);
        return SearchByScore(
            searched == Searched::Both ? all : all.subspan(searched == Searched::Main ? 0 : 1, 1), 200, sink, total);
    }

    RecordStore names;
    double partProcessor[2] = {0, 0}; // milliseconds, of the last search
    SmartSearcher mainSearcher{RealDictionary()};
    SmartSearcher namesSearcher{names};
};

BothDictionaries& Both()
{
    static BothDictionaries both;
    return both;
}

class CountingSink final : public HitSink {
public:
    void Take(const Hit&) override { ++taken; }
    void End(std::int32_t) override {}
    std::size_t taken = 0;
};

// Bytes written over between two searches, more than the processor's caches hold: a
// look-up a learner makes now and then finds none of the dictionaries in them, while
// one search repeated finds much of a dictionary there (26 MB of enamdict nearly fits
// a 32 MB cache, both dictionaries do not).
void EvictCaches()
{
    static std::vector<char> other(std::size_t{128} << 20);
    static char round = 0;
    ++round;
    for (std::size_t i = 0; i < other.size(); i += 64) other[i] = round;
    benchmark::DoNotOptimize(other.data());
}

void RankedOverBoth(benchmark::State& state, const std::string& keyword, Searched searched, bool cold)
{
    if (!HaveBoth()) return state.SkipWithError("edict or enamdict is not installed");
    BothDictionaries& both = Both();
    const std::string euc = *Utf8ToEuc(keyword);
    std::size_t total = 0;
    CountingSink sink;
    double slowestPart = 0, processor = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EvictCaches();
            state.ResumeTiming();
        }
        sink.taken = 0;
        const double start = ProcessProcessorMilliseconds();
        both.Ranked(euc, sink, &total, searched);
        processor += ProcessProcessorMilliseconds() - start;
        slowestPart += std::max(both.partProcessor[0], both.partProcessor[1]);
    }
    state.counters["slowest_part_cpu_ms"] = slowestPart / static_cast<double>(state.iterations());
    state.counters["all_threads_cpu_ms"] = processor / static_cast<double>(state.iterations());
    state.counters["listed"] = static_cast<double>(sink.taken);
    state.counters["total"] = static_cast<double>(total);
}
// Each keyword over both, and over each alone: what the second dictionary costs.
const bool RankedRegistered = [] {
    const std::pair<const char*, const char*> keywords[]
        = {{"tanaka", "tanaka"}, {"yamada_kanji", "山田"}, {"cat", "cat"}, {"neko_kana", "ねこ"}, {"to", "to"}};
    const std::pair<const char*, Searched> searched[]
        = {{"", Searched::Both}, {"_edict_alone", Searched::Main}, {"_enamdict_alone", Searched::Names}};
    for (const auto& [name, keyword] : keywords)
        for (const auto& [suffix, which] : searched)
            for (const bool cold : {false, true})
                benchmark::RegisterBenchmark((std::string("RankedOverBoth/") + name + suffix + (cold ? "_cold" : "")).c_str(),
                    RankedOverBoth, std::string(keyword), which, cold)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
    return true;
}();

// Every learner query over both, each timed on its own at its best over the
// iterations, so that a busy machine's pauses do not count: the mean and the slowest.
void LearnerQueriesOverBoth(benchmark::State& state)
{
    if (!HaveBoth()) return state.SkipWithError("edict or enamdict is not installed");
    BothDictionaries& both = Both();
    TimeEachLearnerQuery(state, [&](const std::string& keyword) {
        CountingSink sink;
        std::size_t total = 0;
        both.Ranked(keyword, sink, &total);
    });
}
BENCHMARK(LearnerQueriesOverBoth)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
