// Reading the dictionary file into the record store on a worker thread.
#include "core/loading/local_loader_thread.h"

#include "core/loading/dictionary_read.h"

namespace {

// The worker's own checks and reports between two pieces of the file.
class WorkerPace final : public ReadPace {
public:
    WorkerPace(std::function<bool()> stop, std::function<void(std::int32_t, std::int32_t)> progress)
        : FStop(std::move(stop)), FProgress(std::move(progress))
    {}
    bool Stop() override { return FStop(); }
    void Progress(std::int32_t total, std::int32_t position) override { FProgress(total, position); }

private:
    std::function<bool()> FStop;
    std::function<void(std::int32_t, std::int32_t)> FProgress;
};

} // namespace

TLocalLoaderThread::TLocalLoaderThread(std::string FileName, RecordStore& List, SyncHandOff& handOff)
    : TLoaderThread(handOff), FFileName(std::move(FileName)), FList(List)
{}

// Stops and joins the worker here rather than in the base destructor: Execute uses FFileName and
// FList, which are gone once this class's part is destroyed.
TLocalLoaderThread::~TLocalLoaderThread() { TerminateAndWait(); }

void TLocalLoaderThread::Execute()
{
    FFinished = false;
    FSucceeded = false;
    FList.Clear();
    // An exception from the read skips the assignment, so FSucceeded keeps the false set above,
    // and the catch lets control go on to the finishing steps.
    try {
        WorkerPace pace(
            [this] { return Terminated(); }, [this](std::int32_t total, std::int32_t position) { DoProgress(total, position); });
        FSucceeded = ReadDictionaryFile(FFileName, FList, pace);
    } catch (...) {
        ReportFailure(std::current_exception());
    }
    // Set before DoFinish, so that whatever runs from there already sees a finished run, failed or
    // not.
    FFinished = true;
    DoFinish();
}
