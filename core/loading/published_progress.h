#pragma once
// A loader's progress as its worker publishes it and the main thread reads it: a few
// atomic stores a report, no lock and no hand-over, so that no report ever waits for
// the main thread, however busy the machine or the screen.

#include <atomic>
#include <cstdint>

class PublishedProgress {
public:
    struct Report {
        /// How many reports the worker has published; 0 before the first.
        std::uint32_t count = 0;
        std::int32_t total = 0;
        std::int32_t position = 0;
    };

    /// Worker side: the latest total and position, one report more.
    void Publish(std::int32_t total, std::int32_t position)
    {
        FTotal.store(total, std::memory_order_relaxed);
        const std::uint32_t count = static_cast<std::uint32_t>(FCountAndPosition.load(std::memory_order_relaxed) >> 32) + 1;
        FCountAndPosition.store(std::uint64_t{count} << 32 | static_cast<std::uint32_t>(position), std::memory_order_release);
    }
    /// Any thread: the latest report. Its count and position belong together; its total
    /// is the report's or a later one's, which the loaders keep the same for a run.
    Report Latest() const
    {
        const std::uint64_t countAndPosition = FCountAndPosition.load(std::memory_order_acquire);
        return {static_cast<std::uint32_t>(countAndPosition >> 32), FTotal.load(std::memory_order_relaxed),
            static_cast<std::int32_t>(countAndPosition & 0xFFFFFFFF)};
    }

private:
    std::atomic<std::int32_t> FTotal{0};
    std::atomic<std::uint64_t> FCountAndPosition{0};
};
