// Host name lookup through getaddrinfo_a, which runs on a helper thread of the C
// library: the caller can stop waiting at any time, and nobody has to join a thread
// that may hang in the resolver for minutes.
#include "core/os/name_lookup.h"

#include "core/os/system_calls.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <netdb.h>

namespace {

// Shared between the caller and the C library's completion: whichever of the two is
// last frees it, so a lookup that is walked away from still ends cleanly.
struct PendingLookup {
    std::string host;
    addrinfo hints{};
    gaicb request{};
    gaicb* requests[1] = {&request};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
};

void Free(PendingLookup* lookup)
{
    if (lookup->request.ar_result) SystemCalls.freeaddrinfo(lookup->request.ar_result);
    delete lookup;
}

void OnComplete(sigval value)
{
    auto* lookup = static_cast<PendingLookup*>(value.sival_ptr);
    std::unique_lock lock(lookup->mutex);
    lookup->done = true;
    if (lookup->abandoned) {
        lock.unlock();
        Free(lookup);
        return;
    }
    lookup->finished.notify_all();
}

std::string AddressText(const addrinfo& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ai_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address.ai_addr)->sin6_addr, text, sizeof text);
        return std::string("[") + text + "]";
    }
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address.ai_addr)->sin_addr, text, sizeof text);
    return text;
}

std::vector<std::string> Addresses(const addrinfo* list)
{
    std::vector<std::string> addresses;
    for (const addrinfo* address = list; address; address = address->ai_next) {
        if (address->ai_family != AF_INET && address->ai_family != AF_INET6) continue;
        std::string text = AddressText(*address);
        bool seen = false;
        for (const auto& known : addresses) seen |= known == text;
        if (!seen) addresses.push_back(std::move(text));
    }
    return addresses;
}

} // namespace

std::optional<std::vector<std::string>> LookUpName(const std::string& host, const std::function<bool()>& giveUp)
{
    auto* lookup = new PendingLookup;
    lookup->host = host;
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_request = &lookup->hints;
    sigevent notification{};
    notification.sigev_notify = SIGEV_THREAD;
    notification.sigev_notify_function = OnComplete;
    notification.sigev_value.sival_ptr = lookup;
    if (SystemCalls.getaddrinfo_a(GAI_NOWAIT, lookup->requests, 1, &notification) != 0) {
        delete lookup;
        return std::vector<std::string>{};
    }
    std::unique_lock lock(lookup->mutex);
    while (!lookup->done) {
        if (giveUp()) {
            lookup->abandoned = true;
            return std::nullopt; // the completion frees it
        }
        lookup->finished.wait_for(lock, std::chrono::milliseconds(100));
    }
    lock.unlock();
    std::vector<std::string> addresses;
    if (SystemCalls.gai_error(&lookup->request) == 0) addresses = Addresses(lookup->request.ar_result);
    Free(lookup);
    return addresses;
}
