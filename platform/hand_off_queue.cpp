// Serving workers' synchronise calls without an event loop.
#include "hand_off_queue.h"

#include <chrono>

namespace {

// A loader hands over a call every few microseconds of its own work, and waking a
// sleeping thread takes longer than that on a busy machine. Both sides therefore
// watch for a short while before they sleep.
template <typename Condition>
bool SpinFor(Condition condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    do {
        for (int i = 0; i < 64; ++i)
            if (condition()) return true;
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

} // namespace

HandOffQueue::HandOffQueue() : FMainThread(std::this_thread::get_id()) {}

void HandOffQueue::Run(const std::function<void()>& call)
{
    if (std::this_thread::get_id() == FMainThread) {
        call();
        return;
    }
    Request request;
    request.call = &call;
    {
        std::lock_guard lock(FMutex);
        FPending.push_back(&request);
        FPendingCount.fetch_add(1);
    }
    FMainWakes.notify_one();
    if (!SpinFor([&] { return request.done.load(); })) {
        std::unique_lock lock(FMutex);
        FWorkerWakes.wait(lock, [&] { return request.done.load(); });
    }
    if (request.error) std::rethrow_exception(request.error);
}

void HandOffQueue::ServeUntil(const std::function<bool()>& done)
{
    for (;;) {
        SpinFor([&] { return FPendingCount.load() != 0 || done(); });
        std::unique_lock lock(FMutex);
        FMainWakes.wait(lock, [&] { return !FPending.empty() || done(); });
        if (FPending.empty()) return;
        Request* request = FPending.front();
        FPending.pop_front();
        FPendingCount.fetch_sub(1);
        lock.unlock();
        try {
            (*request->call)();
        } catch (...) {
            request->error = std::current_exception();
        }
        lock.lock();
        request->done.store(true);
        FWorkerWakes.notify_all();
    }
}

void HandOffQueue::Wake()
{
    std::lock_guard lock(FMutex);
    FMainWakes.notify_all();
}
