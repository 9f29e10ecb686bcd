#include "core/app/app_files.h"

#include "core/encoding/ansi_codepage.h"

std::string AppExeName;
std::string AppBaseName;
std::string AppPath;

// "/" and "." never occur inside a multi-byte character, in UTF-8 or in Shift_JIS,
// so a folder named 表示 or ソフト cannot fool the searches.
void InitAppFiles(const std::string& exeName)
{
    AppExeName = exeName;
    const std::size_t folderEnd = exeName.rfind('/') + 1;
    AppPath = exeName.substr(0, folderEnd);
    const std::string fileName = exeName.substr(folderEnd);
    AppBaseName = fileName.substr(0, fileName.rfind('.'));
}

std::string SettingsFileName() { return AppPath + AppBaseName + ".ini"; }

std::string InAppPath(std::string_view ansiName) { return AppPath + AnsiToUtf8(ansiName); }
