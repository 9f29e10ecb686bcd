#pragma once
// Runs a program to its end and keeps what it printed.

#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs argv[0] with the arguments, standard input empty, and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv);
