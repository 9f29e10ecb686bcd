/*
 * Reads a regular file to its end in a loop and keeps just the bytes that came, whatever size was
 * reported.
 */
#include "core/dictionary/file_bytes.h"

#include "core/os/regular_file.h"
#include "core/os/system_calls.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

FileBytes::FileBytes(const std::string& fileName)
{
    const RegularFile file(fileName);
    if (file.Size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::range_error("Range check error: \"" + fileName + "\" is 2 GiB or larger");
    // One byte more than the size says: a file that grew while it is read is seen to.
    FBytes.Resize(file.Size() + 1);
    std::size_t got = 0;
    for (;;) {
        // A read into no room would return 0 and pass for the end of the file; the size starts at
        // 1 or more, so doubling makes room.
        if (got == FBytes.Size()) FBytes.Resize(2 * FBytes.Size());
        const ssize_t read = SystemCalls.read(file.Descriptor(), FBytes.Data() + got, FBytes.Size() - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) throw std::runtime_error("Cannot read \"" + fileName + "\": " + std::strerror(errno));
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    // An unchanged 10-byte file fills 10 of 11 bytes; the spare goes here.
    FBytes.Resize(got);
}
