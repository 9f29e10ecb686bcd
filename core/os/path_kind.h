#pragma once
// What a name in a folder is, asked of the system through the table: whether a file
// is there, a folder, or nothing, and whether two names lead to one file. Nothing here
// throws: a name the system cannot tell about counts as no file of any kind.

#include <string>

enum class PathKind {
    Missing, ///< nothing by that name, or a step on the way is no folder
    Unknown, ///< the system cannot tell (a folder on the way that may not be searched)
    File,
    Folder,
    Other, ///< a FIFO, a device, a socket
};

/// What path is, following symbolic links.
PathKind KindOf(const std::string& path);

/// Whether anything is there by that name (a link is followed).
inline bool Exists(const std::string& path)
{
    const PathKind kind = KindOf(path);
    return kind != PathKind::Missing && kind != PathKind::Unknown;
}
inline bool IsRegularFile(const std::string& path) { return KindOf(path) == PathKind::File; }
inline bool IsFolder(const std::string& path) { return KindOf(path) == PathKind::Folder; }

/// Whether both names lead to the same file; false when either leads nowhere.
bool SameEntry(const std::string& a, const std::string& b);
