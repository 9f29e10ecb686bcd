// The dictionary read started before the windows exist.
#include "core/loading/early_read.h"

#include "core/loading/dictionary_read.h"

class EarlyRead::Pace final : public ReadPace {
public:
    explicit Pace(EarlyRead& read) : FRead(read) {}
    bool Stop() override
    {
        std::unique_lock lock(FRead.FLock);
        // A stop wins over a hold, so a held read can still be ended; otherwise the destructor's
        // join would wait on it forever.
        FRead.FChanged.wait(lock, [this] { return !FRead.FHeld || FRead.FStopped; });
        return FRead.FStopped;
    }
    void Progress(std::int32_t total, std::int32_t position) override { FRead.FProgress.Publish(total, position); }

private:
    EarlyRead& FRead;
};

EarlyRead::EarlyRead(std::string fileName) : FFileName(std::move(fileName)), FThread([this] { Run(); }) {}

EarlyRead::~EarlyRead()
{
    Stop();
    FThread.join();
}

void EarlyRead::Run()
{
    Pace pace(*this);
    try {
        // FWhole and FFailure are written without the lock. Setting FEnded under it publishes
        // them, so they may be read only after WaitEnded has returned true.
        FWhole = ReadDictionaryFile(FFileName, FRecords, pace);
    } catch (...) {
        // An exception leaving the thread's function would terminate the program, so it is kept
        // for whoever collects the outcome.
        FFailure = std::current_exception();
    }
    {
        const std::lock_guard lock(FLock);
        FEnded = true;
    }
    FChanged.notify_all();
}

bool EarlyRead::WaitEnded(std::chrono::milliseconds period)
{
    std::unique_lock lock(FLock);
    return FChanged.wait_for(lock, period, [this] { return FEnded; });
}

void EarlyRead::Hold(bool held)
{
    {
        const std::lock_guard lock(FLock);
        FHeld = held;
    }
    FChanged.notify_all();
}

void EarlyRead::Stop()
{
    {
        const std::lock_guard lock(FLock);
        FStopped = true;
    }
    FChanged.notify_all();
}

LoadResult EarlyRead::TakeResult(RecordStore& store)
{
    store = std::move(FRecords);
    // A read stopped midway gives succeeded false with no message, while store still receives the
    // records read until then.
    LoadResult result{.succeeded = !FFailure && FWhole, .messages = {}};
    if (FFailure) {
        try {
            std::rethrow_exception(FFailure);
        } catch (const std::exception& e) {
            result.messages.emplace_back(e.what());
        } catch (...) {
            result.messages.emplace_back("Unknown error");
        }
    }
    return result;
}
