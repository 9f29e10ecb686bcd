// Answers made on worker threads, written in line order.
#include "tools/quillmere-lookup/ordered_answers.h"

#include "tools/quillmere-lookup/output.h"

#include <cstdio>

namespace {

// Enough lines ahead to keep every worker busy while the front one is still being
// answered, without reading a whole file of keywords into memory.
constexpr std::size_t LinesAhead = 64;

} // namespace

// The threads use the other members as soon as they start, which is why FWorkers is declared last
// in the class.
OrderedAnswers::OrderedAnswers(std::size_t workers, Answer answer) : FAnswer(std::move(answer))
{
    for (std::size_t worker = 0; worker < workers; ++worker) FWorkers.emplace_back([this, worker] { Work(worker); });
}

OrderedAnswers::~OrderedAnswers()
{
    {
        // Set under the lock, so that a worker cannot test it, miss the notification and then
        // sleep on.
        std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FWork.notify_all();
    for (std::thread& worker : FWorkers) worker.join();
}

void OrderedAnswers::Add(std::string line)
{
    std::unique_lock lock(FMutex);
    // An error must end the wait too: nothing is written after one, so a full queue would never
    // shrink.
    FRoom.wait(lock, [&] { return FJobs.size() < LinesAhead || FError; });
    if (FError) std::rethrow_exception(FError);
    auto job = std::make_unique<Job>();
    job->number = ++FAdded;
    job->line = std::move(line);
    FJobs.push_back(std::move(job));
    FWork.notify_one();
}

void OrderedAnswers::Finish()
{
    std::unique_lock lock(FMutex);
    FRoom.wait(lock, [&] { return FJobs.empty() || FError; });
    if (FError) std::rethrow_exception(FError);
}

void OrderedAnswers::Work(std::size_t worker)
{
    std::unique_lock lock(FMutex);
    for (;;) {
        Job* job = nullptr;
        FWork.wait(lock, [&] {
            for (const auto& queued : FJobs)
                if (!queued->taken) {
                    job = queued.get();
                    return true;
                }
            return FStopping;
        });
        if (!job) return;
        // Marked before unlocking, so no other worker takes it. The pointer stays good while the
        // queue grows, and the job is not removed before done is set.
        job->taken = true;
        lock.unlock();
        try {
            const OutputCapture capture(job->output);
            job->answer = FAnswer(worker, job->line);
        } catch (...) {
            lock.lock();
            // The first error is kept. This job never becomes done, so no line behind it is
            // written.
            if (!FError) FError = std::current_exception();
            FRoom.notify_all();
            continue;
        }
        lock.lock();
        job->done = true;
        try {
            WriteDone();
        } catch (...) {
            if (!FError) FError = std::current_exception();
        }
        FRoom.notify_all();
    }
}

void OrderedAnswers::WriteDone()
{
    while (!FJobs.empty() && FJobs.front()->done && !FError) {
        const Job& job = *FJobs.front();
        if (!job.answer.failure.empty())
            std::fprintf(stderr, "quillmere-lookup: line %zu: %s\n", job.number, job.answer.failure.c_str());
        WriteOutput(job.output);
        FListed = FListed || job.answer.listed;
        FFailed = FFailed || !job.answer.failure.empty();
        FJobs.pop_front();
    }
}
