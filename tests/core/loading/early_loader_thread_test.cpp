// The read begun before the window and the loader that follows it: the same records,
// events and messages as a local load's, Pause and Abort passed on to the read, and
// a read over already taken as it stands.
#include "core/loading/early_loader_thread.h"

#include "core/loading/local_loader_thread.h"
#include "core/os/hand_off_queue.h"
#include "tests/support/slow_reads.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> Records(const RecordStore& store)
{
    std::vector<std::string> records;
    for (std::size_t i = 0; i < store.Count(); ++i) records.emplace_back(store[i]);
    return records;
}

// The events of a run, as "progress T P", "message M" or "finish".
struct Events final : LoadObserver {
    Events() : LoadObserver(queue) {}
    void Progress(std::int32_t total, std::int32_t position) override
    {
        events.push_back("progress " + std::to_string(total) + " " + std::to_string(position));
    }
    void Message(const std::string& msg) override { events.push_back("message " + msg); }
    void Finished() override { events.push_back("finish"); }
    void Wait(TLoaderThread& loader) override { loader.WaitFor(); }

    HandOffQueue queue;
    std::vector<std::string> events;
};

std::string Lines(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "record\n";
    return text;
}

TEST(EarlyLoader, GivesWhatALocalLoadGives)
{
    TempDir dir;
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"LF lines", dir.Write("lf", "a\nbb\nccc")},
        {"mixed line ends", dir.Write("mixed", "a\r\nbb\nc\rc\n")},
        {"a missing file", (dir.Path() / "missing").string()},
    };
    for (const auto& c : cases) {
        Events local, early;
        RecordStore localRecords, earlyRecords;
        TLocalLoaderThread localLoader(c.path, localRecords, local.queue);
        const LoadResult localResult = RunLoader(localLoader, local);
        auto read = std::make_unique<EarlyRead>(c.path);
        read->WaitEnded(10s); // over before the load begins, as when the window is slow to come
        TEarlyLoaderThread earlyLoader(std::move(read), earlyRecords, early.queue);
        const LoadResult earlyResult = RunLoader(earlyLoader, early);
        EXPECT_EQ(Records(earlyRecords), Records(localRecords)) << c.name;
        EXPECT_EQ(early.events, local.events) << c.name;
        EXPECT_EQ(earlyResult.succeeded, localResult.succeeded) << c.name;
        EXPECT_EQ(earlyResult.messages, localResult.messages) << c.name;
        // Taken as it stands, without a loader.
        EarlyRead ended(c.path);
        ended.WaitEnded(10s);
        RecordStore taken;
        const LoadResult takenResult = ended.TakeResult(taken);
        EXPECT_EQ(Records(taken), Records(localRecords)) << c.name;
        EXPECT_EQ(takenResult.succeeded, localResult.succeeded) << c.name;
        EXPECT_EQ(takenResult.messages, localResult.messages) << c.name;
    }
}

TEST(EarlyLoader, PauseHoldsTheReadAndAbortStopsIt)
{
    TempDir dir;
    const SlowReads slowReads;
    const std::size_t lines = 1000000; // 1.7 s at the pace of SlowReads
    Events observer;
    RecordStore records;
    auto read = std::make_unique<EarlyRead>(dir.Write("large", Lines(lines)));
    EarlyRead& underWay = *read;
    TEarlyLoaderThread loader(std::move(read), records, observer.queue);
    std::int32_t heldAt = -1, laterAt = -2;
    std::thread user([&] {
        while (underWay.Latest().position == 0) std::this_thread::sleep_for(1ms);
        loader.Suspend();
        std::this_thread::sleep_for(100ms); // a piece under way when Pause came may still end
        heldAt = underWay.Latest().position;
        std::this_thread::sleep_for(200ms);
        laterAt = underWay.Latest().position;
        loader.Resume();
        loader.Terminate();
    });
    const LoadResult result = RunLoader(loader, observer);
    user.join();
    EXPECT_GT(heldAt, 0);
    EXPECT_EQ(heldAt, laterAt) << "the read held while paused";
    EXPECT_FALSE(result.succeeded);
    EXPECT_GT(records.Count(), 0u) << "the records read before the stop stay";
    EXPECT_LT(records.Count(), lines);
    ASSERT_GE(observer.events.size(), 2u);
    EXPECT_EQ(observer.events[observer.events.size() - 2], "progress 7000000 " + std::to_string(records.Count() * 8))
        << "the closing report: every line read, and no more";
}

} // namespace
