// The system's own calls, in the table. Those whose C declaration is not the table's
// shape (mremap's optional new address, getrlimit's enum) are passed on by a small
// function of that shape.
#include "core/os/system_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

// The initialisers must keep the order of the members in SystemCallTable, as C++ requires, and a
// member left out would be a null pointer that fails only when called. Each value is a constant,
// so the table is ready before any dynamic initialisation runs. The small functions capture
// nothing, which lets them convert to plain pointers. Since mremap passes no new address,
// MREMAP_FIXED cannot be used through it. The table is writable and has no lock, so an entry must
// be replaced before other threads call through it.
SystemCallTable SystemCalls{
    .open = ::open,
    .fstat = ::fstat,
    .read = ::read,
    .pread = ::pread,
    .write = ::write,
    .fchmod = ::fchmod,
    .fsync = ::fsync,
    .close = ::close,
    .flock = ::flock,
    .mkstemp = ::mkstemp,
    .memfd_create = ::memfd_create,
    .stat = ::stat,
    .lstat = ::lstat,
    .access = ::access,
    .rename = ::rename,
    .unlink = ::unlink,
    .mkdir = ::mkdir,
    .readlink = ::readlink,
    .mmap = ::mmap,
    .mremap = [](void* start, size_t size, size_t newSize, int flags) { return ::mremap(start, size, newSize, flags); },
    .munmap = ::munmap,
    .madvise = ::madvise,
    .getrlimit
    = [](int resource, struct rlimit* limit) { return ::getrlimit(static_cast<__rlimit_resource_t>(resource), limit); },
    .getuid = ::getuid,

    .opendir = ::opendir,
    .readdir = ::readdir,
    .closedir = ::closedir,
    .rmdir = ::rmdir,
    .symlink = ::symlink,
    .realpath = ::realpath,
    .getcwd = ::getcwd,
    .getpid = ::getpid,
    .isatty = ::isatty,
    .getpwuid = ::getpwuid,
    .dlopen = ::dlopen,
    .dlsym = ::dlsym,
    .dlerror = ::dlerror,
    .getaddrinfo_a = ::getaddrinfo_a,
    .gai_error = ::gai_error,
    .freeaddrinfo = ::freeaddrinfo,
    .sigaction = ::sigaction,
    .socket = ::socket,
    .bind = ::bind,
    .listen = ::listen,
    .accept4 = ::accept4,
    .connect = ::connect,
    .getsockopt = ::getsockopt,
    .send = ::send,
    .poll = ::poll,
};
