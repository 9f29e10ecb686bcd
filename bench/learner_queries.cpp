// Reading the learner query set.
#include "bench/learner_queries.h"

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
        std::vector<std::string> columns;
        // Tabs only: the query column is taken exactly, spaces and all.
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            columns.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (columns.size() != 4) throw std::runtime_error(path + ":" + std::to_string(number) + ": not four columns");
        // A line that names the columns is no query.
        if (columns == std::vector<std::string>{"group", "query", "expected", "note"}) continue;
        queries.push_back({columns[0], columns[1], columns[2], columns[3]});
    }
    return queries;
}
