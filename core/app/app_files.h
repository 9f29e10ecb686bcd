#pragma once
// Where the program runs: the names of its executable, derived once at start-up,
// before any window exists, and read-only afterwards.

#include <string>
#include <string_view>

/// Full path of the running executable: /opt/quillmere/Quillmere.
extern std::string AppExeName;
/// Its file name without the extension: Quillmere.
extern std::string AppBaseName;
/// Its folder, ending with "/": /opt/quillmere/.
extern std::string AppPath;

/// Derives the three from the executable's full path.
void InitAppFiles(const std::string& exeName);
/// The settings file: the executable's path with its extension replaced by ".ini".
std::string SettingsFileName();
/// A file in the program's folder, or in a folder inside it. The name is Shift_JIS
/// text (as the settings hold it); the system's file names are UTF-8. The settings
/// file is the user's to edit, so a name that would leave the folder (an absolute
/// name, a ".." step) or that names the program itself or its settings file is
/// refused with std::runtime_error: a download must never replace those.
std::string InAppPath(std::string_view ansiName);
