#pragma once
// The internet functions the download worker calls, synchronously and in this order:
// open a session, open a URL, ask for the content length, read the body in blocks,
// close. Written over libcurl.
//
// The session presents the user agent and uses the usual proxy variables (http_proxy,
// https_proxy, no_proxy). A URL is fetched from the server, never from a cache; only
// http and https are fetched, also across redirects (at most ten), a fetch that began
// on https stays on https, and https peers must show a valid certificate. Host names
// are looked up by us, within the connect time, so that a resolver that never answers
// cannot hold the caller. A transfer that receives nothing for StallSeconds fails.
// Every wait checks a stop request about ten times a second.

#include "core/os/name_lookup.h"

#include <cstdint>
#include <functional>
#include <string>

struct InternetHandle;
using HINTERNET = InternetHandle*;

struct InternetSettings {
    /// How long a transfer may receive nothing before it fails.
    long StallSeconds = 60;
    /// How long connecting may take, the name lookup included.
    long ConnectSeconds = 30;
    /// How host names are looked up; tests put a resolver of their own here.
    NameLookupFunction LookUp = LookUpName;
};
/// Process-wide; tests shorten the waits.
extern InternetSettings InternetOptions;

/// A session with the user agent; null when the system cannot make one. Throws
/// std::invalid_argument when Agent holds a control character, which would end the
/// header line and let the text write headers of its own.
HINTERNET InternetOpen(const std::string& Agent);
/// Sends the request, follows redirects, and waits for the final response to begin;
/// null when no response came (no such host, no connection, a refused scheme, or
/// stopRequested()), and then Reason tells why.
HINTERNET InternetOpenUrl(HINTERNET Session, const std::string& Url, std::function<bool()> stopRequested, std::string& Reason);
/// Why a fetch that began at first may not go to next (a redirect's target, or first
/// itself), or "" when it may: only http and https, and from https only to https.
std::string AddressRefusal(const std::string& first, const std::string& next);
/// The response's HTTP status (after redirects), 0 when it has none.
long HttpQueryStatusCode(HINTERNET Url);
/// The response's content length; false, and Length untouched, when it has none.
bool HttpQueryContentLength(HINTERNET Url, std::int32_t& Length);
/// Reads Size bytes of the body into Buffer, fewer only at its end; Read is 0 at the
/// end. False when the transfer failed or was asked to stop (InternetLastError tells).
bool InternetReadFile(HINTERNET Url, char* Buffer, std::uint32_t Size, std::uint32_t& Read);
/// Why the last call on a URL handle failed.
std::string InternetLastError(HINTERNET Url);
/// Closes a session or URL handle; null is allowed.
void InternetCloseHandle(HINTERNET Handle);
