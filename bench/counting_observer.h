#pragma once
// Counts a loader's events as the waiting main thread receives them, as the window
// does: the progress once a frame, each message and the finish once.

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
