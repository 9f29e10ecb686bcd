// quillmere-lookup: the dictionary search from a terminal.
//
//   quillmere-lookup [--dict FILE]... [--limit N] [--case] [--raw]
//                    [--smart] [--mode MODE] [--split] [--json] [--] KEYWORD
//   quillmere-lookup [options] --batch [FILE]
//   quillmere-lookup --kanji [--json] TEXT
//   quillmere-lookup --words [--json]
//   quillmere-lookup --where
//
// Searches the dictionary (by default "edict" beside this program, in the user's data
// folder, or the Debian package's) as the window does, and prints the result lines;
// --dict given again searches each file too, as one list, each line labelled;
// --smart ranks them, --mode filters them (with --smart, keeps what it allows of the
// ranked ones), --split lists the words of a sentence, --json prints them as JSON;
// --batch answers a keyword a line. --kanji looks the kanji of a text up in KANJIDIC,
// found the same way; --words prints the word list that the window beside this program
// keeps. Exit status: 0 when something was listed, 1 when nothing was, 2 on an error.

#include "core/app/extra_dictionaries.h"
#include "core/app/file_home.h"
#include "core/app/word_list.h"
#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/file_scan.h"
#include "core/dictionary/kanji_dictionary.h"
#include "core/encoding/ansi_codepage.h"
#include "core/encoding/euc_codec.h"
#include "core/encoding/jeuc.h"
#include "core/loading/load_dictionary.h"
#include "core/os/executable_path.h"
#include "core/os/hand_off_queue.h"
#include "core/search/index_cache.h"
#include "core/search/joint_search.h"
#include "core/search/smart_search.h"
#include "tools/quillmere-lookup/json_lines.h"
#include "tools/quillmere-lookup/kanji_printer.h"
#include "tools/quillmere-lookup/keyword_lines.h"
#include "tools/quillmere-lookup/lookup_options.h"
#include "tools/quillmere-lookup/ordered_answers.h"
#include "tools/quillmere-lookup/output.h"
#include "tools/quillmere-lookup/result_printer.h"
#include "tools/quillmere-lookup/word_printer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string ProgramFolder()
{
    const std::string exe = ExecutablePath();
    return exe.substr(0, exe.rfind('/') + 1);
}

// As the window finds a dictionary: beside the program, then in the user's data
// folder, then the Debian package's file; the first that is there (or the one beside
// the program, when none is).
std::string DefaultFile(std::string_view name)
{
    const std::string folders[] = {ProgramFolder(), DataFolder()};
    return FindDictionaryFile(name, folders);
}

// The list of the window that sits beside this program, portable or installed.
std::string WindowWordList() { return ChooseFileHome(ProgramFolder(), "Quillmere").dataPath + WordListName; }

LookupOptions ParseOptions(int argc, char** argv)
{
    LookupOptions options = ParseLookupOptions(argc, argv);
    if (options.words)
        options.dictionary = WindowWordList();
    else if (options.dictionary.empty())
        options.dictionary = DefaultFile(options.kanji ? KanjiDictionaryName : "edict");
    return options;
}

// A bar on the terminal while the dictionary loads, from the progress the loader
// publishes, looked at once a frame and drawn again only when what it shows changes;
// nothing when stderr is redirected.
class TerminalProgress final : public LoadObserver {
public:
    explicit TerminalProgress(SyncHandOff& mainThread) : LoadObserver(mainThread, ::isatty(STDERR_FILENO)) {}
    ~TerminalProgress() override
    {
        if (!FShown.empty()) std::fprintf(stderr, "\r%60s\r", "");
    }
    void Progress(std::int32_t total, std::int32_t position) override
    {
        const std::size_t width = 40;
        const double done = total > 0 ? std::min(1.0, static_cast<double>(position) / total) : 0.0;
        const auto filled = static_cast<std::size_t>(done * width);
        char percent[8];
        std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(done * 100));
        std::string bar = "Loading [";
        bar.append(filled, '#').append(width - filled, ' ').append("] ").append(percent);
        if (bar == FShown) return;
        FShown = bar;
        std::fprintf(stderr, "\r%s", bar.c_str());
    }

private:
    std::string FShown;
};

void Load(const std::string& fileName, RecordStore& dictionary)
{
    HandOffQueue mainThread;
    LoadResult result;
    {
        TerminalProgress progress(mainThread);
        result = LoadDictionary(fileName, dictionary, progress);
    }
    if (result.succeeded) return;
    std::string failure;
    for (const std::string& message : result.messages) failure += (failure.empty() ? "" : "\n") + message;
    throw std::runtime_error(failure.empty() ? "cannot load " + fileName : failure);
}

// Standard input ("-") copied into an in-memory file, so that it is searched like any
// file; every other name as it is.
std::string Readable(const std::string& fileName)
{
    if (fileName != "-") return fileName;
    const int copy = ::memfd_create("quillmere-stdin", MFD_CLOEXEC);
    if (copy < 0) throw std::runtime_error(std::string("cannot keep standard input: ") + std::strerror(errno));
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error(std::string("cannot read standard input: ") + std::strerror(errno));
        if (got == 0) break;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(copy, block + written, static_cast<std::size_t>(got - written));
            if (put < 0) throw std::runtime_error(std::string("cannot keep standard input: ") + std::strerror(errno));
            written += put;
        }
    }
    return "/proc/self/fd/" + std::to_string(copy); // open to the end of the process
}

// The keyword as the search takes it: trimmed, in EUC-JP. --raw takes Shift_JIS bytes;
// otherwise it must be UTF-8. Nothing when it holds a character that EUC-JP cannot
// hold, which then no record holds either.
std::optional<std::string> SearchedKeyword(const LookupOptions& options, std::string_view keyword)
{
    const std::string_view typed = TrimControlBytes(keyword);
    if (options.raw) return SjisToEuc(typed);
    if (!IsValidUtf8(typed)) throw std::runtime_error("the keyword is not valid UTF-8 (--raw takes Shift_JIS bytes)");
    return Utf8ToEuc(typed);
}

// The plain search and the modes read the dictionary's bytes as they come: no record
// store is built. Bytes that are not the records as they stand (a CR in them), or a
// file that cannot be read, are loaded into the store as the window loads them, which
// also reports why a file cannot be read.
std::int32_t Search(const std::string& fileName, const std::string& keyword, bool ignoreCase, std::int32_t limit,
    const RecordFilter& filter, HitSink& printer)
{
    try {
        if (const auto hits = ScanDictionaryFile(keyword, fileName, ignoreCase, limit, printer, filter)) return *hits;
    } catch (const std::exception&) {
        // The load below says why.
    }
    RecordStore dictionary;
    Load(fileName, dictionary);
    return ScanDictionary(keyword, dictionary, ignoreCase, limit, printer, nullptr, filter);
}

// Where the program keeps a dictionary's saved index: beside it when it is portable (its
// folder writable, or the window's settings file there), else the user's cache folder.
std::string IndexFolder() { return ChooseFileHome(ProgramFolder(), "Quillmere").cachePath; }

// A dictionary loaded once into the record store, for the ranked search, a sentence's
// words and a batch. Both the records and the headword index come from the index saved for the
// dictionary when there is a sound one (the records are then read in one piece,
// without looking for lines); otherwise the dictionary is loaded as the window loads
// it, and the index is built at the first ranked search and saved while it runs.
class LoadedDictionary {
public:
    /// Standard input is read once and has no file to save an index for. A batch has
    /// a searcher for each of its threads, and the store's blocks filtered, which
    /// costs about as much as a few passes over it and spares most of every later one.
    LoadedDictionary(const std::string& fileName, bool saveIndex, std::size_t searchers, bool batch)
    {
        if (saveIndex) FCache.emplace(IndexFolder(), fileName);
        const std::shared_ptr<const SavedIndex> saved = FCache ? FCache->Saved() : nullptr;
        if (!saved || saved->LineEnd() == 0 || !ReadKnownRecords(fileName, *saved)) Load(fileName, FStore);
        if (batch) FStore.FilterBlocks();
        for (std::size_t i = 0; i < searchers; ++i)
            FSearchers.push_back(std::make_unique<SmartSearcher>(FStore, [this] { return Index(); }));
    }

    /// keyword (EUC-JP, trimmed) searched as the options say, with at most limit hits,
    /// by one searcher (one thread at a time each); the same lines as the search of the
    /// file.
    std::int32_t Search(
        const LookupOptions& options, const std::string& keyword, std::int32_t limit, HitSink& printer, std::size_t searcher)
    {
        const bool ignoreCase = !options.exactCase;
        const SearchMode mode = options.mode.value_or(SearchMode::Anywhere);
        if (options.split) return FSearchers[searcher]->Split(keyword, ignoreCase, printer);
        if (options.smart) return FSearchers[searcher]->Ranked(keyword, ignoreCase, limit, printer, nullptr, mode);
        return ScanDictionary(keyword, FStore, ignoreCase, limit, printer, nullptr, ModeFilter(keyword, mode, ignoreCase));
    }

private:
    bool ReadKnownRecords(const std::string& fileName, const SavedIndex& saved)
    {
        try {
            FStore.ReadKnownRecords(fileName, saved.RecordOffsets(), saved.LineEnd());
            return true;
        } catch (const std::runtime_error&) {
            return false; // the load says why, if the file cannot be read at all
        }
    }

    // One index for every searcher, made at the first ranked search of any of them.
    std::shared_ptr<const HeadwordIndex> Index()
    {
        std::call_once(FIndexMade, [this] {
            if (FCache) FIndex = FCache->Index(FStore);
            if (!FIndex) FIndex = std::make_shared<const HeadwordIndex>(FStore);
        });
        return FIndex;
    }

    RecordStore FStore; // first made, last gone: a save under way reads it
    std::optional<IndexCache> FCache;
    std::once_flag FIndexMade;
    std::shared_ptr<const HeadwordIndex> FIndex;
    std::vector<std::unique_ptr<SmartSearcher>> FSearchers;
};

// Every --dict, the first (the main one) first.
std::vector<std::string> DictionaryFiles(const LookupOptions& options)
{
    std::vector<std::string> files{options.dictionary};
    files.insert(files.end(), options.moreDictionaries.begin(), options.moreDictionaries.end());
    return files;
}

// The dictionaries as parts of one list, each named by its file's name (standard input
// by "-"). The lines print no total, so none is counted.
std::vector<JointPart> JointParts(
    const std::vector<std::string>& files, const std::function<std::int32_t(std::size_t, std::int32_t, HitSink&)>& search)
{
    std::vector<std::string> names;
    for (const std::string& file : files) names.push_back(file == "-" ? file : std::filesystem::path(file).filename().string());
    return LabelledParts(
        names, [search](std::size_t part, std::int32_t limit, HitSink& sink, std::size_t*) { return search(part, limit, sink); });
}

// The loaded dictionaries as one list: each in turn, or ranked together with --smart;
// a sentence is cut by the first one's words alone, as the window cuts it.
std::int32_t SearchLoaded(const LookupOptions& options, const std::vector<std::string>& files,
    const std::vector<std::unique_ptr<LoadedDictionary>>& dictionaries, const std::string& keyword, HitSink& printer,
    std::size_t searcher)
{
    if (files.size() == 1) return dictionaries[0]->Search(options, keyword, options.limit, printer, searcher);
    const std::vector<JointPart> parts = JointParts(files, [&](std::size_t dictionary, std::int32_t limit, HitSink& sink) {
        return dictionaries[dictionary]->Search(options, keyword, limit, sink, searcher);
    });
    if (options.split) return SearchInTurn(std::span(parts).first(1), options.limit, printer);
    if (options.smart) return SearchByScore(parts, options.limit, printer);
    return SearchInTurn(parts, options.limit, printer);
}

// Each dictionary loaded for a ranked search, a sentence's words or a batch; a sentence
// needs the first one only.
std::vector<std::unique_ptr<LoadedDictionary>> LoadDictionaries(
    const LookupOptions& options, const std::vector<std::string>& files, std::size_t searchers, bool batch)
{
    std::vector<std::unique_ptr<LoadedDictionary>> dictionaries;
    for (const std::string& file : files) {
        if (options.split && !dictionaries.empty()) break;
        dictionaries.push_back(std::make_unique<LoadedDictionary>(Readable(file), file != "-", searchers, batch));
    }
    return dictionaries;
}

std::int32_t Search(const LookupOptions& options, const std::string& keyword, HitSink& printer)
{
    const std::vector<std::string> files = DictionaryFiles(options);
    if (options.smart || options.split) {
        const auto dictionaries = LoadDictionaries(options, files, 1, false);
        const std::int32_t hits = SearchLoaded(options, files, dictionaries, keyword, printer, 0);
        // The lines go out before a save of the index, which ends with the process, is waited for.
        FinishOutput();
        return hits;
    }
    const bool ignoreCase = !options.exactCase;
    const RecordFilter filter = ModeFilter(keyword, options.mode.value_or(SearchMode::Anywhere), ignoreCase);
    if (files.size() == 1) return Search(Readable(files[0]), keyword, ignoreCase, options.limit, filter, printer);
    const std::vector<JointPart> parts = JointParts(files, [&](std::size_t dictionary, std::int32_t limit, HitSink& sink) {
        return Search(Readable(files[dictionary]), keyword, ignoreCase, limit, filter, sink);
    });
    return SearchInTurn(parts, options.limit, printer);
}

// The line as the JSON's "query" shows it: UTF-8 as it is, or Shift_JIS made UTF-8.
std::string QueryText(const LookupOptions& options, const std::string& line)
{
    return options.raw ? EucToUtf8(SjisToEuc(line)) : line;
}

// Every line is answered, in order, as a single search would answer it; an empty line,
// or one that no record can hold, with no record. The answers are made on a thread
// for each core and written out in order, each as soon as those before it are, so
// that a program that writes a keyword can read its answer before the next.
int RunBatch(const LookupOptions& options)
{
    KeywordLines lines(*options.batch);
    const std::size_t workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    const std::vector<std::string> files = DictionaryFiles(options);
    const auto dictionaries = LoadDictionaries(options, files, workers, true);
    OrderedAnswers answers(workers, [&](std::size_t worker, const std::string& line) {
        LineAnswer answer;
        std::optional<std::string> keyword;
        try {
            keyword = SearchedKeyword(options, line);
        } catch (const std::runtime_error& e) {
            answer.failure = e.what();
        }
        JsonLinePrinter json(QueryText(options, line), answer.failure);
        ResultLinePrinter text(keyword.value_or(std::string()), options.raw);
        HitSink& printer = options.json ? static_cast<HitSink&>(json) : text;
        if (keyword && !keyword->empty())
            answer.listed = SearchLoaded(options, files, dictionaries, *keyword, printer, worker) > 0;
        else
            printer.End(0);
        return answer;
    });
    while (std::optional<std::string> line = lines.Next()) answers.Add(std::move(*line));
    answers.Finish();
    return answers.Failed() ? 2 : answers.Listed() ? 0 : 1;
}

// Each character on its own, so that one that EUC-JP cannot hold (an emoji, say) does
// not keep the kanji around it from being looked up.
std::string EucOfEachCharacter(std::string_view utf8)
{
    std::string euc;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (const auto character = Utf8ToEuc(utf8.substr(pos, length))) euc += *character;
        pos += length;
    }
    return euc;
}

std::int32_t PrintKanji(const LookupOptions& options)
{
    if (!IsValidUtf8(options.keyword)) throw std::runtime_error("the text is not valid UTF-8");
    const KanjiDictionary kanji = KanjiDictionary::Load(Readable(options.dictionary));
    KanjiJsonPrinter json;
    KanjiTextPrinter text;
    return LookUpKanji(kanji, EucOfEachCharacter(options.keyword), options.json ? static_cast<KanjiSink&>(json) : text);
}

std::int32_t PrintWords(const LookupOptions& options)
{
    WordJsonPrinter json;
    WordTextPrinter text;
    return ListWords(options.dictionary, options.json ? static_cast<WordSink&>(json) : text);
}

// A --dict after the first that cannot be read is named and left out: the others are
// searched, and the exit status says that something failed. Returns whether one was.
bool LeaveOutUnreadable(LookupOptions& options)
{
    bool leftOut = false;
    std::erase_if(options.moreDictionaries, [&](const std::string& file) {
        if (file == "-") return false;
        std::error_code error;
        const char* reason = nullptr;
        if (std::filesystem::is_directory(file, error))
            reason = "it is a folder";
        else if (::access(file.c_str(), R_OK) != 0)
            reason = std::strerror(errno);
        if (!reason) return false;
        std::fprintf(stderr, "quillmere-lookup: cannot read %s (%s); searching without it\n", file.c_str(), reason);
        leftOut = true;
        return true;
    });
    return leftOut;
}

int Run(int argc, char** argv)
{
    LookupOptions options = ParseOptions(argc, argv);
    if (options.help) {
        std::fputs(LookupHelp().c_str(), stdout);
        FinishOutput();
        return 0;
    }
    if (options.where) {
        for (const std::string& file : DictionaryFiles(options)) std::printf("%s\n", file.c_str());
        FinishOutput();
        return 0;
    }
    if (options.kanji || options.words) {
        const std::int32_t listed = options.kanji ? PrintKanji(options) : PrintWords(options);
        FinishOutput();
        return listed > 0 ? 0 : 1;
    }
    const bool leftOut = LeaveOutUnreadable(options);
    if (options.batch) {
        const int status = RunBatch(options);
        return leftOut ? 2 : status;
    }
    const std::optional<std::string> keyword = SearchedKeyword(options, options.keyword);
    JsonLinePrinter json;
    ResultLinePrinter lines(keyword.value_or(std::string()), options.raw);
    HitSink& printer = options.json ? static_cast<HitSink&>(json) : lines;
    std::int32_t hits = 0;
    if (keyword)
        hits = Search(options, *keyword, printer);
    else
        printer.End(0);
    FinishOutput();
    return leftOut ? 2 : hits > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quillmere-lookup: %s\n%s\n", e.what(), LookupUsage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmere-lookup: %s\n", e.what());
    }
    return 2;
}
