// The internet functions over libcurl's multi interface, driven by the caller's
// thread: each call runs the transfer until it has what it needs.
#include "core/os/internet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

InternetSettings InternetOptions;

struct InternetHandle {
    // A session holds its user agent; a URL handle holds its transfer.
    std::string agent;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    std::function<bool()> stopRequested;
    std::string received; // body bytes not yet read
    std::size_t readOffset = 0; // how much of received has been read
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

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t Unread(const InternetHandle& h) { return h.received.size() - h.readOffset; }

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& h = *static_cast<InternetHandle*>(user);
    h.bodyStarted = true;
    if (Unread(h) >= BufferLimit) {
        h.paused = true;
        return CURL_WRITEFUNC_PAUSE; // curl keeps the data and offers it again later
    }
    if (h.readOffset > 0) {
        h.received.erase(0, h.readOffset);
        h.readOffset = 0;
    }
    h.received.append(data, size * count);
    return size * count;
}

// Runs the transfer until ready() or until it ends; false when asked to stop.
template <typename Ready> bool Drive(InternetHandle& h, Ready ready)
{
    while (!ready() && !h.done) {
        if (h.stopRequested && h.stopRequested()) {
            h.error = "stopped";
            return false;
        }
        if (h.paused && Unread(h) < BufferLimit) {
            h.paused = false;
            curl_easy_pause(h.easy, CURLPAUSE_CONT);
        }
        int running = 0;
        curl_multi_perform(h.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(h.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            h.done = true;
            h.result = message->data.result;
            if (h.result != CURLE_OK) h.error = h.errorBuffer[0] ? h.errorBuffer : curl_easy_strerror(h.result);
        }
        if (!ready() && !h.done) curl_multi_poll(h.multi, nullptr, 0, WaitMs, nullptr);
    }
    return true;
}

void Release(InternetHandle* h)
{
    if (h->easy) {
        curl_multi_remove_handle(h->multi, h->easy);
        curl_easy_cleanup(h->easy);
    }
    if (h->multi) curl_multi_cleanup(h->multi);
    curl_slist_free_all(h->headers);
    delete h;
}

} // namespace

HINTERNET InternetOpen(const std::string& Agent)
{
    GlobalInit();
    auto* session = new InternetHandle;
    session->agent = Agent;
    return session;
}

HINTERNET InternetOpenUrl(HINTERNET Session, const std::string& Url, std::function<bool()> stopRequested)
{
    if (!Session) return nullptr;
    auto* h = new InternetHandle;
    h->stopRequested = std::move(stopRequested);
    h->easy = curl_easy_init();
    h->multi = curl_multi_init();
    if (!h->easy || !h->multi) {
        Release(h);
        return nullptr;
    }
    // Fetched from the server itself, as a reload: no cache on the way may answer.
    h->headers = curl_slist_append(h->headers, "Cache-Control: no-cache");
    h->headers = curl_slist_append(h->headers, "Pragma: no-cache");
    CURL* easy = h->easy;
    curl_easy_setopt(easy, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, Session->agent.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, h->headers);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, InternetOptions.ConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, InternetOptions.StallSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, h);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, h->errorBuffer);
    curl_multi_add_handle(h->multi, easy);
    // The response has begun once its body does, or once the transfer has ended; a
    // transfer that failed before any body came (no host, no connection, a refused
    // redirect) opened nothing.
    const bool stopped = !Drive(*h, [&] { return h->bodyStarted; });
    if (stopped || (h->done && !h->bodyStarted && h->result != CURLE_OK)) {
        Release(h);
        return nullptr;
    }
    return h;
}

long HttpQueryStatusCode(HINTERNET Url)
{
    long status = 0;
    if (Url && Url->easy) curl_easy_getinfo(Url->easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

bool HttpQueryContentLength(HINTERNET Url, std::int32_t& Length)
{
    curl_off_t length = -1;
    if (!Url || !Url->easy || curl_easy_getinfo(Url->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0
        || length > INT32_MAX)
        return false;
    Length = static_cast<std::int32_t>(length);
    return true;
}

bool InternetReadFile(HINTERNET Url, char* Buffer, std::uint32_t Size, std::uint32_t& Read)
{
    Read = 0;
    if (!Url || !Url->easy) return false;
    InternetHandle& h = *Url;
    if (!Drive(h, [&] { return Unread(h) >= Size; })) return false;
    if (Unread(h) < Size && h.result != CURLE_OK) return false;
    Read = static_cast<std::uint32_t>(std::min<std::size_t>(Size, Unread(h)));
    std::memcpy(Buffer, h.received.data() + h.readOffset, Read);
    h.readOffset += Read;
    return true;
}

std::string InternetLastError(HINTERNET Url) { return Url ? Url->error : std::string(); }

void InternetCloseHandle(HINTERNET Handle)
{
    if (Handle) Release(Handle);
}
