// The longest keystroke delay in the main window while it watches the clipboard and a
// hostile owner runs, on an X server of the benchmark's own with the real dictionary:
// one owner never answers, one changes the clipboard 100 times a second. A key is
// sent every 20 ms for three seconds from a connection of its own; the delay is from
// sending it to the window receiving it.
#include "bench/real_dictionary.h"
#include "tests/support/x_display.h"

#include "core/app/app_files.h"
#include "gui/application.h"
#include "gui/main_form.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;

void KeystrokeDelayWithOwner(benchmark::State& state, std::vector<std::string> owner)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    std::filesystem::create_symlink(RealDictionaryPath(), folder / "edict");
    std::ofstream(folder / "Quillmere.ini") << "[Quillmere]\nWatchClipboard=1\n";
    InitAppFiles((folder / "Quillmere").string());
    owner.insert(owner.begin(), QUILLMERE_CLIPBOARD_OWNER);
    std::vector<double> delays;
    std::size_t sent = 0;
    for (auto _ : state) {
        TMainForm form;
        SetApplicationMainForm(&form);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return state.SkipWithError("the window was not shown");
        {
            KeystrokeProbe probe(form, 20ms);
            const ChildProgram hostile(owner);
            QTest::qWait(3000);
            probe.Stop();
            QTest::qWait(500);
            delays = probe.Delays();
            sent = probe.Sent();
        }
        SetApplicationMainForm(nullptr);
    }
    std::filesystem::remove_all(folder);
    std::sort(delays.begin(), delays.end());
    state.counters["keys_sent"] = static_cast<double>(sent);
    state.counters["keys_arrived"] = static_cast<double>(delays.size());
    state.counters["median_ms"] = delays.empty() ? 0 : delays[delays.size() / 2];
    state.counters["longest_ms"] = delays.empty() ? 0 : delays.back();
}

BENCHMARK_CAPTURE(KeystrokeDelayWithOwner, never_answers, std::vector<std::string>{"silent"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(KeystrokeDelayWithOwner, changes_100_a_second, std::vector<std::string>{"churn", "250", "子猫"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const XDisplay display;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
