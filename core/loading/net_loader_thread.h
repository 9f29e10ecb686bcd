#pragma once
// The worker that downloads a URL into an in-memory stream.

#include "core/loading/loader_thread.h"
#include "core/os/internet.h"
#include "core/os/memory_stream.h"

#include <string>

class TNetLoaderThread final : public TLoaderThread {
public:
    /// Created suspended; FStream is emptied and filled when the worker runs.
    TNetLoaderThread(std::string Url, std::string UserAgent, TMemoryStream& Stream, SyncHandOff& handOff);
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
};
