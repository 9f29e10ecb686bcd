#pragma once
// A dictionary file's bytes, read whole into large memory. Reading into memory taken
// at once in huge pages costs less than mapping the file, whose every page traps at
// its first touch on a virtual machine.

#include "core/dictionary/large_array.h"

#include <string>
#include <string_view>

class FileBytes {
public:
    /// Reads fileName. Throws std::runtime_error naming the file and the reason when
    /// it cannot be read or is not a regular file, and std::range_error when it is
    /// 2 GiB or larger, as the loader does.
    explicit FileBytes(const std::string& fileName);

    std::string_view Bytes() const { return {FBytes.Data(), FBytes.Size()}; }

private:
    LargeArray<char> FBytes;
};
