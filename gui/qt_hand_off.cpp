#include "gui/qt_hand_off.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// How long the GUI thread serves calls before the event loop paints and takes input.
constexpr auto FrameTime = std::chrono::milliseconds(16);

} // namespace

void QtHandOff::Run(const std::function<void()>& call)
{
    // A call from the GUI thread to itself would wait forever.
    if (QThread::currentThread() == FContext.thread()) {
        call();
        return;
    }
    // While the GUI thread is serving it picks the call up by itself.
    FRequests.RunAndWait(call, [this] {
        if (!FServing.load()) PostServe();
    });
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

void QtHandOff::ServePending()
{
    const auto start = Clock::now();
    FServing.store(true);
    while (Clock::now() - start < FrameTime) {
        if (FRequests.ServeOne()) continue;
        if (!WatchBriefly([this] { return FRequests.HasPending(); })) break;
    }
    FServing.store(false);
    // A call queued while this thread was about to stop saw it serving and posted
    // nothing: serve it after the event loop's turn.
    if (FRequests.HasPending()) PostServe();
}

void QtHandOff::ServeUntil(const std::function<bool()>& done)
{
    // Only the workers' calls and timers are served meanwhile: a click must not start
    // another command while the GUI thread waits for a worker.
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void QtHandOff::Wake()
{
    QMetaObject::invokeMethod(
        &FContext, [] {}, Qt::QueuedConnection);
}

SyncHandOff& MainThreadHandOff()
{
    static QtHandOff handOff;
    return handOff;
}
