#pragma once
// The main dictionary read from the program's first moment, on a thread of its own,
// while the display is connected and the windows are made: by the time the window
// loads the dictionary the records are there, or nearly, and its load follows this
// read (TEarlyLoaderThread) instead of starting one. The read is the same as any
// local load's (ReadDictionaryFile); the load's Pause and Abort hold and stop it.

#include "core/dictionary/record_store.h"
#include "core/loading/load_dictionary.h"
#include "core/loading/published_progress.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

class EarlyRead {
public:
    /// Starts reading fileName at once.
    explicit EarlyRead(std::string fileName);
    /// Stops the read and waits for it.
    ~EarlyRead();
    EarlyRead(const EarlyRead&) = delete;
    EarlyRead& operator=(const EarlyRead&) = delete;

    const std::string& FileName() const { return FFileName; }
    /// The latest progress the read has made (count 0 before its first report).
    PublishedProgress::Report Latest() const { return FProgress.Latest(); }
    /// Waits up to period for the read to end; whether it has.
    bool WaitEnded(std::chrono::milliseconds period);
    /// Holds the read before its next piece while held.
    void Hold(bool held);
    /// Asks the read to stop before its next piece; it keeps the records read.
    void Stop();

    // Once the read has ended (WaitEnded):
    RecordStore& Records() { return FRecords; }
    /// Whether the whole file was read.
    bool Whole() const { return FWhole; }
    /// Why the read failed, if it did.
    std::exception_ptr Failure() const { return FFailure; }
    /// Moves the records into store and gives the outcome a loader's run would: a
    /// failure's message, as the loader sends it.
    LoadResult TakeResult(RecordStore& store);

private:
    class Pace;
    void Run();

    std::string FFileName;
    RecordStore FRecords;
    PublishedProgress FProgress;
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FHeld = false; // these three under FLock
    bool FStopped = false;
    bool FEnded = false;
    bool FWhole = false;
    std::exception_ptr FFailure;
    std::thread FThread; // last: it starts once the rest is made
};
