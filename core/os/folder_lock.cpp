// A folder lock: flock() on the folder itself, which every process that opens the
// folder shares, and which the system lets go when its holder ends however it ends.
#include "core/os/folder_lock.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>

FolderLock::FolderLock(const std::string& folder)
    : FDescriptor(SystemCalls.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    const auto fail = [&] { return std::runtime_error("Cannot lock the folder \"" + folder + "\": " + std::strerror(errno)); };
    if (FDescriptor < 0) throw fail();
    int locked;
    do locked = SystemCalls.flock(FDescriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const std::runtime_error failure = fail();
        SystemCalls.close(FDescriptor);
        throw failure;
    }
}

// Closing the folder ends the lock.
FolderLock::~FolderLock() { SystemCalls.close(FDescriptor); }
