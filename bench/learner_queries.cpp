// Reading the learner query set.
#include "bench/learner_queries.h"

#include "core/encoding/split_fields.h"

#include <fstream>
#include <stdexcept>

const std::string& LearnerQueriesPath()
{
    static const std::string path = QUILLMERE_LEARNER_QUERIES;
    return path;
}

std::vector<LearnerQuery> ReadLearnerQueries(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<LearnerQuery> queries;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        // Tabs only: the query column is taken exactly, spaces and all.
        const std::vector<std::string_view> fields = SplitFields(line, '\t');
        const std::vector<std::string> columns(fields.begin(), fields.end());
        if (columns.size() != 4) throw std::runtime_error(path + ":" + std::to_string(number) + ": not four columns");
        // A line that names the columns is no query.
        if (columns == std::vector<std::string>{"group", "query", "expected", "note"}) continue;
        queries.push_back({columns[0], columns[1], columns[2], columns[3]});
    }
    return queries;
}
