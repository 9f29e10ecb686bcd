// Serving workers' synchronise calls without an event loop.
#include "core/os/hand_off_queue.h"

HandOffQueue::HandOffQueue() : FMainThread(std::this_thread::get_id()) {}

void HandOffQueue::Run(const std::function<void()>& call)
{
    // A call from the main thread runs at once: queued, it would wait for the very thread that has
    // to serve it.
    if (std::this_thread::get_id() == FMainThread) {
        call();
        return;
    }
    FRequests.RunAndWait(call, [this] { FRequests.Notify(); });
}

void HandOffQueue::ServeUntil(const std::function<bool()>& done, const PacedCall& paced)
{
    using Clock = std::chrono::steady_clock;
    const bool pacing = paced.call && paced.period.count() > 0;
    Clock::time_point next = pacing ? Clock::now() + paced.period : Clock::time_point::max();
    for (;;) {
        // Queued calls go first, so done() is asked only after the queue was found empty.
        if (FRequests.ServeOne()) continue;
        if (done()) return;
        if (pacing && Clock::now() >= next) {
            paced.call();
            // Counted from the end of the call, so a slow call is not followed by a burst of late
            // ones.
            next = Clock::now() + paced.period;
            continue;
        }
        FRequests.WaitForCall(done, next);
    }
}

void HandOffQueue::Wake() { FRequests.Notify(); }
