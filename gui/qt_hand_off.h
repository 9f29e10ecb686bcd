#pragma once
// Workers' synchronise calls served on the GUI thread: a worker's call wakes Qt's
// event loop (a modal dialog's, usually), which runs it at its next turn. Only
// messages and the end of a run travel this way; progress is published and painted
// at the screen's pace.

#include "core/os/hand_off_requests.h"
#include "core/os/sync_hand_off.h"

#include <QObject>

#include <atomic>

class QtHandOff final : public SyncHandOff {
public:
    /// Create on the GUI thread.
    QtHandOff() = default;

    using SyncHandOff::ServeUntil;
    void Run(const std::function<void()>& call) override;
    void ServeUntil(const std::function<bool()>& done, const PacedCall& paced) override;
    void Wake() override;

private:
    void PostServe();

    QObject FContext; // lives on the GUI thread: queued calls to it run there
    HandOffRequests FRequests;
    std::atomic<bool> FServePosted{false};
};

/// The GUI thread's hand-off; first called on the GUI thread.
SyncHandOff& MainThreadHandOff();
