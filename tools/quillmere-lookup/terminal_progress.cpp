// A bar on the terminal while a dictionary loads.
#include "tools/quillmere-lookup/terminal_progress.h"

#include "core/loading/load_dictionary.h"
#include "core/os/hand_off_queue.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {

// Drawn from the progress the loader publishes, looked at once a frame and drawn
// again only when what it shows changes; nothing when stderr is redirected.
class TerminalProgress final : public LoadObserver {
public:
    explicit TerminalProgress(SyncHandOff& mainThread) : LoadObserver(mainThread, SystemCalls.isatty(STDERR_FILENO)) {}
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

} // namespace

bool LoadWithProgressBar(const std::string& fileName, RecordStore& records)
{
    HandOffQueue mainThread;
    LoadResult result;
    {
        TerminalProgress progress(mainThread);
        result = LoadDictionary(fileName, records, progress);
    }
    if (result.succeeded) return true;
    std::string failure;
    for (const std::string& message : result.messages) failure += (failure.empty() ? "" : "\n") + message;
    throw std::runtime_error(failure.empty() ? "cannot load " + fileName : failure);
}
