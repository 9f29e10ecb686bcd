#pragma once
// Runs a program to its end and keeps what it printed.

#include <optional>
#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs argv[0] with the arguments, standard input empty, and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv);
/// The same with input as standard input (a file, so that it may be of any size).
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::optional<std::string>& input);
