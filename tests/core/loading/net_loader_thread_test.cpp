// The download worker against a real HTTP server on 127.0.0.1: messages, progress
// reports, blocks, headers sent, failures and stopping.
#include "core/loading/net_loader_thread.h"

#include "core/os/hand_off_queue.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scoped_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Downloads from a small HTTP server in the same process and checks what TNetLoaderThread reports,
// stores and sends. Download connects the worker's handlers to one event list, and Run starts the
// worker and waits on the calling thread, where the queue is served. Once the session has opened,
// the second event tells how opening the address went, so several tests look at events[1]. Limits
// and the name lookup sit in the shared InternetOptions. Tests change them through ScopedValue
// objects that are declared before the Download and so outlast it.
std::string Body(std::size_t size)
{
    std::string body(size, '\0');
    // 251 is prime, so the pattern repeats every 251 bytes and does not line up with the 1025-byte
    // blocks: each full block starts 21 places further into it. A block lost, doubled or out of
    // place therefore changes the bytes.
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * 7 % 251);
    return body;
}

// Runs a download to its end on this thread's hand-off queue and writes down every
// event in order, as in the loader tests: unless paced, progress arrives only before
// the messages and the finish.
struct Download {
    explicit Download(const std::string& url, std::uint64_t mostBytes = TNetLoaderThread::MostBytes)
        : thread(url, "QuillmereTest/1.0", stream, queue, mostBytes)
    {
        // The handlers capture this, so a Download has to stay where it was built. The event is
        // stored before the hook runs, which lets a hook inspect events.back().
        thread.OnProgress = [this](std::int32_t total, std::int32_t position) {
            events.push_back("progress " + std::to_string(total) + " " + std::to_string(position));
            if (onProgress) onProgress();
        };
        // Stored without a prefix, so tests compare the worker's text as it is.
        thread.OnMessage = [this](const std::string& msg) { events.push_back(msg); };
        thread.OnFinish = [this] { events.push_back("finish"); };
    }
    void Run()
    {
        thread.Resume();
        if (paced)
            thread.WaitFor({TLoaderThread::FramePeriod, [this] { thread.DeliverProgress(); }});
        else
            thread.WaitFor();
    }

    HandOffQueue queue;
    TMemoryStream stream;
    // Built after the queue and the stream it is given, and destroyed before them.
    TNetLoaderThread thread;
    std::vector<std::string> events;
    std::function<void()> onProgress;
    bool paced = false;
};

const std::string OpenedSession = "[  OK  ] InternetOpen(SESSION)";
const std::string ClosedService = "[  OK  ] InternetCloseHandle(SERVICE)";
const std::string ClosedSession = "[  OK  ] InternetCloseHandle(SESSION)";

// What a whole run reports, message by message, for responses that are downloads.
struct BodyCase {
    const char* name;
    HttpResponse response;
    std::uint32_t published; // the progress reports the worker made
    std::vector<std::string> reports; // the progress events: the start and the latest, before the closing messages
};

class NetLoaderBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(NetLoaderBodies, ArriveWholeWithTheirReports)
{
    const BodyCase& row = GetParam();
    HttpTestServer server([&](const HttpRequest&) { return row.response; });
    Download download(server.Url("/edict.zip"));
    // Bytes of an earlier use. They must not appear in front of the new body, which the exact
    // comparison below would show.
    download.stream.Write("old", 3);
    download.Run();
    EXPECT_TRUE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Bytes(), row.response.body);
    // Rewound, so that whoever reads the stream next starts at its first byte.
    EXPECT_EQ(download.stream.Position(), 0u);
    std::vector<std::string> expected{OpenedSession, "[  OK  ] InternetOpenUrl(SERVICE) " + server.Url("/edict.zip")};
    expected.insert(expected.end(), row.reports.begin(), row.reports.end());
    expected.insert(expected.end(), {ClosedService, ClosedSession, "finish"});
    EXPECT_EQ(download.events, expected);
    // The start counts as a report too. 300000 bytes make 293 blocks, so the worker reports at the
    // start, after block 1 and after block 201, at 201 * 1025 = 206025: 3 in all, of which the
    // middle one is replaced before it is shown. The body of 5000 bytes ends in block 5 and gets
    // 2.
    EXPECT_EQ(download.thread.ProgressReports(), row.published);
}

// Blocks of 1025 bytes: reports after blocks 1 and 201, none after the last block.
INSTANTIATE_TEST_SUITE_P(NetLoader, NetLoaderBodies,
    ::testing::Values(BodyCase{"WithLength", {.body = Body(300000)}, 3, {"progress 300000 0", "progress 300000 206025"}},
        BodyCase{
            "WithoutLengthTheTotalIsZero", {.body = Body(5000), .contentLength = false}, 2, {"progress 0 0", "progress 0 1025"}},
        BodyCase{"OneByte", {.body = "x"}, 2, {"progress 1 0", "progress 1 1"}}),
    [](const ::testing::TestParamInfo<BodyCase>& row) { return std::string(row.param.name); });

TEST(NetLoader, SendsTheUserAgentAndAsksPastEveryCache)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = "x"}; });
    Download download(server.Url("/a"));
    download.Run();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/a");
    // The server's header names are looked up in lower case. A missing header makes at() throw,
    // which fails the test.
    EXPECT_EQ(requests[0].headers.at("user-agent"), "QuillmereTest/1.0");
    EXPECT_EQ(requests[0].headers.at("cache-control"), "no-cache");
    // The older HTTP/1.0 form of the same request, for caches that do not know Cache-Control.
    EXPECT_EQ(requests[0].headers.at("pragma"), "no-cache");
}

TEST(NetLoader, RefusedConnectionFailsWithTheFourMessages)
{
    Download download(HttpTestServer::RefusingUrl());
    download.stream.Write("old", 3);
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Size(), 0u) << "emptied at the start of every run";
    ASSERT_EQ(download.events.size(), 5u);
    EXPECT_EQ(download.events[0], OpenedSession);
    // Compared by its beginning only, because the reason that follows comes from the failed
    // connection; the next check makes sure that there is one.
    EXPECT_EQ(download.events[1].rfind("[FAILED] InternetOpenUrl(SERVICE) ", 0), 0u) << download.events[1];
    EXPECT_GT(download.events[1].size(), std::string("[FAILED] InternetOpenUrl(SERVICE) ").size()) << "with its reason";
    // The service handle is reported closed even though opening the address failed, so the closing
    // messages are the same after success and failure.
    EXPECT_EQ(download.events[2], ClosedService);
    EXPECT_EQ(download.events[3], ClosedSession);
    EXPECT_EQ(download.events[4], "finish");
}

// Responses that are no archive: each fails with its own message and no success.
struct FailureCase {
    const char* name;
    HttpResponse response;
    // The beginning of the expected message; more text may follow it.
    const char* failure;
};

class NetLoaderFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(NetLoaderFailures, AreNoDownload)
{
    const FailureCase& row = GetParam();
    HttpTestServer server(
        [&](const HttpRequest& request) { return request.path == "/landing" ? HttpResponse{.body = "landed"} : row.response; });
    Download download(server.Url());
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    // Exactly one: the failure must be neither missing nor reported twice.
    EXPECT_EQ(std::count_if(download.events.begin(), download.events.end(),
                  [&](const std::string& e) { return e.rfind(row.failure, 0) == 0; }),
        1);
    EXPECT_EQ(download.events.back(), "finish");
}

// A 204 is a success in HTTP but brings no body, so it counts as a failure here, as does an empty
// body under the default status. With 3000 bytes sent and 5000 announced, the loss shows only in
// the length. The ftp row checks that a redirect cannot lead to another kind of address.
INSTANTIATE_TEST_SUITE_P(NetLoader, NetLoaderFailures,
    ::testing::Values(
        FailureCase{"NotFound", {.status = 404, .body = "<html>not here</html>"}, "[FAILED] HttpQueryInfo(STATUS) 404"},
        FailureCase{"ServerError", {.status = 500, .body = "oops"}, "[FAILED] HttpQueryInfo(STATUS) 500"},
        FailureCase{"NoContent", {.status = 204}, "[FAILED] HttpQueryInfo(STATUS) 204"},
        FailureCase{
            "RedirectWithoutLocation", {.status = 302, .body = "<html>moved</html>"}, "[FAILED] HttpQueryInfo(STATUS) 302"},
        FailureCase{"EmptyBody", {}, "[FAILED] InternetReadFile(SERVICE) the body is empty"},
        FailureCase{
            "BodyShorterThanAnnounced", {.body = Body(3000), .announcedLength = 5000}, "[FAILED] InternetReadFile(SERVICE)"},
        FailureCase{"RedirectToFtp", {.status = 302, .location = "ftp://127.0.0.1/edict.zip"},
            "[FAILED] InternetOpenUrl(SERVICE) Unsupported"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

// A server that sends without end, or announces more than a download may hold, is
// stopped at the limit with the reason, not with a counter's overflow.
TEST(NetLoader, ADownloadEndsAtItsSizeLimitAndSaysWhy)
{
    // Not a multiple of the block size: nine blocks are 9225 bytes, so the limit falls inside the
    // tenth. A body of exactly 10000 bytes must still pass.
    constexpr std::uint64_t limit = 10000;
    const std::string past
        = "[FAILED] InternetReadFile(SERVICE) the download went on past 10000 bytes, the most a download may hold";
    const std::string announced
        = "[FAILED] InternetReadFile(SERVICE) the download announces more than 10000 bytes, the most a download may hold";
    const struct {
        const char* name;
        HttpResponse response;
        std::string failure; // empty: a download
    } cases[] = {
        {"endless, without a length", {.body = Body(60000), .contentLength = false}, past},
        {"a length above the limit", {.body = Body(60000)}, announced},
        {"exactly the limit", {.body = Body(limit), .contentLength = false}, ""},
    };
    for (const auto& c : cases) {
        HttpTestServer server([&](const HttpRequest&) { return c.response; });
        Download download(server.Url(), limit);
        download.Run();
        EXPECT_EQ(download.thread.Succeeded(), c.failure.empty()) << c.name;
        // Holds for the failures too: the bytes past the limit are never stored.
        EXPECT_LE(download.stream.Size(), limit) << c.name;
        // The emptiness check is needed because every string starts with an empty one; without it
        // the successful case would seem to have reported a failure.
        const bool said = std::any_of(download.events.begin(), download.events.end(),
            [&](const std::string& e) { return !c.failure.empty() && e.starts_with(c.failure); });
        EXPECT_EQ(said, !c.failure.empty()) << c.name;
        EXPECT_EQ(download.events.back(), "finish") << c.name;
    }
}

TEST(NetLoader, FollowsRedirects)
{
    HttpTestServer server([](const HttpRequest& request) {
        if (request.path == "/old") return HttpResponse{.status = 302, .location = "/older"};
        if (request.path == "/older") return HttpResponse{.status = 301, .location = "/new"};
        return HttpResponse{.body = "moved here"};
    });
    Download followed(server.Url("/old"));
    followed.Run();
    EXPECT_TRUE(followed.thread.Succeeded());
    EXPECT_EQ(followed.stream.Bytes(), "moved here");
    // One request for each address on the way: /old, /older and /new.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST(NetLoader, EndlessRedirectsEndAfterTen)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.status = 302, .location = "/again"}; });
    Download download(server.Url());
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_EQ(download.events[1], "[FAILED] InternetOpenUrl(SERVICE) More than 10 redirects");
    // The first request and the ten redirects that were followed; the answer to the eleventh
    // request is the one refused.
    EXPECT_EQ(server.Requests().size(), 11u);
}

TEST(NetLoader, AUserAgentThatWouldWriteHeadersIsRefused)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = "x"}; });
    HandOffQueue queue;
    TMemoryStream stream;
    // Built directly because Download always sends a fixed user agent. A lone CR, with no LF, must
    // be enough for the refusal, as a server may take it for the end of a header line.
    TNetLoaderThread thread(server.Url(), "Evil\rX-Injected: yes", stream, queue);
    std::vector<std::string> messages;
    thread.OnMessage = [&](const std::string& msg) { messages.push_back(msg); };
    thread.Resume();
    thread.WaitFor();
    EXPECT_FALSE(thread.Succeeded());
    EXPECT_TRUE(server.Requests().empty()) << "nothing was sent";
    ASSERT_FALSE(messages.empty());
    // The refusal is the very first message, ahead of any about opening the session.
    EXPECT_NE(messages[0].find("control character"), std::string::npos) << messages[0];
}

TEST(NetLoader, StopKeepsWhatArrivedAndRewindsTheStream)
{
    const std::string body = Body(400000);
    HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = body, .stallAfter = 4000}; });
    Download download(server.Url());
    download.paced = true;
    download.onProgress = [&] {
        // Needs the paced wait: the server goes silent after 4000 bytes, and the request has to
        // reach the worker while it is still running.
        if (download.events.back() == "progress 400000 1025") download.thread.Terminate(); // the first block shown
    };
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    const std::size_t kept = download.stream.Size();
    // Of the 4000 bytes sent, three whole blocks make 3075 and a fourth would need 4100. How many
    // are stored before the stop is seen depends on timing, so one to three are accepted.
    EXPECT_TRUE(kept >= 1025 && kept <= 3075 && kept % 1025 == 0) << kept << ": the whole blocks that arrived";
    EXPECT_EQ(download.stream.Bytes(), body.substr(0, kept));
    EXPECT_EQ(download.stream.Position(), 0u);
    EXPECT_EQ(download.events.back(), "finish");
}

TEST(NetLoader, StopEndsAWaitOnAStalledConnection)
{
    const std::string body = Body(10000);
    HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = body, .stallAfter = 4000}; });
    Download download(server.Url());
    download.paced = true;
    std::thread stopper;
    download.onProgress = [&] {
        // Later reports must not start a second thread, since assigning to a std::thread that is
        // still joinable ends the program.
        if (!stopper.joinable())
            stopper = std::thread([&] {
                // Gives the three blocks time to arrive, so that the request finds the worker
                // waiting for bytes that do not come.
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
    // The 925 bytes of the unfinished fourth block are not stored.
    EXPECT_EQ(download.stream.Bytes(), body.substr(0, 3075)) << "three whole blocks arrived before the stall";
}

TEST(NetLoader, ASlowServerThatKeepsSendingIsNoStall)
{
    // Less than a byte a second on average, but never silent for the stall time.
    const ScopedValue stall(InternetOptions.StallSeconds, 2L);
    HttpTestServer server([](const HttpRequest&) {
        return HttpResponse{.body = "abc", .chunkSize = 1, .chunkDelay = std::chrono::milliseconds(1200)};
    });
    Download download(server.Url());
    download.Run();
    EXPECT_TRUE(download.thread.Succeeded());
    EXPECT_EQ(download.stream.Bytes(), "abc");
}

// A resolver that never answers: it only ever gives up.
std::optional<std::vector<std::string>> Unanswered(const std::string&, const std::function<bool()>& giveUp)
{
    while (!giveUp()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Reached only once giveUp says so, which it is asked about every 10 ms. The lookup can
    // therefore end a run only if the loader passes on a stop or a time limit.
    return std::nullopt;
}

TEST(NetLoader, AbortReachesANameLookupThatNeverAnswers)
{
    const ScopedValue<NameLookupFunction> resolver(InternetOptions.LookUp, Unanswered);
    // Names under .invalid are reserved never to exist, so the address could not lead anywhere
    // even with a real lookup.
    Download download("http://no-answer.invalid/edict.zip");
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        download.thread.Terminate();
    });
    const auto start = std::chrono::steady_clock::now();
    download.Run();
    stopper.join();
    // Far sooner than the connect limit (30 s): the lookup's wait saw the request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_EQ(download.events[1], "[FAILED] InternetOpenUrl(SERVICE) stopped");
}

TEST(NetLoader, TheConnectLimitCoversTheNameLookup)
{
    const ScopedValue<NameLookupFunction> resolver(InternetOptions.LookUp, Unanswered);
    // Nobody calls Terminate here, so this limit is the only thing that can end the lookup; if it
    // began only after the name was resolved, the run would never return.
    const ScopedValue connect(InternetOptions.ConnectSeconds, 1L);
    Download download("http://no-answer.invalid/edict.zip");
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    EXPECT_EQ(download.events[1], "[FAILED] InternetOpenUrl(SERVICE) Resolving no-answer.invalid timed out");
}

TEST(NetLoader, NamesAreLookedUpByTheSystem)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = "by name"}; });
    std::string url = server.Url("/edict.zip");
    url.replace(url.find("127.0.0.1"), 9, "localhost");
    Download download(url);
    download.Run();
    EXPECT_TRUE(download.thread.Succeeded()) << download.events[1];
    EXPECT_EQ(download.stream.Bytes(), "by name");
}

TEST(NetLoader, ConnectionThatSendsNothingFailsAfterTheStallTime)
{
    const ScopedValue stall(InternetOptions.StallSeconds, 1L);
    // 2000 of 5000 bytes arrive and then nothing more. No stop is requested, so the stall time
    // alone has to end the run.
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Body(5000), .stallAfter = 2000}; });
    Download download(server.Url());
    download.Run();
    EXPECT_FALSE(download.thread.Succeeded());
    // Matched by its beginning, as the wording of the reason is not what is tested.
    EXPECT_NE(std::find_if(download.events.begin(), download.events.end(),
                  [](const std::string& e) { return e.rfind("[FAILED] InternetReadFile(SERVICE)", 0) == 0; }),
        download.events.end());
}

} // namespace
