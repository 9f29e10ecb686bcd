// The internet functions over libcurl's multi interface, driven by the caller's
// thread: each call runs the transfer until it has what it needs.
//
// Redirects are followed here rather than by libcurl, one request at a time, so that
// every host name goes through our own lookup (libcurl's resolver thread cannot be
// left behind: removing a transfer waits for it) and so that each hop is checked.
#include "core/os/internet.h"

#include "core/os/curl_library.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

InternetSettings InternetOptions;

using Clock = std::chrono::steady_clock;

struct InternetHandle {
    // A session holds its user agent; a URL handle holds its transfer.
    std::string agent;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* resolved = nullptr;
    std::function<bool()> stopRequested;
    std::string received; // body bytes not yet read
    std::size_t readOffset = 0; // how much of received has been read
    Clock::time_point lastData; // when the server last sent anything
    bool bodyStarted = false;
    bool paused = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    std::string error;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// What a transfer keeps before it stops taking data from the connection.
constexpr std::size_t BufferLimit = 256 << 10;
// How often a waiting call looks at the stop request.
constexpr int WaitMs = 100;
constexpr int MaxRedirects = 10;

std::size_t Unread(const InternetHandle& handle) { return handle.received.size() - handle.readOffset; }

std::size_t OnHeader(char*, std::size_t size, std::size_t count, void* user)
{
    static_cast<InternetHandle*>(user)->lastData = Clock::now();
    return size * count;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& handle = *static_cast<InternetHandle*>(user);
    handle.bodyStarted = true;
    handle.lastData = Clock::now();
    if (Unread(handle) >= BufferLimit) {
        handle.paused = true;
        return CURL_WRITEFUNC_PAUSE; // curl keeps the data and offers it again later
    }
    if (handle.readOffset > 0) {
        handle.received.erase(0, handle.readOffset);
        handle.readOffset = 0;
    }
    handle.received.append(data, size * count);
    return size * count;
}

void Fail(InternetHandle& handle, std::string reason)
{
    handle.done = true;
    handle.result = CURLE_OPERATION_TIMEDOUT;
    handle.error = std::move(reason);
}

// Runs the transfer until ready() or until it ends; false when asked to stop.
template <typename Ready> bool Drive(InternetHandle& handle, Ready ready)
{
    while (!ready() && !handle.done) {
        if (handle.stopRequested && handle.stopRequested()) {
            handle.error = "stopped";
            return false;
        }
        if (handle.paused && Unread(handle) < BufferLimit) {
            handle.paused = false;
            handle.lastData = Clock::now(); // a paused transfer was waiting for us, not for the server
            Curl().easy_pause(handle.easy, CURLPAUSE_CONT);
        }
        int running = 0;
        Curl().multi_perform(handle.multi, &running);
        int queued = 0;
        while (CURLMsg* message = Curl().multi_info_read(handle.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            handle.done = true;
            handle.result = message->data.result;
            if (handle.result != CURLE_OK)
                handle.error = handle.errorBuffer[0] ? handle.errorBuffer : Curl().easy_strerror(handle.result);
        }
        // Silence is what counts, not an average: a slow server that keeps sending is no stall.
        if (!handle.done && !handle.paused && Clock::now() - handle.lastData > std::chrono::seconds(InternetOptions.StallSeconds))
            Fail(handle, "Nothing received for " + std::to_string(InternetOptions.StallSeconds) + " seconds");
        if (!ready() && !handle.done) Curl().multi_poll(handle.multi, nullptr, 0, WaitMs, nullptr);
    }
    return true;
}

void Release(InternetHandle* handle)
{
    if (handle->easy) {
        Curl().multi_remove_handle(handle->multi, handle->easy);
        Curl().easy_cleanup(handle->easy);
    }
    if (handle->multi) Curl().multi_cleanup(handle->multi);
    Curl().slist_free_all(handle->headers);
    Curl().slist_free_all(handle->resolved);
    delete handle;
}

struct HandleDeleter {
    void operator()(InternetHandle* handle) const { Release(handle); }
};
using OwnedHandle = std::unique_ptr<InternetHandle, HandleDeleter>;

struct UrlParts {
    std::string scheme;
    std::string host;
    long port = 0;
};

// The parts of an address that its requests depend on; nothing when curl cannot read it.
std::optional<UrlParts> Parts(const std::string& url)
{
    CURLU* parsed = Curl().url();
    std::optional<UrlParts> parts;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (Curl().url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK
        && Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
        && Curl().url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK
        && Curl().url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
        parts = UrlParts{scheme, host, std::strtol(port, nullptr, 10)};
    Curl().free(scheme);
    Curl().free(host);
    Curl().free(port);
    Curl().url_cleanup(parsed);
    return parts;
}

bool IsAddressLiteral(const std::string& host)
{
    return host.empty() || host.front() == '[' || host.find_first_not_of("0123456789.") == std::string::npos;
}

// The proxy that the environment names for this scheme, read as libcurl reads it
// (for http only the lower-case name, which a CGI program cannot be handed).
std::string ProxyFor(const std::string& scheme)
{
    const std::vector<const char*> names = scheme == "https"
        ? std::vector<const char*>{"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}
        : std::vector<const char*>{"http_proxy", "all_proxy", "ALL_PROXY"};
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// Looks a host up and adds it to the names libcurl takes as resolved, so that it
// starts no lookup of its own. False when the name has no address or time ran out.
bool Resolve(InternetHandle& handle, const std::string& host, long port, Clock::time_point deadline, std::string& reason)
{
    if (IsAddressLiteral(host)) return true;
    bool timedOut = false;
    const auto addresses = InternetOptions.LookUp(host, [&] {
        timedOut = Clock::now() >= deadline;
        return timedOut || (handle.stopRequested && handle.stopRequested());
    });
    if (!addresses) {
        reason = timedOut ? "Resolving " + host + " timed out" : "stopped";
        return false;
    }
    if (addresses->empty()) {
        reason = "Could not resolve host: " + host;
        return false;
    }
    std::string entry = host + ":" + std::to_string(port) + ":";
    for (std::size_t i = 0; i < addresses->size(); ++i) entry += (i ? "," : "") + (*addresses)[i];
    handle.resolved = Curl().slist_append(handle.resolved, entry.c_str());
    return true;
}

// One request: the handle, set up and started, its names looked up; null with a
// reason when it could not be started.
OwnedHandle Request(const InternetHandle& session, const std::string& url, const UrlParts& parts,
    const std::function<bool()>& stopRequested, Clock::time_point deadline, std::string& reason)
{
    OwnedHandle handle(new InternetHandle);
    handle->stopRequested = stopRequested;
    if (!Resolve(*handle, parts.host, parts.port, deadline, reason)) return nullptr;
    // The proxy's name too; no_proxy may leave it unused, so a proxy that cannot be
    // found is no failure here.
    if (const std::string proxy = ProxyFor(parts.scheme); !proxy.empty())
        if (const auto proxyParts = Parts(proxy.find("://") == std::string::npos ? "http://" + proxy : proxy)) {
            std::string proxyReason;
            if (!Resolve(*handle, proxyParts->host, proxyParts->port, deadline, proxyReason) && stopRequested
                && stopRequested()) {
                reason = "stopped";
                return nullptr;
            }
        }
    handle->easy = Curl().easy_init();
    handle->multi = Curl().multi_init();
    if (!handle->easy || !handle->multi) {
        reason = "out of memory";
        return nullptr;
    }
    // Fetched from the server itself, as a reload: no cache on the way may answer.
    handle->headers = Curl().slist_append(handle->headers, "Cache-Control: no-cache");
    handle->headers = Curl().slist_append(handle->headers, "Pragma: no-cache");
    const auto connectMs = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    CURL* easy = handle->easy;
    Curl().easy_setopt(easy, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(easy, CURLOPT_USERAGENT, session.agent.c_str());
    Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, handle->headers);
    Curl().easy_setopt(easy, CURLOPT_RESOLVE, handle->resolved);
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<long long>(connectMs, 1)));
    Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    Curl().easy_setopt(easy, CURLOPT_HEADERDATA, handle.get());
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, handle.get());
    Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, handle->errorBuffer);
    Curl().multi_add_handle(handle->multi, easy);
    handle->lastData = Clock::now();
    return handle;
}

// Where a redirect leads, or "" when the response is no redirect to follow.
std::string RedirectTarget(InternetHandle& handle)
{
    long status = 0;
    Curl().easy_getinfo(handle.easy, CURLINFO_RESPONSE_CODE, &status);
    char* target = nullptr;
    if (status < 300 || status > 399 || Curl().easy_getinfo(handle.easy, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target)
        return {};
    return target;
}

} // namespace

std::string AddressRefusal(const std::string& first, const std::string& next)
{
    const auto parts = Parts(next);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) return "Unsupported address \"" + next + "\"";
    // A fetch that began on https must not be handed over to plain http.
    const auto start = Parts(first);
    if (start && start->scheme == "https" && parts->scheme != "https") return "Refused a redirect from https to \"" + next + "\"";
    return {};
}

HINTERNET InternetOpen(const std::string& Agent)
{
    if (std::any_of(Agent.begin(), Agent.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw std::invalid_argument("The user agent \"" + Agent + "\" holds a control character");
    try {
        Curl();
    } catch (const std::runtime_error&) {
        return nullptr; // no libcurl on this system
    }
    auto* session = new InternetHandle;
    session->agent = Agent;
    return session;
}

HINTERNET InternetOpenUrl(HINTERNET Session, const std::string& Url, std::function<bool()> stopRequested, std::string& Reason)
{
    if (!Session) return nullptr;
    std::string url = Url;
    for (int hop = 0; hop <= MaxRedirects; ++hop) {
        const auto parts = Parts(url);
        Reason = AddressRefusal(Url, url);
        if (!Reason.empty()) return nullptr;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(InternetOptions.ConnectSeconds);
        OwnedHandle handle = Request(*Session, url, *parts, stopRequested, deadline, Reason);
        if (!handle) return nullptr;
        // The response has begun once its body does, or once the transfer has ended; a
        // transfer that failed before any body came (no host, no connection) opened nothing.
        if (!Drive(*handle, [&] { return handle->bodyStarted; })) {
            Reason = handle->error;
            return nullptr;
        }
        if (handle->done && !handle->bodyStarted && handle->result != CURLE_OK) {
            Reason = handle->error;
            return nullptr;
        }
        const std::string target = RedirectTarget(*handle);
        if (target.empty()) return handle.release();
        url = target;
    }
    Reason = "More than " + std::to_string(MaxRedirects) + " redirects";
    return nullptr;
}

long HttpQueryStatusCode(HINTERNET Url)
{
    long status = 0;
    if (Url && Url->easy) Curl().easy_getinfo(Url->easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

bool HttpQueryContentLength(HINTERNET Url, std::int32_t& Length)
{
    curl_off_t length = -1;
    if (!Url || !Url->easy || Curl().easy_getinfo(Url->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK
        || length < 0 || length > INT32_MAX)
        return false;
    Length = static_cast<std::int32_t>(length);
    return true;
}

bool InternetReadFile(HINTERNET Url, char* Buffer, std::uint32_t Size, std::uint32_t& Read)
{
    Read = 0;
    if (!Url || !Url->easy) return false;
    InternetHandle& handle = *Url;
    if (!Drive(handle, [&] { return Unread(handle) >= Size; })) return false;
    if (Unread(handle) < Size && handle.result != CURLE_OK) return false;
    Read = static_cast<std::uint32_t>(std::min<std::size_t>(Size, Unread(handle)));
    std::memcpy(Buffer, handle.received.data() + handle.readOffset, Read);
    handle.readOffset += Read;
    return true;
}

std::string InternetLastError(HINTERNET Url) { return Url ? Url->error : std::string(); }

void InternetCloseHandle(HINTERNET Handle)
{
    if (Handle) Release(Handle);
}
