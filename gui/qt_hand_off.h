#pragma once
// Workers' synchronise calls served on the GUI thread. A worker's call wakes Qt's
// event loop (a modal dialog's, usually), which then keeps serving calls for as long
// as they come in quick succession, up to one frame at a time: a load hands over a
// progress report every few microseconds of its own work, and a trip through the
// event loop for each would cost more than the load itself.

#include "core/os/hand_off_requests.h"
#include "core/os/sync_hand_off.h"

#include <QObject>

#include <atomic>

class QtHandOff final : public SyncHandOff {
public:
    /// Create on the GUI thread.
    QtHandOff() = default;

    void Run(const std::function<void()>& call) override;
    void ServeUntil(const std::function<bool()>& done) override;
    void Wake() override;

private:
    void PostServe();
    void ServePending();

    QObject FContext; // lives on the GUI thread: queued calls to it run there
    HandOffRequests FRequests;
    std::atomic<bool> FServing{false};
    std::atomic<bool> FServePosted{false};
};

/// The GUI thread's hand-off; first called on the GUI thread.
SyncHandOff& MainThreadHandOff();
