#pragma once
// The dictionaries searched beside the main one: their names as the setting
// Dictionaries= lists them, and where their files are found.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The folder of the Debian packages' dictionaries (edict, enamdict, compdic).
inline constexpr const char* PackagedDictionaryFolder = "/usr/share/edict/";
/// What stands between two names in Dictionaries=: a character that file names on
/// this system hardly hold, unlike a comma or a space.
inline constexpr char DictionarySeparator = ';';

/// The names in a Dictionaries= value, in order: split at the separator, the blanks
/// around each trimmed, an empty or repeated one left out.
std::vector<std::string> DictionaryNames(std::string_view value);
/// The Dictionaries= value of names; empty for none.
std::string DictionariesValue(const std::vector<std::string>& names);
/// The file of the dictionary name: in the first of folders (each ending with "/")
/// that holds it, else in PackagedDictionaryFolder when it is there, else in the
/// first folder, where a load then says it is missing. The settings are the user's to
/// edit, so a name that would leave the folders (an absolute name, a ".." step) is
/// refused with std::runtime_error, as the settings' other file names are.
std::string FindDictionaryFile(std::string_view name, std::span<const std::string> folders);
/// Why file cannot be searched as a dictionary: "it is a folder", "it is not a regular
/// file" (a FIFO or a device, which never ends or never starts), or the system's reason
/// it cannot be read ("No such file or directory"); nothing when it can.
std::optional<std::string> UnsearchableReason(const std::string& file);
/// Whether the two names name one file (one device and inode, whatever the path), so
/// that it is searched once; false when either is not there.
bool IsSameFile(const std::string& first, const std::string& second);
