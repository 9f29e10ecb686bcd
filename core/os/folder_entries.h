#pragma once
// A folder's entries read, and a folder removed with all it holds, through the table:
// the saved indexes and the analyser's folders are tidied this way, and a test can
// make a folder unreadable on demand.

#include <string>
#include <vector>

/// The names in folder, without "." and "..", in the system's order; none when the
/// folder cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

/// Removes path and, when it is a folder, all it holds; a symbolic link is removed,
/// never followed. What cannot be removed stays, silently: a tidy-up that fails half
/// way leaves only less behind.
void RemoveTree(const std::string& path);
