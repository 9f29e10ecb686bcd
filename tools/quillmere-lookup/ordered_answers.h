#pragma once
// The answers of a batch, made on several threads and written out in the order of
// their lines: each as soon as it and every one before it are done, so that a
// program that sends a keyword reads its answer before it sends the next.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// What answering a line came to: whether it listed a record, and the failure to tell
/// on standard error when it could not be searched.
struct LineAnswer {
    bool listed = false;
    std::string failure;
};

class OrderedAnswers {
public:
    /// answer(worker, line) runs on one of workers threads (0 to workers - 1; each
    /// worker's calls come one at a time); what it prints with PrintLine is kept and
    /// written out in line order.
    using Answer = std::function<LineAnswer(std::size_t worker, const std::string& line)>;

    OrderedAnswers(std::size_t workers, Answer answer);
    /// Stops the workers and waits for them; answers not yet written are dropped.
    ~OrderedAnswers();
    OrderedAnswers(const OrderedAnswers&) = delete;
    OrderedAnswers& operator=(const OrderedAnswers&) = delete;

    /// Queues a line; waits while many are under way.
    void Add(std::string line);
    /// Waits until every line's answer is written. Throws what writing or answering
    /// threw (a full disk, say).
    void Finish();

    bool Listed() const { return FListed; }
    bool Failed() const { return FFailed; }

private:
    struct Job {
        std::size_t number = 0;
        std::string line;
        bool taken = false;
        bool done = false;
        std::string output;
        LineAnswer answer;
    };

    void Work(std::size_t worker);
    /// Writes the answers that are done at the front; called with FMutex held.
    void WriteDone();

    Answer FAnswer;
    std::mutex FMutex;
    std::condition_variable FWork; // a job to take, or the end
    std::condition_variable FRoom; // room for a job, or all written
    std::deque<std::unique_ptr<Job>> FJobs; // in line order; the front is the next to write
    std::size_t FAdded = 0;
    bool FStopping = false;
    std::exception_ptr FError;
    bool FListed = false;
    bool FFailed = false;
    std::vector<std::thread> FWorkers;
};
