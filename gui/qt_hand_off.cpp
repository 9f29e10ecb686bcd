#include "gui/qt_hand_off.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

void QtHandOff::Run(const std::function<void()>& call)
{
    // A call from the GUI thread to itself would wait forever.
    if (QThread::currentThread() == FContext.thread()) {
        call();
        return;
    }
    FRequests.RunAndWait(call, [this] { PostServe(); });
}

void QtHandOff::PostServe()
{
    if (FServePosted.exchange(true)) return;
    QMetaObject::invokeMethod(
        &FContext,
        [this] {
            FServePosted.store(false);
            while (FRequests.ServeOne()) {}
        },
        Qt::QueuedConnection);
}

void QtHandOff::ServeUntil(const std::function<bool()>& done, const PacedCall& paced)
{
    QTimer pace;
    if (paced.call && paced.period.count() > 0) {
        QObject::connect(&pace, &QTimer::timeout, paced.call);
        pace.start(paced.period);
    }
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
