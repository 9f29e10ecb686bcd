#include "core/os/folders.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

Failure Refused(int error) { return {std::strerror(error), error}; }

} // namespace

Outcome<> MakeFolders(const std::string& folder)
{
    // Each step from the root down: the first one missing is made in the one above it,
    // and so on, so that a refusal names the step's own reason.
    std::string parent;
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string step = folder.substr(0, end);
        struct stat entry {};
        if (!step.empty() && SystemCalls.stat(step.c_str(), &entry) != 0) {
            if (errno != ENOENT) return Refused(errno);
            struct stat above {};
            if (!parent.empty() && SystemCalls.stat(parent.c_str(), &above) == 0
                && (above.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                return Refused(EACCES);
            if (SystemCalls.mkdir(step.c_str(), 0755) != 0 && errno != EEXIST) return Refused(errno);
        } else if (!step.empty() && !S_ISDIR(entry.st_mode)) {
            return Refused(ENOTDIR);
        }
        parent = step;
        if (end == std::string::npos || end + 1 >= folder.size()) return Done{};
    }
}
