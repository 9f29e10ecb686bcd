#pragma once
// A lock on a folder, held by one owner at a time across processes: two windows that
// change a file of the folder by reading it, changing it and replacing it would
// otherwise each replace the other's change. The folder is locked rather than the file,
// since a replaced file is a new file, and a lock file would be one more file to leave
// behind.

#include <string>

class FolderLock {
public:
    /// Waits until no other owner holds the folder, then holds it. Throws
    /// std::runtime_error with the system's reason when the folder cannot be locked.
    explicit FolderLock(const std::string& folder);
    /// Lets the next owner in.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int FDescriptor;
};
