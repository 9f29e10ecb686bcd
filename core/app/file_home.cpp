#include "core/app/file_home.h"

#include "core/os/path_kind.h"
#include "core/os/system_calls.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = SystemCalls.getpwuid(SystemCalls.getuid()); user && user->pw_dir && *user->pw_dir)
        return user->pw_dir;
    return {};
}

// An XDG folder: the variable when it holds an absolute path, or the default under
// the home folder. A relative path counts as unset.
// A user without a home folder gets the root folder's, which only root may write to:
// never a relative path, which would name a different folder from every working
// directory.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    std::string base;
    if (value && *value == '/') {
        base = value;
    } else {
        base = HomeFolder();
        if (base.empty() || base.back() != '/') base += '/';
        base += fallback;
    }
    if (base.back() != '/') base += '/';
    return base + "quillmere/";
}

bool BelongsToUser(const std::string& folder)
{
    struct stat entry {};
    return SystemCalls.stat(folder.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode) && entry.st_uid == SystemCalls.getuid();
}

bool UserMayWrite(const std::string& file)
{
    struct stat entry {};
    return SystemCalls.stat(file.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) && (entry.st_mode & WriteBits) != 0
        && SystemCalls.access(file.c_str(), W_OK) == 0;
}

} // namespace

std::span<const std::string> InstallFolders()
{
    static const std::string folders[] = {QUILLMERE_INSTALL_BINDIR, QUILLMERE_PACKAGE_BINDIR};
    return folders;
}

std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string CacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

// Writability alone cannot tell: root may write to /usr/bin, and a settings file that
// root once left there would turn every user's program portable, away from the
// packaged dictionary. Where the program lives comes first, then whose folder it is.
FileHome ChooseFileHome(const std::string& appPath, const std::string& baseName, std::span<const std::string> installFolders)
{
    const std::string besideProgram = appPath + baseName + ".ini";
    bool installed = false;
    for (const std::string& folder : installFolders) installed = installed || SameEntry(appPath, folder);
    if (!installed && (BelongsToUser(appPath) || UserMayWrite(besideProgram)))
        return {false, besideProgram, appPath, appPath, {}};
    FileHome home{true, ConfigFolder() + "Quillmere.ini", DataFolder(), CacheFolder(), {}};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (!(config && *config == '/') && HomeFolder().empty())
        home.settingsProblem = "HOME is not set, and the user database names no home folder for this user.";
    return home;
}
