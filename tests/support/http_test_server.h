#pragma once
// A small HTTP server on 127.0.0.1 for tests: it answers each request with what the
// test's handler says, writes down what it received, and stops when it goes out of
// scope (or after a minute at the latest).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names in lower case
};

struct HttpResponse {
    int status = 200;
    std::string body{};
    bool contentLength = true; // announce the body's length
    std::size_t announcedLength = std::string::npos; // announce this instead of the body's length
    std::string location{}; // a redirect's target
    std::size_t stallAfter = std::string::npos; // send this much of the body, then nothing until closed
    std::size_t chunkSize = 0; // send the body in pieces of this size...
    std::chrono::milliseconds chunkDelay{0}; // ...with this pause between them
};

class HttpTestServer {
public:
    explicit HttpTestServer(std::function<HttpResponse(const HttpRequest&)> handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    std::string Url(const std::string& path = "/") const;
    std::vector<HttpRequest> Requests() const;

    /// A URL on this machine where nothing listens.
    static std::string RefusingUrl();

private:
    void Serve();
    void Answer(int connection);

    std::function<HttpResponse(const HttpRequest&)> FHandler;
    int FListener = -1;
    int FPort = 0;
    std::atomic<bool> FStopping{false};
    mutable std::mutex FMutex;
    std::vector<HttpRequest> FRequests;
    std::thread FThread;
};
