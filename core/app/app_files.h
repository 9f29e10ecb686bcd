#pragma once
// Where the program runs: the names of its executable, derived once at start-up,
// before any window exists, and read-only afterwards.

#include "core/app/settings.h"

#include <string>
#include <string_view>

/// Full path of the running executable: /opt/quillmere/Quillmere.
extern std::string AppExeName;
/// Its file name without the extension: Quillmere.
extern std::string AppBaseName;
/// Its folder, ending with "/": /opt/quillmere/.
extern std::string AppPath;

/// The folder of the dictionary and the archive, ending with "/": AppPath, or the
/// user's data folder when the program is installed (see file_home.h).
extern std::string DataPath;

/// The folder of what is saved to be quicker next time (a dictionary's index), ending
/// with "/": AppPath, or the user's cache folder when the program is installed.
extern std::string CachePath;

/// Derives the three from the executable's full path; the files stay beside it.
void InitAppFiles(const std::string& exeName);
/// Chooses where the settings and the dictionary live (beside the program, or in the
/// user's folders when it is installed) and makes those folders.
void UseFileHome();
/// Whether UseFileHome chose the user's folders.
bool InstalledFileHome();
/// The settings file: the executable's path with its extension replaced by ".ini",
/// or Quillmere.ini in the user's configuration folder when installed.
std::string SettingsFileName();
/// The settings as the main window reads them from SettingsFileName(); when the user
/// has no folder for settings, the defaults, which refuse to be written and say why.
SettingsFile ReadAppSettings(const WindowBounds& windowBounds);
/// The dictionary file named name: InAppPath(name), or when the program is installed
/// and that file is absent, the Debian package's dictionary if it is there.
std::string DictionaryFile(std::string_view name);
/// An extra dictionary's file (extra_dictionaries.h): beside the program, in the data
/// folder, then the Debian packages' folder.
std::string ExtraDictionaryFile(std::string_view name);
/// KANJIDIC2 or KANJIDIC where the dictionary is looked for: beside the program, in the
/// data folder, then the Debian packages' (kanji_files.h).
std::string KanjiDictionaryFile();
/// A file in the program's data folder (DataPath), or in a folder inside it. The name
/// is UTF-8 text, as the system's file names are. The settings
/// file is the user's to edit, so a name that would leave the folder (an absolute
/// name, a ".." step) or that names the program itself or its settings file is
/// refused with std::runtime_error: a download must never replace those.
std::string InAppPath(std::string_view name);
