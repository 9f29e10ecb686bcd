// Line-by-line reading of a text file through a large buffer.
#include "core/os/text_file_reader.h"

#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t BlockSize = 256 << 10;
constexpr char CtrlZ = 0x1A;

// Where the next CR is in [from, end), or end; one search covers many LF-only lines.
std::size_t FindCr(const std::vector<char>& buffer, std::size_t from, std::size_t end)
{
    const void* cr = std::memchr(buffer.data() + from, '\r', end - from);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - buffer.data()) : end;
}

} // namespace

TextFileReader::TextFileReader(std::string fileName) : FFileName(std::move(fileName)), FFile(FFileName), FBuffer(BlockSize) {}

void TextFileReader::Fail(const char* what) const
{
    throw std::runtime_error(std::string(what) + " \"" + FFileName + "\": " + std::strerror(errno));
}

// Moves the unread bytes to the front and reads more behind them; false at the end
// of the data.
bool TextFileReader::Fill()
{
    if (FAtEnd) return false;
    std::memmove(FBuffer.data(), FBuffer.data() + FStart, FEnd - FStart);
    FEnd -= FStart;
    FNextCr -= FStart;
    FStart = 0;
    if (FEnd == FBuffer.size()) FBuffer.resize(FBuffer.size() * 2); // a line longer than the buffer
    ssize_t got;
    do {
        got = SystemCalls.read(FFile.Descriptor(), FBuffer.data() + FEnd, FBuffer.size() - FEnd);
    } while (got < 0 && errno == EINTR);
    if (got < 0) Fail("Cannot read");
    if (got == 0) {
        FAtEnd = true;
        return false;
    }
    const bool crPending = FNextCr < FEnd;
    FEnd += static_cast<std::size_t>(got);
    if (!crPending) FNextCr = FindCr(FBuffer, FNextCr, FEnd);
    return true;
}

bool TextFileReader::Eof()
{
    if (FStart == FEnd && !Fill()) return true;
    return FBuffer[FStart] == CtrlZ;
}

std::string_view TextFileReader::ReadLine()
{
    std::size_t scanned = FStart;
    const char* lf;
    while (!(lf = static_cast<const char*>(std::memchr(FBuffer.data() + scanned, '\n', FEnd - scanned)))) {
        scanned = FEnd;
        const std::size_t start = FStart;
        if (!Fill()) break;
        scanned -= start;
    }
    const std::size_t lineEnd = lf ? static_cast<std::size_t>(lf - FBuffer.data()) : FEnd;
    const std::size_t lineStart = FStart;
    FStart = lf ? lineEnd + 1 : lineEnd;

    if (FNextCr >= lineEnd) return std::string_view(FBuffer.data() + lineStart, lineEnd - lineStart);

    // Drop every CR of the line in place: the one before the LF and any stray one.
    char* const begin = FBuffer.data() + lineStart;
    char* const end = std::remove(begin, FBuffer.data() + lineEnd, '\r');
    FNextCr = FindCr(FBuffer, FStart, FEnd);
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}
