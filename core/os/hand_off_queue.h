#pragma once
// A SyncHandOff for programs without an event loop: the thread that creates it is the
// main thread, and it serves the workers' calls whenever it waits in ServeUntil.

#include "core/os/hand_off_requests.h"
#include "core/os/sync_hand_off.h"

#include <thread>

class HandOffQueue final : public SyncHandOff {
public:
    HandOffQueue();

    using SyncHandOff::ServeUntil;
    void Run(const std::function<void()>& call) override;
    void ServeUntil(const std::function<bool()>& done, const PacedCall& paced) override;
    void Wake() override;

private:
    std::thread::id FMainThread;
    HandOffRequests FRequests;
};
