#pragma once
// A file opened for reading that is sure to be a regular file. It is opened without
// waiting, so that a FIFO cannot hold the program in open() before it is refused,
// and a device such as /dev/zero, which never ends, is refused too.

#include <cstddef>
#include <string>

class RegularFile {
public:
    /// Opens fileName. Throws std::runtime_error "Cannot open "<name>": <reason>" or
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
