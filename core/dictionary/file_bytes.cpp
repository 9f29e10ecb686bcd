#include "core/dictionary/file_bytes.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& fileName, int error)
{
    throw std::runtime_error(std::string(what) + " \"" + fileName + "\": " + std::strerror(error));
}

// Closes the file however the reading ends.
struct OpenFile {
    int file;
    ~OpenFile() { ::close(file); }
};

} // namespace

FileBytes::FileBytes(const std::string& fileName)
{
    // Opened without waiting, so that a FIFO is refused rather than waited for.
    const OpenFile open{::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (open.file < 0) Fail("Cannot open", fileName, errno);
    struct stat entry {};
    if (::fstat(open.file, &entry) != 0) Fail("Cannot open", fileName, errno);
    if (!S_ISREG(entry.st_mode)) throw std::runtime_error("\"" + fileName + "\" is not a regular file");
    if (entry.st_size > std::numeric_limits<std::int32_t>::max())
        throw std::range_error("Range check error: \"" + fileName + "\" is 2 GiB or larger");
    // One byte more than the size says: a file that grew while it is read is seen to.
    FBytes.Resize(static_cast<std::size_t>(entry.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == FBytes.Size()) FBytes.Resize(2 * FBytes.Size());
        const ssize_t read = SystemCalls.read(open.file, FBytes.Data() + got, FBytes.Size() - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) Fail("Cannot read", fileName, errno);
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    FBytes.Resize(got);
}
