#include "core/os/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

SystemCallTable SystemCalls{::read, ::write, ::fsync, ::madvise, ::stat, ::access, ::getuid, ::open, ::close, ::flock};
