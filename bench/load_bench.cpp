// Loading the real dictionary into the record store with its events delivered to a
// waiting main thread as the window receives them, next to reading and splitting the
// file as wc -l does.
#include "bench/real_dictionary.h"

#include "bench/counting_observer.h"
#include "core/os/hand_off_queue.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

// What wc -l does: read the file in blocks and count the line ends.
void ReadAndCountLines(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        const int file = ::open(RealDictionaryPath().c_str(), O_RDONLY);
        char buffer[256 << 10];
        for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;)
            for (const char* p = buffer;
                 (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(buffer + got - p)))); ++p)
                ++lines;
        ::close(file);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(RealDictionaryPath())));
}

void Load(RecordStore& records, int& events)
{
    HandOffQueue mainThread;
    CountingObserver observer(mainThread, events);
    if (!LoadDictionary(RealDictionaryPath(), records, observer).succeeded) throw std::runtime_error("the load failed");
}

// A new store each time, as at start-up: its memory is fresh.
void LoadIntoNewStore(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    int events = 0;
    std::size_t records = 0, memory = 0;
    for (auto _ : state) {
        RecordStore store;
        Load(store, events);
        records = store.Count();
        memory = store.MemoryUsed();
    }
    const auto fileSize = static_cast<double>(std::filesystem::file_size(RealDictionaryPath()));
    state.counters["records"] = static_cast<double>(records);
    state.counters["events_per_load"] = static_cast<double>(events) / static_cast<double>(state.iterations());
    state.counters["memory_per_file_byte"] = static_cast<double>(memory) / fileSize;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

// The same store again, as LOAD from the menu does: its memory is reused.
void ReloadIntoSameStore(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    int events = 0;
    RecordStore store;
    for (auto _ : state) Load(store, events);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(RealDictionaryPath())));
}

BENCHMARK(ReadAndCountLines)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIntoNewStore)->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadIntoSameStore)->Unit(benchmark::kMillisecond);

} // namespace
