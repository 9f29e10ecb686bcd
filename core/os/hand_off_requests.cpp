/*
 * Passes calls from workers to the main thread through a deque of pointers to requests, each
 * living on the stack of the worker that waits for it. RunAndWait sleeps on FWorkerWakes until
 * ServeOne has run its call and set done, while WaitForCall sleeps on FMainWakes until Notify. One
 * mutex guards the deque and the done flags, and is free while a call runs.
 */
#include "core/os/hand_off_requests.h"

void HandOffRequests::RunAndWait(const std::function<void()>& call, const std::function<void()>& queued)
{
    Request request;
    request.call = &call;
    {
        std::lock_guard lock(FMutex);
        FPending.push_back(&request);
    }
    queued();
    {
        std::unique_lock lock(FMutex);
        FWorkerWakes.wait(lock, [&] { return request.done; });
    }
    if (request.error) std::rethrow_exception(request.error);
}

bool HandOffRequests::ServeOne()
{
    Request* request;
    {
        std::lock_guard lock(FMutex);
        if (FPending.empty()) return false;
        request = FPending.front();
        FPending.pop_front();
    }
    try {
        (*request->call)();
    } catch (...) {
        request->error = std::current_exception();
    }
    std::lock_guard lock(FMutex);
    // The worker may return and destroy the request as soon as the lock is released, so nothing
    // may touch it after that.
    request->done = true;
    FWorkerWakes.notify_all();
    return true;
}

void HandOffRequests::WaitForCall(const std::function<bool()>& woken, std::chrono::steady_clock::time_point until)
{
    std::unique_lock lock(FMutex);
    FMainWakes.wait_until(lock, until, [&] { return !FPending.empty() || woken(); });
}

void HandOffRequests::Notify()
{
    // Taking the mutex keeps the signal from falling between WaitForCall's check and its sleep,
    // where it would be lost.
    std::lock_guard lock(FMutex);
    FMainWakes.notify_all();
}
