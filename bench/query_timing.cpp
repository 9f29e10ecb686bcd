/*
 * Makes the keywords before timing starts, then clocks each search by itself inside the benchmark
 * loop and reduces the times to counters and a label.
 */
#include "bench/query_timing.h"

#include "bench/learner_queries.h"
#include "core/search/search_request.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

void TimeEachLearnerQuery(
    benchmark::State& state, const std::function<void(const std::string& keyword)>& search, const std::string& path)
{
    // Filled in step, so that one index means the same query in both and in best.
    std::vector<std::string> keywords, shown;
    // Each query as the programs hand it to the ranked search.
    SearchRequest ranked;
    ranked.ranked = true;
    // A query that yields no keyword is left out of the timing and the count.
    for (const LearnerQuery& query : ReadLearnerQueries(path.empty() ? LearnerQueriesPath() : path))
        if (const auto euc = RequestKeyword(query.query, ranked)) {
            keywords.push_back(*euc);
            shown.push_back(query.query);
        }
    // Starts at the largest double, so that the first iteration's time replaces it.
    std::vector<double> best(keywords.size(), std::numeric_limits<double>::max());
    for (auto _ : state) {
        for (std::size_t i = 0; i < keywords.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            search(keywords[i]);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            best[i] = std::min(best[i], took.count());
        }
    }
    // Best times of 2, 9 and 4 ms give slowest 9, mean 5 and shown[1] in the label, the query as
    // typed.
    const auto slowest = std::max_element(best.begin(), best.end());
    double sum = 0;
    for (const double ms : best) sum += ms;
    state.counters["queries"] = static_cast<double>(keywords.size());
    state.counters["slowest_ms"] = *slowest;
    state.counters["mean_ms"] = sum / static_cast<double>(best.size());
    state.SetLabel("slowest: " + shown[static_cast<std::size_t>(slowest - best.begin())]);
}
