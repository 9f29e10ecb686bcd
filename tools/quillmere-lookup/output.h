#pragma once
// Standard output, a line at a time, and the check that what was printed got there.

#include <string>
#include <string_view>

/// text and a line end on standard output, or on what this thread captures.
void PrintLine(std::string_view text);
/// Lines printed already (captured elsewhere), as they are, on standard output, flushed.
void WriteOutput(std::string_view lines);

/// While it lives, the lines this thread prints are appended to text instead: a
/// batch's answers are made on several threads and written out in order.
class OutputCapture {
public:
    explicit OutputCapture(std::string& text);
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

private:
    std::string* FPrevious;
};
/// Flushes standard output; throws std::runtime_error when the lines did not reach
/// their reader (a full disk, a closed pipe), which must not look like a finished search.
void FinishOutput();
