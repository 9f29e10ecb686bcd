// The companion's default files, found as the window finds them.
#include "tools/quillmere-lookup/program_files.h"

#include "core/app/extra_dictionaries.h"
#include "core/app/file_home.h"
#include "core/app/word_list.h"
#include "core/os/executable_path.h"

// Derives the default paths from the folder of the running executable, with the user's data folder
// as the second place to look.
std::string ProgramFolder()
{
    const std::string exe = ExecutablePath();
    // Keeps the slash: "/opt/q/tool" gives "/opt/q/". Without a slash, npos + 1 wraps to 0 and the
    // folder is empty.
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string DefaultFile(std::string_view name)
{
    const std::string folders[] = {ProgramFolder(), DataFolder()};
    return FindDictionaryFile(name, folders);
}

std::string WindowWordList() { return ChooseFileHome(ProgramFolder(), "Quillmere").dataPath + WordListName; }

std::string IndexFolder() { return ChooseFileHome(ProgramFolder(), "Quillmere").cachePath; }
