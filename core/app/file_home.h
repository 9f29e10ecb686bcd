#pragma once
// Where the program keeps its settings and its dictionary. A program whose folder it
// may write to, or whose settings file already sits beside it, keeps everything
// there (portable, as it always did). An installed program (in /usr/bin, say) keeps
// the settings where Linux keeps a user's settings and the dictionary with a user's
// data, and falls back on the dictionary of the Debian package edict.

#include <string>
#include <string_view>

/// The dictionary file of the Debian package edict.
inline constexpr const char* PackagedDictionary = "/usr/share/edict/edict";
/// The kanji dictionary of the Debian package kanjidic, and its name elsewhere.
inline constexpr const char* PackagedKanjiDictionary = "/usr/share/edict/kanjidic";
inline constexpr const char* KanjiDictionaryName = "kanjidic";

struct FileHome {
    bool installed = false;
    /// The settings file.
    std::string settingsFile;
    /// The folder of the dictionary and the downloaded archive, ending with "/".
    std::string dataPath;
};

/// The home for a program in folder appPath (ending with "/") named baseName.
FileHome ChooseFileHome(const std::string& appPath, const std::string& baseName);
/// $XDG_CONFIG_HOME/quillmere/ and $XDG_DATA_HOME/quillmere/, with their defaults
/// under the home folder; both end with "/".
std::string ConfigFolder();
std::string DataFolder();
/// Whether the folder may be written to. A folder without write permission bits
/// counts as read-only also for a privileged user.
bool IsWritableFolder(const std::string& folder);
