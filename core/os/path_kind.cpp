/*
 * Sorts a path by the mode that a single stat gives.
 */
#include "core/os/path_kind.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <sys/stat.h>

PathKind KindOf(const std::string& path)
{
    struct stat entry {};
    // A dangling link gives ENOENT and so counts as Missing; EACCES gives Unknown.
    if (SystemCalls.stat(path.c_str(), &entry) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
    if (S_ISREG(entry.st_mode)) return PathKind::File;
    if (S_ISDIR(entry.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

bool SameEntry(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    // Inode numbers are unique only within one file system, so the device must match too.
    return SystemCalls.stat(a.c_str(), &first) == 0 && SystemCalls.stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}
