// The companion's plain search of a file as it is read, on files of three shapes made
// from the real dictionary at 1x, 4x and 16x 4 MiB (beyond the caches at every size):
// its lines as they are, its line ends made spaces (one line of the whole size) and
// made CRs (which the search leaves to the store as soon as it sees one). Each shape
// should grow linearly: the time of 16x over 16 times that of 1x is the growth, about
// 1 when it is linear. Run with --benchmark_filter=ScanShape.
#include "bench/real_dictionary.h"

#include "core/dictionary/file_scan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
constexpr std::int32_t NoLimit = std::numeric_limits<std::int32_t>::max();

// A hit sink that keeps nothing.
class CountedHits final : public HitSink {
public:
    void Take(const Hit& hit) override { benchmark::DoNotOptimize(hit.text.data()); }
    void End(std::int32_t) override {}
};

// The files of a run, in a folder of their own that goes with the run.
class ShapedFiles {
public:
    ShapedFiles() : FFolder(std::filesystem::temp_directory_path() / ("quillmere-file-scan-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(FFolder);
    }
    ~ShapedFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }

    // mebibytes MiB of the real dictionary file, from its start and again as often as
    // needed, its line ends made lineEnd.
    const std::string& File(char lineEnd, std::size_t mebibytes)
    {
        const std::string name = std::to_string(static_cast<int>(lineEnd)) + "-" + std::to_string(mebibytes);
        auto& path = FFiles[name];
        if (!path.empty()) return path;
        std::ifstream real(RealDictionaryPath(), std::ios::binary);
        const std::string dictionary{std::istreambuf_iterator<char>(real), {}};
        std::string bytes;
        while (bytes.size() < mebibytes * MiB) bytes += dictionary;
        bytes.resize(mebibytes * MiB);
        std::replace(bytes.begin(), bytes.end(), '\n', lineEnd);
        path = (FFolder / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private:
    std::filesystem::path FFolder;
    std::map<std::string, std::string> FFiles;
};

ShapedFiles& Files()
{
    static ShapedFiles files;
    return files;
}

void ScanShape(benchmark::State& state, char lineEnd, const std::string& keyword)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const auto mebibytes = static_cast<std::size_t>(state.range(0));
    const std::string& file = Files().File(lineEnd, mebibytes);
    CountedHits hits;
    bool scanned = false;
    for (auto _ : state) scanned = ScanDictionaryFile(keyword, file, true, NoLimit, hits).has_value();
    state.counters["left_to_the_store"] = scanned ? 0 : 1;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mebibytes * MiB));
}

} // namespace

// A keyword that no record holds: the whole file is read.
BENCHMARK_CAPTURE(ScanShape, lines_miss, '\n', std::string("quillmerez"))
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanShape, one_line_miss, ' ', std::string("quillmerez"))
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
// The one line holds "cat": it is listed whole.
BENCHMARK_CAPTURE(ScanShape, one_line_hit, ' ', std::string("cat"))->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanShape, carriage_returns, '\r', std::string("quillmerez"))
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
