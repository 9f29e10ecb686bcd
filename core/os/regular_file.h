#pragma once
// A file opened for reading that is sure to be a regular file. It is opened without
// waiting, so that a FIFO cannot hold the program in open() before it is refused,
// and a device such as /dev/zero, which never ends, is refused too.

#include <cstddef>
#include <stdexcept>
#include <string>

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
    std::size_t Size() const { return FSize; }

private:
    int FDescriptor = -1;
    std::size_t FSize = 0;
};
