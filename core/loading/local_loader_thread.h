#pragma once
// The worker that reads a local text file into a record store, one record a line.

#include "core/dictionary/record_store.h"
#include "core/loading/loader_thread.h"

#include <string>

class TLocalLoaderThread final : public TLoaderThread {
public:
    /// Created suspended; FList is emptied and filled when the worker runs.
    TLocalLoaderThread(std::string FileName, RecordStore& List, SyncHandOff& handOff);
    ~TLocalLoaderThread() override;

protected:
    void Execute() override;

private:
    std::string FFileName;
    RecordStore& FList;
};
