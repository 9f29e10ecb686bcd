#pragma once
// Reads a text file line by line, by the classic text-file rules:
// LF ends a line, CR bytes are dropped (so CR LF ends a line as well), and a line
// that begins with Ctrl-Z (0x1A) marks the end of the file. Bytes are not decoded.

#include "core/os/regular_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TextFileReader {
public:
    /// Opens the file for reading; throws std::runtime_error naming the file and the
    /// system's reason when it cannot.
    explicit TextFileReader(std::string fileName);
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    /// True when no line is left: the data has ended, or the next line begins with Ctrl-Z.
    bool Eof();
    /// The next line without its line end; valid until the next call. Call only when
    /// Eof() is false.
    std::string_view ReadLine();

private:
    bool Fill();
    [[noreturn]] void Fail(const char* what) const;

    std::string FFileName;
    RegularFile FFile;
    bool FAtEnd = false;
    std::vector<char> FBuffer;
    std::size_t FStart = 0;
    std::size_t FEnd = 0;
    std::size_t FNextCr = 0;
};
