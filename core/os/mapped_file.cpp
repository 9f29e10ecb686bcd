// A file mapped read-only, guarded against being cut under the mapping.
#include "core/os/mapped_file.h"

#include "core/os/regular_file.h"
#include "core/os/system_calls.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The mappings in use, read by the signal handler: plain atomics, no lock, no
// allocation. A slot is free while its end is 0.
struct GuardedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
};
constexpr std::size_t Slots = 256;
GuardedRange Ranges[Slots];
std::mutex SlotsTaken;
struct sigaction Previous {};
std::uintptr_t PageSize = 4096;

// A read past the end of a file that was cut while mapped: the rest of the mapping
// becomes zero pages, so that the read and every later one see zeros. A fault
// elsewhere is someone else's, passed on as if no guard were there.
void OnBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedRange& range : Ranges) {
        const std::uintptr_t end = range.end.load(std::memory_order_acquire);
        if (end == 0 || address < range.begin.load(std::memory_order_acquire) || address >= end) continue;
        const std::uintptr_t page = address & ~(PageSize - 1);
        if (SystemCalls.mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            == MAP_FAILED)
            break;
        return;
    }
    if (Previous.sa_flags & SA_SIGINFO) {
        Previous.sa_sigaction(signal, info, context);
    } else if (Previous.sa_handler == SIG_DFL || Previous.sa_handler == SIG_IGN) {
        SystemCalls.sigaction(SIGBUS, &Previous, nullptr); // the fault comes again, and ends the process
    } else {
        Previous.sa_handler(signal);
    }
}

std::size_t Guard(void* data, std::size_t size)
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        PageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        SystemCalls.sigaction(SIGBUS, &action, &Previous);
    });
    const std::lock_guard lock(SlotsTaken);
    for (std::size_t slot = 0; slot < Slots; ++slot) {
        GuardedRange& range = Ranges[slot];
        if (range.end.load() != 0) continue;
        range.begin.store(reinterpret_cast<std::uintptr_t>(data), std::memory_order_release);
        range.end.store(reinterpret_cast<std::uintptr_t>(data) + size, std::memory_order_release);
        return slot;
    }
    throw std::runtime_error("too many files mapped at once");
}

void Unguard(std::size_t slot)
{
    const std::lock_guard lock(SlotsTaken);
    Ranges[slot].end.store(0, std::memory_order_release);
    Ranges[slot].begin.store(0, std::memory_order_release);
}

} // namespace

MappedFile::MappedFile(const std::string& fileName, bool populate)
{
    const RegularFile file(fileName);
    FIdentity = file.Identity();
    FSize = file.Size();
    if (FSize == 0) return; // nothing to map, and mmap refuses a length of 0
    void* data = SystemCalls.mmap(nullptr, FSize, PROT_READ, MAP_PRIVATE | (populate ? MAP_POPULATE : 0), file.Descriptor(), 0);
    if (data == MAP_FAILED) throw std::runtime_error("Cannot map \"" + fileName + "\": " + std::strerror(errno));
    try {
        FSlot = Guard(data, FSize);
    } catch (const std::runtime_error& e) {
        SystemCalls.munmap(data, FSize);
        throw std::runtime_error("Cannot map \"" + fileName + "\": " + e.what());
    }
    FData = data;
}

MappedFile::~MappedFile()
{
    if (!FData) return;
    Unguard(FSlot);
    SystemCalls.munmap(FData, FSize);
}
