// The download worker against a real HTTP server on 127.0.0.1: messages, progress
// reports, blocks, headers sent, failures and stopping.
#include "core/loading/net_loader_thread.h"

#include "core/os/hand_off_queue.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scoped_value.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

std::string Body(std::size_t size)
{
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * 7 % 251);
    return body;
}

// Runs a download to its end on this thread's hand-off queue and writes down every
// event in order, as in the loader tests.
struct Download {
    explicit Download(const std::string& url) : thread(url, "QuillmereTest/1.0", stream, queue)
    {
        thread.OnProgress = [this](std::int32_t total, std::int32_t position) {
            events.push_back("progress " + std::to_string(total) + " " + std::to_string(position));
            if (onProgress) onProgress();
        };
        thread.OnMessage = [this](const std::string& msg) { events.push_back(msg); };
        thread.OnFinish = [this] { events.push_back("finish"); };
    }
    void Run()
    {
        thread.Resume();
        thread.WaitFor();
    }

    HandOffQueue queue;
    TMemoryStream stream;
    TNetLoaderThread thread;
    std::vector<std::string> events;
    std::function<void()> onProgress;
};

const std::string OpenedSession = "[  OK  ] InternetOpen(SESSION)";
const std::string ClosedService = "[  OK  ] InternetCloseHandle(SERVICE)";
const std::string ClosedSession = "[  OK  ] InternetCloseHandle(SESSION)";

TEST(NetLoader, BodyWithLengthArrivesWhole)
{
    const std::string body = Body(300000);
    HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = body}; });
    Download download(server.Url("/edict.zip"));
    download.Run();
    EXPECT_TRUE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Bytes(), body);
    EXPECT_EQ(download.stream.Position(), 0u);
    // Blocks of 1025 bytes: reports after blocks 1 and 201, none after the last block.
    EXPECT_EQ(download.events,
        (std::vector<std::string>{OpenedSession, "[  OK  ] InternetOpenUrl(SERVICE) " + server.Url("/edict.zip"),
            "progress 300000 0", "progress 300000 1025", "progress 300000 206025", ClosedService, ClosedSession, "finish"}));
}

TEST(NetLoader, BodyWithoutLengthReportsATotalOfZero)
{
    const std::string body = Body(5000);
    HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = body, .contentLength = false}; });
    Download download(server.Url());
    download.Run();
    EXPECT_TRUE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Bytes(), body);
    EXPECT_EQ(download.events[2], "progress 0 0");
    EXPECT_EQ(download.events[3], "progress 0 1025");
}

TEST(NetLoader, EmptyBodySucceedsWithOneReport)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{}; });
    Download download(server.Url());
    download.stream.Write("old", 3);
    download.Run();
    EXPECT_TRUE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Size(), 0u);
    EXPECT_EQ(std::count_if(download.events.begin(), download.events.end(),
                  [](const std::string& e) { return e.rfind("progress", 0) == 0; }),
        1);
    EXPECT_EQ(download.events[2], "progress 0 0");
}

TEST(NetLoader, SendsTheUserAgentAndAsksPastEveryCache)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = "x"}; });
    Download download(server.Url("/a"));
    download.Run();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/a");
    EXPECT_EQ(requests[0].headers.at("user-agent"), "QuillmereTest/1.0");
    EXPECT_EQ(requests[0].headers.at("cache-control"), "no-cache");
    EXPECT_EQ(requests[0].headers.at("pragma"), "no-cache");
}

TEST(NetLoader, RefusedConnectionFailsWithTheFourMessages)
{
    Download download(HttpTestServer::RefusingUrl());
    download.stream.Write("old", 3);
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Size(), 0u) << "emptied at the start of every run";
    EXPECT_EQ(download.events,
        (std::vector<std::string>{OpenedSession, "[FAILED] InternetOpenUrl(SERVICE)", ClosedService, ClosedSession, "finish"}));
}

TEST(NetLoader, ErrorPagesAndBrokenBodiesAreNoDownload)
{
    const struct {
        const char* name;
        HttpResponse response;
        const char* failure;
    } cases[] = {
        {"404", {.status = 404, .body = "<html>not here</html>"}, "[FAILED] HttpQueryInfo(STATUS) 404"},
        {"body shorter than announced", {.body = Body(3000), .announcedLength = 5000}, "[FAILED] InternetReadFile(SERVICE)"},
    };
    for (const auto& c : cases) {
        HttpTestServer server([&](const HttpRequest&) { return c.response; });
        Download download(server.Url());
        download.Run();
        EXPECT_FALSE(download.thread.Succeeded()) << c.name;
        bool reported = false;
        for (const auto& e : download.events) reported |= e.rfind(c.failure, 0) == 0;
        EXPECT_TRUE(reported) << c.name;
        EXPECT_EQ(download.events.back(), "finish") << c.name;
    }
}

TEST(NetLoader, FollowsRedirectsOverHttpOnly)
{
    HttpTestServer server([](const HttpRequest& request) {
        if (request.path == "/old") return HttpResponse{.status = 302, .location = "/new"};
        if (request.path == "/ftp") return HttpResponse{.status = 302, .location = "ftp://127.0.0.1/edict.zip"};
        return HttpResponse{.body = "moved here"};
    });
    Download followed(server.Url("/old"));
    followed.Run();
    EXPECT_TRUE(followed.thread.Succeeded());
    EXPECT_EQ(followed.stream.Bytes(), "moved here");
    Download refused(server.Url("/ftp"));
    refused.Run();
    EXPECT_FALSE(refused.thread.Succeeded());
    EXPECT_EQ(refused.events[1], "[FAILED] InternetOpenUrl(SERVICE)");
}

TEST(NetLoader, StopKeepsWhatArrivedAndRewindsTheStream)
{
    const std::string body = Body(400000);
    HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = body}; });
    Download download(server.Url());
    int reports = 0;
    download.onProgress = [&] {
        if (++reports == 2) download.thread.Terminate(); // after the first block
    };
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Bytes(), body.substr(0, 1025));
    EXPECT_EQ(download.stream.Position(), 0u);
    EXPECT_EQ(download.events.back(), "finish");
}

TEST(NetLoader, StopEndsAWaitOnAStalledConnection)
{
    const std::string body = Body(10000);
    HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = body, .stallAfter = 4000}; });
    Download download(server.Url());
    std::thread stopper;
    download.onProgress = [&] {
        if (!stopper.joinable())
            stopper = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                download.thread.Terminate();
            });
    };
    const auto start = std::chrono::steady_clock::now();
    download.Run();
    stopper.join();
    // Far sooner than the stall timeout (a minute): the wait itself saw the request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Bytes(), body.substr(0, 3075)) << "three whole blocks arrived before the stall";
}

TEST(NetLoader, ConnectionThatSendsNothingFailsAfterTheStallTime)
{
    const ScopedValue stall(InternetOptions.StallSeconds, 1L);
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Body(5000), .stallAfter = 2000}; });
    Download download(server.Url());
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_NE(std::find_if(download.events.begin(), download.events.end(),
                  [](const std::string& e) { return e.rfind("[FAILED] InternetReadFile(SERVICE)", 0) == 0; }),
        download.events.end());
}

} // namespace
