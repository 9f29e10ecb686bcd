// The process's workers and the pieces they take.
#include "core/search/at_once.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The pieces of one RunAtOnce: each taken once, by whoever comes first.
struct Batch {
    const std::function<void(std::size_t)>* run;
    std::size_t count;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> ended{0};
    bool allDone = false; // under the workers' lock, set by the piece that ends last
    std::vector<std::exception_ptr> failures;
    std::condition_variable allEnded;

    // Runs piece, one taken (next) below count, and counts it ended: only the last
    // takes the lock, to say so, and its batch's thread may end the batch only once
    // it has.
    void Run(std::size_t piece, std::mutex& lock)
    {
        try {
            (*run)(piece);
        } catch (...) {
            failures[piece] = std::current_exception();
        }
        if (ended.fetch_add(1, std::memory_order_acq_rel) + 1 < count) return;
        const std::lock_guard<std::mutex> held(lock);
        allDone = true;
        allEnded.notify_all();
    }
};

class Workers {
public:
    static Workers& Shared()
    {
        // Never destroyed: the workers wait for work until the process ends.
        static Workers* const workers = new Workers;
        return *workers;
    }

    void Run(std::size_t count, const std::function<void(std::size_t)>& run)
    {
        Batch batch;
        batch.run = &run;
        batch.count = count;
        batch.failures.resize(count);
        {
            const std::lock_guard<std::mutex> held(FLock);
            FBatches.push_back(&batch);
        }
        for (std::size_t i = 1; i < count; ++i) FWork.notify_one();
        for (std::size_t piece = batch.next++; piece < count; piece = batch.next++) batch.Run(piece, FLock);
        std::unique_lock<std::mutex> held(FLock);
        Forget(&batch);
        batch.allEnded.wait(held, [&] { return batch.allDone; });
        held.unlock();
        for (const std::exception_ptr& failure : batch.failures)
            if (failure) std::rethrow_exception(failure);
    }

private:
    Workers()
    {
        const std::size_t others = std::max(std::thread::hardware_concurrency(), 2U) - 1;
        for (std::size_t i = 0; i < others; ++i) std::thread([this] { Work(); }).detach();
    }

    void Forget(Batch* batch) { FBatches.erase(std::remove(FBatches.begin(), FBatches.end(), batch), FBatches.end()); }

    void Work()
    {
        std::unique_lock<std::mutex> held(FLock);
        for (;;) {
            FWork.wait(held, [&] { return !FBatches.empty(); });
            Batch* const batch = FBatches.front();
            // A piece is taken under the lock: its batch lasts until the piece has
            // ended, as its own thread waits for that.
            const std::size_t piece = batch->next++;
            if (piece >= batch->count) {
                Forget(batch);
                continue;
            }
            held.unlock();
            batch->Run(piece, FLock);
            held.lock();
        }
    }

    std::mutex FLock;
    std::condition_variable FWork;
    std::deque<Batch*> FBatches; // those with pieces perhaps not taken yet
};

} // namespace

void RunAtOnce(std::size_t count, const std::function<void(std::size_t)>& run)
{
    if (count == 0) return;
    if (count == 1) return run(0);
    Workers::Shared().Run(count, run);
}
