#pragma once
// A regular file mapped read-only into memory, shared with the page cache so that a
// process that looks a few words up neither copies the file nor fills fresh memory.
// Another process may cut the file short or write over it while it is mapped: a page
// past the new end would then raise SIGBUS. A guard for the whole process puts zero
// pages in place of what was cut and notes it, so the read goes on; what the bytes
// say is never trusted further than its bounds by those who read them.

#include "core/os/regular_file.h"

#include <cstddef>
#include <span>
#include <string>

class MappedFile {
public:
    /// Maps fileName, its pages brought in at once when populate is set (for a file
    /// that is read whole). Throws std::runtime_error naming the file and the reason
    /// when it cannot (RegularFile's refusals included).
    explicit MappedFile(const std::string& fileName, bool populate = true);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// The bytes as they were when the file was mapped, or zeros where it was cut since.
    std::span<const std::byte> Bytes() const { return {static_cast<const std::byte*>(FData), FSize}; }
    /// The file that was mapped, as it was then.
    const FileIdentity& Identity() const { return FIdentity; }

private:
    FileIdentity FIdentity;
    void* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FSlot = 0;
};
