#include "core/os/file_content.h"

#include "core/os/regular_file.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Failure Refused(int error) { return {std::strerror(error), error}; }

// The file a name stands for: a symbolic link is followed to its target (and that
// one's, up to the system's limit of links in a row), so that the replacement lands
// where the link points and the link stays a link.
std::string TargetOf(std::string fileName)
{
    for (int links = 0; links < 40; ++links) {
        struct stat entry {};
        if (SystemCalls.lstat(fileName.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return fileName;
        std::string target(4096, '\0');
        const ssize_t length = SystemCalls.readlink(fileName.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return fileName;
        target.resize(static_cast<std::size_t>(length));
        fileName = target.starts_with('/') ? target : fileName.substr(0, fileName.rfind('/') + 1) + target;
    }
    return fileName;
}

bool IsReadOnly(const struct stat& entry, const std::string& fileName)
{
    return (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || SystemCalls.access(fileName.c_str(), W_OK) != 0;
}

bool WriteAll(int file, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = SystemCalls.write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // No progress on a non-empty rest would repeat this loop forever, so it counts as an
        // error, with errno set for the caller to report.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads from file into content, from filled up to its size (or the file's end, which
// ends it there); grows content as it goes when growing is true.
Outcome<std::string> ReadInto(
    const RegularFile& file, const std::string& fileName, std::string content, std::size_t filled, bool growing)
{
    for (;;) {
        if (growing && filled == content.size()) content.resize(std::max<std::size_t>(2 * content.size(), 64 << 10));
        if (filled == content.size()) return content;
        const ssize_t got = SystemCalls.read(file.Descriptor(), content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            return Failure{"Cannot read \"" + fileName + "\": " + std::strerror(error), error};
        }
        if (got == 0) break; // the end, or shorter now than when it was opened
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

// The file opened for reading, or why it cannot be.
Outcome<std::unique_ptr<RegularFile>> Opened(const std::string& fileName)
{
    try {
        return std::make_unique<RegularFile>(fileName);
    } catch (const FileRefusal& refusal) {
        return Failure{refusal.what(), refusal.Error()};
    }
}

} // namespace

Outcome<std::string> ReadFileContent(const std::string& fileName)
{
    const auto file = Opened(fileName);
    if (!file) return Failure{file.Reason(), file.Error()};
    // One read more than the size the file was opened with sees its end at once.
    return ReadInto(**file, fileName, std::string((*file)->Size() + 1, '\0'), 0, true);
}

Outcome<std::string> ReadFileStart(const std::string& fileName, std::size_t mostBytes)
{
    const auto file = Opened(fileName);
    if (!file) return Failure{file.Reason(), file.Error()};
    return ReadInto(**file, fileName, std::string(std::min(mostBytes, (*file)->Size()), '\0'), 0, false);
}

Outcome<> ReplaceFileContent(const std::string& fileName, std::string_view content)
{
    const std::string target = TargetOf(fileName);
    // The replacement keeps the permissions of the file it replaces; a new file may be
    // read by all, as files of the program's folder are.
    mode_t mode = 0644;
    struct stat entry {};
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    if (SystemCalls.stat(folder.empty() ? "." : folder.c_str(), &entry) == 0
        && (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Refused(EACCES);
    if (SystemCalls.stat(target.c_str(), &entry) == 0) {
        if (!S_ISREG(entry.st_mode)) return Failure{"\"" + target + "\" is not a regular file"};
        if (IsReadOnly(entry, target)) return Refused(EACCES);
        mode = entry.st_mode & 07777;
    }
    std::string temporary = target + ".XXXXXX";
    const int file = SystemCalls.mkstemp(temporary.data());
    if (file < 0) return Refused(errno);
    // The first step that fails gives the reason, each saved as it fails: a close
    // that fails after a good write is a failure of its own.
    int error = 0;
    if (SystemCalls.fchmod(file, mode) != 0 || !WriteAll(file, content) || SystemCalls.fsync(file) != 0) error = errno;
    if (SystemCalls.close(file) != 0 && error == 0) error = errno;
    if (error == 0 && SystemCalls.rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error == 0) return Done{};
    SystemCalls.unlink(temporary.c_str());
    return Refused(error);
}
