/*
 * Opens first and then asks fstat about the descriptor, not the name, so the kind and identity
 * belong to the very file that will be read, even if the name is replaced meanwhile.
 */
#include "core/os/regular_file.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

RegularFile::RegularFile(const std::string& fileName)
{
    FDescriptor = SystemCalls.open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat entry {};
    if (FDescriptor < 0 || SystemCalls.fstat(FDescriptor, &entry) != 0) {
        // Kept before close, which may overwrite errno. The destructor does not run when the
        // constructor throws, so both refusals close here.
        const int error = errno;
        if (FDescriptor >= 0) SystemCalls.close(FDescriptor);
        throw FileRefusal("Cannot open \"" + fileName + "\": " + std::strerror(error), error);
    }
    if (!S_ISREG(entry.st_mode)) {
        SystemCalls.close(FDescriptor);
        throw FileRefusal("\"" + fileName + "\" is not a regular file", 0);
    }
    // 2 s and 5 ns become 2000000005.
    const auto nanoseconds
        = [](const timespec& time) { return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec; };
    FIdentity = {static_cast<std::uint64_t>(entry.st_dev), static_cast<std::uint64_t>(entry.st_ino),
        static_cast<std::uint64_t>(entry.st_size), nanoseconds(entry.st_mtim), nanoseconds(entry.st_ctim)};
}

RegularFile::~RegularFile() { SystemCalls.close(FDescriptor); }
