// Standard input kept in an in-memory file.
#include "tools/quillmere-lookup/standard_input.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

// Copies standard input to its end into an in-memory file and returns a /proc/self/fd path, so
// that code which opens files by name can use it. Other names pass through unchecked.
std::string ReadableFile(const std::string& fileName)
{
    if (fileName != "-") return fileName;
    const int copy = SystemCalls.memfd_create("quillmere-stdin", MFD_CLOEXEC);
    if (copy < 0) throw std::runtime_error(std::string("cannot keep standard input: ") + std::strerror(errno));
    char block[1 << 16];
    for (;;) {
        const ssize_t got = SystemCalls.read(STDIN_FILENO, block, sizeof block);
        // A signal came before any byte was read, so trying again loses nothing.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error(std::string("cannot read standard input: ") + std::strerror(errno));
        if (got == 0) break;
        // write may take less than asked: of 65536 bytes, 40000 put leaves 25536 for the next
        // round.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = SystemCalls.write(copy, block + written, static_cast<std::size_t>(got - written));
            if (put < 0) throw std::runtime_error(std::string("cannot keep standard input: ") + std::strerror(errno));
            written += put;
        }
    }
    // Closing the descriptor here would make the returned path useless.
    return "/proc/self/fd/" + std::to_string(copy); // open to the end of the process
}
