// Event delivery of the loader workers.
#include "core/loading/loader_thread.h"

#include <limits>
#include <stdexcept>
#include <utility>

std::int32_t CheckedInt32(std::uint64_t value)
{
    // The check is made on the unsigned 64-bit value, before narrowing: 2147483648 would otherwise
    // come out as -2147483648.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) throw std::range_error("Range check error");
    return static_cast<std::int32_t>(value);
}

bool TLoaderThread::DeliverProgress()
{
    if (!OnProgress || FProgressFailed.load()) return false;
    const PublishedProgress::Report latest = FPublished.Latest();
    // Reports are told apart by count, not by position: two reports at the same position are both
    // news, while several published between two calls collapse into the latest.
    if (latest.count == FDelivered) return false;
    // FDelivered moves on before the handler runs, so a report whose handler throws is not handed
    // over again.
    const std::uint32_t delivered = std::exchange(FDelivered, latest.count);
    try {
        // A watcher that looks in after several reports still sees where the run began:
        // the dialog starts its clock and sets its gauge's range there.
        if (delivered == 0 && latest.count > 1) OnProgress(latest.total, 0);
        OnProgress(latest.total, latest.position);
    } catch (...) {
        FProgressFailure = std::current_exception();
        FProgressFailed.store(true);
        Terminate();
    }
    return true;
}

void TLoaderThread::ThrowProgressFailure()
{
    if (FProgressFailureThrown || !FProgressFailed.load()) return;
    // Set before the throw, since nothing after it runs; otherwise DoFinish would report the same
    // failure a second time.
    FProgressFailureThrown = true;
    std::rethrow_exception(FProgressFailure);
}

void TLoaderThread::DoMessage(const std::string& Msg)
{
    if (!OnMessage) return;
    FMessage = Msg;
    Synchronize([this] {
        DeliverProgress();
        OnMessage(FMessage);
    });
}

void TLoaderThread::DoProgress(std::int32_t Total, std::int32_t Position)
{
    // With no handler bound, the range check is skipped too, and FTotal and FPosition keep their
    // values.
    if (!OnProgress) return;
    FTotal = Total;
    if (Position < 0) throw std::range_error("Range check error");
    FPosition = static_cast<std::uint32_t>(Position);
    FPublished.Publish(Total, Position);
    ThrowProgressFailure();
}

void TLoaderThread::DoFinish()
{
    if (OnProgress) {
        Synchronize([this] { DeliverProgress(); });
        try {
            ThrowProgressFailure();
        } catch (...) {
            // The work may already count as succeeded when the handler fails on the last report,
            // so the flag is taken back before OnFinish can read it.
            FSucceeded = false;
            ReportFailure(std::current_exception());
        }
    }
    if (!OnFinish) return;
    Synchronize([this] { OnFinish(); });
}

void TLoaderThread::ReportFailure(std::exception_ptr failure) noexcept
{
    // The inner handlers do not catch what DoMessage throws from within them; the outer try does,
    // as an exception leaving a noexcept function would end the program.
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            DoMessage(e.what());
        } catch (...) {
            DoMessage("Unknown error");
        }
    } catch (...) {
        // Nobody is left to tell: the finish that follows matters more.
    }
}
