// The names of the extra dictionaries, and their files.
#include "core/app/extra_dictionaries.h"

#include "core/os/path_kind.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// Turns the settings text into a list of names and back, and finds and checks the files those
// names stand for. The lookup tests only whether a path exists and may return one that doesn't, so
// UnsearchableReason is what tells a readable regular file from the rest. The functions share no
// state.
std::vector<std::string> DictionaryNames(std::string_view value)
{
    std::vector<std::string> names;
    while (!value.empty()) {
        const std::size_t end = std::min(value.find(DictionarySeparator), value.size());
        std::string_view name = value.substr(0, end);
        // For the last name end already equals value.size(), and removing more than the size is
        // undefined, hence the min. "a; b;a" gives "a" and "b".
        value.remove_prefix(std::min(end + 1, value.size()));
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    }
    return names;
}

std::string DictionariesValue(const std::vector<std::string>& names)
{
    std::string value;
    for (const std::string& name : names) {
        if (!value.empty()) value += DictionarySeparator;
        value += name;
    }
    return value;
}

std::string FindDictionaryFile(std::string_view name, std::span<const std::string> folders)
{
    const std::filesystem::path relative(name);
    bool leaves = relative.is_absolute();
    // Whole path steps are compared, so "a..b" passes while "sub/../x" is refused.
    for (const auto& step : relative) leaves = leaves || step == "..";
    if (leaves)
        throw std::runtime_error(
            "The settings name the dictionary \"" + std::string(name) + "\", which is not a file inside its folders");
    for (const std::string& folder : folders)
        if (Exists(folder + std::string(name))) return folder + std::string(name);
    const std::string packaged = PackagedDictionaryFolder + std::string(name);
    // Without folders there is no front() to fall back on, so the packaged path is returned even
    // when absent.
    if (Exists(packaged) || folders.empty()) return packaged;
    return folders.front() + std::string(name);
}

std::optional<std::string> UnsearchableReason(const std::string& file)
{
    struct stat entry {};
    if (SystemCalls.stat(file.c_str(), &entry) != 0) return std::strerror(errno);
    if (S_ISDIR(entry.st_mode)) return "it is a folder";
    if (!S_ISREG(entry.st_mode)) return "it is not a regular file";
    // Asked only after the type checks, since a folder or a FIFO can be readable too.
    if (SystemCalls.access(file.c_str(), R_OK) != 0) return std::strerror(errno);
    return std::nullopt;
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    struct stat one {
    }, other{};
    if (SystemCalls.stat(first.c_str(), &one) != 0 || SystemCalls.stat(second.c_str(), &other) != 0) return false;
    // Inode numbers are unique only within one device. stat follows symbolic links, so a link
    // matches its target.
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}
