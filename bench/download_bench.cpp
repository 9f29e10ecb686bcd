// Downloading a 4 MB body from a server on 127.0.0.1: the network loader with every
// event delivered to a waiting main thread, next to curl -o of the same address.
#include "bench/counting_observer.h"
#include "core/loading/net_loader_thread.h"
#include "core/os/hand_off_queue.h"
#include "tests/support/http_test_server.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr std::size_t BodySize = 4 << 20;

HttpTestServer& Server()
{
    static HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = std::string(BodySize, 'q')}; });
    return server;
}

void NetLoaderDownload(benchmark::State& state)
{
    TMemoryStream stream;
    for (auto _ : state) {
        HandOffQueue mainThread;
        TNetLoaderThread loader(Server().Url("/edict.zip"), "QuillmereBench", stream, mainThread);
        int events = 0;
        CountingObserver observer(mainThread, events);
        if (!RunLoader(loader, observer).succeeded || stream.Size() != BodySize)
            return state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BodySize));
}

void CurlProcessDownload(benchmark::State& state)
{
    const std::string command = "curl -s -o /dev/null " + Server().Url("/edict.zip");
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) return state.SkipWithError("curl failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BodySize));
}

BENCHMARK(NetLoaderDownload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CurlProcessDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
