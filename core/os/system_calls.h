#pragma once
// The system calls the core, the windows and the companion make: files opened, read,
// written, synced, locked, closed, renamed and removed, folders made, read and
// removed, memory mapped, libraries opened, host names looked up, a signal caught,
// local sockets, and the questions of who runs the program, where, and who owns a
// folder. Every one is reached through this table, so that tests can put a failing
// device in their place, watch how memory is asked for, or run the program as another
// user: a disk that fills up, a close that fails after a good write, or a folder that
// root owns cannot be had on demand otherwise.

#include <dirent.h>
#include <netdb.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>

struct SystemCallTable {
    // Files.
    int (*open)(const char* path, int flags, ...);
    int (*fstat)(int file, struct stat* entry);
    ssize_t (*read)(int file, void* buffer, size_t size);
    ssize_t (*pread)(int file, void* buffer, size_t size, off_t offset);
    ssize_t (*write)(int file, const void* buffer, size_t size);
    int (*fchmod)(int file, mode_t mode);
    int (*fsync)(int file);
    int (*close)(int file);
    int (*flock)(int file, int operation);
    int (*mkstemp)(char* pattern);
    int (*memfd_create)(const char* name, unsigned flags);
    // Names in folders.
    int (*stat)(const char* path, struct stat* entry);
    int (*lstat)(const char* path, struct stat* entry);
    int (*access)(const char* path, int mode);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, mode_t mode);
    ssize_t (*readlink)(const char* path, char* buffer, size_t size);
    // Memory.
    void* (*mmap)(void* start, size_t size, int protection, int flags, int file, off_t offset);
    void* (*mremap)(void* start, size_t size, size_t newSize, int flags);
    int (*munmap)(void* start, size_t size);
    int (*madvise)(void* start, size_t size, int advice);
    int (*getrlimit)(int resource, struct rlimit* limit);
    // The user.
    uid_t (*getuid)();

    // Folders' entries, links, and where names lead.
    DIR* (*opendir)(const char* path);
    struct dirent* (*readdir)(DIR* folder);
    int (*closedir)(DIR* folder);
    int (*rmdir)(const char* path);
    int (*symlink)(const char* target, const char* path);
    char* (*realpath)(const char* path, char* resolved);
    char* (*getcwd)(char* buffer, size_t size);
    // The process, its terminal and its user's entry.
    pid_t (*getpid)();
    int (*isatty)(int file);
    struct passwd* (*getpwuid)(uid_t user);
    // Shared libraries, host names, signals.
    void* (*dlopen)(const char* soname, int flags);
    void* (*dlsym)(void* library, const char* name);
    char* (*dlerror)();
    int (*getaddrinfo_a)(int mode, struct gaicb* requests[], int count, struct sigevent* notification);
    int (*gai_error)(struct gaicb* request);
    void (*freeaddrinfo)(struct addrinfo* list);
    int (*sigaction)(int signal, const struct sigaction* action, struct sigaction* previous);
    // Unix-domain sockets: the running window's hand-off.
    int (*socket)(int domain, int type, int protocol);
    int (*bind)(int socket, const struct sockaddr* address, socklen_t size);
    int (*listen)(int socket, int backlog);
    int (*accept4)(int socket, struct sockaddr* address, socklen_t* size, int flags);
    int (*connect)(int socket, const struct sockaddr* address, socklen_t size);
    int (*getsockopt)(int socket, int level, int option, void* value, socklen_t* size);
    ssize_t (*send)(int socket, const void* buffer, size_t size, int flags);
    int (*poll)(struct pollfd* files, nfds_t count, int timeout);
};

/// The calls in use; the system's own unless a test has replaced them.
extern SystemCallTable SystemCalls;
