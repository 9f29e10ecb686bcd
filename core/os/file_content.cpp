#include "core/os/file_content.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsReadOnly(const std::string& fileName)
{
    struct stat entry {};
    if (::stat(fileName.c_str(), &entry) != 0) return false;
    return (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(fileName.c_str(), W_OK) != 0;
}

// The replacement keeps the permissions of the file it replaces; a new file may be
// read by all, as files of the program's folder are.
mode_t ModeFor(const std::string& fileName)
{
    struct stat entry {};
    if (::stat(fileName.c_str(), &entry) == 0) return entry.st_mode & 07777;
    return 0644;
}

bool WriteAll(int file, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = ::write(file, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::optional<std::string> ReadFileContent(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool ReplaceFileContent(const std::string& fileName, std::string_view content)
{
    if (IsReadOnly(fileName)) {
        errno = EACCES;
        return false;
    }
    std::string temporary = fileName + ".XXXXXX";
    const int file = ::mkstemp(temporary.data());
    if (file < 0) return false;
    bool written = ::fchmod(file, ModeFor(fileName)) == 0 && WriteAll(file, content) && ::fsync(file) == 0;
    const int writeError = errno;
    written = ::close(file) == 0 && written;
    if (written && ::rename(temporary.c_str(), fileName.c_str()) == 0) return true;
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}
