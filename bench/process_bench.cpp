// Whole processes on the real dictionary: the companion next to grep and wc, each
// started, run to its end and waited for.
#include "bench/real_dictionary.h"

#include "core/encoding/euc_codec.h"
#include "core/search/record_fields.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <fcntl.h>
#include <fstream>
#include <initializer_list>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Output goes to a file: GNU grep stops at its first match when its output is
// /dev/null, even with -c, and would then be timed reading a few kilobytes.
const char* OutputFile()
{
    static const std::string path = [] {
        std::string name = "/tmp/quillmere-bench-XXXXXX";
        const int file = ::mkstemp(name.data());
        if (file < 0) throw std::runtime_error("cannot make an output file");
        ::close(file);
        return name;
    }();
    return path.c_str();
}

// The CPU time of the processes run so far, user and system, in seconds: on a machine
// shared with other work, the wall time of a run says as much about the others.
double ChildCpuSeconds = 0;

int RunProcess(const std::vector<std::string>& command, const char* output, char* const* environment = environ)
{
    std::vector<char*> argv;
    for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_TRUNC, 0);
    pid_t pid;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + command[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    ChildCpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WEXITSTATUS(status);
}

void Process(benchmark::State& state, std::vector<std::string> command, const char* output = OutputFile())
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    for (auto& arg : command)
        if (arg == "DICT") arg = RealDictionaryPath();
    // Once before timing: a smart search then finds the index that a first one saves.
    int status = RunProcess(command, output);
    const double cpuBefore = ChildCpuSeconds;
    for (auto _ : state) status = RunProcess(command, output);
    state.counters["exit_status"] = status;
    state.counters["cpu_ms"] = (ChildCpuSeconds - cpuBefore) * 1000 / static_cast<double>(state.iterations());
}

const std::string Lookup = QUILLMERE_LOOKUP;

BENCHMARK_CAPTURE(Process, lookup_cat, std::vector<std::string>{Lookup, "--dict", "DICT", "cat"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, grep_F_i_c_cat, std::vector<std::string>{"grep", "-F", "-i", "-c", "cat", "DICT"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, lookup_miss, std::vector<std::string>{Lookup, "--dict", "DICT", "--case", "quillmerez"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// JSON Lines of a plain search read the file as the text lines do.
BENCHMARK_CAPTURE(Process, lookup_json_miss, std::vector<std::string>{Lookup, "--dict", "DICT", "--case", "--json", "quillmerez"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, grep_F_c_miss, std::vector<std::string>{"grep", "-F", "-c", "quillmerez", "DICT"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// ねこ, every hit: in UTF-8 for the companion, in EUC-JP (the file's own) for grep.
BENCHMARK_CAPTURE(Process, lookup_neko_all,
    std::vector<std::string>{Lookup, "--dict", "DICT", "--limit", "2147483647", "\xE3\x81\xAD\xE3\x81\x93"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, grep_F_c_neko, std::vector<std::string>{"grep", "-F", "-c", "\xA4\xCD\xA4\xB3", "DICT"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The ranked search as a whole process with its index saved (a warm cache), beside
// grep -F -c on the same keyword (in EUC-JP, the file's own, for grep).
BENCHMARK_CAPTURE(Process, lookup_smart_cat, std::vector<std::string>{Lookup, "--dict", "DICT", "--smart", "cat"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, grep_F_c_cat, std::vector<std::string>{"grep", "-F", "-c", "cat", "DICT"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(
    Process, lookup_smart_neko, std::vector<std::string>{Lookup, "--dict", "DICT", "--smart", "\xE3\x81\xAD\xE3\x81\x93"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, lookup_smart_taberu, std::vector<std::string>{Lookup, "--dict", "DICT", "--smart", "taberu"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, grep_F_c_taberu, std::vector<std::string>{"grep", "-F", "-c", "taberu", "DICT"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// 食べさせられなかった
BENCHMARK_CAPTURE(Process, lookup_smart_causative_passive,
    std::vector<std::string>{Lookup, "--dict", "DICT", "--smart",
        "\xE9\xA3\x9F\xE3\x81\xB9\xE3\x81\x95\xE3\x81\x9B\xE3\x82\x89\xE3\x82\x8C\xE3\x81\xAA\xE3\x81\x8B\xE3\x81\xA3\xE3\x81"
        "\x9F"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, grep_F_c_causative_passive,
    std::vector<std::string>{
        "grep", "-F", "-c", "\xBF\xA9\xA4\xD9\xA4\xB5\xA4\xBB\xA4\xE9\xA4\xEC\xA4\xCA\xA4\xAB\xA4\xC3\xA4\xBF", "DICT"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A thousand keywords of every kind a script sends: the held-apart learner queries
// (romaji, inflected verbs, English, kana, traps, nonsense), then the headword, the
// reading and the first word of the first gloss of records spread over the whole
// dictionary.
const std::string& BatchKeywords()
{
    static const std::string path = [] {
        std::vector<std::string> keywords;
        std::ifstream queries(QUILLMERE_SOURCE_DIR "/bench/data/learner_queries.tsv");
        for (std::string line; std::getline(queries, line);) {
            const std::size_t tab = line.find('\t');
            if (!line.starts_with('#') && tab != std::string::npos)
                keywords.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
        }
        const RecordStore& store = RealDictionary();
        RecordFields fields;
        for (std::size_t record = 1; keywords.size() < 1000; record = (record + 797) % store.Count()) {
            fields.Parse(store[record]);
            if (!fields.headwords.empty()) keywords.push_back(EucToUtf8(fields.headwords.front()));
            if (!fields.readings.empty()) keywords.push_back(EucToUtf8(fields.readings.front()));
            if (!fields.glosses.empty()) {
                const std::string gloss = EucToUtf8(fields.glosses.front());
                keywords.push_back(gloss.substr(0, gloss.find_first_of(" (")));
            }
        }
        keywords.resize(1000);
        std::string name = "/tmp/quillmere-keywords-XXXXXX";
        ::close(::mkstemp(name.data()));
        std::ofstream file(name);
        for (const std::string& keyword : keywords) file << keyword << '\n';
        return name;
    }();
    return path;
}

// The whole batch as one process, the dictionary and its index loaded once; the
// counters are keywords a second, of the wall clock and of the process's CPU time.
void Batch(benchmark::State& state, std::vector<std::string> options)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    std::vector<std::string> command{Lookup, "--dict", RealDictionaryPath(), "--batch", BatchKeywords()};
    command.insert(command.end(), options.begin(), options.end());
    RunProcess(command, OutputFile()); // its index saved
    const double cpuBefore = ChildCpuSeconds;
    for (auto _ : state) RunProcess(command, OutputFile());
    const double cpuSeconds = (ChildCpuSeconds - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["keywords_per_second"]
        = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["keywords_per_cpu_second"] = 1000.0 / cpuSeconds;
}
BENCHMARK_CAPTURE(Batch, smart_json, std::vector<std::string>{"--smart", "--json"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Batch, plain, std::vector<std::string>{})->Unit(benchmark::kMillisecond)->UseRealTime();

// The indexed anchor: look(1) (util-linux, in Debian's bsdextrautils), a binary search
// over a file of the dictionary's lines each led by one of its headwords or readings
// and a tab, sorted by bytes. It maps the file, compares a score of lines on the way
// down and prints those with the key, with nothing to start but the C library: the
// least a process can do that looks a word up in a sorted index of its own. Made once,
// from the real dictionary, in EUC-JP as the file is.
const std::string& SortedKeyLines()
{
    static const std::string path = [] {
        std::vector<std::string> lines;
        const RecordStore& store = RealDictionary();
        for (std::size_t record = 0; record < store.Count(); ++record) {
            const std::string_view text = store[record];
            ForEachKey(HeadField(text), [&](std::string_view key) {
                if (!key.empty()) lines.push_back(std::string(key) + '\t' + std::string(text));
            });
        }
        std::sort(lines.begin(), lines.end()); // bytes as unsigned, as LC_ALL=C sort
        std::string name = "/tmp/quillmere-sorted-keys-XXXXXX";
        ::close(::mkstemp(name.data()));
        std::ofstream file(name, std::ios::binary);
        for (const std::string& line : lines) file << line << '\n';
        return name;
    }();
    return path;
}

// This environment with LC_ALL=C, for grep and look: in a UTF-8 locale grep takes the
// EUC-JP bytes of a Japanese keyword for text that is no UTF-8 and matches it the slow
// way (ねこ: 76 M instructions instead of 11.9 M), which would flatter whatever it is
// set beside; look then compares bytes as sort(1) in the C locale sorted them.
char* const* BytesLocale()
{
    static const std::vector<std::string> variables = [] {
        std::vector<std::string> kept{"LC_ALL=C"};
        for (char** variable = environ; *variable; ++variable)
            if (!std::string_view(*variable).starts_with("LC_ALL=")) kept.emplace_back(*variable);
        return kept;
    }();
    static const std::vector<char*> pointers = [] {
        std::vector<char*> list;
        for (const std::string& variable : variables) list.push_back(const_cast<char*>(variable.c_str()));
        list.push_back(nullptr);
        return list;
    }();
    return pointers.data();
}

// What a learner types, and the key an index of headwords and readings is asked for
// it: the kana of the romaji, the dictionary form of the inflected verb.
struct LookedUp {
    const char* keyword;
    const char* key;
};
constexpr LookedUp LookUps[] = {
    {"\xE3\x81\xAD\xE3\x81\x93", "\xE3\x81\xAD\xE3\x81\x93"}, // ねこ
    {"taberu", "\xE3\x81\x9F\xE3\x81\xB9\xE3\x82\x8B"}, // たべる
    {"\xE9\xA3\x9F\xE3\x81\xB9\xE3\x81\x95\xE3\x81\x9B\xE3\x82\x89\xE3\x82\x8C\xE3\x81\xAA\xE3\x81\x8B\xE3\x81\xA3\xE3\x81\x9F",
        "\xE9\xA3\x9F\xE3\x81\xB9\xE3\x82\x8B"}, // 食べさせられなかった, 食べる
};

// The ranked search as a learner makes it, one look-up now and then (range(0): the
// pause in milliseconds before each run), and back to back (a pause of 0), beside
// grep -F -c of the same keyword in the same file (in the C locale, its fastest) and
// the indexed anchor above; the three take turns, so that all meet the machine as it
// is, and each is timed on its own. After a pause a process that fills fresh memory pays for every page the host
// has taken back meanwhile; one that maps the file and its index from the page cache
// does not. range(1) is the keyword (LookUps). The counters are each one's fastest,
// middle and slowest run, and the lookup's ratios to each of the others.
// One run of command after pause, in milliseconds on the clock.
double TimedRun(const std::vector<std::string>& command, std::chrono::milliseconds pause, char* const* environment = environ)
{
    std::this_thread::sleep_for(pause);
    const auto start = std::chrono::steady_clock::now();
    RunProcess(command, OutputFile(), environment);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double Least(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The fastest, middle and slowest run of each command timed in turn, as counters
// "NAME_min_ms", "NAME_median_ms", "NAME_max_ms".
void CountRuns(benchmark::State& state, std::initializer_list<std::pair<const char*, const std::vector<double>*>> runs)
{
    for (const auto& [name, times] : runs) {
        state.counters[std::string(name) + "_min_ms"] = Least(*times);
        state.counters[std::string(name) + "_median_ms"] = Median(*times);
        state.counters[std::string(name) + "_max_ms"] = *std::max_element(times->begin(), times->end());
    }
}

void LookupBesideAnchors(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const LookedUp& lookedUp = LookUps[state.range(1)];
    const std::vector<std::string> lookup{Lookup, "--dict", RealDictionaryPath(), "--smart", lookedUp.keyword};
    const std::vector<std::string> grep{"grep", "-F", "-c", *Utf8ToEuc(lookedUp.keyword), RealDictionaryPath()};
    const std::vector<std::string> look{"look", "-t", "\t", *Utf8ToEuc(lookedUp.key) + '\t', SortedKeyLines()};
    const auto pause = std::chrono::milliseconds(state.range(0));
    RunProcess(lookup, OutputFile()); // its index saved
    if (RunProcess(look, OutputFile(), BytesLocale()) != 0) return state.SkipWithError("look found no line of the key");
    std::vector<double> lookups, greps, looks;
    for (auto _ : state) {
        greps.push_back(TimedRun(grep, pause, BytesLocale()));
        looks.push_back(TimedRun(look, pause, BytesLocale()));
        lookups.push_back(TimedRun(lookup, pause));
        state.SetIterationTime(lookups.back() / 1000);
    }
    CountRuns(state, {{"lookup", &lookups}, {"grep", &greps}, {"look", &looks}});
    state.counters["grep_median_ratio"] = Median(lookups) / Median(greps);
    state.counters["grep_min_ratio"] = Least(lookups) / Least(greps);
    state.counters["look_median_ratio"] = Median(lookups) / Median(looks);
    state.counters["look_min_ratio"] = Least(lookups) / Least(looks);
    state.SetLabel(std::string(state.range(0) > 0 ? "paused " : "back to back ") + lookedUp.keyword);
}
BENCHMARK(LookupBesideAnchors)->ArgsProduct({{0}, {0, 1, 2}})->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LookupBesideAnchors)->ArgsProduct({{3000}, {0, 1, 2}})->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

// The ranked search of `to` over EDICT and ENAMDICT at once, as whole processes in
// turn with the same search over ENAMDICT alone, the slower of the two: the two read
// their saved records and rank each dictionary on threads of their own, so the pair
// should cost no more than the names alone. The counters are each one's fastest,
// middle and slowest run, and the ratio of the medians.
void LookupOverBoth(benchmark::State& state)
{
    if (!HaveRealDictionary() || !HaveRealNamesDictionary())
        return state.SkipWithError("the real dictionary or the names dictionary is not installed");
    const std::vector<std::string> both{
        Lookup, "--smart", "--dict", RealDictionaryPath(), "--dict", RealNamesDictionaryPath(), "to"};
    const std::vector<std::string> names{Lookup, "--smart", "--dict", RealNamesDictionaryPath(), "to"};
    RunProcess(both, OutputFile()); // their indexes saved
    std::vector<double> boths, namesAlone;
    for (auto _ : state) {
        namesAlone.push_back(TimedRun(names, std::chrono::milliseconds(0)));
        boths.push_back(TimedRun(both, std::chrono::milliseconds(0)));
        state.SetIterationTime(boths.back() / 1000);
    }
    CountRuns(state, {{"both", &boths}, {"names_alone", &namesAlone}});
    state.counters["median_ratio"] = Median(boths) / Median(namesAlone);
}
BENCHMARK(LookupOverBoth)->Iterations(31)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reading the file and nothing else: the floor of any search of it.
BENCHMARK_CAPTURE(Process, cat_to_null, std::vector<std::string>{"cat", "DICT"}, "/dev/null")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, wc_l, std::vector<std::string>{"wc", "-l", "DICT"})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
