// The worker thread stand-in: created suspended, the hold of Suspend, stopping,
// Synchronize onto the waiting main thread with exceptions coming back.
#include "core/os/thread.h"

#include "core/os/hand_off_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Runs TThread workers against a HandOffQueue, with the test's own thread as the main thread.
// Synchronize blocks the worker until the main thread serves its call, which happens inside
// WaitFor or ServeUntil, so a test that does neither leaves the worker standing. Each test
// declares its queue before the thread, and the queue therefore outlives it. This id is taken
// during static initialization, on the thread that goes on to run main.
const std::thread::id mainThreadId = std::this_thread::get_id();

// Counts passes until asked to stop, handing every count to the main thread.
class CountingThread final : public TThread {
public:
    explicit CountingThread(SyncHandOff& handOff) : TThread(handOff) {}
    // Must happen in this class: once the base destructor runs, the members that Execute uses are
    // already gone.
    ~CountingThread() override { TerminateAndWait(); }

    std::atomic<int> passes{0};
    std::function<void(int)> onPass;
    // Written by the worker; the test reads it only after WaitFor has returned.
    std::exception_ptr caught;
    /// Set when Execute returns; outlives the thread object.
    std::shared_ptr<std::atomic<bool>> executeReturned = std::make_shared<std::atomic<bool>>(false);

protected:
    void Execute() override
    {
        Passes();
        // Passes is a function of its own so that its early return after an exception still
        // reaches this line.
        executeReturned->store(true);
    }

private:
    void Passes()
    {
        while (!Terminated()) {
            const int pass = ++passes;
            try {
                // Capturing the local by reference works because Synchronize returns only after
                // the call has run.
                Synchronize([&] { onPass(pass); });
            } catch (...) {
                caught = std::current_exception();
                return;
            }
        }
    }
};

TEST(Thread, RunsNothingUntilResumed)
{
    HandOffQueue queue;
    CountingThread thread(queue);
    EXPECT_TRUE(thread.Suspended());
    EXPECT_EQ(thread.passes, 0);
    EXPECT_FALSE(thread.RunEnded());
}

TEST(Thread, SynchronizeRunsOnTheWaitingMainThread)
{
    HandOffQueue queue;
    CountingThread thread(queue);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> seen;
    thread.onPass = [&](int pass) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(thread.passes, pass) << "the worker waits while the call runs";
        seen.push_back(pass);
        // The worker sees the request at the head of its loop, so pass 5 is the last.
        if (pass == 5) thread.Terminate();
    };
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(thread.RunEnded());
}

TEST(Thread, ExceptionOfTheMainThreadCallIsThrownInTheWorker)
{
    HandOffQueue queue;
    CountingThread thread(queue);
    thread.onPass = [](int) { throw std::runtime_error("from the main thread"); };
    thread.Resume();
    thread.WaitFor();
    ASSERT_TRUE(thread.caught);
    EXPECT_THROW(std::rethrow_exception(thread.caught), std::runtime_error);
    EXPECT_EQ(thread.passes, 1);
}

TEST(Thread, SuspendHoldsAtTheNextCheckUntilResumed)
{
    HandOffQueue queue;
    CountingThread thread(queue);
    thread.onPass = [&](int pass) {
        if (pass == 3) thread.Suspend();
    };
    thread.Resume();
    // Serves the three passes as well; without that the worker would wait in its first Synchronize
    // and never reach the third.
    queue.ServeUntil([&] { return thread.Suspended(); });
    // Held: a worker that went on would count pass 4 and then wait for this thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(thread.passes, 3);
    EXPECT_TRUE(thread.Suspended());
    // Replaced while the worker is held, since it would otherwise race with the worker's use of
    // onPass.
    thread.onPass = [&](int pass) {
        if (pass == 6) thread.Terminate();
    };
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(thread.passes, 6);
}

TEST(Thread, DestroyingAHeldWorkerStopsItAndWaits)
{
    HandOffQueue queue;
    auto thread = std::make_unique<CountingThread>(queue);
    CountingThread* worker = thread.get();
    // The raw pointer is captured because the unique_ptr is already empty while reset destroys the
    // worker.
    thread->onPass = [worker](int) { worker->Suspend(); };
    thread->Resume();
    queue.ServeUntil([&] { return worker->Suspended(); });
    // This copy shares ownership of the flag, which can then be read after the worker is gone.
    const auto executeReturned = worker->executeReturned;
    EXPECT_FALSE(*executeReturned) << "held, not ended";
    thread.reset();
    EXPECT_TRUE(*executeReturned) << "let go, stopped at its check and joined before the object went";
}

TEST(Thread, ExceptionEscapingExecuteIsKept)
{
    class Failing final : public TThread {
    public:
        using TThread::TThread;
        ~Failing() override { TerminateAndWait(); }

    protected:
        void Execute() override { throw std::logic_error("escaped"); }
    };
    HandOffQueue queue;
    Failing thread(queue);
    thread.Resume();
    thread.WaitFor();
    EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::logic_error);
}

TEST(HandOffQueue, TheWaitMakesThePacedCallUntilDone)
{
    class Watched final : public TThread {
    public:
        using TThread::TThread;
        ~Watched() override { TerminateAndWait(); }
        std::atomic<int> paced{0};

    protected:
        // Ends only once the waiting main thread has made its paced call three times.
        void Execute() override
        {
            while (paced < 3 && !StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    HandOffQueue queue;
    Watched thread(queue);
    thread.Resume();
    thread.WaitFor({std::chrono::milliseconds(2), [&] {
                        EXPECT_EQ(std::this_thread::get_id(), mainThreadId);
                        ++thread.paced;
                    }});
    // At least three, as more paced calls may come before the worker wakes and sees the count.
    EXPECT_GE(thread.paced, 3);
}

TEST(HandOffQueue, CallFromTheMainThreadRunsAtOnce)
{
    HandOffQueue queue;
    bool ran = false;
    // Queued instead, the call would wait for the very thread that has to serve it.
    queue.Run([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace
