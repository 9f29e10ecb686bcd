#include "core/os/file_content.h"

#include "core/os/regular_file.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The file a name stands for: a symbolic link is followed to its target, so that the
// replacement lands where the link points and the link stays a link.
std::string TargetOf(const std::string& fileName)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(fileName, error)) return fileName;
    const std::filesystem::path target = std::filesystem::weakly_canonical(fileName, error);
    return error ? fileName : target.string();
}

bool IsReadOnly(const struct stat& entry, const std::string& fileName)
{
    return (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(fileName.c_str(), W_OK) != 0;
}

bool WriteAll(int file, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = SystemCalls.write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<std::string> ReadFileContent(const std::string& fileName)
{
    std::optional<RegularFile> file;
    try {
        file.emplace(fileName);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    std::string content;
    char block[64 << 10];
    for (;;) {
        const ssize_t got = SystemCalls.read(file->Descriptor(), block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return content;
        content.append(block, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadFileStart(const std::string& fileName, std::size_t mostBytes)
{
    std::optional<RegularFile> file;
    try {
        file.emplace(fileName);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    std::string content(std::min(mostBytes, file->Size()), '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t got = SystemCalls.read(file->Descriptor(), content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break; // shorter now than when it was opened
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

std::optional<std::string> ReplaceFileContent(const std::string& fileName, std::string_view content)
{
    const std::string target = TargetOf(fileName);
    // The replacement keeps the permissions of the file it replaces; a new file may be
    // read by all, as files of the program's folder are.
    mode_t mode = 0644;
    struct stat entry {};
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    if (::stat(folder.empty() ? "." : folder.c_str(), &entry) == 0 && (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Reason(EACCES);
    if (::stat(target.c_str(), &entry) == 0) {
        if (!S_ISREG(entry.st_mode)) return "\"" + target + "\" is not a regular file";
        if (IsReadOnly(entry, target)) return Reason(EACCES);
        mode = entry.st_mode & 07777;
    }
    std::string temporary = target + ".XXXXXX";
    const int file = ::mkstemp(temporary.data());
    if (file < 0) return Reason(errno);
    bool written = ::fchmod(file, mode) == 0 && WriteAll(file, content) && SystemCalls.fsync(file) == 0;
    const int writeError = errno;
    written = ::close(file) == 0 && written;
    if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return std::nullopt;
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return Reason(error);
}
