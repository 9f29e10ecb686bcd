#pragma once
// Running a loader to its end: every caller that loads the dictionary or downloads
// its archive (the window, the companion, the benchmarks, the tests) goes through
// here, so that the events are bound and the outcome is read in one way.

#include "core/dictionary/record_store.h"
#include "core/loading/loader_thread.h"
#include "core/os/sync_hand_off.h"

#include <cstdint>
#include <string>
#include <vector>

/// What a caller sees of a run: its events on the main thread, and the wait itself.
class LoadObserver {
public:
    /// Without watchesProgress the worker publishes no progress and nothing looks
    /// for it.
    explicit LoadObserver(SyncHandOff& mainThread, bool watchesProgress = true)
        : FMainThread(mainThread), FWatchesProgress(watchesProgress)
    {}
    virtual ~LoadObserver() = default;

    SyncHandOff& MainThread() const { return FMainThread; }
    bool WatchesProgress() const { return FWatchesProgress; }

    /// The loader, before it is resumed; it lives until the wait has returned.
    virtual void Started(TLoaderThread&) {}
    /// The latest progress, at the pace of the wait, and before every message and the
    /// finish; the first one of a run has position 0.
    virtual void Progress(std::int32_t /*total*/, std::int32_t /*position*/) {}
    virtual void Message(const std::string& /*msg*/) {}
    virtual void Finished() {}
    /// Waits until the loader has finished, showing its progress every frame when this
    /// observer watches it; the window waits in its modal dialog.
    virtual void Wait(TLoaderThread& loader);

private:
    SyncHandOff& FMainThread;
    bool FWatchesProgress;
};

struct LoadResult {
    bool succeeded = false;
    /// The messages the loader sent, in order: why it failed, when it did.
    std::vector<std::string> messages;
};

/// Resumes a suspended loader with its events bound to observer and waits for it.
LoadResult RunLoader(TLoaderThread& loader, LoadObserver& observer);
/// Reads the text file path into store, one record a line.
LoadResult LoadDictionary(const std::string& path, RecordStore& store, LoadObserver& observer);
/// The same on a thread without an event loop, with no one watching.
LoadResult LoadDictionary(const std::string& path, RecordStore& store);
