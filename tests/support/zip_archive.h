#pragma once
// Real zip archives and gzip files made in a test, by zlib and its minizip, and an
// archive spoilt on purpose.

#include <string>
#include <utility>
#include <vector>

/// A zip archive of these entries (name, content), deflated unless stored is set.
std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& entries, bool stored = false);
/// The same archive of one stored entry with a byte of its content changed, so that
/// its checksum no longer agrees; its first and last records stay whole.
std::string ZipWithBrokenEntry(const std::string& name, const std::string& content);
/// The text as one gzip member, as a dictionary is published compressed.
std::string Gzip(const std::string& text);
