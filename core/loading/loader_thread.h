#pragma once
// The common base of the workers that load the dictionary or download its archive:
// the outcome flags and the three events, delivered on the main thread while the
// worker waits.

#include "core/os/thread.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

class TLoaderThread : public TThread {
public:
    using TMessageEvent = std::function<void(const std::string& Msg)>;
    using TProgressEvent = std::function<void(std::int32_t Total, std::int32_t Position)>;
    using TNotifyEvent = std::function<void()>;

    explicit TLoaderThread(SyncHandOff& handOff) : TThread(handOff) {}

    // Bound by the owner before Resume; nothing changes them while the worker runs.
    TMessageEvent OnMessage;
    TProgressEvent OnProgress;
    TNotifyEvent OnFinish;

    bool Finished() const { return FFinished; }
    bool Succeeded() const { return FSucceeded; }
    const std::string& Message() const { return FMessage; }
    std::int32_t Total() const { return FTotal; }
    std::uint32_t Position() const { return FPosition; }

protected:
    void DoMessage(const std::string& Msg);
    /// A negative Position is a range error: the events carry signed 32-bit values.
    void DoProgress(std::int32_t Total, std::int32_t Position);
    void DoFinish();
    /// Sends the message of a failure that ended the work. A message handler that
    /// throws in turn is ignored, so that the run still reaches its finish.
    void ReportFailure(std::exception_ptr failure) noexcept;

    bool FFinished = false;
    bool FSucceeded = false;
    std::string FMessage;
    std::int32_t FTotal = 0;
    std::uint32_t FPosition = 0;
};

/// value as a signed 32-bit count; throws std::range_error past 2147483647.
std::int32_t CheckedInt32(std::uint64_t value);
