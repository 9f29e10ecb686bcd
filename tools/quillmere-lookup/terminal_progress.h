#pragma once
// The companion's way of loading a dictionary: the load's progress as a bar on the
// terminal, and its failure as an exception that names why.

#include "core/dictionary/record_store.h"

#include <string>

/// Fills records from fileName, drawing a bar on standard error while it loads (when
/// that is a terminal). Returns true (the whole file is read); throws
/// std::runtime_error with the load's messages when it fails.
bool LoadWithProgressBar(const std::string& fileName, RecordStore& records);
