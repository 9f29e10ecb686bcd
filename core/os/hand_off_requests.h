#pragma once
// The queue behind a synchronise call: a worker queues a call and waits until the
// main thread has run it; the main thread runs queued calls. Each side watches for
// the other for a short while before it sleeps: a loader hands over a call every few
// microseconds of its own work, and waking a sleeping thread takes longer than that.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

class HandOffRequests {
public:
    /// Worker side: queues call, lets queued() wake the main thread, and returns once
    /// the call has run there; an exception the call threw is thrown again here.
    void RunAndWait(const std::function<void()>& call, const std::function<void()>& queued);
    /// Main side: runs the first queued call; false when none is queued.
    bool ServeOne();
    bool HasPending() const { return FPendingCount.load() != 0; }
    /// Main side: returns once a call is queued or woken() is true, which is looked at
    /// again at every Notify.
    void WaitForCall(const std::function<bool()>& woken);
    /// Wakes WaitForCall.
    void Notify();

private:
    struct Request {
        const std::function<void()>* call;
        std::exception_ptr error;
        std::atomic<bool> done{false};
    };

    std::mutex FMutex;
    std::condition_variable FMainWakes;
    std::condition_variable FWorkerWakes;
    std::deque<Request*> FPending;
    std::atomic<std::size_t> FPendingCount{0};
};

/// Watches condition for about 200 microseconds; true as soon as it holds.
bool WatchBriefly(const std::function<bool()>& condition);
