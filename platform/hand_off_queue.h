#pragma once
// A SyncHandOff for programs without an event loop: the thread that creates it is the
// main thread, and it serves the workers' calls whenever it waits in ServeUntil.

#include "sync_hand_off.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

class HandOffQueue final : public SyncHandOff {
public:
    HandOffQueue();

    void Run(const std::function<void()>& call) override;
    void ServeUntil(const std::function<bool()>& done) override;
    void Wake() override;

private:
    struct Request {
        const std::function<void()>* call;
        std::exception_ptr error;
        std::atomic<bool> done{false};
    };

    std::thread::id FMainThread;
    std::mutex FMutex;
    std::condition_variable FMainWakes;
    std::condition_variable FWorkerWakes;
    std::deque<Request*> FPending;
    std::atomic<std::size_t> FPendingCount{0};
};
