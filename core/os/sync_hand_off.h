#pragma once
// The main thread's side of a worker's synchronise call: a worker hands a call over,
// the main thread runs it while the worker waits. The windows serve it from Qt's event
// loop; headless programs and tests serve it from a small queue.

#include <functional>

class SyncHandOff {
public:
    virtual ~SyncHandOff() = default;

    /// Worker side: runs call on the main thread and returns once it has run there.
    /// An exception that call throws comes back out of Run. Called on the main thread
    /// itself, Run runs call at once.
    virtual void Run(const std::function<void()>& call) = 0;
    /// Main side: serves handed-over calls until done() is true. done() is checked
    /// again after every call and after every Wake().
    virtual void ServeUntil(const std::function<bool()>& done) = 0;
    /// Any thread: makes a waiting ServeUntil look at its condition again.
    virtual void Wake() = 0;
};
