#include "core/os/folders.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::optional<std::string> MakeFolders(const std::string& folder)
{
    // Each step from the root down: the first one missing is made in the one above it,
    // and so on, so that a refusal names the step's own reason.
    std::string parent;
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string step = folder.substr(0, end);
        struct stat entry {};
        if (!step.empty() && ::stat(step.c_str(), &entry) != 0) {
            if (errno != ENOENT) return std::strerror(errno);
            struct stat above {};
            if (!parent.empty() && ::stat(parent.c_str(), &above) == 0 && (above.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                return std::strerror(EACCES);
            if (::mkdir(step.c_str(), 0755) != 0 && errno != EEXIST) return std::strerror(errno);
        } else if (!step.empty() && !S_ISDIR(entry.st_mode)) {
            return std::strerror(ENOTDIR);
        }
        parent = step;
        if (end == std::string::npos || end + 1 >= folder.size()) return std::nullopt;
    }
}
