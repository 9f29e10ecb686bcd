// The load and the search on one, ten and a hundred copies of the real dictionary
// (19 MB, 190 MB, 1.9 GB): time should grow with the size, and the store's memory
// stay near the file's. The copies are made once in the temporary folder and kept
// there for later runs; a run of the hundred copies needs about 2.5 GB of memory.
#include "bench/counting_observer.h"
#include "bench/printed_lines.h"
#include "bench/real_dictionary.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/os/hand_off_queue.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The real dictionary copies times over, one after another.
std::string Copies(int times)
{
    std::string name = "quillmere-edict-x";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name.append(std::to_string(times));
    const auto size = std::filesystem::file_size(RealDictionaryPath()) * static_cast<std::uintmax_t>(times);
    if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != size) {
        std::ifstream source(RealDictionaryPath(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
        std::ofstream copy(path, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < times; ++i) copy.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!copy) throw std::runtime_error("cannot write " + path.string());
    }
    return path.string();
}

// A new store each time, every event delivered to a waiting main thread; then a miss
// searched over all of it.
void LoadAndSearch(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const int times = static_cast<int>(state.range(0));
    const std::string path = Copies(times);
    double loadSeconds = 0, scanSeconds = 0;
    std::size_t memory = 0, records = 0;
    for (auto _ : state) {
        RecordStore store;
        int events = 0;
        HandOffQueue mainThread;
        CountingObserver observer(mainThread, events);
        const auto start = std::chrono::steady_clock::now();
        if (!LoadDictionary(path, store, observer).succeeded) return state.SkipWithError("the load failed");
        const auto loaded = std::chrono::steady_clock::now();
        PrintedLines lines;
        ScanDictionary("quillmerez", store, true, 200, lines);
        const auto scanned = std::chrono::steady_clock::now();
        loadSeconds += std::chrono::duration<double>(loaded - start).count();
        scanSeconds += std::chrono::duration<double>(scanned - loaded).count();
        memory = store.MemoryUsed();
        records = store.Count();
        state.SetIterationTime(std::chrono::duration<double>(scanned - start).count());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds / runs * 1000;
    state.counters["miss_scan_ms"] = scanSeconds / runs * 1000;
    state.counters["records"] = static_cast<double>(records);
    state.counters["memory_per_file_byte"] = static_cast<double>(memory) / static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(LoadAndSearch)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
