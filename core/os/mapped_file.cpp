/*
 * Maps a whole file through a descriptor that is closed when the constructor ends; the mapping
 * outlives it and goes with the object.
 */
#include "core/os/mapped_file.h"

#include "core/os/regular_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>

MappedFile::MappedFile(const std::string& fileName)
{
    const RegularFile file(fileName);
    FSize = file.Size();
    if (FSize == 0) return; // nothing to map, and mmap refuses a length of 0
    void* data = ::mmap(nullptr, FSize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.Descriptor(), 0);
    if (data == MAP_FAILED) throw std::runtime_error("Cannot map \"" + fileName + "\": " + std::strerror(errno));
    FData = data;
}

MappedFile::~MappedFile()
{
    // FData is still null for an empty file, which was never mapped.
    if (FData) ::munmap(FData, FSize);
}
