#pragma once
// A regular file mapped read-only into memory, its pages brought in at once: a saved
// index is looked up in a few places but checked whole before use, and on a virtual
// machine every page that is first touched one by one traps on its own.

#include <cstddef>
#include <span>
#include <string>

class MappedFile {
public:
    /// Maps fileName; throws std::runtime_error naming the file and the reason when
    /// it cannot (RegularFile's refusals included).
    explicit MappedFile(const std::string& fileName);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::byte> Bytes() const { return {static_cast<const std::byte*>(FData), FSize}; }

private:
    void* FData = nullptr;
    std::size_t FSize = 0;
};
