#include "core/os/system_calls.h"

#include <unistd.h>

SystemCallTable SystemCalls{::read, ::write, ::fsync};
