#pragma once
// What the window program is asked at its start: to look a text up (given, or read
// from standard input, for a desktop shortcut bound to the selection). Everything else
// on the command line is Qt's.

#include <QString>

#include <istream>
#include <optional>

struct StartOptions {
    /// The text to search in the window, the running one or a new one.
    std::optional<QString> lookup;
};

/// Takes "--lookup TEXT" and "--lookup -" (TEXT from input, without its last line
/// break) out of argv, leaving the rest for Qt. Throws std::invalid_argument saying
/// how to use it when --lookup has no text, or input is no UTF-8 text.
StartOptions TakeStartOptions(int& argc, char** argv, std::istream& input);
