// Lines of keywords from a file or standard input.
#include "tools/quillmere-lookup/keyword_lines.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr std::size_t BlockSize = 64 << 10;

} // namespace

// Any readable file will do, a pipe too (a script's process substitution): the
// keywords are read as they come.
KeywordLines::KeywordLines(const std::string& fileName)
    : FName(fileName == "-" ? "standard input" : "\"" + fileName + "\""),
      FDescriptor(fileName == "-" ? STDIN_FILENO : SystemCalls.open(fileName.c_str(), O_RDONLY | O_CLOEXEC)),
      FOwned(fileName != "-"),
      FBuffer(BlockSize)
{
    if (FDescriptor < 0) throw std::runtime_error("cannot read the keywords in " + FName + ": " + std::strerror(errno));
}

KeywordLines::~KeywordLines()
{
    if (FOwned) SystemCalls.close(FDescriptor);
}

// Moves the unread bytes to the front and reads more behind them; false at the end.
bool KeywordLines::Fill()
{
    if (FAtEnd) return false;
    std::memmove(FBuffer.data(), FBuffer.data() + FStart, FEnd - FStart);
    FEnd -= FStart;
    FStart = 0;
    if (FEnd == FBuffer.size()) FBuffer.resize(FBuffer.size() * 2); // a line longer than the buffer
    ssize_t got;
    do {
        got = SystemCalls.read(FDescriptor, FBuffer.data() + FEnd, FBuffer.size() - FEnd);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw std::runtime_error("cannot read the keywords in " + FName + ": " + std::strerror(errno));
    if (got == 0) FAtEnd = true;
    FEnd += static_cast<std::size_t>(got);
    return got > 0;
}

std::optional<std::string> KeywordLines::Next()
{
    std::size_t scanned = FStart;
    const char* lineFeed;
    while (!(lineFeed = static_cast<const char*>(std::memchr(FBuffer.data() + scanned, '\n', FEnd - scanned)))) {
        scanned = FEnd - FStart;
        if (!Fill()) break;
        scanned += FStart;
    }
    if (!lineFeed && FStart == FEnd) return std::nullopt;
    const std::size_t end = lineFeed ? static_cast<std::size_t>(lineFeed - FBuffer.data()) : FEnd;
    std::string line(FBuffer.data() + FStart, end - FStart);
    FStart = lineFeed ? end + 1 : end;
    if (line.ends_with('\r')) line.pop_back();
    return line;
}
