#pragma once
// Standard output, a line at a time, and the check that what was printed got there.

#include <string_view>

/// text and a line end on standard output.
void PrintLine(std::string_view text);
/// Flushes standard output; throws std::runtime_error when the lines did not reach
/// their reader (a full disk, a closed pipe), which must not look like a finished search.
void FinishOutput();
