#pragma once
// The keywords of a batch: the lines of a file or of standard input, one at a time,
// however long, each without its line end (LF, or CR LF).

#include <optional>
#include <string>
#include <vector>

class KeywordLines {
public:
    /// Reads fileName, or standard input for "-"; throws std::runtime_error naming the
    /// file and the reason when it cannot be opened.
    explicit KeywordLines(const std::string& fileName);
    ~KeywordLines();
    KeywordLines(const KeywordLines&) = delete;
    KeywordLines& operator=(const KeywordLines&) = delete;

    /// The next line, or nothing at the end; a last line without a line end counts.
    /// Throws std::runtime_error when the input cannot be read.
    std::optional<std::string> Next();

private:
    bool Fill();

    std::string FName;
    int FDescriptor;
    bool FOwned;
    bool FAtEnd = false;
    std::vector<char> FBuffer;
    std::size_t FStart = 0;
    std::size_t FEnd = 0;
};
