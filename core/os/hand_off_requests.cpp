#include "core/os/hand_off_requests.h"

#include <chrono>

bool WatchBriefly(const std::function<bool()>& condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    do {
        for (int i = 0; i < 64; ++i)
            if (condition()) return true;
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void HandOffRequests::RunAndWait(const std::function<void()>& call, const std::function<void()>& queued)
{
    Request request;
    request.call = &call;
    {
        std::lock_guard lock(FMutex);
        FPending.push_back(&request);
        FPendingCount.fetch_add(1);
    }
    queued();
    if (!WatchBriefly([&] { return request.done.load(); })) {
        std::unique_lock lock(FMutex);
        FWorkerWakes.wait(lock, [&] { return request.done.load(); });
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
        FPendingCount.fetch_sub(1);
    }
    try {
        (*request->call)();
    } catch (...) {
        request->error = std::current_exception();
    }
    std::lock_guard lock(FMutex);
    request->done.store(true);
    FWorkerWakes.notify_all();
    return true;
}

void HandOffRequests::WaitForCall(const std::function<bool()>& woken)
{
    if (WatchBriefly([&] { return HasPending() || woken(); })) return;
    std::unique_lock lock(FMutex);
    FMainWakes.wait(lock, [&] { return !FPending.empty() || woken(); });
}

void HandOffRequests::Notify()
{
    std::lock_guard lock(FMutex);
    FMainWakes.notify_all();
}
