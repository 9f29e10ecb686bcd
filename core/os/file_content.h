#pragma once
// A file's content as a whole: read in one piece, and replaced as one step (the new
// content goes to a file beside it, reaches the disk, and only then takes the old
// file's place, so that a crash or a full disk leaves the old file whole).
//
// Both take regular files only: a FIFO would block the program in open(), and a
// device such as /dev/zero never ends.

#include "core/os/outcome.h"

#include <cstddef>
#include <string>
#include <string_view>

/// The file's bytes, or why they cannot be had: "Cannot open "<name>": <reason>",
/// ""<name>" is not a regular file", or "Cannot read "<name>": <reason>".
Outcome<std::string> ReadFileContent(const std::string& fileName);

/// Writes content as fileName, creating or replacing it; a failure gives the
/// system's reason (strerror's words) for the step that failed. A file, or a folder, without any
/// write permission is refused, also for a privileged user, as a read-only file is on
/// the system the program's files come from. A symbolic link keeps pointing where it
/// did: the file it points to is replaced.
Outcome<> ReplaceFileContent(const std::string& fileName, std::string_view content);

/// At most the first mostBytes of the file, or why they cannot be had, as
/// ReadFileContent says it: for a file that only its start is of use from, however
/// large it has grown.
Outcome<std::string> ReadFileStart(const std::string& fileName, std::size_t mostBytes);
