#pragma once
// Text cut at each separator byte: the word list's tab-separated lines, the
// analyser's comma-separated features, the tables the tests and benchmarks read. An
// ASCII separator is safe in EUC-JP and UTF-8 alike: no byte of a multibyte character
// is below 0x80.

#include <string_view>
#include <vector>

/// The parts of text between separators, empty ones kept: "a,,b" is three parts and
/// "" one.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);
