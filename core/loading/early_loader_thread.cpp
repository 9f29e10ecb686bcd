// Following a dictionary read that began before the load.
#include "core/loading/early_loader_thread.h"

TEarlyLoaderThread::TEarlyLoaderThread(std::unique_ptr<EarlyRead> read, RecordStore& List, SyncHandOff& handOff)
    : TLoaderThread(handOff), FRead(std::move(read)), FList(List)
{}

TEarlyLoaderThread::~TEarlyLoaderThread() { TerminateAndWait(); }

void TEarlyLoaderThread::Execute()
{
    FFinished = false;
    FSucceeded = false;
    std::exception_ptr failure;
    try {
        Follow();
    } catch (...) {
        failure = std::current_exception(); // a progress handler's, which ends the load
        FRead->Stop();
    }
    while (!FRead->WaitEnded(FramePeriod)) {}
    FList = std::move(FRead->Records());
    if (!failure) failure = FRead->Failure();
    FSucceeded = !failure && FRead->Whole();
    if (failure) ReportFailure(failure);
    FFinished = true;
    DoFinish();
}

// The read's reports passed on once a frame, and this loader's Pause and Abort passed
// to the read, until it has ended.
void TEarlyLoaderThread::Follow()
{
    std::uint32_t passed = 0;
    for (;;) {
        const bool ended = FRead->WaitEnded(FramePeriod);
        const PublishedProgress::Report latest = FRead->Latest();
        if (latest.count != passed) {
            // A watcher's clock and gauge begin at the start, also when it came earlier.
            if (passed == 0 && latest.count > 1) DoProgress(latest.total, 0);
            DoProgress(latest.total, latest.position);
            passed = latest.count;
        }
        if (ended) return;
        if (Suspended()) {
            FRead->Hold(true);
            Terminated(); // holds until resumed
            FRead->Hold(false);
        }
        if (StopRequested()) FRead->Stop();
    }
}
