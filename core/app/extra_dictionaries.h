#pragma once
// The dictionaries searched beside the main one: their names as the setting
// Dictionaries= lists them, and where their files are found.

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
/// first folder, where a load then says it is missing. An absolute name is its own file.
std::string FindDictionaryFile(std::string_view name, std::span<const std::string> folders);
