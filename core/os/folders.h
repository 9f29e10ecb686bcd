#pragma once
// Folders made where a file is to be kept, with the system's reason when they cannot
// be: a settings folder that cannot be made must say why, not just fail the write.

#include <optional>
#include <string>

/// Makes folder and every folder above it that is missing. Returns why the system
/// refused, or nothing when the folder is there. A folder without any write permission
/// bits takes no new folder, also for a privileged user, as ReplaceFileContent treats
/// a read-only file.
std::optional<std::string> MakeFolders(const std::string& folder);
