#pragma once
// A worker thread in the shape the loaders are written for: created suspended,
// started by Resume, held by Suspend at its next check, asked to stop by Terminate,
// and able to run a call on the main thread while it waits (Synchronize).
//
// A final class that derives from it must call TerminateAndWait() in its own
// destructor: the worker runs the derived Execute, which must not outlive the
// derived object's members.

#include "core/os/sync_hand_off.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class TThread {
public:
    /// Created suspended: nothing runs until Resume.
    explicit TThread(SyncHandOff& handOff);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    /// Starts the worker the first time; later, lets a suspended worker go on.
    void Resume();
    /// Holds the worker at its next check of Terminated until Resume.
    void Suspend();
    /// Asks the worker to stop; it sees the request at its next check.
    void Terminate();
    bool Suspended() const { return FSuspended.load(); }
    /// Whether Execute has returned.
    bool RunEnded() const { return FRunEnded.load(); }
    /// Waits for Execute to return, serving the worker's Synchronize calls meanwhile
    /// and making the paced call, when there is one, at its pace.
    void WaitFor(const PacedCall& paced = {});
    /// Asks a running worker to stop, lets it go if it is held, and waits for it.
    void TerminateAndWait();
    /// What escaped Execute, if anything.
    std::exception_ptr FatalException() const { return FFatalException; }

protected:
    virtual void Execute() = 0;
    /// The worker's check: holds here while suspended, then tells whether to stop.
    bool Terminated();
    /// Whether Terminate was called; never holds, for waits inside the worker's calls.
    bool StopRequested() const { return FTerminated.load(); }
    /// Runs method on the main thread while the worker waits; an exception that
    /// method throws is thrown again here.
    void Synchronize(const std::function<void()>& method);

private:
    void Run();

    SyncHandOff& FHandOff;
    std::thread FThread;
    std::atomic<bool> FSuspended{true};
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FRunEnded{false};
    std::mutex FHoldMutex;
    std::condition_variable FHoldReleased;
    std::exception_ptr FFatalException;
};
