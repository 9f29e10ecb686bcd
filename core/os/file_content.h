#pragma once
// A file's content as a whole: read in one piece, and replaced as one step (the new
// content goes to a file beside it, reaches the disk, and only then takes the old
// file's place, so that a crash or a full disk leaves the old file whole).
//
// Both take regular files only: a FIFO would block the program in open(), and a
// device such as /dev/zero never ends.

#include <optional>
#include <string>
#include <string_view>

/// The file's bytes, or nothing when it cannot be read or is not a regular file.
std::optional<std::string> ReadFileContent(const std::string& fileName);

/// Writes content as fileName, creating or replacing it. Returns why the system
/// refused, or nothing when the content is in place. A file, or a folder, without any
/// write permission is refused, also for a privileged user, as a read-only file is on
/// the system the program's files come from. A symbolic link keeps pointing where it
/// did: the file it points to is replaced.
std::optional<std::string> ReplaceFileContent(const std::string& fileName, std::string_view content);

/// At most the first mostBytes of the file, or nothing when it cannot be read or is
/// not a regular file: for a file that only its start is of use from, however large
/// it has grown.
std::optional<std::string> ReadFileStart(const std::string& fileName, std::size_t mostBytes);
