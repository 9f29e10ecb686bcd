/*
 * Opens a file and then checks the open descriptor, not the name, so the file judged is the file
 * later read.
 */
#include "core/os/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const std::string& fileName)
{
    FDescriptor = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat entry {};
    if (FDescriptor < 0 || ::fstat(FDescriptor, &entry) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        if (FDescriptor >= 0) ::close(FDescriptor);
        throw std::runtime_error("Cannot open \"" + fileName + "\": " + std::strerror(error));
    }
    // A constructor that throws gets no destructor call, so the descriptor is closed here.
    if (!S_ISREG(entry.st_mode)) {
        ::close(FDescriptor);
        throw std::runtime_error("\"" + fileName + "\" is not a regular file");
    }
    FSize = static_cast<std::size_t>(entry.st_size);
}

RegularFile::~RegularFile() { ::close(FDescriptor); }
