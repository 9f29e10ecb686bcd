// The running executable's path, from the kernel's link for the process.
#include "core/os/executable_path.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>
#include <vector>

std::string ExecutablePath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = SystemCalls.readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) throw std::runtime_error(std::string("Cannot find the program's file: ") + std::strerror(errno));
        // readlink cuts a long path without an error and adds no terminating zero. A length of
        // 4096 in a 4096-byte buffer may therefore be a cut path, and the call is repeated with
        // 8192.
        if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}
