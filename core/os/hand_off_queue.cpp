// Serving workers' synchronise calls without an event loop.
#include "core/os/hand_off_queue.h"

HandOffQueue::HandOffQueue() : FMainThread(std::this_thread::get_id()) {}

void HandOffQueue::Run(const std::function<void()>& call)
{
    if (std::this_thread::get_id() == FMainThread) {
        call();
        return;
    }
    FRequests.RunAndWait(call, [this] { FRequests.Notify(); });
}

void HandOffQueue::ServeUntil(const std::function<bool()>& done)
{
    for (;;) {
        if (FRequests.ServeOne()) continue;
        if (done()) return;
        FRequests.WaitForCall(done);
    }
}

void HandOffQueue::Wake() { FRequests.Notify(); }
