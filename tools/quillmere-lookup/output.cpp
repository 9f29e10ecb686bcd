// Standard output.
#include "tools/quillmere-lookup/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Sends lines to standard output, or to a string while an OutputCapture lives on the calling
// thread; the pointer is per thread, so captures on different threads stay apart.
thread_local std::string* Captured = nullptr;

} // namespace

// Remembers the target it replaces, so a nested capture gives it back when it ends.
OutputCapture::OutputCapture(std::string& text) : FPrevious(std::exchange(Captured, &text)) {}

OutputCapture::~OutputCapture() { Captured = FPrevious; }

void PrintLine(std::string_view text)
{
    if (Captured) {
        Captured->append(text).push_back('\n');
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

void WriteOutput(std::string_view lines)
{
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    FinishOutput();
}

void FinishOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw std::runtime_error(std::string("cannot write the results: ") + std::strerror(errno));
}
