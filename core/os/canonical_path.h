#pragma once
// Paths made whole through the table: from the working folder, and with their links
// and "." and ".." steps resolved, so that two spellings of one file compare equal.

#include <string>

/// path itself when it is absolute, else the working folder's path with path after
/// it; path as it stands when the working folder cannot be had (it was removed).
std::string AbsolutePath(const std::string& path);

/// The real path of the longest part of path that exists, with the rest after it as
/// written, "." and ".." steps resolved; empty when the system cannot tell (a folder
/// on the way that may not be searched).
std::string WeaklyCanonicalPath(const std::string& path);
