#include "qt_hand_off.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// How long each side watches for the other before it sleeps, and how long the GUI
// thread serves calls before it lets the event loop paint and take input.
constexpr auto WatchTime = std::chrono::microseconds(200);
constexpr auto FrameTime = std::chrono::milliseconds(16);

} // namespace

void QtHandOff::Run(const std::function<void()>& call)
{
    // A call from the GUI thread to itself would wait forever.
    if (QThread::currentThread() == FContext.thread()) {
        call();
        return;
    }
    Request request;
    request.call = &call;
    {
        std::lock_guard lock(FMutex);
        FPending.push_back(&request);
    }
    // While the GUI thread is serving it picks the call up by itself.
    if (!FServing.load()) PostServe();
    const auto until = Clock::now() + WatchTime;
    while (!request.done.load() && Clock::now() < until) {
    }
    if (!request.done.load()) {
        std::unique_lock lock(FMutex);
        FWorkerWakes.wait(lock, [&] { return request.done.load(); });
    }
    // Exceptions do not cross Qt's event loop: the call's own is carried back here.
    if (request.error) std::rethrow_exception(request.error);
}

void QtHandOff::PostServe()
{
    if (FServePosted.exchange(true)) return;
    QMetaObject::invokeMethod(
        &FContext,
        [this] {
            FServePosted.store(false);
            ServePending();
        },
        Qt::QueuedConnection);
}

QtHandOff::Request* QtHandOff::NextRequest()
{
    std::lock_guard lock(FMutex);
    if (FPending.empty()) return nullptr;
    Request* request = FPending.front();
    FPending.pop_front();
    return request;
}

void QtHandOff::ServePending()
{
    const auto start = Clock::now();
    auto lastCall = start;
    FServing.store(true);
    for (;;) {
        if (Request* request = NextRequest()) {
            try {
                (*request->call)();
            } catch (...) {
                request->error = std::current_exception();
            }
            std::lock_guard lock(FMutex);
            request->done.store(true);
            FWorkerWakes.notify_all();
            lastCall = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        if (now - lastCall < WatchTime && now - start < FrameTime) continue;
        FServing.store(false);
        // A call handed over while this thread was about to stop saw it serving and
        // posted nothing: serve it after the event loop's turn.
        std::lock_guard lock(FMutex);
        if (!FPending.empty()) PostServe();
        return;
    }
}

void QtHandOff::ServeUntil(const std::function<bool()>& done)
{
    // Only the workers' calls and timers are served meanwhile: a click must not start
    // another command while the GUI thread waits for a worker.
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void QtHandOff::Wake()
{
    QMetaObject::invokeMethod(&FContext, [] {}, Qt::QueuedConnection);
}

SyncHandOff& MainThreadHandOff()
{
    static QtHandOff handOff;
    return handOff;
}
