#pragma once
// The common base of the workers that load the dictionary or download its archive:
// the outcome flags and the three events. Messages and the finish are delivered on the
// main thread while the worker waits; progress is published and never waits: the main
// thread hands the latest report to OnProgress at its own pace, and always before a
// message or the finish, so that a watcher still sees the events in their order.

#include "core/loading/published_progress.h"
#include "core/os/thread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

class TLoaderThread : public TThread {
public:
    using TMessageEvent = std::function<void(const std::string& Msg)>;
    using TProgressEvent = std::function<void(std::int32_t Total, std::int32_t Position)>;
    using TNotifyEvent = std::function<void()>;

    /// How often a watcher is shown the progress: a screen's frame.
    static constexpr std::chrono::milliseconds FramePeriod{16};

    explicit TLoaderThread(SyncHandOff& handOff) : TThread(handOff) {}

    // Bound by the owner before Resume; nothing changes them while the worker runs.
    TMessageEvent OnMessage;
    TProgressEvent OnProgress;
    TNotifyEvent OnFinish;

    /// Main thread: hands OnProgress the latest report published since the last
    /// delivery; the first delivery of a run starts with the start (position 0), as the
    /// worker made it. A handler that throws stops the worker, which ends with that
    /// failure. Returns whether anything was delivered.
    bool DeliverProgress();
    /// How many progress reports the worker has published so far.
    std::uint32_t ProgressReports() const { return FPublished.Latest().count; }

    bool Finished() const { return FFinished; }
    bool Succeeded() const { return FSucceeded; }
    const std::string& Message() const { return FMessage; }
    std::int32_t Total() const { return FTotal; }
    std::uint32_t Position() const { return FPosition; }

protected:
    void DoMessage(const std::string& Msg);
    /// Publishes the report, without waiting. A negative Position is a range error: the
    /// events carry signed 32-bit values. A progress handler's failure since the last
    /// report is thrown here.
    void DoProgress(std::int32_t Total, std::int32_t Position);
    /// Delivers the last report, then the finish. A progress handler that failed
    /// and whose failure no report has thrown yet fails the run here.
    void DoFinish();
    /// Sends the message of a failure that ended the work. A message handler that
    /// throws in turn is ignored, so that the run still reaches its finish.
    void ReportFailure(std::exception_ptr failure) noexcept;

    bool FFinished = false;
    bool FSucceeded = false;
    std::string FMessage;
    std::int32_t FTotal = 0;
    std::uint32_t FPosition = 0;

private:
    /// Worker side: throws a progress handler's failure once.
    void ThrowProgressFailure();

    PublishedProgress FPublished;
    std::uint32_t FDelivered = 0; // main thread: the reports handed to OnProgress so far
    std::exception_ptr FProgressFailure; // written before FProgressFailed is set
    std::atomic<bool> FProgressFailed{false};
    bool FProgressFailureThrown = false; // worker side
};

/// value as a signed 32-bit count; throws std::range_error past 2147483647.
std::int32_t CheckedInt32(std::uint64_t value);
