// quillmere-lookup: the dictionary search from a terminal.
//
//   quillmere-lookup [--dict FILE] [--limit N] [--case] [--raw] KEYWORD
//
// Loads the dictionary (by default "edict" beside this program), searches it as the
// window does, and prints the result lines. Exit status: 0 when something was listed,
// 1 when nothing was, 2 on an error.

#include "core/dictionary/dictionary_scan.h"
#include "core/encoding/ansi_codepage.h"
#include "core/loading/load_dictionary.h"
#include "core/os/executable_path.h"
#include "core/os/hand_off_queue.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

const char* const Usage = "usage: quillmere-lookup [--dict FILE] [--limit N] [--case] [--raw] KEYWORD";

struct Options {
    std::string dictionary;
    std::int32_t limit = 200;
    bool exactCase = false;
    bool raw = false;
    std::string keyword;
};

class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string DefaultDictionary()
{
    const std::string exe = ExecutablePath();
    return exe.substr(0, exe.rfind('/') + 1) + "edict";
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    bool haveKeyword = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--dict") {
            options.dictionary = value();
        } else if (arg == "--limit") {
            const std::string text = value();
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.limit);
            if (error != std::errc() || end != text.data() + text.size())
                throw UsageError("--limit takes a whole number, not \"" + text + "\"");
        } else if (arg == "--case") {
            options.exactCase = true;
        } else if (arg == "--raw") {
            options.raw = true;
        } else if (arg == "--" && i + 1 < argc && !haveKeyword) {
            options.keyword = argv[++i];
            haveKeyword = true;
        } else if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
            throw UsageError("unknown option " + arg);
        } else if (!haveKeyword) {
            options.keyword = arg;
            haveKeyword = true;
        } else {
            throw UsageError("only one keyword, please");
        }
    }
    if (!haveKeyword) throw UsageError("no keyword given");
    if (options.dictionary.empty()) options.dictionary = DefaultDictionary();
    return options;
}

void ShowProgress(std::int32_t total, std::int32_t position)
{
    const int width = 40;
    const double done = total > 0 ? std::min(1.0, static_cast<double>(position) / total) : 0.0;
    const int filled = static_cast<int>(done * width);
    std::fprintf(stderr, "\rLoading [%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
        std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), static_cast<int>(done * 100));
}

// A bar on the terminal while the dictionary loads; nothing when stderr is redirected.
class TerminalProgress final : public LoadObserver {
public:
    explicit TerminalProgress(SyncHandOff& mainThread) : LoadObserver(mainThread, ::isatty(STDERR_FILENO)) {}
    ~TerminalProgress() override
    {
        if (WatchesProgress()) std::fprintf(stderr, "\r%60s\r", "");
    }
    void Progress(std::int32_t total, std::int32_t position) override { ShowProgress(total, position); }
};

void Load(const std::string& fileName, RecordStore& dictionary)
{
    HandOffQueue mainThread;
    LoadResult result;
    {
        TerminalProgress progress(mainThread);
        result = LoadDictionary(fileName, dictionary, progress);
    }
    if (!result.succeeded) throw std::runtime_error(result.messages.empty() ? "cannot load " + fileName : result.messages);
}

class PrintedLines final : public OutputLines {
public:
    explicit PrintedLines(bool raw) : FRaw(raw) {}
    void Clear() override { FCount = 0; }
    int Count() const override { return FCount; }
    void Add(std::string_view line) override
    {
        const std::string text = FRaw ? std::string(line) : AnsiToUtf8(line);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        ++FCount;
    }

private:
    bool FRaw;
    int FCount = 0;
};

int Run(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    std::string keyword = options.keyword;
    if (!options.raw) {
        const auto ansi = Utf8ToAnsi(keyword);
        if (!ansi) throw std::runtime_error("the keyword \"" + keyword + "\" cannot be written in Shift_JIS");
        keyword = *ansi;
    }
    RecordStore dictionary;
    Load(options.dictionary, dictionary);
    PrintedLines lines(options.raw);
    const std::int32_t hits = ScanDictionary(keyword, dictionary, !options.exactCase, options.limit, lines);
    std::fflush(stdout);
    return hits > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quillmere-lookup: %s\n%s\n", e.what(), Usage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmere-lookup: %s\n", e.what());
    }
    return 2;
}
