// Serving workers' synchronise calls without an event loop.
#include "hand_off_queue.h"

HandOffQueue::HandOffQueue() : FMainThread(std::this_thread::get_id()) {}

void HandOffQueue::Run(const std::function<void()>& call)
{
    if (std::this_thread::get_id() == FMainThread) {
        call();
        return;
    }
    Request request{&call, nullptr, false};
    std::unique_lock lock(FMutex);
    FPending.push_back(&request);
    FMainWakes.notify_one();
    FWorkerWakes.wait(lock, [&] { return request.done; });
    if (request.error) std::rethrow_exception(request.error);
}

void HandOffQueue::ServeUntil(const std::function<bool()>& done)
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FMainWakes.wait(lock, [&] { return !FPending.empty() || done(); });
        if (FPending.empty()) return;
        Request* request = FPending.front();
        FPending.pop_front();
        lock.unlock();
        try {
            (*request->call)();
        } catch (...) {
            request->error = std::current_exception();
        }
        lock.lock();
        request->done = true;
        FWorkerWakes.notify_all();
    }
}

void HandOffQueue::Wake()
{
    std::lock_guard lock(FMutex);
    FMainWakes.notify_all();
}
