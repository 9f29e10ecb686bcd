// The windows on the real dictionary, on Qt's offscreen platform: from Enter in the
// keyword box to the result lines painted (also for the first smart search after a
// start), and from creating the main window (which loads the dictionary under the
// progress dialog) to the window shown and painted; READ TEXT of an article.
#include "bench/real_dictionary.h"
#include "tests/support/children.h"

#include "core/app/app_files.h"
#include "core/dictionary/term_marker.h"
#include "gui/application.h"
#include "gui/main_form.h"
#include "gui/memo.h"
#include "gui/status_texts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <time.h>

namespace {

// A program folder with the real dictionary in it and a settings file of its own;
// with crOnly, the dictionary's line ends are CRs, which make it one record (of its
// first crOnlyBytes, cut at a line end, when that is not 0).
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& settings = {}, bool crOnly = false, std::size_t crOnlyBytes = 0)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
        FPath = mkdtemp(pattern.data());
        if (crOnly) {
            std::ifstream in(RealDictionaryPath(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (crOnlyBytes > 0 && crOnlyBytes < bytes.size()) bytes.resize(bytes.rfind('\n', crOnlyBytes) + 1);
            std::replace(bytes.begin(), bytes.end(), '\n', '\r');
            std::ofstream(FPath / "edict", std::ios::binary) << bytes;
        } else {
            std::filesystem::create_symlink(RealDictionaryPath(), FPath / "edict");
        }
        std::ofstream(FPath / "Quillmere.ini") << settings;
        InitAppFiles((FPath / "Quillmere").string());
    }
    ~ProgramFolder() { std::filesystem::remove_all(FPath); }

private:
    std::filesystem::path FPath;
};

double ThreadProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void PressEnter(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The longest time the window's thread goes without a turn of its event loop: a timer
// on it notes each gap between two of its turns, and the processor time the thread
// had in it (less than the gap when a busy machine ran other work meanwhile).
class EventLoopGaps {
public:
    EventLoopGaps()
    {
        FTimer.setTimerType(Qt::PreciseTimer);
        FTimer.setInterval(1);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            const auto now = std::chrono::steady_clock::now();
            const double processor = ThreadProcessorMilliseconds();
            const double gap = std::chrono::duration<double, std::milli>(now - FLast).count();
            if (gap > FLongest) {
                FLongest = gap;
                FLongestProcessor = processor - FLastProcessor;
            }
            FLast = now;
            FLastProcessor = processor;
        });
        FLast = std::chrono::steady_clock::now();
        FLastProcessor = ThreadProcessorMilliseconds();
        FTimer.start();
    }
    double LongestMilliseconds() const { return FLongest; }
    double LongestProcessorMilliseconds() const { return FLongestProcessor; }

private:
    QTimer FTimer;
    std::chrono::steady_clock::time_point FLast;
    double FLastProcessor = 0;
    double FLongest = 0;
    double FLongestProcessor = 0;
};

// The event loop run for milliseconds, as between a learner's look-ups.
void RunEventLoop(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Enter, then the keyword searched again every 100 ms until its list is ranked (at
// most a minute): SMART SEARCH lists the plain search's hits while the index is built.
// Returns the number of searches.
int SearchUntilRanked(TMainForm& form, const QString& keyword)
{
    const auto start = std::chrono::steady_clock::now();
    Child<QComboBox>(form, "ComboKeyWord")->setEditText(keyword);
    PressEnter(Child<QComboBox>(form, "ComboKeyWord"));
    form.repaint();
    int searches = 1;
    while (Child<QLabel>(form, "StatusCount")->text().endsWith(IndexingNote())
        && std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
        RunEventLoop(100);
        Child<QAction>(form, "MenuAnywhere")->trigger(); // the keyword searched again
        form.repaint();
        ++searches;
    }
    return searches;
}

// Enter, the search, its lines and their highlights set, and the window painted.
void EnterToResultsPainted(benchmark::State& state, QString first, QString second, std::int32_t limit, bool smart,
    bool crOnly = false, std::size_t crOnlyBytes = 0)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const ProgramFolder folder(
        "[Setting]\nLimitCount=" + std::to_string(limit) + "\n[Quillmere]\nSmartSearch=" + (smart ? "1" : "0") + "\n", crOnly,
        crOnlyBytes);
    if (smart) {
        TMainForm earlier; // its search saves the index, which the window below reads back
        SearchUntilRanked(earlier, second);
    }
    TMainForm form;
    SetApplicationMainForm(&form);
    form.show();
    QApplication::processEvents(); // exposed: only then does repaint() paint
    form.repaint();
    // Two keywords in turn, so that every Enter searches (the same keyword twice would not).
    const QString keywords[] = {first, second};
    int turn = 0;
    // Each keyword's own time too: one may cost far more than the other; and the
    // window thread's processor time, which a busy machine's other work does not
    // lengthen as it does the time on the clock.
    double milliseconds[2] = {0, 0}, processorMilliseconds[2] = {0, 0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = ThreadProcessorMilliseconds();
        Child<QComboBox>(form, "ComboKeyWord")->setEditText(keywords[turn % 2]);
        PressEnter(Child<QComboBox>(form, "ComboKeyWord"));
        form.repaint();
        processorMilliseconds[turn % 2] += ThreadProcessorMilliseconds() - processorStart;
        milliseconds[turn++ % 2] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["first_ms"] = milliseconds[0] / ((turn + 1) / 2);
    state.counters["second_ms"] = turn > 1 ? milliseconds[1] / (turn / 2) : 0;
    state.counters["first_cpu_ms"] = processorMilliseconds[0] / ((turn + 1) / 2);
    state.counters["second_cpu_ms"] = turn > 1 ? processorMilliseconds[1] / (turn / 2) : 0;
    state.counters["lines"] = Child<TMemo>(form, "Memo1")->Count();
    state.counters["marks"] = static_cast<double>(Child<TMemo>(form, "Memo1")->Highlights().size());
    SetApplicationMainForm(nullptr);
}

// The first smart search of a window just started, Enter to painted, with the index
// that an earlier start saved (warm), or with none (cold: the plain search answers while
// the index is built off the window's thread).
void FirstSmartSearch(benchmark::State& state, QString keyword, bool warm)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const ProgramFolder folder("[Quillmere]\nSmartSearch=1\n");
    const auto enter = [&](TMainForm& form) {
        Child<QComboBox>(form, "ComboKeyWord")->setEditText(keyword);
        PressEnter(Child<QComboBox>(form, "ComboKeyWord"));
        form.repaint();
    };
    for (auto _ : state) {
        const std::filesystem::path programFolder = std::filesystem::path(AppPath);
        for (const auto& entry : std::filesystem::directory_iterator(programFolder))
            if (entry.path().extension() == ".index") std::filesystem::remove(entry.path());
        if (warm) {
            TMainForm earlier; // its search saves the index; closing waits for the save
            enter(earlier);
        }
        TMainForm form;
        SetApplicationMainForm(&form);
        form.show();
        form.repaint();
        const auto start = std::chrono::steady_clock::now();
        enter(form);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["lines"] = Child<TMemo>(form, "Memo1")->Count();
        SetApplicationMainForm(nullptr);
    }
}

// The first smart search of a window with no saved index, as a learner makes it: Enter,
// then the keyword searched again every 100 ms until its list is ranked. The time is
// the longest the window's event loop was held (Enter to painted included); with names,
// ENAMDICT is searched too.
void FirstSmartSearchWithoutIndex(benchmark::State& state, QString keyword, bool names)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    if (names && !std::filesystem::exists("/usr/share/edict/enamdict")) return state.SkipWithError("enamdict is not installed");
    const ProgramFolder folder(std::string("[Quillmere]\nSmartSearch=1\n") + (names ? "Dictionaries=enamdict\n" : ""));
    double longest = 0, longestProcessor = 0, untilRanked = 0, searches = 0;
    for (auto _ : state) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(AppPath)))
            if (entry.path().extension() == ".index") std::filesystem::remove(entry.path());
        TMainForm form;
        SetApplicationMainForm(&form);
        form.show();
        QApplication::processEvents();
        form.repaint();
        const EventLoopGaps gaps;
        RunEventLoop(20);
        const auto start = std::chrono::steady_clock::now();
        searches += SearchUntilRanked(form, keyword);
        untilRanked += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        RunEventLoop(20);
        if (gaps.LongestMilliseconds() > longest) {
            longest = gaps.LongestMilliseconds();
            longestProcessor = gaps.LongestProcessorMilliseconds();
        }
        state.SetIterationTime(gaps.LongestMilliseconds() / 1000);
        SetApplicationMainForm(nullptr);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["longest_block_ms"] = longest;
    state.counters["its_cpu_ms"] = longestProcessor;
    state.counters["until_ranked_ms"] = untilRanked / iterations;
    state.counters["searches"] = searches / iterations;
}

// The result list alone listing one record of 5 MB (the dictionary's first 5 MB as a
// file with CR line ends loads it, the CRs dropped) with every place of "e" marked:
// from the first line taken to the list painted. Without spaces (each one a slash),
// the record has nowhere to be cut but where a line is too long.
void ListFiveMegabyteRecord(benchmark::State& state, bool spaces)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    std::ifstream in(RealDictionaryPath(), std::ios::binary);
    std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    record.resize(record.rfind('\n', 5 << 20) + 1);
    std::erase(record, '\n');
    if (!spaces) std::replace(record.begin(), record.end(), ' ', '/');
    std::vector<MatchSpan> spans;
    TermMarker({"e"}, true).Mark(record, spans);
    TMemo memo;
    memo.resize(600, 400);
    memo.show();
    QApplication::processEvents(); // exposed: only then does repaint() paint
    double longest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            const MemoUpdate update(memo);
            memo.Clear("e");
            Hit hit;
            hit.text = record;
            hit.spans = spans;
            memo.Take(hit);
            memo.End(1);
        }
        memo.repaint();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_ms"] = longest;
    state.counters["lines"] = memo.Count();
    state.counters["spans"] = static_cast<double>(spans.size());
}

void CreateToShownWithDictionary(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    ProgramFolder folder;
    std::size_t records = 0;
    for (auto _ : state) {
        TMainForm form;
        SetApplicationMainForm(&form);
        form.show();
        form.repaint();
        records = form.Dictionary().Count();
        SetApplicationMainForm(nullptr);
    }
    state.counters["records"] = static_cast<double>(records);
}

BENCHMARK_CAPTURE(EnterToResultsPainted, cat_to_200, QStringLiteral("cat"), QStringLiteral("to"), 200, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EnterToResultsPainted, smart_cat_to_200, QStringLiteral("cat"), QStringLiteral("to"), 200, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EnterToResultsPainted, smart_neko_taberu, QStringLiteral("neko"), QStringLiteral("taberu"), 200, true)
    ->Unit(benchmark::kMillisecond);
// Every record that holds e or a, with no limit: a quarter of a million lines.
BENCHMARK_CAPTURE(EnterToResultsPainted, e_a_unlimited, QStringLiteral("e"), QStringLiteral("a"), 2147483647, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
// The dictionary with CR line ends: one record of 19 MB, that every keyword finds.
// One search each, from a list of the other keyword's lines.
BENCHMARK_CAPTURE(EnterToResultsPainted, cr_only_neko, QStringLiteral("neko"), QStringLiteral("e"), 200, false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(EnterToResultsPainted, cr_only_e, QStringLiteral("e"), QStringLiteral("neko"), 200, false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The dictionary's first 5 MB with CR line ends: one record of 5 MB, that both
// keywords find, listed anew at every Enter.
BENCHMARK_CAPTURE(EnterToResultsPainted, record_5mb_e_a, QStringLiteral("e"), QStringLiteral("a"), 200, false, true, 5 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK_CAPTURE(FirstSmartSearch, cat_warm, QStringLiteral("cat"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(FirstSmartSearch, taberu_warm, QStringLiteral("taberu"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(FirstSmartSearch, cat_cold, QStringLiteral("cat"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(FirstSmartSearchWithoutIndex, cat_edict, QStringLiteral("cat"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(FirstSmartSearchWithoutIndex, cat_edict_enamdict, QStringLiteral("cat"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(ListFiveMegabyteRecord, spaces, true)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK_CAPTURE(ListFiveMegabyteRecord, no_spaces, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CreateToShownWithDictionary)->Unit(benchmark::kMillisecond);

// READ TEXT of an article of about 2,000 characters, from the menu to the words laid
// out, the first word's entries listed and the reader painted; then a step to the next
// word (its entries found and listed), the longest a key holds the window.
void ReadArticle(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    const ProgramFolder folder;
    TMainForm form;
    SetApplicationMainForm(&form);
    form.show();
    QApplication::processEvents();
    const QString sentence = QStringLiteral("私は昨日、駅の近くの本屋で日本語の教科書を買いました。"
                                            "天気が良かったので、公園を散歩してから家に帰りました。");
    QString article;
    while (article.size() < 2000) article += sentence;
    Child<QComboBox>(form, "ComboKeyWord")->setEditText(article);
    double slowestStep = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Child<QAction>(form, "MenuReadText")->trigger();
        QWidget* reader = form.findChild<QWidget*>("ReadTextForm");
        reader->repaint();
        const auto shown = std::chrono::steady_clock::now();
        QWidget* line = reader->findChild<QWidget*>("ReadingLine");
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(line, &right);
        reader->repaint();
        const auto stepped = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        slowestStep = std::max(slowestStep, std::chrono::duration<double, std::milli>(stepped - shown).count());
    }
    state.counters["slowest_step_ms"] = slowestStep;
    SetApplicationMainForm(nullptr);
}
BENCHMARK(ReadArticle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
