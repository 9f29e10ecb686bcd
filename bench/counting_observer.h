#pragma once
// Counts a loader's events, so that each one is delivered to the waiting main thread
// as it is in the window.

#include "core/loading/load_dictionary.h"

class CountingObserver final : public LoadObserver {
public:
    CountingObserver(SyncHandOff& mainThread, int& events) : LoadObserver(mainThread), FEvents(events) {}
    void Progress(std::int32_t, std::int32_t) override { ++FEvents; }
    void Message(const std::string&) override { ++FEvents; }
    void Finished() override { ++FEvents; }

private:
    int& FEvents;
};
