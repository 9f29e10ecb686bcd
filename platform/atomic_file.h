#pragma once
// Replacing a file's content as one step: the new content goes to a file beside it,
// reaches the disk, and only then takes the old file's place. A crash or a full disk
// leaves the old file whole.

#include <string>
#include <string_view>

/// Writes content as fileName, creating or replacing it; false when the system
/// refuses (errno tells why). A file without any write permission is refused, also
/// for a privileged user, as a read-only file is on the system the program's files
/// come from.
bool ReplaceFileContent(const std::string& fileName, std::string_view content);
