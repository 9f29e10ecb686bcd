#pragma once
// A device that fails: reads or writes go through for a number of bytes, then fail
// with a given error; fsync and close can fail too (close after closing the file, as
// a close that reports a late write error does). Installed in place of the system calls for
// the guard's life.

#include "core/os/system_calls.h"

#include <cstddef>

class FailingDevice {
public:
    struct Plan {
        /// Bytes that reads, and writes, deliver before failing; -1 never fails.
        long readBudget = -1;
        long writeBudget = -1;
        int readError = 0;
        int writeError = 0;
        /// When not 0, fsync fails with this error.
        int fsyncError = 0;
        /// When not 0, close closes the file and fails with this error.
        int closeError = 0;
    };

    explicit FailingDevice(Plan plan);
    ~FailingDevice();
    FailingDevice(const FailingDevice&) = delete;
    FailingDevice& operator=(const FailingDevice&) = delete;

private:
    SystemCallTable FSaved;
};
