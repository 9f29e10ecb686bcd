#pragma once
// The learner queries timed one by one: a benchmark of many short searches reports
// the mean and the slowest query, each at its best over the iterations, so that a busy
// machine's pauses do not count.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

/// Runs search(keyword) once an iteration for each learner query of the file at path
/// (last round's set unless told), keyword in EUC-JP as the programs hand it to the
/// ranked search, and reports the queries' count, the mean and the slowest.
void TimeEachLearnerQuery(
    benchmark::State& state, const std::function<void(const std::string& keyword)>& search, const std::string& path = {});
