#pragma once
// Where the program keeps its settings and its dictionary. Where the program lives
// decides: a program in the folder it is installed into (the package's /usr/bin)
// always keeps the settings where Linux keeps a user's settings and the dictionary
// with a user's data, falling back on the dictionary of the Debian package edict,
// whoever runs it, root too. Anywhere else it is a portable copy, keeping everything
// beside itself, when its folder belongs to the user running it or holds a settings
// file that user may write; otherwise it is installed there too.

#include <span>
#include <string>

/// The dictionary file of the Debian package edict.
inline constexpr const char* PackagedDictionary = "/usr/share/edict/edict";

struct FileHome {
    bool installed = false;
    /// The settings file.
    std::string settingsFile;
    /// The folder of the dictionary and the downloaded archive, ending with "/".
    std::string dataPath;
    /// The folder of what is saved to be quicker next time (a dictionary's index),
    /// ending with "/".
    std::string cachePath;
    /// Why no settings can be kept (the user has no home folder), or empty.
    std::string settingsProblem;
};

/// The folders a build of the program is installed into: its install prefix's and
/// the Debian package's.
std::span<const std::string> InstallFolders();
/// The home for a program in folder appPath (ending with "/") named baseName, when
/// installFolders are the folders it is installed into.
FileHome ChooseFileHome(
    const std::string& appPath, const std::string& baseName, std::span<const std::string> installFolders = InstallFolders());
/// $XDG_CONFIG_HOME/quillmere/, $XDG_DATA_HOME/quillmere/ and $XDG_CACHE_HOME/quillmere/,
/// with their defaults under the home folder ($HOME, or the one the user database
/// names, or else the root folder); all end with "/".
std::string ConfigFolder();
std::string DataFolder();
std::string CacheFolder();
