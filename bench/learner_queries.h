#pragma once
// The held-apart learner queries (data/learner_queries.tsv): what a learner types and
// the entry each should find first, for judging and timing the ranked search.

#include <string>
#include <vector>

struct LearnerQuery {
    std::string group;
    /// As typed, UTF-8, not trimmed.
    std::string query;
    /// "X [R] | Y", "-" for nothing, "!X" for X not among the first three.
    std::string expected;
    std::string note;
};

/// The query set's path, built in.
const std::string& LearnerQueriesPath();
/// The queries of the file at path; throws std::runtime_error when it cannot be read
/// or a line is not four columns. Empty lines, lines of '#' and a line that names the
/// columns (group, query, expected, note) are passed over.
std::vector<LearnerQuery> ReadLearnerQueries(const std::string& path);
