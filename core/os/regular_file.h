#pragma once
// A file opened for reading that is sure to be a regular file. It is opened without
// waiting, so that a FIFO cannot hold the program in open() before it is refused,
// and a device such as /dev/zero, which never ends, is refused too.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

/// Which file, as it is now: what the directory entry says of it. A file written
/// again in place changes its change time even when its modification time is put
/// back, and a new file in its place has another inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    std::int64_t changed = 0; // nanoseconds since the epoch
    bool operator==(const FileIdentity&) const = default;
};

/// Why a file cannot be opened as a regular file: the message, and errno when the
/// system refused (0 for a file that is not a regular one).
class FileRefusal : public std::runtime_error {
public:
    FileRefusal(const std::string& message, int error) : std::runtime_error(message), FError(error) {}
    int Error() const { return FError; }

private:
    int FError;
};

class RegularFile {
public:
    /// Opens fileName. Throws FileRefusal "Cannot open "<name>": <reason>" or
    /// ""<name>" is not a regular file".
    explicit RegularFile(const std::string& fileName);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int Descriptor() const { return FDescriptor; }
    /// The size the directory entry gives when the file was opened.
    std::size_t Size() const { return static_cast<std::size_t>(FIdentity.size); }
    /// The file as the directory entry gave it when it was opened.
    const FileIdentity& Identity() const { return FIdentity; }

private:
    int FDescriptor = -1;
    FileIdentity FIdentity;
};
