#include "core/app/file_home.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
}

// An XDG folder: the variable when it holds an absolute path, or the default under
// the home folder. A relative path would name a different folder from every working
// directory, so it counts as unset.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    std::string base = value && *value == '/' ? value : HomeFolder() + "/" + fallback;
    if (base.back() != '/') base += '/';
    return base + "quillmere/";
}

} // namespace

std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

bool IsWritableFolder(const std::string& folder)
{
    struct stat entry {};
    if (::stat(folder.c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode)) return false;
    return (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(folder.c_str(), W_OK) == 0;
}

FileHome ChooseFileHome(const std::string& appPath, const std::string& baseName)
{
    const std::string besideProgram = appPath + baseName + ".ini";
    std::error_code error;
    if (std::filesystem::exists(besideProgram, error) || IsWritableFolder(appPath)) return {false, besideProgram, appPath};
    return {true, ConfigFolder() + "Quillmere.ini", DataFolder()};
}
