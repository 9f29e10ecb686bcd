/*
 * Serves one connection at a time on its own thread, on a loopback port the kernel picks. The
 * constructor binds, listens and then starts Serve, which polls for connections and hands them to
 * Answer. Answer reads the request head, records it, asks the handler and sends the reply, shaped
 * by the response's length, chunk and stall settings. FStopping, set by the destructor, ends the
 * loops of both, and FMutex guards the recorded requests, which the test reads from another
 * thread.
 */
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr auto Lifetime = std::chrono::seconds(60);

int BoundSocket(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below tells which one it was.
    address.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool SendAll(int fd, const std::string& data)
{
    for (std::size_t done = 0; done < data.size();) {
        // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed
        // by the client into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// For "GET /a HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the space at
// 6, giving "/a". Header lines follow until the blank line, which has no colon and is skipped.
HttpRequest ParseRequest(const std::string& head)
{
    HttpRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    const std::size_t pathStart = first.find(' ') + 1;
    request.path = first.substr(pathStart, first.find(' ', pathStart) - pathStart);
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            // Header names are case-insensitive in HTTP, so handlers can look them up in lower
            // case.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        lineEnd = next;
    }
    return request;
}

const char* Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

HttpTestServer::HttpTestServer(std::function<HttpResponse(const HttpRequest&)> handler) : FHandler(std::move(handler))
{
    FListener = BoundSocket(FPort);
    ::listen(FListener, 16);
    // Started last, when the port is known and the socket listens, so Url is usable once the
    // constructor returns.
    FThread = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer()
{
    // Set before the join, or the join would wait for the lifetime to run out. The listener is
    // closed after the thread that polls it has ended.
    FStopping = true;
    FThread.join();
    ::close(FListener);
}

std::string HttpTestServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(FPort) + path; }

std::vector<HttpRequest> HttpTestServer::Requests() const
{
    std::lock_guard lock(FMutex);
    return FRequests;
}

std::string HttpTestServer::RefusingUrl()
{
    int port = 0;
    ::close(BoundSocket(port)); // bound once, listened on never: connections are refused
    return "http://127.0.0.1:" + std::to_string(port) + "/edict.zip";
}

void HttpTestServer::Serve()
{
    const auto end = std::chrono::steady_clock::now() + Lifetime;
    while (!FStopping && std::chrono::steady_clock::now() < end) {
        pollfd listener{FListener, POLLIN, 0};
        // The short timeout makes the loop look at FStopping and the deadline about every 20 ms,
        // even when no client comes.
        if (::poll(&listener, 1, 20) <= 0) continue;
        const int connection = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Answer(connection);
        ::close(connection);
    }
}

void HttpTestServer::Answer(int connection)
{
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd in{connection, POLLIN, 0};
        // A client silent for a second before its head is complete is dropped, and its request is
        // not recorded.
        if (FStopping || ::poll(&in, 1, 1000) <= 0) return;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const HttpRequest request = ParseRequest(head);
    {
        // The lock is released before the handler runs, so a handler may call Requests itself.
        std::lock_guard lock(FMutex);
        FRequests.push_back(request);
    }
    const HttpResponse response = FHandler(request);
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    reply += "Connection: close\r\n";
    if (!response.location.empty()) reply += "Location: " + response.location + "\r\n";
    if (response.contentLength) {
        // An announced length that differs from the body's lets a test play a truncated or
        // overlong download.
        const std::size_t length
            = response.announcedLength != std::string::npos ? response.announcedLength : response.body.size();
        reply += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    reply += "\r\n";
    if (!SendAll(connection, reply)) return;

    const std::size_t sent = std::min(response.stallAfter, response.body.size());
    const std::size_t chunk = response.chunkSize ? response.chunkSize : std::max<std::size_t>(sent, 1);
    // With a body of 10 bytes, stallAfter 7 and chunkSize 3, the pieces are 3, 3 and 1 bytes.
    for (std::size_t done = 0; done < sent && !FStopping; done += chunk) {
        if (!SendAll(connection, response.body.substr(done, std::min(chunk, sent - done)))) return;
        if (response.chunkDelay.count()) std::this_thread::sleep_for(response.chunkDelay);
    }
    // Without a stall, returning lets Serve close the connection, which marks the end of the body
    // when no length was announced.
    if (response.stallAfter == std::string::npos) return;
    // Stalled: keep the connection open, sending nothing, until the client gives up.
    while (!FStopping) {
        pollfd in{connection, POLLIN, 0};
        if (::poll(&in, 1, 20) > 0 && ::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
    }
}
