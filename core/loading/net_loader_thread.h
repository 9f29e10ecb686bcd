#pragma once
// The worker that downloads a URL into an in-memory stream.

#include "core/loading/loader_thread.h"
#include "core/os/internet.h"
#include "core/os/memory_stream.h"

#include <cstdint>
#include <limits>
#include <string>

class TNetLoaderThread final : public TLoaderThread {
public:
    /// The most a download may hold: what the progress events can count. A server that
    /// sends without end (or announces more) is stopped there, and says so.
    static constexpr std::uint64_t MostBytes = std::numeric_limits<std::int32_t>::max();

    /// Created suspended; FStream is emptied and filled when the worker runs, with at
    /// most mostBytes bytes.
    TNetLoaderThread(
        std::string Url, std::string UserAgent, TMemoryStream& Stream, SyncHandOff& handOff, std::uint64_t mostBytes = MostBytes);
    ~TNetLoaderThread() override;

protected:
    void Execute() override;

private:
    void Transfer();
    void ReadBody(HINTERNET url);
    /// A closing message; a handler that throws cannot keep the other handle open.
    void CloseMessage(const std::string& Msg);

    std::string FUrl;
    std::string FUserAgent;
    TMemoryStream& FStream;
    std::uint64_t FMostBytes;
};
