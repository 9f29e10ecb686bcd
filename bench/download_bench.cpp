// Downloading a body from a server on 127.0.0.1 (4 MB and 20 MB): the network
// loader with every event delivered to a waiting main thread, next to curl -o of the
// same address.
#include "bench/counting_observer.h"
#include "core/loading/net_loader_thread.h"
#include "core/os/hand_off_queue.h"
#include "tests/support/http_test_server.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The body's size in megabytes is the address's path: /4, /20.
HttpTestServer& Server()
{
    static HttpTestServer server([](const HttpRequest& request) {
        return HttpResponse{.body = std::string(std::stoul(request.path.substr(1)) << 20, 'q')};
    });
    return server;
}

std::size_t BodySize(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)) << 20; }

void NetLoaderDownload(benchmark::State& state)
{
    const std::string url = Server().Url(std::string("/").append(std::to_string(state.range(0))));
    TMemoryStream stream;
    for (auto _ : state) {
        HandOffQueue mainThread;
        TNetLoaderThread loader(url, "QuillmereBench", stream, mainThread);
        int events = 0;
        CountingObserver observer(mainThread, events);
        if (!RunLoader(loader, observer).succeeded || stream.Size() != BodySize(state))
            return state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BodySize(state)));
}

void CurlProcessDownload(benchmark::State& state)
{
    const std::string command = "curl -s -o /dev/null " + Server().Url(std::string("/").append(std::to_string(state.range(0))));
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) return state.SkipWithError("curl failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BodySize(state)));
}

BENCHMARK(NetLoaderDownload)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CurlProcessDownload)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
