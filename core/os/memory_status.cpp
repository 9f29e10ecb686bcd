#include "core/os/memory_status.h"

#include "core/os/file_content.h"
#include "core/os/system_calls.h"

#include <charconv>
#include <string>
#include <sys/resource.h>

namespace {

// A "Name:   1234 kB" line's value in bytes; 0 when the name is not there.
std::uint64_t Kilobytes(std::string_view text, std::string_view name)
{
    for (std::size_t at = 0; (at = text.find(name, at)) != std::string_view::npos; at += name.size()) {
        if ((at != 0 && text[at - 1] != '\n') || text.substr(at + name.size(), 1) != ":") continue;
        std::size_t digits = text.find_first_of("0123456789", at + name.size());
        std::uint64_t value = 0;
        if (digits != std::string_view::npos) std::from_chars(text.data() + digits, text.data() + text.size(), value);
        return value * 1024;
    }
    return 0;
}

std::string ReadFile(const char* name) { return ReadFileContent(name).ValueOr(std::string()); }

// A process may use the address space its limit allows, or else all the user half of
// the processor's address space (128 TiB on x86-64 and on 48-bit ARM).
std::uint64_t AddressSpace()
{
    rlimit limit{};
    if (SystemCalls.getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return limit.rlim_cur;
    return 0x7FFFFFFFF000ull;
}

} // namespace

TMemoryStatus MemoryStatusFrom(std::string_view meminfo, std::string_view selfStatus, std::uint64_t addressSpace)
{
    TMemoryStatus status;
    status.TotalPhys = Kilobytes(meminfo, "MemTotal");
    status.AvailPhys = std::min(Kilobytes(meminfo, "MemAvailable"), status.TotalPhys);
    if (status.TotalPhys != 0)
        status.MemoryLoad = static_cast<std::uint32_t>((status.TotalPhys - status.AvailPhys) * 100 / status.TotalPhys);
    status.TotalPageFile = status.TotalPhys + Kilobytes(meminfo, "SwapTotal");
    status.AvailPageFile = status.AvailPhys + Kilobytes(meminfo, "SwapFree");
    status.TotalVirtual = addressSpace;
    const std::uint64_t used = Kilobytes(selfStatus, "VmSize");
    status.AvailVirtual = addressSpace > used ? addressSpace - used : 0;
    return status;
}

TMemoryStatus GlobalMemoryStatus()
{
    return MemoryStatusFrom(ReadFile("/proc/meminfo"), ReadFile("/proc/self/status"), AddressSpace());
}
