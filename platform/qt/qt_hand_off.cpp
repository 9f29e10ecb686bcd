#include "qt_hand_off.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

void QtHandOff::Run(const std::function<void()>& call)
{
    // A blocking queued call from the GUI thread to itself would wait forever.
    if (QThread::currentThread() == FContext.thread()) {
        call();
        return;
    }
    // Exceptions must not cross Qt's event loop: carry them back by hand.
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        &FContext,
        [&] {
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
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
