#pragma once
// Folders made where a file is to be kept, with the system's reason when they cannot
// be: a settings folder that cannot be made must say why, not just fail the write.

#include "core/os/outcome.h"

#include <string>

/// Makes folder and every folder above it that is missing; a failure gives the
/// system's reason for the step that failed. A folder without any write permission
/// bits takes no new folder, also for a privileged user, as ReplaceFileContent treats
/// a read-only file.
Outcome<> MakeFolders(const std::string& folder);
