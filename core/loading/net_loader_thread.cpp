// Downloading the dictionary archive on a worker thread.
#include "core/loading/net_loader_thread.h"

#include <array>
#include <cstring>

namespace {

constexpr std::uint32_t BlockSize = 1025;

std::string TooLarge(std::uint64_t mostBytes, const char* how)
{
    return "[FAILED] InternetReadFile(SERVICE) the download " + std::string(how) + " " + std::to_string(mostBytes)
        + " bytes, the most a download may hold; the address gives something other than the archive, or gives it without end";
}

} // namespace

TNetLoaderThread::TNetLoaderThread(
    std::string Url, std::string UserAgent, TMemoryStream& Stream, SyncHandOff& handOff, std::uint64_t mostBytes)
    : TLoaderThread(handOff), FUrl(std::move(Url)), FUserAgent(std::move(UserAgent)), FStream(Stream), FMostBytes(mostBytes)
{}

// The worker must end while FUrl, FStream and the other members it uses still exist; the base
// destructor would run too late for that.
TNetLoaderThread::~TNetLoaderThread() { TerminateAndWait(); }

void TNetLoaderThread::Execute()
{
    FFinished = false;
    FSucceeded = false;
    FStream.Clear();
    // Transfer catches failures itself, so the two finishing steps below follow a failed download
    // too.
    Transfer();
    FFinished = true;
    DoFinish();
}

// Opens the session and the URL, reads the body, and closes what was opened, each
// step with its message, whatever happened before.
void TNetLoaderThread::Transfer()
{
    // Both start as null, so the closing steps after the catch can tell how far the opening came.
    HINTERNET session = nullptr;
    HINTERNET url = nullptr;
    try {
        session = InternetOpen(FUserAgent);
        if (!session) {
            DoMessage("[FAILED] InternetOpen(SESSION)");
        } else {
            DoMessage("[  OK  ] InternetOpen(SESSION)");
            std::string reason;
            url = InternetOpenUrl(
                session, FUrl, [this] { return StopRequested(); }, reason);
            if (!url) {
                DoMessage("[FAILED] InternetOpenUrl(SERVICE) " + reason);
            } else {
                DoMessage("[  OK  ] InternetOpenUrl(SERVICE) " + FUrl);
                ReadBody(url);
            }
        }
    } catch (...) {
        FSucceeded = false;
        ReportFailure(std::current_exception());
    }
    // Rewound on every path, so a reader of the stream starts at the first byte instead of after
    // the last one written.
    FStream.SetPosition(0);
    if (session) {
        InternetCloseHandle(url);
        CloseMessage("[  OK  ] InternetCloseHandle(SERVICE)");
    }
    InternetCloseHandle(session);
    CloseMessage("[  OK  ] InternetCloseHandle(SESSION)");
}

void TNetLoaderThread::ReadBody(HINTERNET url)
{
    // Only a final success with content is a download: an error page, a redirect that
    // led nowhere or an empty answer must never be saved over the archive.
    const long status = HttpQueryStatusCode(url);
    // For example 204 and 404 both stop here, before a byte reaches FStream; FSucceeded stays
    // false from Execute.
    if (status < 200 || status > 299 || status == 204) {
        DoMessage("[FAILED] HttpQueryInfo(STATUS) " + std::to_string(status));
        return;
    }
    const bool haveLength = HttpQueryContentLength(url, FTotal);
    // An announced length over the limit is refused before any of the body is read; without a
    // length, only the check inside the loop applies.
    if (haveLength && static_cast<std::uint64_t>(FTotal) > FMostBytes) {
        DoMessage(TooLarge(FMostBytes, "announces more than"));
        return;
    }
    std::uint64_t received = 0;
    FPosition = 0;
    DoProgress(FTotal, 0);
    std::array<char, BlockSize> buffer;
    std::string failure;
    for (std::int32_t block = 0; !Terminated(); ++block) {
        buffer.fill(0);
        std::uint32_t read = 0;
        if (!InternetReadFile(url, buffer.data(), BlockSize, read)) {
            // A read that fails once a stop is requested counts as the stop, not as a failure, so
            // no message is sent for it.
            if (!StopRequested()) failure = "[FAILED] InternetReadFile(SERVICE) " + InternetLastError(url);
            break;
        }
        if (read == 0) break;
        // Checked before the write, so FStream never exceeds the limit: with a limit of 2000 and
        // 1025 bytes held, another 1025 would make 2050, and that whole block is dropped.
        if (received + read > FMostBytes) {
            failure = TooLarge(FMostBytes, "went on past");
            break;
        }
        FStream.Write(buffer.data(), read);
        received += read;
        FPosition = static_cast<std::uint32_t>(received);
        // Reports after blocks 0, 200, 400 and so on, so at most once in 200 reads; reads may be
        // shorter than BlockSize, so the byte distance between reports varies.
        if (block % 200 == 0) DoProgress(FTotal, CheckedInt32(received));
    }
    // A body that ends early looks like a normal end to the loop: 4100 bytes of an announced 5000
    // become a failure only here.
    if (failure.empty() && haveLength && !StopRequested() && received < static_cast<std::uint64_t>(FTotal))
        failure = "[FAILED] InternetReadFile(SERVICE) " + std::to_string(received) + " of " + std::to_string(FTotal) + " bytes";
    // Also catches an announced length of 0, which passes the check above because 0 is not less
    // than 0.
    if (failure.empty() && !StopRequested() && received == 0) failure = "[FAILED] InternetReadFile(SERVICE) the body is empty";
    FSucceeded = !StopRequested() && failure.empty();
    if (!failure.empty()) DoMessage(failure);
}

void TNetLoaderThread::CloseMessage(const std::string& Msg)
{
    // Transfer calls this outside its own try block, where an escaping exception would also skip
    // FFinished and DoFinish in Execute.
    try {
        DoMessage(Msg);
    } catch (...) {
        ReportFailure(std::current_exception());
    }
}
