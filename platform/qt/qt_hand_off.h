#pragma once
// Workers' synchronise calls served by Qt's event loop on the GUI thread: a worker's
// call becomes a blocking queued call, run by whatever loop the GUI thread is in (a
// modal dialog's, usually) while the worker waits.

#include "sync_hand_off.h"

#include <QObject>

class QtHandOff final : public SyncHandOff {
public:
    /// Create on the GUI thread.
    QtHandOff() = default;

    void Run(const std::function<void()>& call) override;
    void ServeUntil(const std::function<bool()>& done) override;
    void Wake() override;

private:
    QObject FContext; // lives on the GUI thread: queued calls to it run there
};

/// The GUI thread's hand-off; first called on the GUI thread.
SyncHandOff& MainThreadHandOff();
