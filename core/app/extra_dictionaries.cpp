// The names of the extra dictionaries, and their files.
#include "core/app/extra_dictionaries.h"

#include <algorithm>
#include <filesystem>

// " edict ; ;edict" gives just "edict": the blank piece is dropped and the repeat is found in the
// list. Names compare byte by byte, and the first occurrence keeps its place.
std::vector<std::string> DictionaryNames(std::string_view value)
{
    std::vector<std::string> names;
    while (!value.empty()) {
        const std::size_t end = std::min(value.find(DictionarySeparator), value.size());
        std::string_view name = value.substr(0, end);
        // After the last name end equals the size, and removing one more than that would be
        // undefined, hence the min.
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
    if (std::filesystem::path(name).is_absolute()) return std::string(name);
    std::error_code error;
    for (const std::string& folder : folders)
        if (std::filesystem::exists(folder + std::string(name), error)) return folder + std::string(name);
    const std::string packaged = PackagedDictionaryFolder + std::string(name);
    // With no folders there is no front() to fall back on, so the packaged path is returned even
    // when nothing is there.
    if (std::filesystem::exists(packaged, error) || folders.empty()) return packaged;
    return folders.front() + std::string(name);
}
