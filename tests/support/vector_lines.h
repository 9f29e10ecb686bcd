#pragma once
// Output lines kept in a vector, for looking at what a search wrote.

#include "core/dictionary/dictionary_scan.h"

#include <string>
#include <vector>

class VectorLines final : public OutputLines {
public:
    void Clear() override { lines.clear(); }
    int Count() const override { return static_cast<int>(lines.size()); }
    void Add(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};
