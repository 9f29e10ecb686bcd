/*
 * Runs the caller's search once for each learner query in every benchmark iteration and keeps each
 * query's fastest time. The mean and the slowest of those times become counters, and the slowest
 * query becomes the label. Queries are encoded to EUC-JP beforehand, so that work is not timed.
 */
#include "bench/query_timing.h"

#include "bench/learner_queries.h"
#include "core/encoding/euc_codec.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

void TimeEachLearnerQuery(benchmark::State& state, const std::function<void(const std::string& keyword)>& search)
{
    std::vector<std::string> keywords, shown;
    for (const LearnerQuery& query : ReadLearnerQueries(LearnerQueriesPath()))
        if (const auto euc = Utf8ToEuc(query.query)) {
            // Both lists grow together, leaving out queries that cannot be encoded, so one index
            // fits keywords, shown and best.
            keywords.push_back(*euc);
            shown.push_back(query.query);
        }
    std::vector<double> best(keywords.size(), std::numeric_limits<double>::max());
    for (auto _ : state) {
        for (std::size_t i = 0; i < keywords.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            search(keywords[i]);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            // Runs of 5, 3 and 4 ms leave 3.
            best[i] = std::min(best[i], took.count());
        }
    }
    const auto slowest = std::max_element(best.begin(), best.end());
    double sum = 0;
    for (const double ms : best) sum += ms;
    state.counters["queries"] = static_cast<double>(keywords.size());
    state.counters["slowest_ms"] = *slowest;
    state.counters["mean_ms"] = sum / static_cast<double>(best.size());
    state.SetLabel("slowest: " + shown[static_cast<std::size_t>(slowest - best.begin())]);
}
