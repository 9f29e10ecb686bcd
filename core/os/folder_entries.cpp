/*
 * Lists folders and removes whole trees; RemoveTree takes each folder's names from FolderEntries
 * and calls itself on them, depth first.
 */
#include "core/os/folder_entries.h"

#include "core/os/system_calls.h"

#include <cstring>
#include <sys/stat.h>

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* opened = SystemCalls.opendir(folder.c_str());
    if (!opened) return names;
    while (const dirent* entry = SystemCalls.readdir(opened))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
    SystemCalls.closedir(opened);
    return names;
}

void RemoveTree(const std::string& path)
{
    struct stat entry {};
    if (SystemCalls.lstat(path.c_str(), &entry) != 0) return;
    if (!S_ISDIR(entry.st_mode)) {
        SystemCalls.unlink(path.c_str());
        return;
    }
    // The list is complete and the folder closed before the first removal, so deeper levels hold
    // no open folders; rmdir needs the folder empty, hence last.
    for (const std::string& name : FolderEntries(path)) RemoveTree(path + "/" + name);
    SystemCalls.rmdir(path.c_str());
}
