#pragma once
// The load of a dictionary whose read began early (EarlyRead): a loader like the local
// one, with the same events, messages and outcome, that follows the read under way
// instead of reading the file again. Its Pause holds the read and its Abort stops it.

#include "core/dictionary/record_store.h"
#include "core/loading/early_read.h"
#include "core/loading/loader_thread.h"

#include <memory>

class TEarlyLoaderThread final : public TLoaderThread {
public:
    /// Created suspended; when it runs, it follows read to its end and moves the
    /// records read into List.
    TEarlyLoaderThread(std::unique_ptr<EarlyRead> read, RecordStore& List, SyncHandOff& handOff);
    ~TEarlyLoaderThread() override;

protected:
    void Execute() override;

private:
    void Follow();

    std::unique_ptr<EarlyRead> FRead;
    RecordStore& FList;
};
