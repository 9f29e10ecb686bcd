/*
 * Makes the program see a chosen user id and chosen folder owners by replacing stat, access and
 * getuid in SystemCalls until the guard ends.
 */
#include "tests/support/simulated_user.h"

#include <cerrno>
#include <unistd.h>

namespace {

uid_t user = 0;
std::map<std::string, uid_t> owners;

// "/a//" becomes "/a" while "/" stays. Keys in owners must therefore have no trailing slash to be
// found.
std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

int Stat(const char* path, struct stat* entry)
{
    if (::stat(path, entry) != 0) return -1;
    if (const auto owner = owners.find(WithoutSlash(path)); owner != owners.end()) entry->st_uid = owner->second;
    return 0;
}

int Access(const char* path, int mode)
{
    struct stat entry {};
    // User 0 is not refused here, like root. A path that cannot be read by Stat falls through to
    // the real access, which sets the error.
    if (user != 0 && (mode & W_OK) && Stat(path, &entry) == 0 && entry.st_uid != user) {
        errno = EACCES;
        return -1;
    }
    return ::access(path, mode);
}

uid_t Getuid() { return user; }

} // namespace

SimulatedUser::SimulatedUser(uid_t uid, std::map<std::string, uid_t> folderOwners) : FSaved(SystemCalls)
{
    user = uid;
    owners = std::move(folderOwners);
    SystemCalls.stat = Stat;
    SystemCalls.access = Access;
    SystemCalls.getuid = Getuid;
}

SimulatedUser::~SimulatedUser() { SystemCalls = FSaved; }
