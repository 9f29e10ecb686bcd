#pragma once
// The main thread's side of a worker's synchronise call: a worker hands a call over,
// the main thread runs it while the worker waits. The windows serve it from Qt's event
// loop; headless programs and tests serve it from a small queue.

#include <chrono>
#include <functional>

/// What a waiting main thread does at a steady pace besides serving calls: showing a
/// worker's progress, which the worker publishes without handing anything over.
struct PacedCall {
    std::chrono::milliseconds period{0};
    std::function<void()> call;
};

class SyncHandOff {
public:
    virtual ~SyncHandOff() = default;

    /// Worker side: runs call on the main thread and returns once it has run there.
    /// An exception that call throws comes back out of Run. Called on the main thread
    /// itself, Run runs call at once.
    virtual void Run(const std::function<void()>& call) = 0;
    /// Main side: serves handed-over calls until done() is true, and makes the paced
    /// call, when there is one, every period meanwhile. done() is checked again after
    /// every call and after every Wake().
    virtual void ServeUntil(const std::function<bool()>& done, const PacedCall& paced) = 0;
    void ServeUntil(const std::function<bool()>& done) { ServeUntil(done, PacedCall{}); }
    /// Any thread: makes a waiting ServeUntil look at its condition again.
    virtual void Wake() = 0;
};
