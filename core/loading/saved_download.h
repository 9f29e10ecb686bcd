#pragma once
// A finished download becomes the archive on disk only when its bytes can be that
// archive, and then in one step, so that a page or a body cut short never replaces a
// good archive and a refused write leaves the old one whole.

#include <string>
#include <string_view>

/// Checks bytes against archiveName (archive_check.h) and writes them as archivePath,
/// creating or replacing it. Throws std::runtime_error with the check's "[FAILED] …"
/// text, or with "Cannot create file "<archivePath>". " and the system's reason.
void SaveDownload(std::string_view archiveName, const std::string& archivePath, std::string_view bytes);
