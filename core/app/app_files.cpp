#include "core/app/app_files.h"

#include "core/app/extra_dictionaries.h"
#include "core/app/file_home.h"
#include "core/app/kanji_files.h"
#include "core/os/canonical_path.h"
#include "core/os/folders.h"
#include "core/os/path_kind.h"

#include <filesystem>
#include <stdexcept>

std::string AppExeName;
std::string AppBaseName;
std::string AppPath;
std::string DataPath;
std::string CachePath;

namespace {

std::string SettingsFileOfProgram;
std::string SettingsProblem;
bool Installed = false;

} // namespace

// "/" and "." never occur inside a multi-byte character, in UTF-8 or in Shift_JIS,
// so a folder named 表示 or ソフト cannot fool the searches.
void InitAppFiles(const std::string& exeName)
{
    AppExeName = exeName;
    // Without a "/" rfind gives npos, and adding 1 wraps to 0: the folder is empty and the whole
    // string is the file name. For /opt/quillmere/Quillmere it is 15.
    const std::size_t folderEnd = exeName.rfind('/') + 1;
    AppPath = exeName.substr(0, folderEnd);
    const std::string fileName = exeName.substr(folderEnd);
    AppBaseName = fileName.substr(0, fileName.rfind('.'));
    DataPath = AppPath;
    SettingsFileOfProgram = AppPath + AppBaseName + ".ini";
    SettingsProblem.clear();
    CachePath = AppPath;
    Installed = false;
}

void UseFileHome()
{
    const FileHome home = ChooseFileHome(AppPath, AppBaseName);
    Installed = home.installed;
    SettingsFileOfProgram = home.settingsFile;
    SettingsProblem = home.settingsProblem;
    DataPath = home.dataPath;
    CachePath = home.cachePath;
    // The settings folder is made when the settings are saved, which says why when it
    // cannot be; a data folder that cannot be made fails the download, which says so.
    if (Installed) MakeFolders(DataPath);
}

bool InstalledFileHome() { return Installed; }

std::string SettingsFileName() { return SettingsFileOfProgram; }

SettingsFile ReadAppSettings(const WindowBounds& windowBounds)
{
    if (!SettingsProblem.empty()) return SettingsFile::Unusable(SettingsFileOfProgram, SettingsProblem, windowBounds);
    return SettingsFile::Read(SettingsFileOfProgram, windowBounds);
}

std::string DictionaryFile(std::string_view name)
{
    const std::string path = InAppPath(name);
    if (Installed && !Exists(path) && Exists(PackagedDictionary)) return PackagedDictionary;
    return path;
}

std::string ExtraDictionaryFile(std::string_view name)
{
    const std::string folders[] = {AppPath, DataPath};
    return FindDictionaryFile(name, folders);
}

std::string KanjiDictionaryFile() { return KanjiDataFile(KanjiData::Dictionary); }

namespace {

// Two names that the system cannot resolve count as one: the name is refused rather
// than let through unchecked.
bool SameFile(const std::string& a, const std::string& b) { return WeaklyCanonicalPath(a) == WeaklyCanonicalPath(b); }

} // namespace

std::string InAppPath(std::string_view name)
{
    const std::filesystem::path relative(name);
    const auto refuse
        = [&](const char* why) { throw std::runtime_error("The settings name the file \"" + std::string(name) + "\", " + why); };
    if (name.empty() || relative.is_absolute()) refuse("which is not a file inside the program's folder");
    // Whole steps are compared: "a..b" passes, "sub/../edict" is refused.
    for (const auto& step : relative)
        if (step == "..") refuse("which is not a file inside the program's folder");
    const std::string path = DataPath + std::string(name);
    if (SameFile(path, AppExeName) || SameFile(path, SettingsFileName())) refuse("which is the program's own");
    return path;
}
