// The worker thread stand-in.
#include "core/os/thread.h"

TThread::TThread(SyncHandOff& handOff) : FHandOff(handOff) {}

TThread::~TThread() { TerminateAndWait(); }

void TThread::Resume()
{
    if (!FThread.joinable() && !FRunEnded.load()) {
        FSuspended.store(false);
        FThread = std::thread([this] { Run(); });
        return;
    }
    // Clearing the flag under the mutex keeps the notification from falling between the worker's
    // test of it and its wait.
    std::lock_guard lock(FHoldMutex);
    FSuspended.store(false);
    FHoldReleased.notify_all();
}

void TThread::Suspend() { FSuspended.store(true); }

void TThread::Terminate() { FTerminated.store(true); }

void TThread::WaitFor(const PacedCall& paced)
{
    if (!FThread.joinable()) return;
    // The worker may be waiting in Synchronize, so its calls are served until Execute has ended;
    // joining first could deadlock.
    FHandOff.ServeUntil([this] { return FRunEnded.load(); }, paced);
    FThread.join();
}

void TThread::TerminateAndWait()
{
    if (!FThread.joinable()) return;
    Terminate();
    // A held worker cannot see the request; as Terminate came first, it wakes to find it set.
    if (Suspended()) Resume();
    WaitFor();
}

bool TThread::Terminated()
{
    if (FSuspended.load(std::memory_order_relaxed)) {
        std::unique_lock lock(FHoldMutex);
        FHoldReleased.wait(lock, [this] { return !FSuspended.load(); });
    }
    return FTerminated.load(std::memory_order_relaxed);
}

void TThread::Synchronize(const std::function<void()>& method) { FHandOff.Run(method); }

void TThread::Run()
{
    try {
        Execute();
    } catch (...) {
        FFatalException = std::current_exception();
    }
    // Stored after FFatalException, so whoever sees true here can read the exception.
    FRunEnded.store(true);
    FHandOff.Wake();
}
