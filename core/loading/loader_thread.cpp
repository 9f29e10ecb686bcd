// Event delivery of the loader workers.
#include "core/loading/loader_thread.h"

#include <limits>
#include <stdexcept>

std::int32_t CheckedInt32(std::uint64_t value)
{
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) throw std::range_error("Range check error");
    return static_cast<std::int32_t>(value);
}

void TLoaderThread::DoMessage(const std::string& Msg)
{
    if (!OnMessage) return;
    FMessage = Msg;
    Synchronize([this] { OnMessage(FMessage); });
}

void TLoaderThread::DoProgress(std::int32_t Total, std::int32_t Position)
{
    if (!OnProgress) return;
    FTotal = Total;
    if (Position < 0) throw std::range_error("Range check error");
    FPosition = static_cast<std::uint32_t>(Position);
    Synchronize([this] { OnProgress(FTotal, static_cast<std::int32_t>(FPosition)); });
}

void TLoaderThread::DoFinish()
{
    if (!OnFinish) return;
    Synchronize([this] { OnFinish(); });
}

void TLoaderThread::ReportFailure(std::exception_ptr failure) noexcept
{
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
