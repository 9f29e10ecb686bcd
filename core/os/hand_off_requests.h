#pragma once
// The queue behind a synchronise call: a worker queues a call and waits until the
// main thread has run it; the main thread runs queued calls. Only messages and the
// end of a run travel this way, a few times a run, so each side simply sleeps until
// the other wakes it.

#include <chrono>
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
    /// Main side: returns once a call is queued, woken() is true (looked at again at
    /// every Notify) or the time until has come.
    void WaitForCall(const std::function<bool()>& woken, std::chrono::steady_clock::time_point until);
    /// Wakes WaitForCall.
    void Notify();

private:
    struct Request {
        const std::function<void()>* call;
        std::exception_ptr error;
        bool done = false;
    };

    std::mutex FMutex;
    std::condition_variable FMainWakes;
    std::condition_variable FWorkerWakes;
    std::deque<Request*> FPending;
};
