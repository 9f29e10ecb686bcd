#pragma once
// Where the companion finds what it reads by default and keeps what it saves: as the
// window beside it does, portable or installed.

#include <string>
#include <string_view>

/// The folder of this program, ending with "/".
std::string ProgramFolder();
/// The dictionary named name: beside the program, then in the user's data
/// folder, then the Debian package's file; the first that is there (or the one beside
/// the program, when none is).
std::string DefaultFile(std::string_view name);
/// The word list of the window that sits beside this program.
std::string WindowWordList();
/// Where a dictionary's saved index is kept: beside the program when it is portable
/// (its folder writable, or the window's settings file there), else the user's cache
/// folder.
std::string IndexFolder();
