/*
 * Swaps four entries of the SystemCalls table for functions that consult one shared plan and then
 * make the real call or set errno and return -1. The budgets in the plan shrink as bytes go
 * through, across all files together. As there is a single plan, a second guard would overwrite
 * that of the first.
 */
#include "tests/support/failing_device.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

FailingDevice::Plan plan;

// Lets through what the budget allows, and fails once it is spent.
ssize_t Spend(long& budget, int error, size_t wanted, ssize_t (*call)(size_t allowed))
{
    if (budget < 0) return call(wanted);
    if (budget == 0) {
        errno = error;
        return -1;
    }
    // With a budget of 10, a call for 8 bytes passes whole, the next is cut to 2, and the third
    // fails.
    const ssize_t done = call(std::min(wanted, static_cast<size_t>(budget)));
    if (done > 0) budget -= done;
    return done;
}

// Spend takes a plain function pointer, which a capturing lambda cannot become, so the arguments
// travel through these, one set per thread.
thread_local int callFile;
thread_local void* readBuffer;
thread_local const void* writeBuffer;

ssize_t Read(int file, void* buffer, size_t size)
{
    callFile = file;
    readBuffer = buffer;
    return Spend(plan.readBudget, plan.readError, size, [](size_t allowed) { return ::read(callFile, readBuffer, allowed); });
}

ssize_t Write(int file, const void* buffer, size_t size)
{
    callFile = file;
    writeBuffer = buffer;
    return Spend(plan.writeBudget, plan.writeError, size, [](size_t allowed) { return ::write(callFile, writeBuffer, allowed); });
}

int Fsync(int file)
{
    if (plan.fsyncError == 0) return ::fsync(file);
    errno = plan.fsyncError;
    return -1;
}

int Close(int file)
{
    const int closed = ::close(file);
    if (plan.closeError == 0) return closed;
    errno = plan.closeError;
    return -1;
}

} // namespace

FailingDevice::FailingDevice(Plan failures) : FSaved(SystemCalls)
{
    plan = failures;
    SystemCalls.read = Read;
    SystemCalls.write = Write;
    SystemCalls.fsync = Fsync;
    SystemCalls.close = Close;
}

FailingDevice::~FailingDevice() { SystemCalls = FSaved; }
